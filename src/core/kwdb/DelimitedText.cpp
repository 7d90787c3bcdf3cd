#include "core/kwdb/DelimitedText.h"

namespace {

// Each doubled quote made single in one pass (QString::replace moves the rest of the text once per
// thousand matches, which a long field full of them turns into the square of its size).
QString UndoubleQuotes(const QString& field, QChar quote)
{
    QString result;
    result.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        result += field[i];
        if (field[i] == quote && i + 1 < field.size() && field[i + 1] == quote)
            ++i;
    }
    return result;
}

} // namespace

namespace kwdb {

int SplitDelimited(QStringList& fields, const QString& line, QChar separator, QChar quote)
{
    fields.clear();
    const qsizetype n = line.size();
    qsizetype quotes = 0;
    qsizetype start = 0;
    while (start < n) {
        bool quoted = line[start] == quote;
        bool ended = false;
        qsizetype i = start;
        for (; i < n; ++i) {
            if (line[i] == quote)
                ++quotes;
            else if (line[i] == separator && quotes % 2 == 0) {
                ended = true;
                break;
            }
        }
        if (quoted && ended && line[i - 1] != quote)
            quoted = false;
        QString field = line.mid(start, i - start);
        if (quoted)
            field = field.size() >= 2 ? field.mid(1, field.size() - 2) : QString();
        fields.append(UndoubleQuotes(field, quote));
        if (!ended)
            break;
        start = i + 1;
    }
    return int(fields.size());
}

bool QuoteCsvField(QString& text)
{
    if (!text.isEmpty() && !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(u',') &&
        !text.contains(u'"'))
        return false;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    text = u'"' + text + u'"';
    return true;
}

} // namespace kwdb
