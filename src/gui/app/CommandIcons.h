#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The program's own icons, drawn at run time so that the look is the same on every desktop: a
// rounded badge in the command's colour with a short mark on it.
QIcon BadgeIcon(const QString& mark, const QColor& colour);
// The icon of a command; a null icon for commands shown by text only.
QIcon CommandIcon(int command);
// The application icon.
QIcon ApplicationIcon();
