#include "core/kwdb/KwDbViewRules.h"

#include "core/kwdb/DbAccess.h"
#include "core/text/CheckedNumbers.h"

#include <cmath>

namespace kwdb {

QString DefaultKwDbColumnSpec()
{
    return QStringLiteral("#:w50f,Keyword:w110,Avg Search Volume:w120f,Advertiser Competition:w120f");
}

QString AvailableKwDbColumnSpec(const QStringList& columnNames)
{
    const QString spec = DefaultKwDbColumnSpec();
    QStringList named;
    for (const QString& entry : spec.split(u','))
        named.append(entry.section(u':', 0, 0).toLower());
    QString result = spec;
    for (const QString& name : columnNames) {
        if (!named.contains(name.toLower()))
            result += u',' + name + QStringLiteral(":w120f");
    }
    return result;
}

QString SortColumnFor(const QString& sortText)
{
    const QString text = sortText.trimmed();
    if (text.isEmpty() || text.compare(QStringLiteral("None"), Qt::CaseInsensitive) == 0)
        return QString();
    if (text.compare(QStringLiteral("Original Order"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SID");
    return text;
}

QString BuildDisplayFilter(const QString& filterText, const QString& sortText, bool descending)
{
    QString text = filterText.isEmpty() ? QStringLiteral("%") : filterText;
    // Brackets are classes in a LIKE pattern: each one becomes a class holding only itself.
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == u'[')
            escaped += QStringLiteral("[[]");
        else if (c == u']')
            escaped += QStringLiteral("[]]");
        else if (c == u'\'')
            escaped += QStringLiteral("''");
        else
            escaped += c;
    }
    QString filter = escaped.contains(u'%') ? QStringLiteral("SQL:[Keyword] Like '%1'").arg(escaped)
                                            : QStringLiteral("SQL:[Keyword] Like '%%1%'").arg(escaped);
    filter.replace(QStringLiteral("|"), QStringLiteral("%' OR [Keyword] Like '%"));
    filter.replace(QStringLiteral("+"), QStringLiteral("%' AND [Keyword] Like '%"));
    return filter + SortOrderClause(sortText, descending);
}

QString SortOrderClause(const QString& sortText, bool descending)
{
    const QString column = SortColumnFor(sortText);
    if (column.isEmpty())
        return QString();
    // A name that would close the bracket is quoted instead, so it stays one name.
    const QString name = column.contains(u']') ? QuoteIdentifier(column) : u'[' + column + u']';
    return QStringLiteral(" ORDER BY ") + name +
           (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

QString CompetitionBarText(const QString& value)
{
    const std::optional<int> n = text::CheckedInteger<int>(value.toDouble() * 20.0);
    if (!n || *n < 0 || *n > 20)
        return QString();
    return QString(*n, u'|');
}

QString KwDbCellDisplayText(const QString& heading, const QString& text)
{
    if (heading.compare(QStringLiteral("Advertiser Competition"), Qt::CaseInsensitive) == 0)
        return CompetitionBarText(text);
    return text == QStringLiteral("-1") ? QStringLiteral("-") : text;
}

} // namespace kwdb
