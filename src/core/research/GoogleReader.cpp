#include "core/research/GoogleReader.h"

#include "core/research/ReaderText.h"
#include "core/text/AsciiText.h"
#include "core/text/HtmlText.h"

#include <QUrl>
#include <array>

namespace {

// Google's "translate this page" link text, which some markets put in front of the snippet.
const std::array<QString, 8> kTranslatePhrases{
    QStringLiteral("Diese Seite übersetzen"), QStringLiteral("Traduire cette page"),
    QStringLiteral("Traduzca esta página"),   QStringLiteral("Traduci questa pagina"),
    QStringLiteral("Vertaal deze pagina"),    QStringLiteral("Översätt den här sidan"),
    QStringLiteral("Käännä tämä sivu"),       QStringLiteral("Oversett denne siden"),
};

QString ItemAddress(const QString& item)
{
    const qsizetype href = item.indexOf(QStringLiteral("href="));
    if (href < 0)
        return QStringLiteral("-");
    QString address = item.mid(href + 5);
    qsizetype quotes = 0;
    while (quotes < address.size() && address.at(quotes) == QLatin1Char('"'))
        ++quotes;
    address.remove(0, quotes);

    qsizetype cut = -1;
    for (const QString& end : {QStringLiteral(" "), QStringLiteral(">"), QStringLiteral("\"")}) {
        const qsizetype at = address.indexOf(end);
        if (at >= 0 && (cut < 0 || at < cut))
            cut = at;
    }
    if (cut < 0)
        return QStringLiteral("-");
    address.truncate(cut);
    text::DecodeEntities(address, true);
    // Google's redirect: the target is the "q" value, up to the redirect's own parameters, written
    // percent-encoded once. A direct address is kept whole, its "&"s included.
    if (address.startsWith(QStringLiteral("/url?q="))) {
        address.remove(0, 7);
        const qsizetype parameters = address.indexOf(QLatin1Char('&'));
        if (parameters >= 0)
            address.truncate(parameters);
        address = QUrl::fromPercentEncoding(address.toUtf8());
    }
    address = address.trimmed();
    while (address.startsWith(QLatin1Char('"')))
        address.remove(0, 1);
    while (address.endsWith(QLatin1Char('"')))
        address.chop(1);
    return address;
}

QString SpanSnippet(const QString& item)
{
    const QString marker = QStringLiteral("<span class=\"st\"");
    QString snippet = item.mid(item.indexOf(marker));
    const qsizetype end = snippet.indexOf(QStringLiteral("</span>"));
    if (end >= 0)
        snippet.truncate(end);
    text::DecodeEntities(snippet, true);
    snippet.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    snippet.replace(QStringLiteral("\n "), QStringLiteral("\n"));
    snippet = research::TagsToSpaces(snippet).trimmed();
    return snippet.replace(QStringLiteral(" \r\n"), QStringLiteral(" "));
}

void ReadItemTitleAndSnippet(const QString& item, QString& title, QString& snippet)
{
    const qsizetype gt = item.indexOf(QLatin1Char('>'));
    if (gt < 0)
        return;
    const QString head = item.mid(gt + 1);
    const qsizetype endA = head.indexOf(QStringLiteral("</a>"));
    if (endA < 0) {
        title = QStringLiteral("-");
        return;
    }
    QString source = research::WithoutActionLinks(head.mid(endA));
    const qsizetype cite = source.indexOf(QStringLiteral("<cite>"));
    if (cite >= 0)
        source.truncate(cite);
    snippet = research::CleanHtmlFragment(source).replace(QStringLiteral(" \r\n"), QStringLiteral(" "));
    if (snippet.isEmpty() && item.contains(QStringLiteral("<span class=\"st\"")))
        snippet = SpanSnippet(item);
    title = research::CleanHtmlFragment(head.left(endA));
}

QString CitedAddress(const QString& item)
{
    QString cited = item.mid(item.indexOf(QStringLiteral("<cite>")) + 6);
    const qsizetype end = cited.indexOf(QStringLiteral("</cite>"));
    if (end >= 0)
        cited.truncate(end);
    const qsizetype space = cited.indexOf(QLatin1Char(' '));
    if (space >= 0)
        cited.truncate(space);
    cited = research::CleanHtmlFragment(cited).remove(QLatin1Char(' '));
    if (!cited.startsWith(QStringLiteral("http")))
        cited.prepend(QStringLiteral("http://"));
    return cited;
}

void ReadItem(const QString& item, SearchResults& results)
{
    QString address = ItemAddress(item);
    QString title = QStringLiteral("-");
    QString snippet = QStringLiteral("-");
    ReadItemTitleAndSnippet(item, title, snippet);
    text::PunctuationToSpaces(title);
    text::PunctuationToSpaces(snippet);
    for (const QString& phrase : kTranslatePhrases) {
        if (snippet.startsWith(phrase))
            snippet = snippet.mid(phrase.size()).trimmed();
    }

    const QString http = QStringLiteral("http");
    if (!address.startsWith(http) && item.contains(QStringLiteral("<cite>")))
        address = CitedAddress(item);
    if (!address.startsWith(http)) {
        const qsizetype scheme = address.indexOf(QStringLiteral("http://"));
        const qsizetype amp = scheme < 0 ? -1 : address.indexOf(QLatin1Char('&'), scheme);
        if (amp >= 0)
            address = address.mid(scheme, amp - scheme);
    }
    if (!address.startsWith(http))
        return; // the engine's own links (relative addresses)
    results.append(SearchResult{address, title, snippet});
}

// The next "<ol>" or "<ol ..." at or after from (not another tag that starts with "<ol"), or -1.
qsizetype NextListStart(const QString& page, qsizetype from)
{
    for (qsizetype at = page.indexOf(u"<ol", from, Qt::CaseInsensitive); at >= 0;
         at = page.indexOf(u"<ol", at + 3, Qt::CaseInsensitive)) {
        if (at + 3 < page.size() && (page.at(at + 3) == QLatin1Char('>') || page.at(at + 3).isSpace()))
            return at;
    }
    return -1;
}

// The first "</ol>" at or after `from` that closes no list opened after `from` (results hold lists
// of their own, such as their action menus); the page's end when there is none.
qsizetype ListEnd(const QString& page, qsizetype from)
{
    int depth = 0;
    qsizetype open = NextListStart(page, from);
    qsizetype close = page.indexOf(u"</ol>", from, Qt::CaseInsensitive);
    while (close >= 0) {
        if (open >= 0 && open < close) {
            ++depth;
            open = NextListStart(page, open + 3);
        } else if (depth > 0) {
            --depth;
            close = page.indexOf(u"</ol>", close + 5, Qt::CaseInsensitive);
        } else {
            return close;
        }
    }
    return page.size();
}

// The starts of the tags of the result elements ('class="g"', 'class="g ..."' or 'class=g'), in page
// order.
QList<qsizetype> ResultElementStarts(const QString& page)
{
    QList<qsizetype> starts;
    // The last "<" before each attribute, found by looking back only as far as the attribute
    // before: a page of attributes without tags would otherwise be searched back in full each time.
    qsizetype tagStart = -1;
    qsizetype looked = 0;
    for (qsizetype at = page.indexOf(u"class="); at >= 0; at = page.indexOf(u"class=", at + 6)) {
        const qsizetype lt = QStringView(page).mid(looked, at - looked).lastIndexOf(u'<');
        if (lt >= 0)
            tagStart = looked + lt;
        looked = at;
        const QStringView value = QStringView(page).mid(at + 6, 3);
        if (value.startsWith(u"\"g\"") || value.startsWith(u"\"g ") || value.startsWith(u"g ") ||
            value.startsWith(u"g>"))
            starts.append(tagStart);
    }
    return starts;
}

// Where the last item, which starts at `from`, ends at the latest: at the end of the result list,
// or at the "<!--z-->" that later pages put after their results, whichever comes first.
qsizetype LastItemEnd(const QString& page, qsizetype from)
{
    const qsizetype listEnd = ListEnd(page, from);
    const qsizetype blockEnd = page.indexOf(u"<!--z-->", from);
    return blockEnd < 0 ? listEnd : qMin(listEnd, blockEnd);
}

// Sitelinks below a result are headed like results but link within the result's site: their
// links are of class "sla", or their headings stand in a sitelink division ("sld") just before.
bool IsSitelink(const QString& page, qsizetype marker, qsizetype begin)
{
    const QStringView head = QStringView(page).mid(begin, 20).trimmed();
    if (head.startsWith(u"<a class=\"sla\"") || head.startsWith(u"<a class=sla"))
        return true;
    constexpr qsizetype kLookBack = 120;
    const qsizetype from = qMax<qsizetype>(0, marker - kLookBack);
    return QStringView(page).mid(from, marker - from).contains(u"class=\"sld");
}

} // namespace

