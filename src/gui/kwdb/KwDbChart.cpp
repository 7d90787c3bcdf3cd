/*
 * Draws a line chart of monthly search volumes, with one coloured line per keyword series, a value
 * grid on the left, month labels below and a legend on the right. SetVolumes stores the data and
 * schedules a repaint. paintEvent and Render both fill the background and then pass a target
 * rectangle to the same Draw routine, so the on-screen chart and a saved image are laid out the
 * same way. NiceStep, AxisTop and AxisNumber turn the largest value into the grid spacing, the
 * axis top and the label texts. AxisLabels and LegendTexts expose the axis texts and legend rows
 * that Draw paints.
 */
#include "gui/kwdb/KwDbChart.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// A round step for about five grid lines up to max.
qint64 NiceStep(qint64 max)
{
    // Aims for five steps and takes the smallest of 1, 2, 2.5, 5 or 10 times the power of ten at
    // or below the raw step: max 12345 gives raw 2469, power 1000 and step 2500. The raw step is
    // at least 1, so a max of zero still yields a step of 1.
    const double raw = std::max<double>(1.0, double(max) / 5.0);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * power >= raw)
            return qint64(factor * power);
    }
    return qint64(10 * power);
}

// The value in the notation of the axis top: every label of one axis in the same unit.
QString AxisNumber(qint64 value, qint64 top)
{
    // Zero is written bare, without the unit the other labels carry.
    if (value == 0)
        return QStringLiteral("0");
    // The unit follows the top, not the value, with three significant digits: top 12500 makes 2500
    // read "2.5k", and top 5000000 makes 2500000 read "2.5M". A top below 10000 keeps plain
    // localized integers.
    if (top >= 1000000)
        return QLocale().toString(double(value) / 1e6, 'g', 3) + u'M';
    if (top >= 10000)
        return QLocale().toString(double(value) / 1e3, 'g', 3) + u'k';
    return QLocale().toString(value);
}

qint64 AxisTop(qint64 max, qint64 step)
{
    // Rounds max up to a whole number of steps and never goes below one step: max 12345 with step
    // 2500 gives 12500, and max 0 gives the step itself, so later divisions by top never see zero.
    return std::max<qint64>(step, ((max + step - 1) / step) * step);
}

} // namespace

CKwDbChart::CKwDbChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kwDatabaseChart"));
    setMinimumHeight(140);
}

QColor CKwDbChart::SeriesColour(int index)
{
    static const QColor colours[] = {QColor(31, 119, 180),  QColor(255, 127, 14),  QColor(44, 160, 44),
                                     QColor(214, 39, 40),   QColor(148, 103, 189), QColor(140, 86, 75),
                                     QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34),
                                     QColor(23, 190, 207)};
    // Indices past ten wrap around, so series 12 takes the third colour; the line and the legend
    // sample of series s both use SeriesColour(s).
    return colours[index % 10];
}

void CKwDbChart::SetVolumes(kwdb::MonthlyVolumes volumes, int selectedCount)
{
    m_volumes = std::move(volumes);
    m_selectedCount = selectedCount;
    // selectedCount may exceed the number of series; Draw then states in the caption that only the
    // first ones are charted.
    update();
}

QImage CKwDbChart::Render(const QSize& size) const
{
    // Paints off screen with the widget's palette and font, so the picture size need not match the
    // widget's size.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(font());
    Draw(painter, QRect(QPoint(0, 0), size));
    return image;
}

void CKwDbChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Draw paints over its area without clearing it, so the background is filled here first.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    Draw(painter, rect());
}

