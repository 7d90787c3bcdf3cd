#pragma once

#include "core/settings/ProfileKeys.h"

// Where the main window keeps its arrangement between runs.
namespace FrameKeys {
inline const QString kFrameSection = QStringLiteral("Main Frame");
inline const ProfileTextKey CommandBars{kFrameSection, QStringLiteral("CommandBars"), QString()};
inline const ProfileTextKey PaneLayout{kFrameSection, QStringLiteral("Pane Layout"), QString()};
inline const ProfileTextKey WindowPlacement{kFrameSection, QStringLiteral("Window Placement"), QString()};
} // namespace FrameKeys
