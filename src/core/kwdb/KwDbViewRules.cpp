/*
 * Builds the keyword view's rules that need no window: the default column list, that list extended
 * by the database's other columns, their column spec strings, and the text a cell shows for its
 * heading.
 */
#include "core/kwdb/KwDbViewRules.h"

#include "core/text/CheckedNumbers.h"

#include <QSet>
#include <cmath>

namespace kwdb {

QList<ColumnToken> DefaultKwDbColumns()
{
    return {{lists::kRowNumberColumn, 50, true},
            {QStringLiteral("Keyword"), 110, false},
            {QStringLiteral("Avg Search Volume"), 120, true},
            {QStringLiteral("Advertiser Competition"), 120, true}};
}

QString DefaultKwDbColumnSpec()
{
    return lists::BuildColumnSpec(DefaultKwDbColumns(), true);
}

QList<ColumnToken> AvailableKwDbColumns(const QStringList& columnNames)
{
    // Database names are compared lower-cased, so a database column "keyword" does not add a
    // second Keyword column.
    QList<ColumnToken> columns = DefaultKwDbColumns();
    QSet<QString> named;
    for (const ColumnToken& column : columns)
        named.insert(column.name.toLower());
    for (const QString& name : columnNames) {
        if (!named.contains(name.toLower()))
            columns.append({name, 120, true});
    }
    return columns;
}

QString AvailableKwDbColumnSpec(const QStringList& columnNames)
{
    return lists::BuildColumnSpec(AvailableKwDbColumns(columnNames), true);
}

QString CompetitionBarText(const QString& value)
{
    // The value is scaled to 0–20 bars, e.g. "0.5" gives 10 and "1" gives 20; text that is not a
    // number reads as 0 and gives an empty string, as does any result outside 0 to 20.
    const std::optional<int> n = text::CheckedInteger<int>(value.toDouble() * 20.0);
    if (!n || *n < 0 || *n > 20)
        return QString();
    return QString(*n, u'|');
}

QString KwDbCellDisplayText(const QString& heading, const QString& text)
{
    if (heading.compare(QStringLiteral("Advertiser Competition"), Qt::CaseInsensitive) == 0)
        return CompetitionBarText(text);
    // Only the whole text "-1" becomes "-"; every other cell shows its text unchanged.
    return text == QStringLiteral("-1") ? QStringLiteral("-") : text;
}

} // namespace kwdb
