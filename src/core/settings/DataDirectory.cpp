/*
 * Builds the projects path from the profile, or from the documents folder when the profile has
 * none, adds a trailing slash and creates the directory with any missing parents on every call.
 */
#include "core/settings/DataDirectory.h"

#include "core/settings/Profile.h"

#include <QDir>
#include <QStandardPaths>

namespace settings {

QString GetDataDirectory(const CProfile& profile)
{
    QString path = profile.Get(ProfileKeys::DataDirectory);
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
               QStringLiteral("/Fernbrook Projects");
    if (!path.endsWith(u'/'))
        path += u'/';
    QDir().mkpath(path);
    return path;
}

} // namespace settings
