/*
 * Maps a command to the keys that trigger it. Commands with a standard meaning take the platform's
 * own bindings, with Ctrl+Q as the fallback for quitting. Every other command takes the single
 * sequence parsed from its table text, or no keys when that text is empty.
 */
#include "gui/app/CommandShortcuts.h"

#include "core/app/CommandId.h"

namespace {

// Only the seven commands listed have a standard key; any other id gives UnknownKey, which sends
// the caller to the table text.
QKeySequence::StandardKey StandardKeyOf(int command)
{
    switch (command) {
    case kCmdNew:
        return QKeySequence::New;
    case kCmdOpen:
        return QKeySequence::Open;
    case kCmdSave:
        return QKeySequence::Save;
    case kCmdFind:
        return QKeySequence::Find;
    case kCmdFindAgain:
        return QKeySequence::FindNext;
    case kCmdToggleHelp:
        return QKeySequence::HelpContents;
    case kCmdExit:
        return QKeySequence::Quit;
    default:
        return QKeySequence::UnknownKey;
    }
}

} // namespace

QList<QKeySequence> CommandShortcuts(int command, const QString& tableShortcut)
{
    const QKeySequence::StandardKey key = StandardKeyOf(command);
    // An empty binding list for any standard key except Quit falls through to the table text too.
    if (key != QKeySequence::UnknownKey) {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
        if (!bindings.isEmpty())
            return bindings;
        // Some platform themes name no key for quitting; every Linux desktop uses this one.
        if (key == QKeySequence::Quit)
            return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    }
    if (tableShortcut.isEmpty())
        return {};
    // The whole text is parsed as one sequence, which may hold several comma-separated chords.
    return {QKeySequence(tableShortcut)};
}
