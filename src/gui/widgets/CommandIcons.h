#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// A drawn badge for what has no icon of the desktop's theme (engines, regions, views): a rounded
// square in the colour given with a short mark on it.
QIcon BadgeIcon(const QString& mark, const QColor& colour);
// The icon of a command: the desktop theme's icon of its freedesktop name, else the bundled
// theme's, else a badge; a null icon for commands shown by text only.
QIcon CommandIcon(int command);
// Makes the bundled icon theme (light or dark) the theme, or the fallback of the desktop's own.
void UseIconTheme(bool dark);
// The application icon.
QIcon ApplicationIcon();
