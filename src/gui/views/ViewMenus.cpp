/*
 * Builds the research views' context-menu pieces from the list view's command actions: texts for
 * its commands, a copy submenu and separator items.
 */
#include "gui/views/ViewMenus.h"

#include "core/lists/ListCommands.h"
#include "gui/lists/XTListViewEx.h"

#include <QAction>
#include <QMenu>

namespace views {

void NameListCommands(CXTListViewEx& view)
{
    // A doubled ampersand shows as a literal "&" in the menu text; a single one marks the mnemonic
    // letter.
    const QList<std::pair<int, QString>> texts{
        {kListCmdCopySelected, QStringLiteral("Selected Rows")},
        {kListCmdCopyAll, QStringLiteral("All Rows")},
        {kListCmdChooseAndCopySelected, QStringLiteral("Select Columns && Selected Rows...")},
        {kListCmdChooseAndCopyAll, QStringLiteral("Select Columns && All Rows...")},
        {kListCmdExportSelected, QStringLiteral("Selected To CSV File...")},
        {kListCmdExportAll, QStringLiteral("All To CSV File...")},
        {kListCmdDeleteSelected, QStringLiteral("&Delete Selected")},
        {kListCmdSelectAll, QStringLiteral("&Select All")},
        {kListCmdUnselectAll, QStringLiteral("&Unselect All")},
        {kListCmdInvertSelection, QStringLiteral("&Invert Selection")},
    };
    for (const auto& [id, text] : texts) {
        // Commands the view has no action for are skipped.
        if (QAction* action = view.Action(id))
            action->setText(text);
    }
}

QMenu* CopyMenu(CXTListViewEx& view, const QList<QAction*>& columnCopies)
{
    // Parented to the view, so the view deletes it.
    auto* menu = new QMenu(QStringLiteral("&Copy To Clipboard"), &view);
    menu->addActions({view.Action(kListCmdCopySelected), view.Action(kListCmdCopyAll)});
    // The extra separator and the column copies appear only when the view has any, so no empty
    // group shows.
    if (!columnCopies.isEmpty()) {
        menu->addSeparator();
        menu->addActions(columnCopies);
    }
    menu->addSeparator();
    menu->addActions({view.Action(kListCmdChooseAndCopySelected), view.Action(kListCmdChooseAndCopyAll)});
    return menu;
}

QAction* Separator(QObject* parent)
{
    auto* action = new QAction(parent);
    action->setSeparator(true);
    return action;
}

} // namespace views
