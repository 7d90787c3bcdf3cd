#pragma once

#include <QHeaderView>

class CListPresentation;
class QMenu;

// The header of the result lists: frozen columns keep their width (no resize by dragging, no
// resize cursor), auto-fit shares the list's width among the other columns, a minimum column
// width, the sort mark, and the context menu of sorting, alignment and column setup.
class CXTHeaderCtrlEx : public QHeaderView
{
    Q_OBJECT
public:
    CXTHeaderCtrlEx(CListPresentation& presentation, QWidget* parent = nullptr);

    // Takes the frozen set and the minimum width from the list's presentation.
    void ApplyFrozenColumns();
    // Shares the width among the non-frozen columns when auto-fit is on.
    void FitColumns(int availableWidth);
    void SetSortMark(int column, bool ascending);
    void ClearSortMark();

    void SetMenuEnabled(bool enabled) { m_menuEnabled = enabled; }
    // "Columns..." in the menu (list views that offer column setup).
    void SetColumnsItemShown(bool shown) { m_columnsItem = shown; }
    // The menu for the column under a point of the header; null when there is none. The caller
    // owns it.
    QMenu* BuildContextMenu(const QPoint& position);

Q_SIGNALS:
    void sortRequested(int column, bool ascending);
    void alignmentRequested(int column, Qt::Alignment alignment);
    void columnSetupRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A user's drag below the minimum width is refused; widths set by the program are kept.
    void OnSectionResized(int column, int oldSize, int newSize);

    CListPresentation& m_presentation;
    bool m_dragging = false;
    bool m_restoring = false;
    bool m_menuEnabled = true;
    bool m_columnsItem = false;
};
