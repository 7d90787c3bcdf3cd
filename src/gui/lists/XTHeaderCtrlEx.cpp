/*
 * Keeps the list's header in line with its CListPresentation: frozen columns get a fixed resize
 * mode, auto-fit widths come from lists::AutoFitWidths, and the sort mark is shown or cleared on
 * request. The context menu does not sort or align by itself. It emits sortRequested,
 * alignmentRequested or columnSetupRequested for the list to act on. Mouse press and release
 * bracket a drag, so only resizes made by the user are held to the minimum width.
 */
#include "gui/lists/XTHeaderCtrlEx.h"

#include "core/lists/ListCommands.h"
#include "core/lists/ListPresentation.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

CXTHeaderCtrlEx::CXTHeaderCtrlEx(CListPresentation& presentation, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_presentation(presentation)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStretchLastSection(false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // Qt would also clamp the program's widths to its minimum: the header checks drags itself.
    setMinimumSectionSize(0);
    connect(this, &QHeaderView::sectionResized, this, &CXTHeaderCtrlEx::OnSectionResized);
}

void CXTHeaderCtrlEx::OnSectionResized(int column, int oldSize, int newSize)
{
    const int minimum = m_presentation.MinimumColumnWidth();
    // The check only acts during a mouse drag, not while a width is being put back, and only when
    // a section shrinks below the minimum. For example, with a minimum of 40, a drag from 100 to
    // 25 is reset to 40, while a section set to 30 by the program and dragged to 20 returns to 30.
    if (!m_dragging || m_restoring || newSize >= minimum || newSize >= oldSize)
        return;
    // resizeSection emits sectionResized again, and this flag stops that call from coming back in.
    m_restoring = true;
    resizeSection(column, qMin(oldSize, minimum));
    m_restoring = false;
}

void CXTHeaderCtrlEx::mousePressEvent(QMouseEvent* event)
{
    // The flag is set before Qt handles the press, so resizes started by it count as the user's.
    m_dragging = true;
    QHeaderView::mousePressEvent(event);
}

void CXTHeaderCtrlEx::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    m_dragging = false;
}

void CXTHeaderCtrlEx::ApplyFrozenColumns()
{
    // Fixed mode removes the drag handle of frozen sections; the rest can be resized by hand.
    for (int i = 0; i < count(); ++i)
        setSectionResizeMode(i, m_presentation.IsFrozen(i) ? QHeaderView::Fixed : QHeaderView::Interactive);
}

void CXTHeaderCtrlEx::FitColumns(int availableWidth)
{
    if (!m_presentation.AutoFit() || count() == 0)
        return;
    QList<int> widths;
    for (int i = 0; i < count(); ++i)
        widths.append(sectionSize(i));
    const QList<int> fitted = lists::AutoFitWidths(widths, m_presentation.FrozenColumns(), availableWidth,
                                                   m_presentation.MinimumColumnWidth());
    // Only sections whose width changed are resized, which avoids needless sectionResized signals.
    for (int i = 0; i < count(); ++i) {
        if (fitted[i] != widths[i])
            resizeSection(i, fitted[i]);
    }
}

void CXTHeaderCtrlEx::SetSortMark(int column, bool ascending)
{
    setSortIndicatorShown(true);
    setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CXTHeaderCtrlEx::ClearSortMark()
{
    setSortIndicatorShown(false);
    setSortIndicator(-1, Qt::AscendingOrder);
}

QMenu* CXTHeaderCtrlEx::BuildContextMenu(const QPoint& position)
{
    const int column = logicalIndexAt(position);
    if (column < 0)
        return nullptr;
    auto* menu = new QMenu(this);
    // The sort entries are checked only for the column the presentation currently sorts by.
    const bool sorted = column == m_presentation.SortColumn();
    const auto addSort = [&](int id, const QString& text, bool ascending) {
        QAction* action = menu->addAction(text);
        action->setObjectName(lists::CommandObjectName(id));
        action->setCheckable(true);
        action->setChecked(sorted && m_presentation.SortAscending() == ascending);
        connect(action, &QAction::triggered, this, [this, column, ascending] {
            // Choosing the order already in force emits nothing.
            if (column == m_presentation.SortColumn() && m_presentation.SortAscending() == ascending)
                return;
            Q_EMIT sortRequested(column, ascending);
        });
    };
    addSort(kListCmdSortAscending, QStringLiteral("Sort Ascending"), true);
    addSort(kListCmdSortDescending, QStringLiteral("Sort Descending"), false);
    menu->addSeparator();
    QMenu* alignment = menu->addMenu(QStringLiteral("Alignment"));
    // The current alignment is read from the model's header data, horizontal bits only. Without a
    // model, or with no alignment set, Align Left is shown as checked.
    const Qt::Alignment current =
        Qt::Alignment(model() ? model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt()
                              : 0) &
        Qt::AlignHorizontal_Mask;
    const auto addAlign = [&](int id, const QString& text, Qt::Alignment value) {
        QAction* action = alignment->addAction(text);
        action->setObjectName(lists::CommandObjectName(id));
        action->setCheckable(true);
        const Qt::Alignment shown = current == 0 ? Qt::AlignLeft : current;
        action->setChecked(shown == value);
        connect(action, &QAction::triggered, this,
                [this, column, value] { Q_EMIT alignmentRequested(column, value); });
    };
    addAlign(kListCmdAlignLeft, QStringLiteral("Align Left"), Qt::AlignLeft);
    addAlign(kListCmdAlignCenter, QStringLiteral("Align Center"), Qt::AlignHCenter);
    addAlign(kListCmdAlignRight, QStringLiteral("Align Right"), Qt::AlignRight);
    // The Columns... entry appears only after SetColumnsItemShown(true).
    if (m_columnsItem) {
        menu->addSeparator();
        QAction* columns = menu->addAction(QStringLiteral("Columns..."));
        columns->setObjectName(lists::CommandObjectName(kListCmdColumnSetup));
        connect(columns, &QAction::triggered, this, &CXTHeaderCtrlEx::columnSetupRequested);
    }
    return menu;
}

void CXTHeaderCtrlEx::contextMenuEvent(QContextMenuEvent* event)
{
    // With the menu off or sections not clickable, Qt's own handling applies.
    if (!m_menuEnabled || !sectionsClickable()) {
        QHeaderView::contextMenuEvent(event);
        return;
    }
    QMenu* menu = BuildContextMenu(event->pos());
    if (!menu)
        return;
    // The popup does not block, and the menu frees itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
