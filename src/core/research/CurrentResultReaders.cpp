#include "core/research/CurrentResultReaders.h"

#include "core/research/MarkerSearch.h"
#include "core/research/ReaderText.h"
#include "core/text/HtmlText.h"

#include <QUrl>
#include <algorithm>

namespace research {

namespace {

// The text of the element whose start tag begins at `at`, up to `end`; empty when either is missing.
QString ElementContent(QStringView text, qsizetype at, QStringView end)
{
    if (at < 0)
        return QString();
    const qsizetype open = text.indexOf(QLatin1Char('>'), at);
    if (open < 0)
        return QString();
    const qsizetype close = text.indexOf(end, open);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1).toString();
}

void Append(const QString& address, QString title, QString snippet, SearchResults& results)
{
    text::PunctuationToSpaces(title);
    text::PunctuationToSpaces(snippet);
    results.append(SearchResult{address, title, snippet});
}

// False when none of the markers is on the page. The markers hold no space, so they are found on
// the page as it came: taking out its scripts and styles leaves one space per section and cannot
// make a marker up. A reader skips a page of other markup without searching it through.
bool HasAnyMarker(const QString& page, std::initializer_list<QStringView> markers)
{
    return std::any_of(markers.begin(), markers.end(),
                       [&](QStringView marker) { return page.contains(marker); });
}

// The first snippet element of a Google result, in any of the forms used since 2018.
QString GoogleSnippet(const QString& region)
{
    for (const QString& marker : {QStringLiteral("<span class=\"st\""), QStringLiteral("class=\"aCOpRe\""),
                                  QStringLiteral("class=\"VwiC3b"), QStringLiteral("class=\"IsZvec\""),
                                  QStringLiteral("class=\"BNeawe s3v9rd AP7Wnd\"")}) {
        const qsizetype at = region.indexOf(marker);
        if (at < 0)
            continue;
        // A snippet that the page's end cuts (inside a script, say) runs to the end of its result.
        const qsizetype open = region.indexOf(QLatin1Char('>'), at);
        if (open < 0)
            return QString();
        const qsizetype close = region.indexOf(QStringLiteral("</div>"), open);
        return CleanHtmlFragment(region.mid(open + 1, close < 0 ? -1 : close - open - 1));
    }
    return QString();
}

// A Bing snippet without the labels that today's pages put in front of it ("WEB"): spans of
// class "algoSlug_icon", found in one pass.
QString WithoutBingLabels(const QString& snippet)
{
    const QString label = QStringLiteral("<span class=\"algoSlug_icon\"");
    const QString end = QStringLiteral("</span>");
    QString kept;
    qsizetype done = 0;
    for (qsizetype at = snippet.indexOf(label); at >= 0; at = snippet.indexOf(label, done)) {
        const qsizetype close = snippet.indexOf(end, at);
        if (close < 0)
            break;
        kept += QStringView(snippet).mid(done, at - done);
        done = close + end.size();
    }
    return done == 0 ? snippet : kept + QStringView(snippet).mid(done);
}

// The content of an anchor, without the shown address that later Yahoo pages put in front of the
// title inside the link.
QString YahooTitle(QString anchor)
{
    anchor = anchor.trimmed();
    if (anchor.startsWith(QStringLiteral("<span"))) {
        CMarkerSearch opens(anchor, QStringLiteral("<span"));
        CMarkerSearch closes(anchor, QStringLiteral("</span>"));
        int depth = 0;
        qsizetype at = 0;
        while (at >= 0 && at < anchor.size()) {
            const qsizetype open = opens.From(at);
            const qsizetype close = closes.From(at);
            if (close < 0)
                break;
            if (open >= 0 && open < close) {
                ++depth;
                at = open + 5;
            } else {
                --depth;
                at = close + 7;
                if (depth == 0) {
                    anchor = anchor.mid(at);
                    break;
                }
            }
        }
    }
    return CleanHtmlFragment(std::move(anchor));
}

} // namespace

// The places of the "People also ask" pairs: from the start of each pair's element to the end of
// its divisions. The source that an opened answer shows is no result of the search. Each pair is
// followed no further than the next one (nor past a bound), so that a page of pairs costs one pass.
QList<std::pair<qsizetype, qsizetype>> GoogleQuestionPairs(const QString& page)
{
    constexpr qsizetype kLongestPair = 50000;
    const QString marker = QStringLiteral("related-question-pair");
    QList<std::pair<qsizetype, qsizetype>> pairs;
    qsizetype looked = 0;
    for (qsizetype at = page.indexOf(marker); at >= 0;) {
        const qsizetype next = page.indexOf(marker, at + marker.size());
        // The pair's start tag: the last "<" before the marker, looked for back to the marker before.
        const qsizetype lt = QStringView(page).mid(looked, at - looked).lastIndexOf(u'<');
        const qsizetype start = lt < 0 ? -1 : looked + lt;
        looked = at;
        const qsizetype limit = qMin(next < 0 ? page.size() : next, at + kLongestPair);
        if (start >= 0 && QStringView(page).mid(start).startsWith(u"<div")) {
            int depth = 0;
            for (qsizetype i = start; i < limit; ++i) {
                if (page.at(i) != u'<')
                    continue;
                const QStringView tag = QStringView(page).mid(i, 6);
                if (tag.startsWith(u"<div")) {
                    ++depth;
                } else if (tag.startsWith(u"</div>") && --depth == 0) {
                    pairs.append({start, i});
                    break;
                }
            }
        }
        at = next;
    }
    return pairs;
}

