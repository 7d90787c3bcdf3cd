#include "core/research/ResultCount.h"

#include "core/research/GoogleReader.h"
#include "core/research/ReaderText.h"
#include "core/research/ResultPager.h"
#include "core/research/SearchSource.h"
#include "core/research/YahooBingReaders.h"
#include "core/text/CheckedNumbers.h"
#include "core/text/HtmlText.h"

#include <QRegularExpression>
#include <limits>

namespace research {

namespace {

bool IsGroupSeparator(QChar c)
{
    return c == u',' || c == u'.' || c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) ||
           c == QChar(0x2009) || c == QChar(0x066C) || c == QChar(0x066B) || c == u'\'' || c == QChar(0x2019);
}

bool IsDigitAt(const QString& text, qsizetype at)
{
    return at < text.size() && text.at(at).isDigit();
}

// The number of digits from `at` on, counting no further than four.
int DigitsAt(const QString& text, qsizetype at)
{
    int count = 0;
    while (count < 4 && IsDigitAt(text, at + count))
        ++count;
    return count;
}

// True when the separator at `at` starts a group: exactly three digits (thousands), or, in the
// Indian grouping ("1,23,40,000"), two digits followed by the same separator and another group of
// two or three. Only a few characters ahead are looked at, so a long number costs one pass.
bool StartsGroup(const QString& text, qsizetype at)
{
    const int digits = DigitsAt(text, at + 1);
    if (digits == 3)
        return true;
    if (digits != 2 || at + 3 >= text.size() || text.at(at + 3) != text.at(at))
        return false;
    const int next = DigitsAt(text, at + 4);
    return next == 2 || next == 3;
}

// Text up to the end of an element that starts at `from`: the count stops before the timing
// part that Google puts in a "<nobr>" inside the element.
QString ElementText(const QString& page, qsizetype from, const QString& end)
{
    QString text = page.mid(from, 2000);
    for (const QString& stop : {end, QStringLiteral("<nobr>")}) {
        const qsizetype at = text.indexOf(stop);
        if (at >= 0)
            text.truncate(at);
    }
    return text;
}

// The text after the end of the tag in which `marker` stands, up to `end`; empty without the marker.
QString TextAfterTagWith(const QString& page, const QString& marker, const QString& end)
{
    const qsizetype at = page.indexOf(marker);
    if (at < 0)
        return QString();
    const qsizetype tagEnd = page.indexOf(QLatin1Char('>'), at);
    return tagEnd < 0 ? QString() : ElementText(page, tagEnd + 1, end);
}

bool ContainsAny(const QString& page, std::initializer_list<const char16_t*> phrases)
{
    for (const char16_t* phrase : phrases) {
        if (page.contains(QStringView(phrase)))
            return true;
    }
    return false;
}

qint64 GoogleCount(const QString& page)
{
    for (const QString& marker : {QStringLiteral("id=\"result-stats\""), QStringLiteral("id=\"resultStats\""),
                                  QStringLiteral("id=resultStats")}) {
        const qint64 count = NumberInCountText(TextAfterTagWith(page, marker, QStringLiteral("</div>")));
        if (count >= 0)
            return count;
    }
    const qint64 described = ParseGoogleResultCount(page);
    if (described > 0)
        return described;
    return ContainsAny(page, {u"did not match any documents"}) ? 0 : -1;
}

qint64 BingCount(const QString& page)
{
    const qint64 count = NumberInCountText(
        TextAfterTagWith(page, QStringLiteral("class=\"sb_count\""), QStringLiteral("</span>")));
    if (count >= 0)
        return count;
    if (ContainsAny(page, {u"There are no results for", u"No results found for"}))
        return 0;
    return ParseBingLinkCount(page);
}

qint64 YahooCount(const QString& page)
{
    qint64 count = NumberInCountText(
        TextAfterTagWith(page, QStringLiteral("id=\"resultCount\""), QStringLiteral("</span>")));
    if (count >= 0)
        return count;
    // Later pages put the count in the last span of the page links ("Next", "Successiva", ...).
    for (const QString& marker : {QStringLiteral("class=\"compPagination\""), QStringLiteral("id=\"pg\"")}) {
        const qsizetype at = page.indexOf(marker);
        if (at < 0)
            continue;
        const qsizetype end = page.indexOf(QStringLiteral("</div></div>"), at);
        const QString block = page.mid(at, end < 0 ? 3000 : end - at);
        const qsizetype span = block.lastIndexOf(QStringLiteral("<span>"));
        if (span >= 0 &&
            (count = NumberInCountText(ElementText(block, span + 6, QStringLiteral("</span>")))) >= 0)
            return count;
    }
    // A count above the results when there are only a few ("About 18 search results").
    count = NumberInCountText(
        TextAfterTagWith(page, QStringLiteral("<div class=\"compTitle fc-smoke\"><div class=\"title\"><span"),
                         QStringLiteral("</span>")));
    if (count >= 0)
        return count;
    // The first pages: "1 - 20 of 4,300".
    static const QRegularExpression range(QStringLiteral("\\d+ - \\d+ of ([\\d,]+)"));
    const QRegularExpressionMatch match = range.match(page);
    if (match.hasMatch())
        return NumberInCountText(match.captured(1));
    return ContainsAny(page, {u"We did not find results for"}) ? 0 : -1;
}

} // namespace

qint64 NumberInCountText(const QString& source)
{
    QString text = TagsToSpaces(source);
    text::DecodeEntities(text, true);
    qint64 best = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.at(i).isDigit()) {
            ++i;
            continue;
        }
        qint64 value = 0;
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (c.isDigit()) {
                text::AppendDigit(value, c.digitValue());
                ++i;
            } else if (IsGroupSeparator(c) && StartsGroup(text, i)) {
                ++i;
            } else {
                break;
            }
        }
        best = qMax(best, value);
    }
    return best;
}

qint64 ReadResultCount(const QString& engine, const QString& stored)
{
    // Of pages stored together, the first tells the count.
    const qsizetype mark = stored.indexOf(kNextPageMark);
    const QString page = mark < 0 ? stored : stored.left(mark);
    if (IsSearxAnswer(page))
        return ReadSearxResultCount(page);
    if (engine.compare(QStringLiteral("Google"), Qt::CaseInsensitive) == 0)
        return GoogleCount(page);
    if (engine.compare(QStringLiteral("Bing"), Qt::CaseInsensitive) == 0)
        return BingCount(page);
    if (engine.compare(QStringLiteral("Yahoo"), Qt::CaseInsensitive) == 0)
        return YahooCount(page);
    return -1;
}

} // namespace research