void CKwDbChart::Draw(QPainter& painter, const QRect& area) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::Text);
    const QFontMetrics metrics(painter.font());
    const int line = metrics.height();

    QString caption = QStringLiteral("Monthly search volume");
    // The caption mentions the cut only when something is charted and there are fewer series than
    // selected keywords, e.g. "the first 10 of 25".
    if (m_selectedCount > int(m_volumes.series.size()) && !m_volumes.series.empty())
        caption += QStringLiteral(" (the first %1 of %2 selected keywords)")
                       .arg(m_volumes.series.size())
                       .arg(m_selectedCount);
    painter.setPen(text);
    painter.drawText(area.adjusted(8, 4, -8, 0), Qt::AlignLeft | Qt::AlignTop, caption);

    // With no series, or with series but no months, only the caption and a centred hint are drawn.
    if (m_volumes.series.empty() || m_volumes.months.isEmpty()) {
        painter.setPen(pal.color(QPalette::PlaceholderText));
        const QString note = m_volumes.series.empty()
                                 ? QStringLiteral("Select keywords to chart their monthly search volumes.")
                                 : QStringLiteral("The selected keywords have no monthly search volumes.");
        painter.drawText(area, Qt::AlignCenter, note);
        return;
    }

    // Missing monthly values are skipped; the largest present value sets the axis.
    qint64 max = 0;
    for (const kwdb::VolumeSeries& series : m_volumes.series) {
        for (const auto& value : series.values) {
            if (value)
                max = std::max(max, *value);
        }
    }
    const qint64 step = NiceStep(max);
    const qint64 top = AxisTop(max, step);

    // Legend on the right, plot on the left.
    int legendWidth = 0;
    for (const kwdb::VolumeSeries& series : m_volumes.series)
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(series.keyword));
    // The longest keyword plus 28 pixels for the colour sample and gaps, but never more than a
    // third of the area.
    legendWidth = std::min(legendWidth + 28, area.width() / 3);
    // The top label is the widest in its unit, so it sizes the value-axis column.
    const int axisWidth = metrics.horizontalAdvance(AxisNumber(top, top)) + 10;
    // Leaves one text line plus 12 pixels above for the caption, and another line plus margins
    // below for the month labels.
    const QRect plot(area.left() + axisWidth + 8, area.top() + line + 12,
                     area.width() - axisWidth - legendWidth - 24, area.height() - 2 * line - 28);
    // If the plot would be too small, only the caption stays.
    if (plot.width() < 20 || plot.height() < 20)
        return;

    // Grid and value axis.
    const QColor grid = pal.color(QPalette::Mid);
    for (qint64 value = 0; value <= top; value += step) {
        // Maps a value to pixels linearly upward from the plot's bottom: with top 12500 and height
        // 200, value 2500 sits 40 pixels up.
        const double y = plot.bottom() - double(value) / double(top) * plot.height();
        // The baseline is solid and the other grid lines are dotted.
        painter.setPen(QPen(grid, 0, value == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        painter.drawText(QRectF(area.left(), y - line / 2.0, axisWidth + 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, AxisNumber(value, top));
    }

    // Month axis: labels thinned out to fit.
    const int months = int(m_volumes.months.size());
    const auto xOf = [&](int i) {
        // Months are spread evenly from the left edge to the right edge. A single month sits in
        // the centre, which also keeps the divisor months - 1 from being zero.
        return months == 1 ? plot.center().x() : plot.left() + double(i) * plot.width() / (months - 1);
    };
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("Mmm 0000")) + 8;
    // Labels every n-th month so the labels don't overlap: 24 months, 60-pixel labels and a
    // 400-pixel plot give ceil(3.6) = 4, so months 0, 4, 8 … 20 are labelled.
    const int every = std::max(1, int(std::ceil(double(months) * labelWidth / std::max(1, plot.width()))));
    painter.setPen(text);
    for (int i = 0; i < months; i += every) {
        // QLocale::c() gives English month abbreviations whatever the user's locale.
        const QString label = QLocale::c().toString(m_volumes.months[i], QStringLiteral("MMM yyyy"));
        painter.drawText(QRectF(xOf(i) - labelWidth / 2.0, plot.bottom() + 4, labelWidth, line),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }

    // One line per keyword; an empty month breaks the line.
    for (size_t s = 0; s < m_volumes.series.size(); ++s) {
        const kwdb::VolumeSeries& series = m_volumes.series[s];
        const QColor colour = SeriesColour(int(s));
        QPainterPath path;
        bool drawing = false;
        // Stops at the shorter of the month list and the series' values.
        for (int i = 0; i < months && i < int(series.values.size()); ++i) {
            // A missing value ends the current segment, and the next present value starts a new
            // one with moveTo.
            if (!series.values[size_t(i)]) {
                drawing = false;
                continue;
            }
            const QPointF point(xOf(i), plot.bottom() -
                                            double(*series.values[size_t(i)]) / double(top) * plot.height());
            if (drawing)
                path.lineTo(point);
            else
                path.moveTo(point);
            drawing = true;
            // Each point also gets a dot, so a month standing alone between gaps is still visible.
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(point, 2.5, 2.5);
        }
        // The brush is cleared so the path is only stroked, not filled.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, 2));
        painter.drawPath(path);
    }

    // Legend: as many rows as fit beside the plot, the last saying how many more there are.
    const QStringList legend = LegendTexts(plot.height() + line, metrics.height());
    int y = plot.top();
    const int x = plot.right() + 16;
    for (qsizetype s = 0; s < legend.size(); ++s) {
        // Only the final row can be the "+ N more" row, and only when rows were cut. That row gets
        // no colour sample, so row s keeps the colour of series s.
        const bool more = s + 1 == legend.size() && legend.size() < qsizetype(m_volumes.series.size());
        if (!more) {
            painter.setPen(QPen(SeriesColour(int(s)), 3));
            painter.drawLine(x, y + line / 2, x + 14, y + line / 2);
        }
        painter.setPen(text);
        painter.drawText(QRect(x + 20, y, legendWidth - 20, line), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(legend.at(s), Qt::ElideRight, legendWidth - 20));
        y += line + 2;
    }
}

QStringList CKwDbChart::AxisLabels() const
{
    // Repeats Draw's max, step and top so the labels match the painted axis; with no values it
    // gives "0" and "1".
    qint64 max = 0;
    for (const kwdb::VolumeSeries& series : m_volumes.series) {
        for (const auto& value : series.values) {
            if (value)
                max = std::max(max, *value);
        }
    }
    const qint64 step = NiceStep(max);
    const qint64 top = AxisTop(max, step);
    QStringList labels;
    for (qint64 value = 0; value <= top; value += step)
        labels.append(AxisNumber(value, top));
    return labels;
}

QStringList CKwDbChart::LegendTexts(int height, int lineHeight) const
{
    const qsizetype count = qsizetype(m_volumes.series.size());
    // At least one row, even when the height is too small.
    const qsizetype rows = std::max<qsizetype>(1, height / (lineHeight + 2));
    QStringList texts;
    for (qsizetype s = 0; s < count && s < rows; ++s)
        texts.append(m_volumes.series[size_t(s)].keyword);
    if (count > rows)
        texts.last() = QStringLiteral("+ %1 more").arg(count - rows + 1);
    return texts;
}
