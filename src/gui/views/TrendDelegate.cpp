/*
 * Draws the trend column as a sparkline. paint finds the column by its header text and asks the
 * callback for the row's trend. It hands the trend's points to the static PaintSparkline, which
 * can also be called on its own. Rows without a trend, and every other column, paint as the base
 * delegate does.
 */
#include "gui/views/TrendDelegate.h"

#include "core/history/KeywordTrend.h"
#include "gui/lists/XTListBase.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

CTrendDelegate::CTrendDelegate(CXTListBase& list, std::function<const SiteTrend*(int row)> trendOf)
    : CListItemDelegate(list), m_list(list), m_trendOf(std::move(trendOf))
{
}

void CTrendDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    const QString column = index.model()->headerData(index.column(), Qt::Horizontal).toString();
    const SiteTrend* trend =
        column.compare(kColumn, Qt::CaseInsensitive) == 0 ? m_trendOf(index.row()) : nullptr;
    if (!trend) {
        CListItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyleOptionViewItem cell = PaintCellWithoutText(painter, option, index);
    // On a selected row the line takes the highlighted text colour so it stays visible on the
    // highlight.
    const QColor colour = option.state & QStyle::State_Selected
                              ? option.palette.color(QPalette::HighlightedText)
                              : cell.palette.color(QPalette::Text);
    PaintSparkline(*painter, QRectF(option.rect).adjusted(4, 3, -4, -3), trend->points, colour);
}

void CTrendDelegate::PaintSparkline(QPainter& painter, const QRectF& area, const QList<int>& points,
                                    const QColor& colour)
{
    if (points.isEmpty() || area.width() < 4 || area.height() < 4)
        return;
    // best and worst are the smallest and largest positive positions; 0 means none seen yet and
    // stays so when no point is positive, which leaves the path empty and draws no dot.
    int best = 0;
    int worst = 0;
    for (int point : points) {
        if (point > 0) {
            best = best == 0 ? point : std::min(best, point);
            worst = std::max(worst, point);
        }
    }
    const double step = points.size() > 1 ? area.width() / double(points.size() - 1) : 0;
    // A smaller position is better and higher: with best 1, worst 5, an area top of 3 and a height
    // of 20, position 3 lands at y 13; when only one distinct value exists it sits on the middle.
    const auto yOf = [&](int position) {
        if (worst == best)
            return area.center().y();
        return area.top() + area.height() * double(position - best) / double(worst - best);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.5);
    painter.setPen(pen);
    QPainterPath path;
    bool open = false;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const int point = points.at(i);
        // With one point there is no step, so it is centred.
        const double x = points.size() > 1 ? area.left() + step * double(i) : area.center().x();
        if (point > 0) {
            const QPointF at(x, yOf(point));
            if (open)
                path.lineTo(at);
            else
                path.moveTo(at);
            open = true;
        } else {
            // A non-positive point breaks the line, so the next positive one starts a new stroke
            // with moveTo.
            open = false;
            if (point == SiteTrend::kNotRanked)
                painter.drawLine(QPointF(x, area.bottom() - 2), QPointF(x, area.bottom()));
        }
    }
    painter.drawPath(path);
    // The latest point stands out.
    const int latest = points.constLast();
    if (latest > 0) {
        painter.setBrush(colour);
        const double x = points.size() > 1 ? area.right() : area.center().x();
        painter.drawEllipse(QPointF(x, yOf(latest)), 2, 2);
    }
    painter.restore();
}
