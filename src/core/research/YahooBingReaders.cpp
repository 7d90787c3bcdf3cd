/*
 * Turns Yahoo and Bing result pages into search results by scanning the page text for fixed markup
 * markers instead of parsing it as HTML. Yahoo pages come in two forms: the section reader runs
 * first, and the item reader runs only when the section reader finds nothing. For Bing, the RSS
 * items are read first and the HTML list only when there are none. Each result's title, snippet
 * and shown address are cut out between markers and cleaned of markup, and the address is given a
 * scheme. The link-count reader takes the number in front of " results</span>".
 */
#include "core/research/YahooBingReaders.h"

#include "core/research/MarkerSearch.h"
#include "core/research/ReaderText.h"
#include "core/text/HtmlText.h"
#include "core/text/UrlText.h"

namespace {

// Punctuation in the title and snippet becomes spaces before the result is stored; the address is
// stored as given.
void AppendResult(QString address, QString title, QString snippet, SearchResults& results)
{
    text::PunctuationToSpaces(title);
    text::PunctuationToSpaces(snippet);
    results.append(SearchResult{std::move(address), std::move(title), std::move(snippet)});
}

// The first form: a result section headed "Web Results" or "Search Results".
SearchResults ParseYahooSection(const QString& page)
{
    SearchResults results;
    // The headings are tried in order, and the first one found (in any case) is where the item
    // search starts; a page with none of them is not in this form.
    qsizetype pos = -1;
    for (const QString& heading :
         {QStringLiteral("<h2>Web Results</h2>"), QStringLiteral("<h2>Search Results</h2>"),
          QStringLiteral("<h2>Search results</h2>")}) {
        pos = page.indexOf(heading, 0, Qt::CaseInsensitive);
        if (pos >= 0)
            break;
    }
    if (pos < 0)
        return results;

    // One check over the whole page decides how every item is split. Pages with "abstr" blocks
    // have named parts; the others are read as a title div, then a snippet div, then a span
    // holding the address.
    const bool hasAbstracts = page.contains(QStringLiteral("<div class=\"abstr\""));
    const QString endDiv = QStringLiteral("</div>");
    CMarkerSearch idItems(page, QStringLiteral("<li id="), Qt::CaseInsensitive);
    CMarkerSearch resultItems(page, QStringLiteral("<li><div class=\"res\">"), Qt::CaseInsensitive);
    // Each pass takes the nearest "<li id=" item after pos, and only when none is left does it
    // look for a "res" item. An item runs to its first "</li>", and pos moves past that end
    // marker, so items never overlap. The loop stops when no start marker or no end marker is
    // left.
    for (;;) {
        const CMarkerSearch* marker = &idItems;
        qsizetype start = idItems.From(pos);
        if (start < 0) {
            marker = &resultItems;
            start = resultItems.From(pos);
        }
        if (start < 0)
            break;
        const qsizetype end = page.indexOf(QStringLiteral("</li>"), start, Qt::CaseInsensitive);
        if (end < 0)
            break;
        // The item text begins after whichever marker was found, which is why the loop remembers
        // which marker is in use.
        const qsizetype begin = start + marker->Marker().size();
        const QString item = page.mid(begin, end - begin);
        pos = end + 5;

        QString address, title, snippet;
        if (!hasAbstracts) {
            // When no "</div>" follows, left(-1) keeps the whole item as the title, while the rest
            // and so the snippet stay empty.
            const qsizetype titleEnd = item.indexOf(endDiv);
            title = item.left(titleEnd);
            const QString rest = titleEnd < 0 ? QString() : item.mid(titleEnd + endDiv.size());
            const qsizetype snippetEnd = rest.indexOf(endDiv);
            snippet = rest.left(snippetEnd);
            address = research::TextBetween(snippetEnd < 0 ? QString() : rest.mid(snippetEnd + endDiv.size()),
                                            QStringLiteral("<span"), QStringLiteral("</span>"));
            // TextBetween drops the "<span" marker itself; prepending it puts the opening tag back
            // in one piece before the fragment is cleaned.
            if (!address.isEmpty())
                address.prepend(QStringLiteral("<span"));
        } else {
            const QString abstract =
                research::TextBetween(item, QStringLiteral("<div class=\"abstr\""), endDiv);
            // The snippet starts after the first '>', which closes the abstract div's opening tag;
            // with no '>', indexOf gives -1 and mid(0) keeps the whole text.
            snippet = abstract.mid(abstract.indexOf(QLatin1Char('>')) + 1);
            address =
                research::TextBetween(item, QStringLiteral("<span class=url>"), QStringLiteral("</span>"));
            // The address spans are tried in turn: the plain "url" class, then the ltr form, then
            // the breadcrumb form. The breadcrumb form's inner tags become spaces, which the
            // cleaning below removes together with the others.
            if (address.isEmpty())
                address = research::TextBetween(item, QStringLiteral("<span class=\"url\" dir=\"ltr\">"),
                                                QStringLiteral("</span>"));
            if (address.isEmpty())
                address = research::TagsToSpaces(
                    research::TextBetween(item, QStringLiteral("<span class=\"url breadcrumb\" dir=\"ltr\">"),
                                          QStringLiteral("</span>")));
            title = research::TextBetween(item, QStringLiteral("<h3>"), QStringLiteral("</h3>"));
        }
        // Yahoo bolds the query words inside the shown address; the spaces left by those tags
        // are no part of it.
        address = research::CleanHtmlFragment(address).remove(QLatin1Char(' '));
        title = research::CleanHtmlFragment(title);
        snippet = research::CleanHtmlFragment(snippet);
        // Items without an address or title are skipped, but the scan goes on with the next item.
        if (address.isEmpty() || title.isEmpty())
            continue;
        AppendResult(text::WithScheme(address), title, snippet, results);
    }
    return results;
}

// Cuts rest before the first end marker into part and moves rest behind it; false when missing.
bool TakeUntil(QString& rest, const QString& end, QString& part)
{
    const qsizetype at = rest.indexOf(end);
    if (at < 0)
        return false;
    part = rest.left(at);
    rest = rest.mid(at + end.size());
    return true;
}

// The same over a whole page from a position, which moves behind the end marker: no copy of the
// rest of the page per item.
bool TakeUntil(const QString& page, qsizetype& at, const QString& end, QString& part)
{
    const qsizetype found = page.indexOf(end, at);
    if (found < 0)
        return false;
    part = page.mid(at, found - at);
    at = found + end.size();
    return true;
}

// The second form: items headed by a "yst result" block or by a title heading.
SearchResults ParseYahooItems(const QString& page)
{
    SearchResults results;
    const QString resultMarker = QStringLiteral("<div class=\"yst result\">");
    // Whether the "yst result" marker appears anywhere decides the form for the whole page: its
    // items end their address at "</h4>", and the title-heading form ends it at "</span>".
    const bool resultForm = page.contains(resultMarker);
    const QString marker = resultForm ? resultMarker : QStringLiteral("<h3 class=\"title\">");
    const qsizetype first = page.indexOf(marker);
    if (first < 0)
        return results;
    const QString addressEnd = resultForm ? QStringLiteral("</h4>") : QStringLiteral("</span>");

    qsizetype at = first + marker.size();
    // Each item is read as three consecutive pieces: the title up to "</h3>", the address up to
    // its end marker, and the snippet up to "</p>". The first missing end marker, or an item with
    // an empty address or title, ends the whole scan, unlike the section form, which skips such
    // items.
    for (;;) {
        QString title, address, snippet;
        if (!TakeUntil(page, at, QStringLiteral("</h3>"), title) ||
            !TakeUntil(page, at, addressEnd, address) ||
            !TakeUntil(page, at, QStringLiteral("</p>"), snippet))
            break;
        title = research::CleanHtmlFragment(title);
        snippet = research::CleanHtmlFragment(snippet);
        // The address part still carries the markup around the shown address; it goes the way
        // of the title before its spaces are dropped.
        address = research::CleanHtmlFragment(address).remove(QLatin1Char(' '));
        if (address.isEmpty() || title.isEmpty())
            break;
        AppendResult(text::WithScheme(address), title, snippet, results);
        const qsizetype next = page.indexOf(marker, at);
        if (next < 0)
            break;
        at = next + marker.size();
    }
    return results;
}

} // namespace

