/*
 * Turns the query box's filter text, or a user's SQL condition, into a KeywordQuery. It then makes
 * the WHERE and ORDER BY parts of a keyword select, either for the file or in a PostgreSQL
 * server's SQL. FromFilterText splits the text into LIKE terms grouped by "|" and "+".
 * BuildKeywordSelect expands query templates, binds each term as a value and joins the terms with
 * OR and AND. KeywordOrderBy gives the order alone. A chosen sort column replaces a raw
 * condition's own ORDER BY, which FindOrderBy locates outside quoted text.
 */
#include "core/kwdb/KeywordQuery.h"

#include "core/kwdb/DbAccess.h"
#include "core/kwdb/QueryTemplate.h"
#include "core/kwdb/ServerSql.h"

#include <QRegularExpression>

namespace {

const QString kLike = QStringLiteral("[Keyword] Like ?");

// Brackets are classes in a LIKE pattern: each one becomes a class holding only itself.
QString EscapeBrackets(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == u'[')
            escaped += QStringLiteral("[[]");
        else if (c == u']')
            escaped += QStringLiteral("[]]");
        else
            escaped += c;
    }
    return escaped;
}

// "abc%" starts from the keyword index, as SQLite does for its own LIKE: the range (in the
// column's NOCASE order) of every keyword beginning with the prefix; the LIKE still decides. Only
// plain ASCII prefixes qualify, and none with "k" or "s": the Kelvin sign and the long s fold to
// those letters, and the range would miss them.
bool PrefixRange(const QString& pattern, QString& low, QString& high)
{
    // Needs at least one character before a final "%". Example: "Ab%" gives low "ab" and high
    // "ac", which covers every keyword from "ab" up to, but not including, "ac".
    if (pattern.size() < 2 || !pattern.endsWith(u'%'))
        return false;
    low = pattern.chopped(1).toLower();
    for (const QChar c : low) {
        // Characters below space or above "}" are refused, so the raised last character stays
        // printable ("}" becomes "~"). A "%" or "_" would mean the text is no plain prefix, and a
        // bracket here is part of a class that EscapeBrackets made.
        if (c.unicode() < 0x20 || c.unicode() > 0x7d || c == u'k' || c == u's' || c == u'%' || c == u'_' ||
            c == u'[' || c == u']')
            return false;
    }
    high = low;
    high.back() = QChar(char16_t(high.back().unicode() + 1));
    return true;
}

// The server orders keywords as the file's NOCASE column does (by their folded text), and ties
// by row id, as the file's scan does.
QString ServerOrderByColumn(const QString& sortColumn, bool descending, const QStringList& columns)
{
    // The server's own spelling of a column is used when a listed column matches the name without
    // regard to case.
    QString column = sortColumn == QStringLiteral("#") ? QStringLiteral("SID") : sortColumn;
    for (const QString& name : columns) {
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            column = name;
    }
    const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const QString name =
        column == QStringLiteral("Keyword")
            ? kwdb::QuoteIdentifier(kwdb::FoldedKeywordColumn()) + QStringLiteral(" COLLATE \"C\"")
            : kwdb::QuoteIdentifier(column);
    QString order = QStringLiteral("ORDER BY ") + name + direction;
    // Sorting by SID needs no tie-break; every other column adds SID in the same direction.
    // Example: "Keyword", descending, gives ORDER BY on the folded column COLLATE "C" DESC, then
    // "SID" DESC.
    if (column != QStringLiteral("SID"))
        order += QStringLiteral(", \"SID\"") + direction;
    return order;
}

