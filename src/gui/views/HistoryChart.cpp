/*
 * Paints line charts of values over time, zoomed to the data they hold. SetLines stores the lines
 * and schedules a repaint. paintEvent finds the time span of all points, asks AxisRange for the
 * value range, and maps times and values into a plot rectangle inside fixed margins. It then draws
 * the grid, the dates, the lines with dots and crosses, and a legend along the top. For positions
 * the range comes back as (low, high), so 1 is at the top; for shares it comes back as (high,
 * low), so larger shares are at the top; yOf maps either order the same way.
 */
#include "gui/views/HistoryChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// The margins leave room for value labels at the left, the legend at the top and the dates at the
// bottom.
constexpr int kLeft = 48;
constexpr int kRight = 16;
constexpr int kTop = 24;
constexpr int kBottom = 34;

QString ValueText(double value, CHistoryChart::Axis axis)
{
    if (axis == CHistoryChart::Axis::Share)
        return QString::number(value * 100, 'f', value * 100 < 10 ? 1 : 0) + u'%';
    return QString::number(qRound(value));
}

} // namespace

CHistoryChart::CHistoryChart(Axis axis, QWidget* parent) : QWidget(parent), m_axis(axis)
{
    setMinimumHeight(160);
}

QColor CHistoryChart::LineColour(const QString& name)
{
    // The engines keep their colours in every chart.
    if (name.compare(QStringLiteral("Google"), Qt::CaseInsensitive) == 0)
        return QColor(52, 120, 220);
    if (name.compare(QStringLiteral("Yahoo"), Qt::CaseInsensitive) == 0)
        return QColor(150, 80, 200);
    if (name.compare(QStringLiteral("Bing"), Qt::CaseInsensitive) == 0)
        return QColor(20, 160, 140);
    // Any other name gets the same fallback colour.
    return QColor(200, 110, 30);
}

void CHistoryChart::SetLines(QList<ChartLine> lines, const QString& emptyText)
{
    m_lines = std::move(lines);
    m_emptyText = emptyText;
    update();
}

std::pair<double, double> CHistoryChart::AxisRange() const
{
    double low = 0;
    double high = 0;
    bool any = false;
    for (const ChartLine& line : m_lines) {
        for (const ChartPoint& point : line.points) {
            // Points without a value do not count; when no point has one, low and high stay 0.
            if (!point.value)
                continue;
            low = any ? std::min(low, *point.value) : *point.value;
            high = any ? std::max(high, *point.value) : *point.value;
            any = true;
        }
    }
    if (m_axis == Axis::Positions) {
        // Whole positions with a little room; 1 at the top.
        low = std::max(1.0, std::floor(low) - 1);
        high = std::max(low + 1, std::ceil(high) + 1);
        return {low, high};
    }
    // Whole steps of 5 % with a little room.
    low = std::max(0.0, std::floor(low * 20 - 1) / 20);
    high = std::min(1.0, std::max(low + 0.05, std::ceil(high * 20 + 1) / 20));
    // High first, so the larger share is drawn at the top of the plot.
    return {high, low};
}

void CHistoryChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Base));
    const QRect plot = rect().adjusted(kLeft, kTop, -kRight, -kBottom);
    QDateTime first;
    QDateTime last;
    for (const ChartLine& line : m_lines) {
        for (const ChartPoint& point : line.points) {
            if (!first.isValid() || point.at < first)
                first = point.at;
            if (!last.isValid() || point.at > last)
                last = point.at;
        }
    }
    painter.setPen(pal.color(QPalette::Text));
    // Without any point, or with a plot under 20 pixels either way, only the empty text is drawn,
    // centred.
    if (!first.isValid() || plot.width() < 20 || plot.height() < 20) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
        return;
    }
    const auto [top, bottom] = AxisRange();
    // At least one second, so a single time does not divide by zero; all points then sit at the
    // left edge.
    const qint64 span = std::max<qint64>(1, first.secsTo(last));
    const auto xOf = [&](const QDateTime& at) {
        return plot.left() + double(plot.width()) * double(first.secsTo(at)) / double(span);
    };
    const auto yOf = [&, top = top, bottom = bottom](double value) {
        // The top value maps to plot.top() and the bottom value to plot.bottom(), whichever of
        // them is larger.
        return plot.top() + double(plot.height()) * (value - top) / (bottom - top);
    };

    // Grid and value labels: about five lines.
    QColor grid = pal.color(QPalette::Mid);
    grid.setAlpha(120);
    const double range = std::abs(bottom - top);
    // Positions 2 to 13 give step ceil(11 / 5) = 3; shares 0.05 to 0.40 give 0.05 * ceil(1.4) =
    // 0.10. The 1e-9 keeps an exact multiple such as 0.25 / 0.25 from rounding up.
    const double step = m_axis == Axis::Positions ? std::max(1.0, std::ceil(range / 5))
                                                  : 0.05 * std::max(1.0, std::ceil(range / 0.25 - 1e-9));
    for (int i = 0; i <= 5; ++i) {
        // Lines start at the smaller end and stop after six, or once past the larger end: 2, 5, 8,
        // 11 for the positions above.
        const double value = std::min(top, bottom) + i * step;
        if (value > std::max(top, bottom) + 1e-9)
            break;
        const double y = yOf(value);
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(pal.color(QPalette::Text));
        painter.drawText(QRectF(0, y - 9, kLeft - 6, 18), Qt::AlignRight | Qt::AlignVCenter,
                         ValueText(value, m_axis));
    }
    // The dates of the first and last point label the two ends of the time axis, each in half the
    // plot width.
    painter.drawText(QRect(plot.left(), plot.bottom() + 6, plot.width() / 2, 18),
                     Qt::AlignLeft | Qt::AlignVCenter, first.date().toString(Qt::ISODate));
    painter.drawText(QRect(plot.center().x(), plot.bottom() + 6, plot.width() / 2, 18),
                     Qt::AlignRight | Qt::AlignVCenter, last.date().toString(Qt::ISODate));

    // The lines: a gap breaks a line, an absent point breaks it and shows as a cross at the bottom.
    int legendX = plot.left();
    for (const ChartLine& line : m_lines) {
        const QColor colour = LineColour(line.name);
        QPen pen(colour, 2);
        painter.setPen(pen);
        QPainterPath path;
        // Whether the path has a current point to continue with lineTo.
        bool open = false;
        for (const ChartPoint& point : line.points) {
            const double x = xOf(point.at);
            if (point.value) {
                const QPointF at(x, yOf(*point.value));
                if (open)
                    path.lineTo(at);
                else
                    path.moveTo(at);
                open = true;
                // The dots are drawn at once; the path is drawn after the loop.
                painter.setBrush(colour);
                painter.drawEllipse(at, 2.5, 2.5);
            } else {
                // A point without a value ends the segment, so the next valued point starts a new
                // one with moveTo.
                open = false;
                if (point.absent) {
                    const double y = plot.bottom() - 4;
                    painter.drawLine(QPointF(x - 3, y - 3), QPointF(x + 3, y + 3));
                    painter.drawLine(QPointF(x - 3, y + 3), QPointF(x + 3, y - 3));
                }
            }
        }
        // No brush, so the drawn path is not filled.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // Legend entries run left to right from the plot's left edge: a colour bar, then the name,
        // and each entry advances by the name's width plus 36.
        painter.fillRect(QRect(legendX, 6, 14, 4), colour);
        painter.setPen(pal.color(QPalette::Text));
        const int width = painter.fontMetrics().horizontalAdvance(line.name);
        painter.drawText(QRect(legendX + 18, 0, width + 4, 18), Qt::AlignLeft | Qt::AlignVCenter, line.name);
        legendX += width + 36;
    }
}
