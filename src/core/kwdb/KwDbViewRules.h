#pragma once

#include "core/lists/ColumnSpec.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kwdb {

// The keyword database view's rules that need no window: its columns and the text shown in a
// cell.

// "#" 50 wide and frozen, "Keyword" 110, "Avg Search Volume" and "Advertiser Competition" 120
// and frozen.
QList<ColumnToken> DefaultKwDbColumns();
QString DefaultKwDbColumnSpec();

// The default columns followed by every database column they do not name, 120 wide and frozen.
QList<ColumnToken> AvailableKwDbColumns(const QStringList& columnNames);
QString AvailableKwDbColumnSpec(const QStringList& columnNames);

// The "Advertiser Competition" bar: value × 20 "|" characters, empty above 20.
QString CompetitionBarText(const QString& value);

// What a cell of a database column shows: the competition as its bar, "-1" elsewhere as "-".
QString KwDbCellDisplayText(const QString& heading, const QString& text);

} // namespace kwdb
