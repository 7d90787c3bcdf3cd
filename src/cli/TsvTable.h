#pragma once

#include <QStringList>
#include <QTextStream>
#include <functional>

class CGenericData;
class CGenericTableData;

// The one form of every table the command line prints: TSV with a heading line, one row a line.
// A cell keeps to its line: tab, carriage return, line feed and backslash are written \t, \r, \n
// and \\ (so a cell reads back exactly).
QString TsvCell(const QString& text);
// A stored value as text: dates in ISO form, everything else as the table shows it.
QString CellText(const CGenericData& value);

class CTsvTable
{
public:
    // Prints the heading line at once.
    CTsvTable(QTextStream& out, const QStringList& headings);
    // The cells are escaped here.
    void AddRow(const QStringList& cells);
    qsizetype RowCount() const { return m_rows; }

private:
    QTextStream& m_out;
    qsizetype m_rows = 0;
};

// A stored table: the given columns (all when empty), the rows keep() accepts (all without it).
void PrintTable(QTextStream& out, const CGenericTableData& table, QStringList columns = QStringList(),
                const std::function<bool(int row)>& keep = {});
