/*
 * Parses and builds column specifications, which are lists of tokens made of a name with an
 * optional ":w" width and an "f" freeze mark. SplitColumnList cuts a text at any separator,
 * ParseColumnToken reads each piece, and BuildColumnSpec writes columns back. ColumnNamesOf strips
 * a specification down to names.
 */
#include "core/lists/ColumnSpec.h"

#include "core/text/AsciiText.h"

namespace lists {

bool IsColumnSeparator(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'\t' || c == u';' || c == u',';
}

QStringList SplitColumnList(QStringView text)
{
    QStringList tokens;
    qsizetype start = 0;
    // i runs up to the size itself, so the last token is flushed at the end; "a;;b\n" gives a and
    // b.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsColumnSeparator(text[i]))
            continue;
        if (i > start)
            tokens.append(text.mid(start, i - start).toString());
        start = i + 1;
    }
    return tokens;
}

ColumnToken ParseColumnToken(QStringView token)
{
    ColumnToken column;
    const qsizetype mark = token.indexOf(u":w");
    if (mark < 0) {
        column.name = token.toString();
        return column;
    }
    // "Size:w80f" gives Size, width 80, frozen.
    column.name = token.left(mark).toString();
    QStringView width = token.mid(mark + 2);
    const qsizetype f = width.indexOf(u'f');
    if (f >= 0) {
        column.frozen = true;
        width = width.left(f);
    }
    column.width = text::LeadingInteger(width);
    return column;
}

QList<ColumnToken> ParseColumnSpec(QStringView spec)
{
    QList<ColumnToken> columns;
    for (const QString& token : SplitColumnList(spec))
        columns.append(ParseColumnToken(token));
    return columns;
}

QString BuildColumnSpec(const QList<ColumnToken>& columns, bool withWidths)
{
    QString spec;
    for (const ColumnToken& column : columns) {
        spec += column.name;
        // A width of 0 is written as the bare name, which parses back with width 100. So "Size:w0"
        // does not round-trip.
        if (withWidths && column.width > 0) {
            spec += QStringLiteral(":w") + QString::number(column.width);
            if (column.frozen)
                spec += u'f';
        }
        spec += u',';
    }
    while (spec.endsWith(u','))
        spec.chop(1);
    return spec;
}

QString ColumnNamesOf(const QString& spec)
{
    QStringList names;
    for (const QString& piece : spec.split(u',')) {
        const qsizetype colon = piece.indexOf(u':');
        // Empty pieces stay as empty names, so "a:w1,,b" gives "a,,b"; only trailing commas go.
        names.append(colon < 0 ? piece : piece.left(colon));
    }
    QString joined = names.join(u',');
    while (joined.endsWith(u','))
        joined.chop(1);
    return joined;
}

} // namespace lists