QList<std::pair<qsizetype, qsizetype>> GoogleFeatureBlocks(const QString& page,
                                                           QList<std::pair<qsizetype, qsizetype>> pairs)
{
    QList<std::pair<qsizetype, qsizetype>> blocks = std::move(pairs);
    const QString end = QStringLiteral("</block-component>");
    qsizetype close = -1;
    for (const qsizetype at : MarkerStarts(page, {u"<block-component"})) {
        // Forward only: a block that no end closes runs to the next one.
        if (close >= 0 && close < at)
            close = -1;
        if (close < 0)
            close = page.indexOf(end, at);
        if (close < 0)
            break;
        blocks.append({at, close});
    }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

SearchResults ReadGoogleCurrentResults(const QString& source)
{
    if (!HasAnyMarker(source, {u"LC20lb", u"zBAuLc"}))
        return {};
    return ReadGoogleCurrentResults(ScriptFreePage(source));
}

SearchResults ReadGoogleCurrentResults(const ScriptFreePage& clean)
{
    const QString& page = clean.text;
    const QList<qsizetype> titles =
        MarkerStarts(page, {u"<h3 class=\"LC20lb", u"<h3 class=LC20lb", u"<h3 class=\"zBAuLc"});
    const QList<std::pair<qsizetype, qsizetype>> pairs = GoogleFeatureBlocks(page, GoogleQuestionPairs(page));
    auto pair = pairs.cbegin();
    // Every marker search goes forward only, remembering where it got to, so that a page of titles
    // without links or ends costs one pass.
    CMarkerSearch titleEnds(page, QStringLiteral("</h3>"));
    CMarkerSearch anchors(page, QStringLiteral("<a "));
    CMarkerSearch anchorEnds(page, QStringLiteral("</a>"));
    SearchResults results;
    qsizetype previousEnd = 0;
    qsizetype anchor = -1; // the last "<a " before the title
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const qsizetype at = titles.at(i);
        const qsizetype next = i + 1 < titles.size() ? titles.at(i + 1) : page.size();
        const qsizetype titleEnd = titleEnds.From(at);
        if (titleEnd < 0)
            break;
        for (qsizetype a = anchors.From(anchor + 1); a >= 0 && a < at; a = anchors.From(anchor + 1))
            anchor = a;
        // A heading that the next title opens in is unfinished.
        if (titleEnd > next)
            continue;
        while (pair != pairs.cend() && pair->second < at)
            ++pair;
        if (pair != pairs.cend() && pair->first < at)
            continue;
        // The title stands inside the link to the result.
        const qsizetype anchorEnd = anchor >= 0 ? anchorEnds.From(anchor) : -1;
        const bool inLink = anchor >= previousEnd && anchorEnd > at;
        previousEnd = titleEnd;
        if (!inLink)
            continue;
        const QString address =
            ResultAddress(AttributeValue(StartTag(page, anchor, at), QStringLiteral("href")));
        if (address.isEmpty())
            continue;
        const qsizetype titleOpen = page.indexOf(QLatin1Char('>'), at);
        if (titleOpen < 0 || titleOpen > titleEnd)
            continue;
        const QString title = CleanHtmlFragment(page.mid(titleOpen + 1, titleEnd - titleOpen - 1));
        const QString snippet = GoogleSnippet(page.mid(titleEnd, qMin(next, titleEnd + 20000) - titleEnd));
        Append(address, title, snippet, results);
    }
    return results;
}

SearchResults ReadBingCurrentResults(const QString& source)
{
    if (!HasAnyMarker(source, {u"b_algo", u"sb_tlst"}))
        return {};
    return ReadBingCurrentResults(ScriptFreePage(source));
}

