/*
 * Builds the text of list copies and exports. BuildRowsText maps the named columns to header
 * positions, takes each row's fields from the cell callback and reports progress. TableRowsText
 * leaves a bound table's copy to the table, with the rows sorted. ExportText puts the column list
 * above the rows with LF line ends.
 */
#include "core/lists/ListCopy.h"

#include "core/lists/ColumnSpec.h"
#include "core/tables/GenericTableData.h"

#include <algorithm>
#include <numeric>

namespace lists {

QString QuoteCsvText(const QString& text)
{
    // An empty text is quoted so that it shows as "". A text like say "hi" becomes "say ""hi""" in
    // quotes.
    const bool quote = text.isEmpty() || text.contains(u'\r') || text.contains(u'\n') ||
                       text.contains(u',') || text.contains(u'"');
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString BuildRowsText(const QStringList& headers, const CellTextFunction& cell, const QList<int>& rows,
                      const QString& columnList, RowsTextStyle style, IListProgress* progress,
                      const QString& title)
{
    const QStringList names = SplitColumnList(columnList);
    if (names.isEmpty())
        return QString();
    QList<int> columns;
    for (const QString& name : names) {
        const auto found = std::find_if(headers.begin(), headers.end(), [&name](const QString& header) {
            return header.compare(name, Qt::CaseInsensitive) == 0;
        });
        // An unknown name maps to -1. Its field stays empty, but its comma is still written, so
        // the later fields keep their places.
        columns.append(found == headers.end() ? -1 : int(found - headers.begin()));
    }
    // A single column is never quoted, even in the Quoted style.
    const bool quote = style == RowsTextStyle::Quoted && names.size() > 1;
    const bool showProgress = progress && rows.size() > kProgressRowThreshold;
    if (showProgress)
        progress->Begin(title);
    QString text;
    for (qsizetype done = 0; done < rows.size(); ++done) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns[i] >= 0) {
                const QString value = cell(rows[done], columns[i]);
                text += quote ? QuoteCsvText(value) : value;
            }
            if (i + 1 < columns.size())
                text += u',';
        }
        text += QStringLiteral("\r\n");
        // The percentage counts finished rows, so 50 of 200 gives 25. A false stops after this
        // row's CR LF, and End still runs.
        if (showProgress && !progress->Step(int((done + 1) * 100 / rows.size())))
            break;
    }
    if (showProgress)
        progress->End();
    return text;
}

QString TableRowsText(const CGenericTableData& table, const QString& columnList, const QList<int>* rows)
{
    if (!rows)
        return table.CopyTableAsText(columnList).text;
    QList<int> ordered = *rows;
    // The caller's rows are copied and sorted, so their given order does not matter; duplicates
    // are kept.
    std::sort(ordered.begin(), ordered.end());
    return table.CopyTableAsText(columnList, &ordered).text;
}

QString ExportText(const QString& columnList, const QString& rowsText)
{
    if (rowsText.isEmpty())
        return QString();
    QString text = rowsText;
    // CR LF becomes LF throughout.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return columnList + u'\n' + text;
}

QList<int> AllRows(int count)
{
    // A negative count gives an empty list.
    QList<int> rows(qMax(0, count));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

} // namespace lists
