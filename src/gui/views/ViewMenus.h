#pragma once

#include <QList>

class CXTListViewEx;
class QAction;
class QMenu;
class QObject;

// Pieces of the research views' context menus.
namespace views {

// Gives the list's commands the texts the research menus show them with ("Selected Rows",
// "&Delete Selected", ...).
void NameListCommands(CXTListViewEx& view);

// "&Copy To Clipboard": the selected and all rows, then the view's one-column copies, then the
// copies of chosen columns. Owned by the view.
QMenu* CopyMenu(CXTListViewEx& view, const QList<QAction*>& columnCopies);

// A separator item for a list of menu actions.
QAction* Separator(QObject* parent);

} // namespace views
