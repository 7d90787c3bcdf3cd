/*
 * Turns the keyword file's SQL conditions and orders into PostgreSQL text. Tokenize splits a
 * statement into spaces, words, quoted names, quoted texts and single other characters, and turns
 * any word that matches a column name, ignoring case, into a quoted name. ToServerSql then walks
 * the tokens. It rewrites "Keyword LIKE 'text'" through TranslateLike onto the folded keyword
 * column, and turns every other LIKE into ILIKE. TranslateLike keeps a pattern as a LIKE pattern
 * unless it has a bracket class; in that case it builds an anchored regular expression.
 */
#include "core/kwdb/ServerSql.h"

#include "core/kwdb/AccessLike.h"
#include "core/kwdb/DbAccess.h"

#include <vector>

namespace kwdb {

namespace {

// A character of a regular expression that stands for itself.
QString RegexLiteral(char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    // ASCII punctuation and symbols get a backslash so the regular expression reads them
    // literally, e.g. "." becomes "\.". Letters, digits, the space and every non-ASCII character
    // pass through unescaped.
    if (c < 0x80 && !QChar(c).isLetterOrNumber() && c != ' ')
        return u'\\' + text;
    return text;
}

struct Token
{
    enum Kind
    {
        Space,
        Word,
        Name, // a quoted name, already in the server's form
        Text, // a quoted text
        Other
    };
    Kind kind;
    QString text;
};

std::vector<Token> Tokenize(const QString& sql, const QStringList& columns)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        qsizetype j = i + 1;
        if (c.isSpace()) {
            while (j < n && sql[j].isSpace())
                ++j;
            tokens.push_back({Token::Space, sql.mid(i, j - i)});
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote stays inside.
            while (j < n && !(sql[j] == c && (j + 1 >= n || sql[j + 1] != c)))
                j += sql[j] == c ? 2 : 1;
            // j moves past the closing quote. For an unclosed quote j stays at the end, so the
            // token runs to the end of the statement.
            j = qMin(j + 1, n);
            tokens.push_back({c == u'\'' ? Token::Text : Token::Name, sql.mid(i, j - i)});
        } else if (c == u'[') {
            while (j < n && sql[j] != u']')
                ++j;
            // The bracket's inner text is quoted for the server. An unclosed "[" takes the rest of
            // the statement as the name.
            tokens.push_back({Token::Name, QuoteIdentifier(sql.mid(i + 1, j - i - 1))});
            j = qMin(j + 1, n);
        } else if (c.isLetter() || c == u'_') {
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString word = sql.mid(i, j - i);
            Token token{Token::Word, word};
            // A bare word that matches a column becomes a Name in the column's own spelling, e.g.
            // "keyword" with column "Keyword" gives the quoted "Keyword". Other words such as LIKE
            // or AND stay as written.
            for (const QString& column : columns) {
                if (column.compare(word, Qt::CaseInsensitive) == 0) {
                    token = {Token::Name, QuoteIdentifier(column)};
                    break;
                }
            }
            tokens.push_back(token);
        } else {
            // Each other character is its own token, so ">=" gives two tokens that are copied
            // unchanged.
            tokens.push_back({Token::Other, QString(c)});
        }
        i = j;
    }
    return tokens;
}

QString TextValue(const QString& quoted)
{
    // Strips the surrounding quotes and undoes the doubling: 'it''s' gives it's.
    QString value = quoted.mid(1, quoted.size() - 2);
    value.replace(QStringLiteral("''"), QStringLiteral("'"));
    return value;
}

