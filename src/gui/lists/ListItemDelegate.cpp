/*
 * Paints each cell of the list with its row's colour pair and the list's font, and cuts overlong
 * text before it is laid out. A column whose model data has a bar value is painted as the cell's
 * background plus a horizontal bar in place of its text.
 */
#include "gui/lists/ListItemDelegate.h"

#include "core/lists/ListModel.h"
#include "gui/lists/ListFonts.h"
#include "gui/lists/XTListBase.h"

#include <QApplication>
#include <QPainter>

CListItemDelegate::CListItemDelegate(CXTListBase& list) : QStyledItemDelegate(&list), m_list(list) {}

void CListItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A cell shows at most a screen's width of text: eliding a huge entry would lay out all of it
    // (seconds for a line of megabytes) at every repaint.
    if (option->text.size() > kMaxPaintedChars)
        option->text = option->text.left(kMaxPaintedChars) + QChar(0x2026);
    // The row's pair is picked from the themed colours, so default colours follow a dark palette
    // while chosen colours stay as they are.
    const ColorPair pair =
        lists::ThemedColors(m_list.Colors(), option->palette)[m_list.RowColorsFor(index.row())];
    option->backgroundBrush = lists::ToQColor(pair.back);
    option->palette.setColor(QPalette::Text, lists::ToQColor(pair.text));
    // Every cell uses the list's own font, whatever font the model gives.
    option->font = m_list.font();
}

QStyleOptionViewItem CListItemDelegate::PaintCellWithoutText(QPainter* painter,
                                                             const QStyleOptionViewItem& option,
                                                             const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    const QWidget* widget = option.widget;
    // Without a widget, the application style draws the cell.
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Drawing the full item with empty text gives the row colours, the selection and the focus
    // frame, but no characters.
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    return cell;
}

void CListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QVariant bar = index.data(lists::BarValueRole);
    // Cells without a bar value are painted the usual way, text included.
    if (!bar.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    PaintCellWithoutText(painter, option, index);
    // A bar of value/100 of the cell, less a margin.
    const QRect area = option.rect.adjusted(3, 4, -3, -4);
    // The value is clamped to 1..100. For example, an area 194 wide with a value of 50 gives a bar
    // 97 wide.
    const int width = area.width() * qBound(1, bar.toInt(), 100) / 100;
    painter->save();
    // On a selected row the bar takes the highlighted-text colour so it stands out against the
    // highlight.
    const QColor fill = option.state & QStyle::State_Selected
                            ? option.palette.color(QPalette::HighlightedText)
                            : QColor(70, 130, 180);
    // The bar is kept at least 1 pixel wide even for a very narrow cell.
    painter->fillRect(QRect(area.left(), area.top(), qMax(1, width), area.height()), fill);
    painter->restore();
}