QString OrderByColumn(const QString& sortColumn, bool descending)
{
    const QString column = sortColumn == QStringLiteral("#") ? QStringLiteral("SID") : sortColumn;
    // A name that would close the bracket is quoted instead, so it stays one name.
    const QString name = column.contains(u']') ? kwdb::QuoteIdentifier(column) : u'[' + column + u']';
    return QStringLiteral("ORDER BY ") + name +
           (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

} // namespace

namespace kwdb {

const QList<SortChoice>& SortChoices()
{
    // "None" has no column and so keeps table order.
    static const QList<SortChoice> choices = {
        {QStringLiteral("None"), QStringLiteral("none"), QString()},
        {QStringLiteral("Original Order"), QStringLiteral("original"), QStringLiteral("SID")},
        {QStringLiteral("Keyword"), QStringLiteral("keyword"), QStringLiteral("Keyword")},
        {QStringLiteral("Avg Search Volume"), QStringLiteral("volume"), QStringLiteral("Avg Search Volume")},
        {QStringLiteral("Advertiser Competition"), QStringLiteral("competition"),
         QStringLiteral("Advertiser Competition")},
    };
    return choices;
}

QStringList SortChoiceLabels()
{
    QStringList labels;
    for (const SortChoice& choice : SortChoices())
        labels.append(choice.label);
    return labels;
}

QString SortColumnFor(const QString& choice)
{
    // Example: " Volume " trims to "volume", matches that option and gives "Avg Search Volume".
    // "none" gives an empty column. "Clicks" matches nothing and is returned as typed.
    const QString text = choice.trimmed();
    if (text.isEmpty())
        return QString();
    for (const SortChoice& entry : SortChoices()) {
        if (text.compare(entry.label, Qt::CaseInsensitive) == 0 ||
            text.compare(entry.option, Qt::CaseInsensitive) == 0)
            return entry.column;
    }
    return text;
}

KeywordQuery KeywordQuery::FromFilterText(const QString& text, const QString& sortColumn, bool descending)
{
    KeywordQuery query;
    query.text = text;
    query.sortColumn = sortColumn;
    query.descending = descending;
    // An empty text leaves kind Everything and no groups, so the select has no condition.
    if (text.isEmpty())
        return query;
    query.kind = Kind::Pattern;
    // Without a "%" of its own the text may stand anywhere; each "|" or "+" ends one term and
    // starts the next, and the terms meet the separator with "%".
    const QString outer = text.contains(u'%') ? QString() : QStringLiteral("%");
    query.groups.append(QStringList());
    qsizetype start = 0;
    // The loop runs one past the end so that the last term is closed there. Example:
    // "red|blue+car" gives the groups ["%red%"] and ["%blue%", "%car%"]. "a%b|c" gives ["a%b%"]
    // and ["%c"], because only the outer ends go without "%". An empty term, as in "a|", becomes
    // "%%" and matches every keyword.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'|' && text[i] != u'+')
            continue;
        const QString lead = start == 0 ? outer : QStringLiteral("%");
        const QString trail = i == text.size() ? outer : QStringLiteral("%");
        query.groups.back().append(lead + EscapeBrackets(QStringView(text).mid(start, i - start)) + trail);
        if (i < text.size() && text[i] == u'|')
            query.groups.append(QStringList());
        start = i + 1;
    }
    return query;
}

KeywordQuery KeywordQuery::FromSql(const QString& condition, const QString& sortColumn, bool descending)
{
    KeywordQuery query;
    query.kind = condition.trimmed().isEmpty() ? Kind::Everything : Kind::RawSql;
    query.text = condition;
    query.sortColumn = sortColumn;
    query.descending = descending;
    return query;
}

KeywordSelect BuildKeywordSelect(const KeywordQuery& query, IKwDbUi* ui, const QStringList* serverColumns)
{
    KeywordSelect select;
    if (query.kind == KeywordQuery::Kind::Pattern) {
        QStringList patterns;
        // Templates are expanded over all terms at once, in group order. The loops below read them
        // back in that same order through next.
        for (const QStringList& group : query.groups)
            patterns += group;
        if (!ExpandQueryTemplates(patterns, ui)) {
            select.failed = true;
            return select;
        }
        QString low;
        QString high;
        if (serverColumns) {
            // Each term on the folded keyword, which the trigram index serves.
            const QString folded = QuoteIdentifier(FoldedKeywordColumn());
            qsizetype next = 0;
            for (const QStringList& group : query.groups) {
                for (qsizetype i = 0; i < group.size(); ++i) {
                    // The first term of each later group joins with OR and the rest with AND. AND
                    // binds tighter in SQL, so [[p1], [p2, p3]] reads p1 OR (p2 AND p3) without
                    // brackets.
                    if (next > 0)
                        select.where += i == 0 ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
                    const ServerLike like = TranslateLike(patterns[next++]);
                    select.where += folded + u' ' + like.op + QStringLiteral(" ?");
                    select.values.append(like.pattern);
                }
            }
        } else if (patterns.size() == 1 && PrefixRange(patterns.first(), low, high)) {
            // A single prefix pattern narrows the rows by keyword range before the LIKE checks
            // them. Example values: "ab", "ac", "Ab%".
            select.where = QStringLiteral("[Keyword] >= ? AND [Keyword] < ? AND ") + kLike;
            select.values = {low, high, patterns.first()};
        } else {
            qsizetype next = 0;
            for (const QStringList& group : query.groups) {
                for (qsizetype i = 0; i < group.size(); ++i) {
                    if (next > 0)
                        select.where += i == 0 ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
                    select.where += kLike;
                    select.values.append(patterns[next++]);
                }
            }
        }
    } else if (query.kind == KeywordQuery::Kind::RawSql) {
        QString condition = query.text;
        if (!ExpandQueryTemplate(condition, ui)) {
            select.failed = true;
            return select;
        }
        // The expanded condition's own ORDER BY, if any, is split off so that where holds only the
        // condition.
        const qsizetype order = FindOrderBy(condition);
        select.where = (order < 0 ? condition : condition.left(order)).trimmed();
        if (order >= 0)
            select.orderBy = condition.mid(order).trimmed();
        if (serverColumns) {
            select.where = ToServerSql(select.where, *serverColumns);
            select.orderBy = ToServerSql(select.orderBy, *serverColumns, true);
        }
    }
    // A sort column wins over the condition's own ORDER BY.
    if (!query.sortColumn.isEmpty())
        select.orderBy = KeywordOrderBy(query, serverColumns);
    return select;
}

QString KeywordOrderBy(const KeywordQuery& query, const QStringList* serverColumns)
{
    if (!query.sortColumn.isEmpty())
        return serverColumns ? ServerOrderByColumn(query.sortColumn, query.descending, *serverColumns)
                             : OrderByColumn(query.sortColumn, query.descending);
    // Without a sort column, only a raw condition can bring an order. Here it is found in the
    // unexpanded text.
    if (query.kind != KeywordQuery::Kind::RawSql)
        return QString();
    const qsizetype order = FindOrderBy(query.text);
    const QString orderBy = order < 0 ? QString() : query.text.mid(order).trimmed();
    return serverColumns ? ToServerSql(orderBy, *serverColumns, true) : orderBy;
}

qsizetype FindOrderBy(const QString& sql)
{
    // Quoted parts are blanked, so a text such as "order by" is not taken for the clause.
    QString bare;
    bare.reserve(sql.size());
    QChar close;
    // Each character of sql adds exactly one character to bare, so a position in bare is the same
    // position in sql. An opening quote, everything up to its closing quote, and that closing
    // quote all become spaces. A doubled quote just closes and reopens.
    for (const QChar c : sql) {
        if (!close.isNull()) {
            if (c == close)
                close = QChar();
            bare += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            close = c;
        else if (c == u'[')
            close = u']';
        bare += close.isNull() ? c : QChar(u' ');
    }
    // Word boundaries stop "reorder by" from matching. Example: "Keyword = 'order by' ORDER BY
    // SID" is matched only at its second ORDER.
    static const QRegularExpression kOrderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kOrderBy.match(bare);
    return match.hasMatch() ? match.capturedStart() : -1;
}

} // namespace kwdb
