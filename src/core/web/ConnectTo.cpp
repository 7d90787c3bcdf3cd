/*
 * Collects connect-to entries: profile values first, then the entries of FERNBROOK_CONNECT_TO.
 * Only values with exactly three colons are kept. Nothing is merged, so an entry present in both
 * sources appears twice.
 */
#include "core/web/ConnectTo.h"
#include "core/settings/Profile.h"

#include <QRegularExpression>

namespace web {

QStringList ConnectToEntries(const CProfile& profile)
{
    QStringList entries;
    for (const QString& key : profile.Keys(ProfileKeys::kConnectTo)) {
        const QString value = profile.GetProfileString(ProfileKeys::kConnectTo, key).trimmed();
        if (value.count(u':') == 3)
            entries << value;
    }
    const QString fromEnvironment = qEnvironmentVariable("FERNBROOK_CONNECT_TO");
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    for (const QString& value : fromEnvironment.split(separators, Qt::SkipEmptyParts)) {
        if (value.count(u':') == 3)
            entries << value;
    }
    return entries;
}

} // namespace web
