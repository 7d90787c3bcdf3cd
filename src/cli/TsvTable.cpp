/*
 * Writes every command-line table as TSV: TsvCell escapes one cell, CTsvTable prints the heading
 * line when it is built and one escaped row per AddRow while counting rows, and PrintTable feeds a
 * stored table through a CTsvTable row by row.
 */
#include "cli/TsvTable.h"

#include "core/tables/GenericTableData.h"
#include "core/text/Dates.h"

QString TsvCell(const QString& text)
{
    QString cell;
    // The escaped cell is never shorter than the text, so the text's length is a fair first
    // reservation.
    cell.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\t':
            cell += QStringLiteral("\\t");
            break;
        case u'\n':
            cell += QStringLiteral("\\n");
            break;
        case u'\r':
            cell += QStringLiteral("\\r");
            break;
        case u'\\':
            cell += QStringLiteral("\\\\");
            break;
        default:
            cell += c;
        }
    }
    return cell;
}

QString CellText(const CGenericData& value)
{
    // A date is held as an OLE date number, turned into an ISO date-time text here instead of the
    // table's own form.
    if (value.GetKind() == CGenericData::Date)
        return text::FromOleDate(value.GetReal()).toString(Qt::ISODate);
    return value.ToText();
}

CTsvTable::CTsvTable(QTextStream& out, const QStringList& headings) : m_out(out)
{
    QStringList cells;
    cells.reserve(headings.size());
    for (const QString& heading : headings)
        cells.append(TsvCell(heading));
    m_out << cells.join(u'\t') << '\n';
}

void CTsvTable::AddRow(const QStringList& cells)
{
    QStringList escaped;
    escaped.reserve(cells.size());
    for (const QString& cell : cells)
        escaped.append(TsvCell(cell));
    m_out << escaped.join(u'\t') << '\n';
    ++m_rows;
}

void PrintTable(QTextStream& out, const CGenericTableData& table, QStringList columns,
                const std::function<bool(int row)>& keep)
{
    // No columns given means every column of the table, in the table's own order.
    if (columns.isEmpty()) {
        for (int column = 0; column < table.GetColumnCount(); ++column)
            columns.append(table.GetColumnName(column));
    }
    CTsvTable printed(out, columns);
    for (int row = 0; row < table.GetRowCount(); ++row) {
        if (keep && !keep(row))
            continue;
        QStringList cells;
        cells.reserve(columns.size());
        for (const QString& column : columns)
            cells.append(CellText(table.GetValue(row, column)));
        printed.AddRow(cells);
    }
}
