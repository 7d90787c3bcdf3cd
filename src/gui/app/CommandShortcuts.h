#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// The keys of a command: the platform's standard keys where the command has a standard meaning
// (new, open, save, find, find next, help, quit), else the keys its table text names.
QList<QKeySequence> CommandShortcuts(int command, const QString& tableShortcut);
