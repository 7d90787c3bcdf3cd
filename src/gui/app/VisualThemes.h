#pragma once

class QWidget;

// The looks of the window: palettes and a style sheet on the Fusion style, one per theme command
// (2353 to 2364). Unknown numbers take the silver look.
void ApplyVisualTheme(int command, QWidget* frame);
// The command of a theme is kept when it is one; otherwise the silver look's.
int KnownThemeCommand(int command);
bool IsDarkTheme(int command);
