#pragma once

#include <QString>
#include <QStringList>

namespace kwdb {

// The keyword database view's rules that need no window: the filter built from the query box,
// the sort order, the column specifications and the text shown in a cell.

// "#:w50f,Keyword:w110,Avg Search Volume:w120f,Advertiser Competition:w120f".
QString DefaultKwDbColumnSpec();

// The default specification followed by every database column it does not name, 120 wide and
// frozen.
QString AvailableKwDbColumnSpec(const QStringList& columnNames);

// The column a sort list entry orders by: empty for "None", "SID" for "Original Order".
QString SortColumnFor(const QString& sortText);

// " ORDER BY [column] ASC" or " DESC" for a sort list entry; empty for "None".
QString SortOrderClause(const QString& sortText, bool descending);

// The filter that the refresh command sets: the text as a LIKE pattern on [Keyword] (anywhere in
// the keyword unless it holds "%"), "|" for OR and "+" for AND, then the sort order.
QString BuildDisplayFilter(const QString& filterText, const QString& sortText, bool descending);

// The "Advertiser Competition" bar: value × 20 "|" characters, empty above 20.
QString CompetitionBarText(const QString& value);

// What a cell of a database column shows: the competition as its bar, "-1" elsewhere as "-".
QString KwDbCellDisplayText(const QString& heading, const QString& text);

} // namespace kwdb