namespace research {

SearchResults ParseYahooResults(const QString& page)
{
    // The section form wins whenever it yields any result; the item form is read only for pages
    // where the section form yields none.
    SearchResults results = ParseYahooSection(page);
    return results.isEmpty() ? ParseYahooItems(page) : results;
}

SearchResults ParseBingRss(const QString& page)
{
    SearchResults results;
    // An item runs to the first end marker after its start, and the next item starts after it: a
    // start marker inside an unclosed item belongs to that item. Overlapping items would make a
    // page of many unclosed items cost the square of its size.
    const QString start = QStringLiteral("<item>");
    const QString end = QStringLiteral("</item>");
    // With "<item>A</item><item>B" the second item has no end marker, so the loop stops there and
    // returns one result.
    for (qsizetype at = page.indexOf(start, 0, Qt::CaseInsensitive); at >= 0;
         at = page.indexOf(start, at, Qt::CaseInsensitive)) {
        const qsizetype inside = at + start.size();
        const qsizetype itemEnd = page.indexOf(end, inside, Qt::CaseInsensitive);
        if (itemEnd < 0)
            break;
        QString item = page.mid(inside, itemEnd - inside);
        text::DecodeEntities(item, true);
        at = itemEnd + end.size();
        QString title, snippet, address;
        text::ExtractBetween(item, QStringLiteral("<title>"), QStringLiteral("</title>"), title);
        text::ExtractBetween(item, QStringLiteral("<description>"), QStringLiteral("</description>"),
                             snippet);
        text::ExtractBetween(item, QStringLiteral("<link>"), QStringLiteral("</link>"), address);
        // Every closed item is appended as found: nothing checks that a field was present, and no
        // markup cleaning or scheme is applied, unlike the HTML readers.
        results.append(SearchResult{address, title, snippet});
    }
    return results;
}

SearchResults ParseBingResults(const QString& page)
{
    SearchResults results = ParseBingRss(page);
    if (!results.isEmpty())
        return results;

    qsizetype start = -1;
    // The markers go from most to least specific, and the first one found in the page starts the
    // list.
    for (const QString& marker :
         {QStringLiteral("<ul class=\"sb_results\">"), QStringLiteral("<ul class=\"sb_results\""),
          QStringLiteral("class=\"sb_results\"")}) {
        start = page.indexOf(marker, 0, Qt::CaseInsensitive);
        if (start >= 0)
            break;
    }
    if (start < 0)
        return results;

    // The reading starts at the first "<h3>" after the list start. Each chunk runs from p to the
    // next item marker (a "<li><h3>" first, else an "sb_tlst" title block), and p then moves
    // behind that marker.
    qsizetype p = page.indexOf(QStringLiteral("<h3>"), start, Qt::CaseInsensitive);
    CMarkerSearch listItems(page, QStringLiteral("<li><h3>"), Qt::CaseInsensitive);
    CMarkerSearch titleBlocks(page, QStringLiteral("<div class=\"sb_tlst\"><h3>"), Qt::CaseInsensitive);
    while (p >= 0 && p < page.size()) {
        const CMarkerSearch* marker = &listItems;
        qsizetype next = listItems.From(p);
        if (next < 0) {
            marker = &titleBlocks;
            next = titleBlocks.From(p);
        }
        if (next < 0)
            break;
        QString chunk = page.mid(p, next - p);

        QString address, title, snippet;
        // The result of TakeUntil is ignored: without "</h3>" the title stays empty and the chunk
        // stays whole.
        TakeUntil(chunk, QStringLiteral("</h3>"), title);
        const qsizetype citeEnd = chunk.indexOf(QStringLiteral("</cite>"));
        if (citeEnd >= 0) {
            const qsizetype cite = chunk.indexOf(QStringLiteral("<cite>"));
            // The address is taken from "<cite>" when that tag comes before the "</cite>",
            // otherwise from everything in front of "</cite>". The 7 is the length of "</cite>".
            address = cite >= 0 && cite < citeEnd ? chunk.mid(cite, citeEnd - cite) : chunk.left(citeEnd);
            chunk = chunk.mid(citeEnd + 7);
        }
        if (TakeUntil(chunk, QStringLiteral("</p>"), snippet))
            snippet.remove(QStringLiteral("Translate this page"));
        address = text::WithScheme(CleanHtmlFragment(address).remove(QLatin1Char(' ')));
        // Results are appended even with an empty address or title, unlike the Yahoo readers.
        AppendResult(address, CleanHtmlFragment(title), CleanHtmlFragment(snippet), results);
        p = next + marker->Marker().size();
    }
    return results;
}

qint64 ParseBingLinkCount(const QString& page)
{
    // The no-result phrases are checked first, so they give 0 even when the page also shows a
    // count.
    for (const QString& none : {QStringLiteral("We couldn't find any sites containing"),
                                QStringLiteral("We did not find any results containing"),
                                QStringLiteral("We did not find any results for")}) {
        if (page.contains(none))
            return 0;
    }
    const qsizetype end = page.indexOf(QStringLiteral(" results</span>"));
    if (end < 0)
        return -1;
    const QString before = page.left(end);
    // The number starts after the last space or '>' before the marker. For "<span>1,234
    // results</span>", before ends in "<span>1,234"; the '>' is the later of the two, so "1,234"
    // is taken, and with its comma removed it leaves "1234" for LeadingInteger64.
    const qsizetype start = qMax(before.lastIndexOf(QLatin1Char(' ')), before.lastIndexOf(QLatin1Char('>')));
    if (start < 0)
        return -1;
    QString number = before.mid(start + 1).trimmed();
    number.remove(QLatin1Char(','));
    return text::LeadingInteger64(number);
}

} // namespace research
