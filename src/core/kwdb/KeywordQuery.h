#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class IKwDbUi;

namespace kwdb {

// One entry of the sort choices that the window's sort list and `db query --sort` offer.
struct SortChoice
{
    QString label;  // as the sort list shows it
    QString option; // as the command line takes it
    QString column; // the column it orders by; empty for table order
};

const QList<SortChoice>& SortChoices();
QStringList SortChoiceLabels();
// The column a label or option (case ignored) orders by; any other text is taken as a column name.
QString SortColumnFor(const QString& choice);

// Where an SQL text's own ORDER BY starts (outside quoted texts and names), or -1.
qsizetype FindOrderBy(const QString& sql);

// What the keyword database shows: every keyword, the keywords that match the user's filter
// text, or the user's own SQL condition; in table order or sorted by one column.
struct KeywordQuery
{
    enum class Kind
    {
        Everything,
        Pattern, // the filter text of the query box
        RawSql,  // the user's own condition, taken as SQL
    };
    Kind kind = Kind::Everything;
    // The text as the user typed it: the filter text, or the SQL condition.
    QString text;
    // Pattern: the terms, LIKE patterns in groups; a keyword is shown when it matches all the
    // terms of any group ("+" binds closer than "|", as AND does in SQL).
    QList<QStringList> groups;
    QString sortColumn; // empty: table order ("#" stands for the row id column SID)
    bool descending = false;

    // The filter language of the query box: the text is a LIKE pattern on the keyword ("_" one
    // character, "%" any run) that may stand anywhere in the keyword unless it holds "%";
    // brackets stand for themselves; "|" means or, "+" means and. An empty text shows everything.
    static KeywordQuery FromFilterText(const QString& text, const QString& sortColumn = {},
                                       bool descending = false);
    static KeywordQuery FromSql(const QString& condition, const QString& sortColumn = {},
                                bool descending = false);

    bool operator==(const KeywordQuery& other) const = default;
};

// The parts of "SELECT ... FROM [Keywords]" that a query makes: its condition with "?" for each
// bound value, and its order. The user's values are never part of the text, except in RawSql.
struct KeywordSelect
{
    QString where;       // without "WHERE"; empty for every row
    QVariantList values; // bound to the "?" of where, in order
    QString orderBy;     // "ORDER BY ..." or empty
    bool failed = false; // a query template whose prompt was cancelled
};

// The one place where a query becomes SQL. Query templates ("{UITEXT:...}", "[TODAY]") are
// expanded here, the prompt asked through ui at most once; a cancelled prompt fails the select.
// For a PostgreSQL server, serverColumns holds the table's columns and the select is in the
// server's SQL (ServerSql.h), matching the same keywords in the same order; null for the file.
KeywordSelect BuildKeywordSelect(const KeywordQuery& query, IKwDbUi* ui = nullptr,
                                 const QStringList* serverColumns = nullptr);
// Its order alone: by the sort column, else a RawSql condition's own ORDER BY.
QString KeywordOrderBy(const KeywordQuery& query, const QStringList* serverColumns = nullptr);

} // namespace kwdb
