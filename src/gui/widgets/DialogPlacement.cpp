#include "gui/widgets/DialogPlacement.h"

#include "core/settings/Profile.h"

#include <QByteArray>
#include <QWidget>

namespace {
const QString kPlacementKey = QStringLiteral("Placement");
}

void RestoreDialogPlacement(QWidget* dialog, CProfile& profile, const QString& name)
{
    const QString stored = profile.GetProfileString(name, kPlacementKey);
    if (!stored.isEmpty())
        dialog->restoreGeometry(QByteArray::fromBase64(stored.toLatin1()));
}

void SaveDialogPlacement(const QWidget* dialog, CProfile& profile, const QString& name)
{
    profile.WriteProfileString(name, kPlacementKey, QString::fromLatin1(dialog->saveGeometry().toBase64()));
}
