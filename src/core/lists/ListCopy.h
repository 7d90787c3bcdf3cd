#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class CGenericTableData;

// The progress window of long copies: Begin shows it, Step sets the bar and answers false once
// the user pressed Cancel.
class IListProgress
{
public:
    virtual ~IListProgress() = default;
    virtual void Begin(const QString& title) = 0;
    virtual bool Step(int percent) = 0;
    virtual void End() = 0;
};

namespace lists {

inline const QString kCopyingTitle = QStringLiteral("Copying Data To Clipboard");
inline const QString kExportingTitle = QStringLiteral("Exporting Data");
// Copies of more rows than this show the progress window.
inline constexpr int kProgressRowThreshold = 100;

// How the rows of a list without a table are written: a list view quotes its fields as CSV when
// it writes more than one column; a list control never quotes.
enum class RowsTextStyle
{
    Quoted,
    Plain
};

// The shown text of a cell.
using CellTextFunction = std::function<QString(int row, int column)>;

// An empty text, or one holding CR, LF, "," or a double quote, in double quotes with its double
// quotes doubled; any other text unchanged.
QString QuoteCsvText(const QString& text);

// The rows' texts in the named columns (names from the column list, matched to the headers
// without regard to case; a name without a column leaves its field empty): fields joined by ",",
// each row ended by CR LF. With more than 100 rows and a progress window, a Cancel stops after
// the current row and the text so far is kept.
QString BuildRowsText(const QStringList& headers, const CellTextFunction& cell, const QList<int>& rows,
                      const QString& columnList, RowsTextStyle style, IListProgress* progress = nullptr,
                      const QString& title = kCopyingTitle);

// A copy of a bound table: TAB between cells, "#" the row number, CR LF after each row; the rows
// (all when none are given) in increasing order.
QString TableRowsText(const CGenericTableData& table, const QString& columnList,
                      const QList<int>* rows = nullptr);

// What an export writes: nothing for no rows; otherwise the column list on the first line, then
// the rows, every line ended by LF (the file writer makes it CR LF).
QString ExportText(const QString& columnList, const QString& rowsText);

// 0 .. count - 1.
QList<int> AllRows(int count);

} // namespace lists
