/*
 * Prints the list's rows to a printer as laid out on screen. The row height, header length, font
 * metrics and DPIs are fed to ComputePrintLayout, which gives the scale, margins, line height and
 * rows per page. Each page then gets the title, the footer, the header line and its slice of rows.
 * It returns 0 without printing when the list has no rows or columns, or when the painter cannot
 * start on the printer.
 */
#include "gui/lists/ListPrinter.h"

#include "core/lists/PrintLayout.h"
#include "core/text/Dates.h"
#include "gui/lists/XTHeaderCtrlEx.h"
#include "gui/lists/XTListBase.h"

#include <QDateTime>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>

namespace lists {

int PrintListRows(CXTListBase& list, QPrinter& printer, const QString& title)
{
    const int rows = list.RowCount();
    if (rows == 0 || list.ColumnCount() == 0)
        return 0;
    QHeaderView* header = list.Header();
    PrintMetrics metrics;
    metrics.printerWidth = printer.width();
    metrics.printerHeight = printer.height();
    metrics.printerDpiY = printer.logicalDpiY();
    metrics.screenDpiY = list.logicalDpiY();
    metrics.rowWidth = header->length();
    // Only row 0 is measured, because the list's rows all share one height.
    metrics.rowHeight = list.rowHeight(0);
    metrics.averageCharWidth = list.fontMetrics().averageCharWidth();
    metrics.rowCount = rows;
    const PrintLayout layout = ComputePrintLayout(metrics);

    QFont body = list.font();
    QFont titleFont = body;
    // The title is 22 units larger than the body, bold.
    titleFont.setPixelSize(qMax(1, QFontInfo(body).pixelSize() + 22));
    titleFont.setBold(true);

    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    // All coordinates below are in the layout's units, scaled to the page by these factors.
    painter.scale(layout.horizontalScale, layout.verticalScale);
    const int line = layout.lineHeight;
    // The date is taken once, so every page shows the same time.
    const QString date = text::FormatDateTime(QDateTime::currentDateTime());
    for (int page = 0; page < layout.pageCount; ++page) {
        // The first page comes with begin(); each later one has to be asked for.
        if (page > 0)
            printer.newPage();
        painter.setPen(Qt::black);
        painter.setFont(titleFont);
        painter.drawText(QRect(layout.left, layout.top, layout.right - layout.left, line * 2),
                         Qt::AlignRight | Qt::AlignTop, title);
        painter.setFont(body);
        // Footer: a rule three lines above the bottom, the page number and the date below it.
        const int footer = layout.bottom - 3 * line;
        painter.drawLine(layout.left, footer, layout.right, footer);
        const QRect footerText(layout.left, footer + line / 2, layout.right - layout.left, line);
        painter.drawText(footerText, Qt::AlignLeft | Qt::AlignVCenter, QString::number(page + 1));
        painter.drawText(footerText, Qt::AlignRight | Qt::AlignVCenter, date);
        // Column headers from four lines down, in display order, each as wide as on screen.
        int y = layout.top + 4 * line;
        // Draws one line of cells in display order, each inset by 2 units on both sides, then a
        // rule under it, and moves y down one line. Zero-width (hidden) sections take no room.
        const auto drawCells = [&](const auto& textOf) {
            int x = layout.left;
            for (int visual = 0; visual < header->count(); ++visual) {
                const int logical = header->logicalIndex(visual);
                const int width = header->sectionSize(logical);
                if (width <= 0)
                    continue;
                painter.drawText(QRect(x + 2, y, width - 4, line),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, textOf(logical));
                x += width;
            }
            painter.drawLine(layout.left, y + line, layout.right, y + line);
            y += line;
        };
        drawCells([&](int column) { return list.ColumnName(column); });
        // For example, with 40 rows per page, page index 2 prints rows 80..119, with the last row
        // clamped to the row count.
        const int first = page * layout.rowsPerPage;
        const int last = qMin(rows, first + layout.rowsPerPage);
        for (int row = first; row < last; ++row)
            drawCells([&](int column) { return list.CellDisplayText(row, column); });
    }
    painter.end();
    return layout.pageCount;
}

} // namespace lists
