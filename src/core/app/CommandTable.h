#pragma once

#include "core/app/CommandId.h"

#include <QList>
#include <QString>

// What a command shows: its caption (with its "&" mnemonic), the longer tip of the status bar
// and tooltips, and its keyboard shortcut in portable text form ("Ctrl+F"), each possibly empty.
struct CommandText
{
    int id = 0;
    QString caption;
    QString tip;
    QString shortcut;
};

namespace app {

// Every command of the main window, in the order of the menus.
const QList<CommandText>& CommandTable();
// The entry of a number; an empty entry (id 0) for an unknown one.
CommandText FindCommand(int id);
// The theme commands, in the order of the theme menu.
QList<int> ThemeCommands();
// The quick access bar as shipped.
QList<int> DefaultQuickAccessCommands();

} // namespace app
