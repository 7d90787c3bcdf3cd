#pragma once

#include "core/settings/ProfileKeys.h"

class CProfile;
class QMainWindow;
class QSplitter;
class QWidget;

// The layout of a window kept in the profile as base64 text: a widget's geometry (size and place),
// or the state of a splitter or a main window. A restore with nothing kept leaves the widget as it
// is and returns false.
namespace widgets {

void SaveGeometry(const QWidget& widget, CProfile& profile, const ProfileTextKey& key);
bool RestoreGeometry(QWidget& widget, const CProfile& profile, const ProfileTextKey& key);
void SaveState(const QSplitter& splitter, CProfile& profile, const ProfileTextKey& key);
bool RestoreState(QSplitter& splitter, const CProfile& profile, const ProfileTextKey& key);
void SaveState(const QMainWindow& window, CProfile& profile, const ProfileTextKey& key);
bool RestoreState(QMainWindow& window, const CProfile& profile, const ProfileTextKey& key);

} // namespace widgets