namespace research {

SearchResults ParseGoogleResults(const QString& source)
{
    // Scripts and style sheets hold no result text; left in, the last item would run on into them.
    QString page = source;
    text::RemoveSections(page, u"<script", u"</script>");
    text::RemoveSections(page, u"<style", u"</style>");

    QString marker;
    for (const QString& candidate : {QStringLiteral("<h2 class=r>"), QStringLiteral("<h3 class=\"r\">"),
                                     QStringLiteral("<h3 class=r>")}) {
        if (page.contains(candidate)) {
            marker = candidate;
            break;
        }
    }
    if (marker.isEmpty())
        return ParseGoogleBasicResults(page);

    // An item ends at the next item, or before that at the next result element: results of other
    // forms stand between the items. So a snippet ends where its result ends.
    const QList<qsizetype> resultStarts = ResultElementStarts(page);
    auto nextResult = resultStarts.cbegin();
    SearchResults results;
    // At most one result per item: reserved once, so that a page of many items is not copied
    // again and again as the list grows.
    results.reserve(page.count(marker));
    qsizetype p = page.indexOf(marker);
    while (p >= 0) {
        const qsizetype begin = p + marker.size();
        const qsizetype next = page.indexOf(marker, begin);
        qsizetype end = next >= 0 ? next : LastItemEnd(page, begin);
        while (nextResult != resultStarts.cend() && *nextResult < begin)
            ++nextResult;
        if (nextResult != resultStarts.cend())
            end = qMin(end, *nextResult);
        if (!IsSitelink(page, p, begin))
            ReadItem(page.mid(begin, end - begin), results);
        p = next;
    }
    return results;
}

SearchResults ParseGoogleBasicResults(const QString& page)
{
    SearchResults results;
    // Items start at the first result paragraph (kept, so that the first item has its "<p>").
    qsizetype p = page.indexOf(QStringLiteral("<p><a href=\"/url?"));
    if (p < 0)
        return results;
    const QString itemEnd = QStringLiteral("</p>");
    for (qsizetype end = page.indexOf(itemEnd, p); end >= 0; end = page.indexOf(itemEnd, p)) {
        const QString item = page.mid(p, end + itemEnd.size() - p);
        p = end + itemEnd.size();

        QString address, title, snippet;
        text::ExtractBetween(item, QStringLiteral("<font color=\"green\">"), QStringLiteral(" - "), address);
        text::ExtractBetween(item, QStringLiteral("<p>"), QStringLiteral("</a>"), title);
        text::ExtractBetween(item, QStringLiteral("</a>"), QStringLiteral("<br>"), snippet);
        address = CleanHtmlFragment(address);
        title = CleanHtmlFragment(title);
        snippet = CleanHtmlFragment(snippet).replace(QStringLiteral(" \r\n"), QStringLiteral(" "));
        text::PunctuationToSpaces(title);
        text::PunctuationToSpaces(snippet);
        if (address.isEmpty() || title.isEmpty() || snippet.isEmpty())
            continue;
        results.append(SearchResult{address, title, snippet});
    }
    return results;
}

namespace {

// Step 3 of the count reader: the result statistics element.
qint64 ReadResultStats(const QString& page, qsizetype markerEnd)
{
    QString text = page.mid(markerEnd);
    const qsizetype end = text.indexOf(QStringLiteral("</div>"));
    if (end >= 0)
        text.truncate(end);
    text = text::FoldAsciiText(TagsToSpaces(text));
    for (const QString& word : {QStringLiteral("about"), QStringLiteral("results"), QStringLiteral("search"),
                                QStringLiteral("ungefähr"), QStringLiteral("ergebnisse"),
                                QStringLiteral("Περίπου"), QStringLiteral("αποτελέσματα")})
        text.remove(word);
    text = text.trimmed();
    text.remove(QLatin1Char(','));
    text.remove(QLatin1Char('.'));
    return text::LeadingInteger64(text);
}

} // namespace

qint64 ParseGoogleResultCount(const QString& pageText)
{
    QString page = pageText;

    const qsizetype results = page.indexOf(QStringLiteral("</b> results (<b>"));
    if (results >= 0) {
        const QString before = page.left(results);
        return ReadNumber(before.mid(before.lastIndexOf(QLatin1Char('>')) + 1));
    }

    const QString about = QStringLiteral("<div>About ");
    const qsizetype aboutAt = page.indexOf(about);
    if (aboutAt >= 0) {
        page = page.mid(aboutAt + about.size());
        const qsizetype word = page.indexOf(QStringLiteral("results"));
        if (word >= 0 && word + 7 <= 20)
            return ReadNumber(page.left(word));
    }

    for (const QString& marker :
         {QStringLiteral(" id=resultStats>"), QStringLiteral(" id=\"resultStats\">")}) {
        const qsizetype at = page.indexOf(marker);
        if (at >= 0)
            return ReadResultStats(page, at + marker.size());
    }

    static const QStringList phrases{
        QStringLiteral("of about <b>"),
        QStringLiteral("von ungefähr <b>"),
        QStringLiteral("sur un total d'environ <b>"),
        QStringLiteral("de aproximadamente <b>"),
        QStringLiteral("su circa <b>"),
        QStringLiteral("van circa <b>"),
        QStringLiteral("af um það bil <b>"),
        QStringLiteral("av ungefär <b>"),
        QStringLiteral("noin <b>"),
        QStringLiteral("van omtrent <b>"),
        QStringLiteral("av ca. <b>"),
        QStringLiteral("க்கான ஏறக்குறைய <b>"),
        QStringLiteral("लगभग <b>"),
        QStringLiteral("约有<b>"),
    };
    bool phraseFound = false;
    for (const QString& phrase : phrases) {
        const qsizetype at = page.indexOf(phrase);
        if (at < 0)
            continue;
        phraseFound = true;
        const qsizetype begin = at + phrase.size();
        const qsizetype end = page.indexOf(QStringLiteral("</b>"), begin);
        if (end >= 0)
            return ReadBareNumber(page.mid(begin, end - begin));
        break;
    }

    if (!phraseFound) {
        const qsizetype linking = page.indexOf(QStringLiteral(" linking to"));
        if (linking >= 0) {
            const QString before = page.left(linking).trimmed();
            return ReadNumber(before.mid(before.lastIndexOf(QLatin1Char(' ')) + 1));
        }
    }

    const QString first = QStringLiteral("<b>1</b> - <b>");
    const qsizetype firstAt = page.indexOf(first);
    if (firstAt >= 0) {
        const qsizetype begin = firstAt + first.size();
        const qsizetype end = page.indexOf(QStringLiteral("</b>"), begin);
        return ReadBareNumber(page.mid(begin, end < 0 ? -1 : end - begin));
    }
    return 0;
}

} // namespace research
