/*
 * Keeps a dialog's size and position in the profile under a key built from the dialog's name and
 * the fixed entry "Placement", using the widget geometry helpers.
 */
#include "gui/widgets/DialogPlacement.h"

#include "gui/widgets/ProfileLayout.h"

namespace {
ProfileTextKey PlacementKey(const QString& name)
{
    return {name, QStringLiteral("Placement"), QString()};
}
} // namespace

void RestoreDialogPlacement(QWidget* dialog, CProfile& profile, const QString& name)
{
    widgets::RestoreGeometry(*dialog, profile, PlacementKey(name));
}

void SaveDialogPlacement(const QWidget* dialog, CProfile& profile, const QString& name)
{
    widgets::SaveGeometry(*dialog, profile, PlacementKey(name));
}
