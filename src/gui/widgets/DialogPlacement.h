#pragma once

#include <QString>

class CProfile;
class QWidget;

// Size and position of a resizable dialog, kept per dialog name in the profile.
void RestoreDialogPlacement(QWidget* dialog, CProfile& profile, const QString& name);
void SaveDialogPlacement(const QWidget* dialog, CProfile& profile, const QString& name);
