#pragma once

#include <QString>
#include <QStringList>

// The keyword database's SQL as a PostgreSQL server reads it. The file's statements name columns
// in brackets or bare (SQLite ignores their case); the server keeps a name's case only when it is
// quoted. Its LIKE is the file's LIKE (see AccessLike.h) on the keyword's case-folded column,
// which a trigram index serves.
namespace kwdb {

// The server's column that holds each keyword case-folded; never shown.
inline QString FoldedKeywordColumn()
{
    return QStringLiteral("KeywordFold");
}

// A LIKE pattern of the file as a comparison with the folded keyword: "LIKE" and a LIKE pattern
// when it has no bracket class, else "~" and an anchored regular expression. An unclosed bracket
// gives a regular expression the server refuses, as the file refuses the pattern.
struct ServerLike
{
    QString op;
    QString pattern;
};
ServerLike TranslateLike(const QString& accessPattern);

// A condition or order of the file's SQL for the server: [names] and bare names of the table's
// columns become quoted names; "Keyword LIKE 'text'" compares the folded keyword; any other LIKE
// ignores letter case. Quoted texts are left as they are. In an order, the keyword sorts by its
// folded text, as the file's NOCASE column does.
QString ToServerSql(const QString& sql, const QStringList& columns, bool order = false);

} // namespace kwdb
