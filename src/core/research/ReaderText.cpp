#include "research/ReaderText.h"

#include "text/HtmlText.h"

#include <limits>

QString TagsToSpaces(const QString& text)
{
    QString result = text;
    RemoveSections(result, QStringLiteral("<"), QStringLiteral(">"));
    return result;
}

QString CleanHtmlFragment(const QString& text)
{
    QString result = TagsToSpaces(text);
    DecodeEntities(result, true);
    return result.trimmed();
}

QString TextBetween(const QString& text, const QString& start, const QString& end, Qt::CaseSensitivity cs)
{
    const qsizetype from = text.indexOf(start, 0, cs);
    if (from < 0)
        return QString();
    const qsizetype begin = from + start.size();
    const qsizetype to = text.indexOf(end, begin, cs);
    return to < 0 ? QString() : text.mid(begin, to - begin);
}

QString WithScheme(const QString& address)
{
    if (address.contains(QStringLiteral("http://"), Qt::CaseInsensitive) ||
        address.contains(QStringLiteral("https://"), Qt::CaseInsensitive))
        return address;
    return QString(QStringLiteral("http://") + address);
}

int LeadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range.
    const qint64 limit =
        negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        value = qMin(value * 10 + (c - u'0'), limit);
    }
    return int(negative ? -value : value);
}

int ReadNumber(const QString& text)
{
    QString number = TagsToSpaces(text).trimmed();
    number.remove(QLatin1Char(','));
    number.remove(QLatin1Char('.'));
    return LeadingInteger(number);
}

int ReadBareNumber(const QString& text)
{
    QString number = text;
    for (const QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(u','), QChar(u'.'), QChar(u' ')})
        number.remove(c);
    return LeadingInteger(number);
}
