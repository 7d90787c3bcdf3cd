#include "core/research/ReaderText.h"

#include "core/text/HtmlText.h"

#include <limits>

namespace research {

QString TagsToSpaces(const QString& text)
{
    QString result = text;
    text::RemoveSections(result, QStringLiteral("<"), QStringLiteral(">"));
    return result;
}

QString CleanHtmlFragment(const QString& text)
{
    QString result = TagsToSpaces(text);
    text::DecodeEntities(result, true);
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

qint64 ReadNumber(const QString& text)
{
    QString number = TagsToSpaces(text).trimmed();
    number.remove(QLatin1Char(','));
    number.remove(QLatin1Char('.'));
    return text::LeadingInteger64(number);
}

qint64 ReadBareNumber(const QString& text)
{
    QString number = text;
    for (const QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(u','), QChar(u'.'), QChar(u' ')})
        number.remove(c);
    return text::LeadingInteger64(number);
}

} // namespace research
