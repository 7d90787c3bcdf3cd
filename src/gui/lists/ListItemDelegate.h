#pragma once

#include <QStyledItemDelegate>

class CXTListBase;

// Paints a list's cells in the row's colour pair, and the cells of bar columns as bars.
class CListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CListItemDelegate(CXTListBase& list);

    // The most characters of a cell's text that are laid out; a longer text is cut and elided.
    static constexpr int kMaxPaintedChars = 2000;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Paints the cell's background in its row's colours without its text, for cells drawn as a
    // figure; gives the cell's style option.
    QStyleOptionViewItem PaintCellWithoutText(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const;

private:
    CXTListBase& m_list;
};