SearchResults ReadBingCurrentResults(const ScriptFreePage& clean)
{
    const QString& page = clean.text;
    // "b_algo" items since 2015; before, the title blocks of the "sb_results" list, whose last item
    // the described reader leaves out.
    const QList<qsizetype> items =
        MarkerStarts(page, {u"<li class=\"b_algo\"", u"<div class=\"sb_tlst\"><h3>"});
    SearchResults results;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qsizetype at = items.at(i);
        qsizetype end = i + 1 < items.size() ? items.at(i + 1) : page.indexOf(QStringLiteral("</ol>"), at);
        if (end < 0)
            end = qMin(page.size(), at + 20000);
        const QString item = page.mid(at, end - at);
        const bool algo = item.startsWith(QStringLiteral("<li"));
        const QString headingEnd = algo ? QStringLiteral("</h2>") : QStringLiteral("</h3>");
        const qsizetype heading = item.indexOf(algo ? QStringLiteral("<h2") : QStringLiteral("<h3"));
        const qsizetype headEnd = item.indexOf(headingEnd, heading);
        if (heading < 0 || headEnd < 0)
            continue;
        const QString head = item.mid(heading, headEnd - heading);
        const qsizetype anchor = head.indexOf(QStringLiteral("<a "));
        if (anchor < 0)
            continue;
        const QString link = AttributeValue(StartTag(head, anchor), QStringLiteral("href"));
        // Advertisements go through Bing's ad click counter.
        if (link.contains(QStringLiteral(".r.msn.com/")))
            continue;
        const QString address = ResultAddress(link);
        if (address.isEmpty())
            continue;
        const QString title = CleanHtmlFragment(ElementContent(head, anchor, QStringLiteral("</a>")));
        qsizetype paragraph = item.indexOf(QStringLiteral("<p>"), headEnd);
        if (paragraph < 0)
            paragraph = item.indexOf(QStringLiteral("<p "), headEnd);
        const QString snippet =
            CleanHtmlFragment(WithoutBingLabels(ElementContent(item, paragraph, QStringLiteral("</p>"))));
        Append(address, title, snippet, results);
    }
    return results;
}

SearchResults ReadYahooCurrentResults(const QString& source)
{
    if (!HasAnyMarker(source, {u"class=\"dd", u"class=\"res", u"<li><p>"}))
        return {};
    return ReadYahooCurrentResults(ScriptFreePage(source));
}

SearchResults ReadYahooCurrentResults(const ScriptFreePage& clean)
{
    const QString& page = clean.text;
    const QList<qsizetype> items =
        // Shortcut boxes ("<div id=\"sm-5\" class=\"res sm ...") hold numbered results too.
        MarkerStarts(page, {u"<div class=\"dd algo", u"<div class=\"res\"", u"<div class=\"res ",
                            u"class=\"res sm", u"<li><p>"});
    SearchResults results;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qsizetype at = items.at(i);
        const qsizetype end = i + 1 < items.size() ? items.at(i + 1) : qMin(page.size(), at + 20000);
        // A view: a result block may be most of the page.
        const QStringView item = QStringView(page).mid(at, end - at);
        qsizetype anchor = -1;
        const qsizetype heading = item.indexOf(QStringLiteral("<h3"));
        if (heading >= 0)
            anchor = item.indexOf(QStringLiteral("<a "), heading);
        else if (item.mid(7).trimmed().startsWith(u"<big>")) // the first pages
            anchor = item.indexOf(QStringLiteral("<a "));
        if (anchor < 0)
            continue;
        const QString link = AttributeValue(StartTag(item, anchor), QStringLiteral("href"));
        // Advertisements go through Yahoo's ad click counter.
        if (link.contains(QStringLiteral("/cbclk")) || link.contains(QStringLiteral("/aclick")))
            continue;
        const QString address = ResultAddress(link);
        // A box of video or image results ("More ... videos") leads to Yahoo's own search: no result.
        if (address.isEmpty() || QUrl(address).host().endsWith(QStringLiteral("search.yahoo.com")))
            continue;
        const QString title = YahooTitle(ElementContent(item, anchor, QStringLiteral("</a>")));

        QString snippet;
        const qsizetype text = item.indexOf(QStringLiteral("<div class=\"compText"));
        if (text >= 0)
            snippet = ElementContent(item, item.indexOf(QStringLiteral("<p"), text), QStringLiteral("</p>"));
        else if (const qsizetype abstract = item.indexOf(QStringLiteral("class=\"abstr\"")); abstract >= 0)
            snippet = ElementContent(item, abstract, QStringLiteral("</div>"));
        else if (const qsizetype shortcut = item.indexOf(QStringLiteral("class=\"sm-abs\"")); shortcut >= 0)
            snippet = ElementContent(item, shortcut, QStringLiteral("</div>"));
        else if (const qsizetype big = item.indexOf(QStringLiteral("</big>")); big >= 0)
            snippet = item.mid(big + 6, item.indexOf(QStringLiteral("<br>"), big) - big - 6)
                          .toString()
                          .remove(QStringLiteral("&nbsp;-"));
        if (title.isEmpty())
            continue;
        Append(address, title, CleanHtmlFragment(snippet), results);
    }
    return results;
}

} // namespace research