QString QuotedText(const QString& value)
{
    QString quoted = value;
    quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

ServerLike TranslateLike(const QString& accessPattern)
{
    // The pattern is folded so that it matches the folded column. It is held as UTF-32 so that
    // each index is one code point.
    const std::u32string p = FoldCase(accessPattern).toStdU32String();
    bool hasClass = false;
    for (const char32_t c : p)
        hasClass = hasClass || c == '[';
    if (!hasClass) {
        // Only the escape character needs escaping: "%" and "_" mean the same on both.
        QString like = QString::fromStdU32String(p);
        // PostgreSQL's LIKE takes the backslash as its default escape, so a literal backslash must
        // be doubled.
        like.replace(u'\\', QStringLiteral("\\\\"));
        return {QStringLiteral("LIKE"), like};
    }
    // The expression is anchored at both ends because LIKE matches the whole text. For example,
    // a[bc]% becomes ^a[bc].*$.
    QString regex = QStringLiteral("^");
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == '%') {
            regex += QStringLiteral(".*");
        } else if (c == '_') {
            regex += u'.';
        } else if (c == '[') {
            // As the file reads a class: "!" negates, the first character is literal, a-b ranges.
            size_t j = i + 1;
            QString set;
            if (j < p.size() && p[j] == '!') {
                set += u'^';
                ++j;
            }
            bool first = true;
            // The first character of the class is taken even when it is "]", so []a] holds "]" and
            // "a".
            for (; j < p.size() && (first || p[j] != ']'); ++j) {
                first = false;
                // A range needs three characters left with a third that is not "]". In a-] the "-"
                // is therefore taken literally, and the "]" closes the class.
                if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
                    set += RegexLiteral(p[j]) + u'-' + RegexLiteral(p[j + 2]);
                    j += 2;
                } else {
                    set += RegexLiteral(p[j]);
                }
            }
            // No closing "]" was found. The bare "[" is an expression the server refuses.
            if (j >= p.size())
                return {QStringLiteral("~"), QStringLiteral("[")};
            regex += u'[' + set + u']';
            // i stops on the closing "]", and the loop's increment moves past it.
            i = j;
        } else {
            regex += RegexLiteral(c);
        }
    }
    return {QStringLiteral("~"), regex + u'$'};
}

QString ToServerSql(const QString& sql, const QStringList& columns, bool order)
{
    const std::vector<Token> tokens = Tokenize(sql, columns);
    // The keyword column's quoted name, compared with Name tokens, whether bracketed or bare.
    const QString keyword = QuoteIdentifier(QStringLiteral("Keyword"));
    QString out;
    // The index of the last token that is not space, and where its text starts in out.
    qsizetype last = -1;
    qsizetype lastAt = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const bool like =
            token.kind == Token::Word && token.text.compare(QStringLiteral("LIKE"), Qt::CaseInsensitive) == 0;
        if (like) {
            size_t next = i + 1;
            while (next < tokens.size() && tokens[next].kind == Token::Space)
                ++next;
            // The rewrite applies only when the last non-space token before LIKE is the keyword
            // column and the next non-space token is a quoted text.
            if (last >= 0 && tokens[size_t(last)].kind == Token::Name &&
                tokens[size_t(last)].text == keyword && next < tokens.size() &&
                tokens[next].kind == Token::Text) {
                const ServerLike translated = TranslateLike(TextValue(tokens[next].text));
                // Cuts the output back to where the keyword name began, dropping the name and any
                // spaces after it. i then jumps to the text token, so "[Keyword] LIKE 'ab%'"
                // becomes the folded column, the operator and the translated pattern.
                out.truncate(lastAt);
                out += QuoteIdentifier(FoldedKeywordColumn()) + u' ' + translated.op + u' ' +
                       QuotedText(translated.pattern);
                last = qsizetype(next);
                lastAt = out.size();
                i = next;
                continue;
            }
        }
        // lastAt is taken before appending, so that a later truncate removes this token and
        // everything after it.
        if (token.kind != Token::Space)
            lastAt = out.size();
        if (like)
            out += QStringLiteral("ILIKE");
        else if (order && token.kind == Token::Name && token.text == keyword)
            out += QuoteIdentifier(FoldedKeywordColumn()) + QStringLiteral(" COLLATE \"C\"");
        else
            out += token.text;
        if (token.kind != Token::Space)
            last = qsizetype(i);
    }
    return out;
}

} // namespace kwdb
