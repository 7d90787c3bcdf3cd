#include "core/research/PageFeatureReaders.h"

#include "core/research/CurrentResultReaders.h"
#include "core/research/MarkerIndex.h"
#include "core/research/MarkerSearch.h"
#include "core/research/ReaderText.h"
#include "core/research/ResultPager.h"
#include "core/research/SearchSource.h"
#include "core/text/UrlText.h"

#include <QSet>
#include <QUrlQuery>
#include <algorithm>

namespace research {

namespace {

// How far a feature's items are looked for after its marker: a block never runs longer, and a
// page of markers costs one pass per kind.
constexpr qsizetype kLongestBlock = 40000;

// A start tag of a link inside a region of the page, with its address.
struct Link
{
    qsizetype at = 0;
    qsizetype tagEnd = 0;
    QString href;
};

// The links of [from, to) in page order whose start tag holds `needle`, each tag read once: a tag
// that another one opens in is unfinished and skipped.
QList<Link> LinksIn(const QString& page, qsizetype from, qsizetype to, QStringView needle = u"href")
{
    const QStringView region = QStringView(page).mid(from, to - from);
    QList<Link> links;
    qsizetype at = region.indexOf(u"<a ");
    while (at >= 0) {
        const qsizetype tagEnd = region.indexOf(u'>', at);
        if (tagEnd < 0)
            break;
        const qsizetype next = region.indexOf(u"<a ", at + 3);
        if ((next < 0 || next > tagEnd) && region.mid(at, tagEnd - at).contains(needle))
            links.append(
                Link{from + at, from + tagEnd,
                     AttributeValue(region.mid(at, tagEnd + 1 - at).toString(), QStringLiteral("href"))});
        at = next < 0 || next > tagEnd ? region.indexOf(u"<a ", tagEnd) : next;
    }
    return links;
}

// The links that start at the given places (in page order) whose start tag holds `needle`; each
// search for a tag's end goes forward only, and a tag that the next link opens in is unfinished.
QList<Link> LinksAt(const QString& page, const QList<qsizetype>& starts, QStringView needle)
{
    CMarkerSearch tagEnds(page, QStringLiteral(">"));
    QList<Link> links;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype at = starts.at(i);
        const qsizetype tagEnd = tagEnds.From(at);
        if (tagEnd < 0)
            break;
        if (i + 1 < starts.size() && starts.at(i + 1) < tagEnd)
            continue;
        const QStringView tag = QStringView(page).mid(at, tagEnd + 1 - at);
        if (tag.contains(needle))
            links.append(Link{at, tagEnd, AttributeValue(tag.toString(), QStringLiteral("href"))});
    }
    return links;
}

// The text of the element whose start tag ends at tagEnd, up to `end` (bounded), cleaned.
QString TextAfter(const QString& page, qsizetype tagEnd, QStringView end)
{
    const QStringView rest = QStringView(page).mid(tagEnd + 1, qMin(kLongestBlock, page.size() - tagEnd - 1));
    const qsizetype close = rest.indexOf(end);
    return close < 0 ? QString() : CleanHtmlFragment(rest.left(close).toString());
}

// The text of the first element after a marker in [at, to), up to `end`.
QString ElementText(const QString& page, qsizetype at, qsizetype to, QStringView end)
{
    const qsizetype tagEnd = QStringView(page).mid(at, to - at).indexOf(u'>');
    return tagEnd < 0 ? QString() : TextAfter(page, at + tagEnd, end);
}

// The query value `key` of an engine's own search link ("q" of "/search?q=red+shoes&...").
QString QueryOf(const QString& href, const QString& key)
{
    const qsizetype question = href.indexOf(u'?');
    if (question < 0)
        return QString();
    QString query = href.mid(question + 1);
    query.replace(u'+', QStringLiteral("%20"));
    return QUrlQuery(query).queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

// The type of a Google link's "ved" value: field 2 of the protocol buffer that the value encodes
// (after a "0" or "2" version sign) in base64. Related searches are of type 341 in every year.
qint64 VedType(const QString& href)
{
    const qsizetype at = href.indexOf(QStringLiteral("ved="));
    if (at < 0 || at + 5 >= href.size() || (href.at(at + 4) != u'0' && href.at(at + 4) != u'2'))
        return -1;
    qsizetype end = href.indexOf(u'&', at);
    if (end < 0)
        end = href.size();
    const QByteArray bytes =
        QByteArray::fromBase64(href.mid(at + 5, end - at - 5).toLatin1(), QByteArray::Base64UrlEncoding);
    qsizetype i = 0;
    auto varint = [&](quint64& value) {
        value = 0;
        for (int shift = 0; i < bytes.size() && shift < 64; shift += 7) {
            const auto byte = quint8(bytes.at(i++));
            value |= quint64(byte & 0x7f) << shift;
            if (byte < 0x80)
                return true;
        }
        return false;
    };
    while (i < bytes.size()) {
        quint64 key = 0;
        quint64 value = 0;
        if (!varint(key))
            return -1;
        if ((key & 7) == 0) {
            if (!varint(value))
                return -1;
            if (key >> 3 == 2)
                return qint64(value & 0xffffffff);
        } else if ((key & 7) == 2) {
            if (!varint(value) || value > quint64(bytes.size() - i))
                return -1;
            i += qsizetype(value);
        } else {
            return -1;
        }
    }
    return -1;
}

// Where the organic results start (their links) and where any block starts, in page order.
struct Layout
{
    QList<qsizetype> results;
    QList<qsizetype> stops;
};

// The organic results above a place.
int Above(const Layout& layout, qsizetype at)
{
    return int(std::lower_bound(layout.results.cbegin(), layout.results.cend(), at) -
               layout.results.cbegin());
}

// The end of a block that starts at `at`: the next result or block after it, bounded.
qsizetype BlockEnd(const QString& page, const Layout& layout, qsizetype at)
{
    const auto next = std::upper_bound(layout.stops.cbegin(), layout.stops.cend(), at);
    const qsizetype limit = qMin(page.size(), at + kLongestBlock);
    return next == layout.stops.cend() ? limit : qMin(limit, *next);
}

// The layout from the starts of the result titles and of the blocks: a result starts at the link
// its title stands in (looked for back to the title before).
Layout LayoutOf(const QString& page, const QList<qsizetype>& titles, QList<qsizetype> blocks)
{
    Layout layout;
    qsizetype previous = 0;
    for (const qsizetype title : titles) {
        const qsizetype link = QStringView(page).mid(previous, title - previous).lastIndexOf(u"<a ");
        layout.results.append(link < 0 ? title : previous + link);
        previous = title;
    }
    blocks.append(layout.results);
    std::sort(blocks.begin(), blocks.end());
    layout.stops = std::move(blocks);
    return layout;
}

bool IsEngineHost(const QString& address)
{
    QString host = address;
    text::HostOf(host);
    for (const QStringView engine :
         {u"google.", u"gstatic.", u"bing.com", u"yahoo.com", u"youtube.com/results"}) {
        if (host.contains(engine))
            return true;
    }
    return false;
}

// The pages the links of a region lead to, each once, the engines' own left out.
QStringList AddressesIn(const QString& page, qsizetype from, qsizetype to)
{
    QStringList addresses;
    for (const Link& link : LinksIn(page, from, to)) {
        const QString address = ResultAddress(link.href);
        if (!address.isEmpty() && !IsEngineHost(address) && !addresses.contains(address))
            addresses.append(address);
    }
    return addresses;
}

// An ad's shown address ("www.shop.test › shoes", parts of it in bold): its host.
QString ShownHost(QString shown)
{
    const qsizetype path = shown.indexOf(u'\u203a');
    if (path >= 0)
        shown.truncate(path);
    shown.remove(u' ');
    text::HostOf(shown);
    return shown.toLower();
}

// Ads from their starts: those above the first result are the top ads, the others the bottom ads.
void AppendAds(const QString& page, const QList<qsizetype>& ads, const Layout& results,
               QStringView shownMarker, QStringView shownEnd, bool shownIsAddress, PageFeatures& features)
{
    PageFeature top{kFeatureAdTop, 0, {}, {}, {}};
    PageFeature bottom{kFeatureAdBottom, int(results.results.size()), {}, {}, {}};
    for (qsizetype i = 0; i < ads.size(); ++i) {
        const qsizetype at = ads.at(i);
        const qsizetype end = qMin(i + 1 < ads.size() ? ads.at(i + 1) : page.size(), at + kLongestBlock);
        PageFeature& ad = Above(results, at) == 0 ? top : bottom;
        const qsizetype shown = QStringView(page).mid(at, end - at).indexOf(shownMarker);
        const QString text = shown < 0 ? QString() : ElementText(page, at + shown, end, shownEnd);
        const QString host = shownIsAddress ? ShownHost(text) : QString();
        ad.items.append(shownIsAddress ? host : text);
        if (!host.isEmpty())
            ad.addresses.append(host);
    }
    if (!top.items.isEmpty())
        features.prepend(top);
    if (!bottom.items.isEmpty())
        features.append(bottom);
}

// The one block that starts at `at` (none at -1), with the addresses it cites.
void AppendBlock(const QString& page, const Layout& results, const QString& type, qsizetype at,
                 PageFeatures& features)
{
    if (at < 0)
        return;
    features.append(
        PageFeature{type, Above(results, at), {}, AddressesIn(page, at, BlockEnd(page, results, at)), {}});
}

// Items of a list of links chosen by their address.
template <typename Take>
void AppendLinkList(const QList<Link>& links, const Layout& results, const QString& type, Take take,
                    PageFeatures& features)
{
    PageFeature feature{type, 0, {}, {}, {}};
    QSet<QString> seen;
    for (const Link& link : links) {
        const QString item = take(link.href);
        if (item.isEmpty() || seen.contains(item))
            continue;
        if (feature.items.isEmpty())
            feature.above = Above(results, link.at);
        seen.insert(item);
        feature.items.append(item);
    }
    if (!feature.items.isEmpty())
        features.append(feature);
}

// The knowledge panel beside the results: its title and the source its description cites.
void AppendKnowledgePanel(const QString& page, qsizetype at, QStringView titleMarker,
                          QStringView descriptionMarker, PageFeatures& features)
{
    if (at < 0)
        return;
    PageFeature panel{kFeatureKnowledgePanel, PageFeature::kBeside, {}, {}, {}};
    const qsizetype end = qMin(page.size(), at + 4 * kLongestBlock);
    if (const qsizetype title = QStringView(page).mid(at, end - at).indexOf(titleMarker); title >= 0) {
        const QString text = ElementText(page, at + title, end, u"</");
        if (!text.isEmpty())
            panel.items.append(text);
    }
    if (const qsizetype description = QStringView(page).mid(at, end - at).indexOf(descriptionMarker);
        description >= 0)
        panel.addresses = AddressesIn(page, at + description, qMin(end, at + description + 8000)).mid(0, 1);
    features.append(panel);
}

// Features in page order, the side column last.
PageFeatures InPageOrder(PageFeatures features)
{
    std::stable_sort(features.begin(), features.end(), [](const PageFeature& a, const PageFeature& b) {
        const int left = a.above == PageFeature::kBeside ? INT_MAX : a.above;
        const int right = b.above == PageFeature::kBeside ? INT_MAX : b.above;
        return left < right;
    });
    return features;
}

// The question of one "People also ask" pair: its "data-q" value, else the text of its button.
QString Question(const QString& page, qsizetype from, qsizetype to)
{
    const QString tag = StartTag(page, from, to);
    QString question = AttributeValue(tag, QStringLiteral("data-q"));
    if (!question.isEmpty())
        return question;
    const qsizetype button = QStringView(page).mid(from, to - from).indexOf(u"role=\"button\"");
    return button < 0 ? QString() : ElementText(page, from + button, to, u"</div>");
}

} // namespace

PageFeatures ReadGoogleFeatures(const QString& source)
{
    return ReadGoogleFeatures(ScriptFreePage(source));
}

PageFeatures ReadGoogleFeatures(const ScriptFreePage& clean)
{
    const QString& page = clean.text;
    const CMarkerIndex markers(page, {u"<h3 class=\"r\"",
                                      u"<h3 class=r>",
                                      u"<h3 class=\"LC20lb",
                                      u"<h3 class=LC20lb",
                                      u"<h3 class=\"zBAuLc",
                                      u"<block-component",
                                      u"data-subtree=\"aio\"",
                                      u">AI Overview<",
                                      u"<video-voyager",
                                      u">Top stories<",
                                      u"id=\"botstuff\"",
                                      u"id=\"rhs\"",
                                      u"<li class=\"ads-ad\"",
                                      u"data-text-ad",
                                      u"class=\"c2xzTb",
                                      u"class=\"rllt__",
                                      u"id=\"lu_map\"",
                                      u"class=\"VkpGBb\"",
                                      u"id=\"imagebox_bigimages\"",
                                      u"id=\"iur\"",
                                      u"class=\"kno-rdesc",
                                      u"class=\"kp-wholepage",
                                      u"data-attrid=\"title\"",
                                      u"<a "});
    const QList<std::pair<qsizetype, qsizetype>> pairs = GoogleQuestionPairs(page);
    const QList<std::pair<qsizetype, qsizetype>> blocks = GoogleFeatureBlocks(page, pairs);
    QList<qsizetype> titles = markers.Starts({u"<h3 class=\"r\"", u"<h3 class=r>", u"<h3 class=\"LC20lb",
                                              u"<h3 class=LC20lb", u"<h3 class=\"zBAuLc"});
    // A source shown under an opened question or as a featured snippet is no result.
    auto block = blocks.cbegin();
    titles.removeIf([&](qsizetype at) {
        while (block != blocks.cend() && block->second < at)
            ++block;
        return block != blocks.cend() && block->first < at;
    });

    // Blocks that end the one before them (none of them holds another).
    QList<qsizetype> blockStarts =
        markers.Starts({u"<block-component", u"data-subtree=\"aio\"", u"<video-voyager", u">Top stories<",
                        u"id=\"botstuff\"", u"id=\"rhs\""});
    for (const auto& [from, to] : pairs)
        blockStarts.append(from);
    const Layout layout = LayoutOf(page, titles, blockStarts);

    PageFeatures features;
    AppendAds(page, markers.Starts({u"<li class=\"ads-ad\"", u"data-text-ad"}), layout, u"<cite", u"</cite>",
              true, features);
    AppendBlock(page, layout, kFeatureFeaturedSnippet,
                markers.First({u"class=\"c2xzTb", u"<block-component"}), features);
    AppendBlock(page, layout, kFeatureAiOverview, markers.First({u"data-subtree=\"aio\"", u">AI Overview<"}),
                features);
    if (!pairs.isEmpty()) {
        PageFeature questions{kFeaturePeopleAlsoAsk, Above(layout, pairs.first().first), {}, {}, {}};
        for (const auto& [from, to] : pairs) {
            const QString question = Question(page, from, to);
            if (!question.isEmpty())
                questions.items.append(question);
        }
        features.append(questions);
    }
    if (const qsizetype local = markers.First({u"class=\"rllt__", u"id=\"lu_map\"", u"class=\"VkpGBb\""});
        local >= 0) {
        PageFeature pack{kFeatureLocalPack, Above(layout, local), {}, {}, {}};
        const qsizetype end = BlockEnd(page, layout, local);
        const QStringView block = QStringView(page).mid(local, end - local);
        for (qsizetype at = block.indexOf(u"class=\"dbg0pd\""); at >= 0;
             at = block.indexOf(u"class=\"dbg0pd\"", at + 1)) {
            const QString name = ElementText(page, local + at, end, u"</div>");
            if (!name.isEmpty())
                pack.items.append(name);
        }
        features.append(pack);
    }
    AppendBlock(page, layout, kFeatureImages, markers.First({u"id=\"imagebox_bigimages\"", u"id=\"iur\""}),
                features);
    AppendBlock(page, layout, kFeatureVideo, markers.First({u"<video-voyager"}), features);
    AppendBlock(page, layout, kFeatureNews, markers.First({u">Top stories<"}), features);
    AppendLinkList(
        LinksAt(page, markers.Starts({u"<a "}), u"ved="), layout, kFeatureRelatedSearches,
        [](const QString& href) {
            return href.contains(QStringLiteral("/search?")) && VedType(href) == 341
                       ? QueryOf(href, QStringLiteral("q"))
                       : QString();
        },
        features);
    AppendKnowledgePanel(
        page, markers.First({u"class=\"kno-rdesc", u"class=\"kp-wholepage", u"data-attrid=\"title\""}),
        u"data-attrid=\"title\"", u"class=\"kno-rdesc", features);
    return InPageOrder(features);
}

PageFeatures ReadBingFeatures(const QString& source)
{
    if (!source.contains(QStringLiteral("b_algo")) && !source.contains(QStringLiteral("b_ans")) &&
        !source.contains(QStringLiteral("b_ad")))
        return {};
    return ReadBingFeatures(ScriptFreePage(source));
}

PageFeatures ReadBingFeatures(const ScriptFreePage& clean)
{
    const QString& page = clean.text;
    const QList<qsizetype> starts = MarkerStarts(page, {u"<li class=\"b_algo\""});
    const Layout results{starts, starts};
    PageFeatures features;
    AppendAds(page, MarkerStarts(page, {u"class=\"sb_add"}), results, u"<cite", u"</cite>", true, features);
    AppendBlock(page, results, kFeatureFeaturedSnippet, page.indexOf(u"class=\"b_ans b_top"), features);
    const QList<qsizetype> questions = MarkerStarts(page, {u"class=\"df_qntext\""});
    if (!questions.isEmpty()) {
        PageFeature asked{kFeaturePeopleAlsoAsk, Above(results, questions.first()), {}, {}, {}};
        for (const qsizetype at : questions) {
            const QString question = ElementText(page, at, page.size(), u"</div>");
            if (!question.isEmpty())
                asked.items.append(question);
        }
        features.append(asked);
    }
    AppendLinkList(
        LinksIn(page, 0, page.size(), u"FORM=QSRE"), results, kFeatureRelatedSearches,
        [](const QString& href) {
            return href.contains(QStringLiteral("/search?")) && href.contains(QStringLiteral("FORM=QSRE"))
                       ? QueryOf(href, QStringLiteral("q"))
                       : QString();
        },
        features);
    AppendKnowledgePanel(page, page.indexOf(u"class=\"b_entityTP"), u"<h2", u"class=\"b_entitySubTitle",
                         features);
    return InPageOrder(features);
}

PageFeatures ReadYahooFeatures(const QString& source)
{
    if (!source.contains(QStringLiteral("class=\"dd")))
        return {};
    return ReadYahooFeatures(ScriptFreePage(source));
}

PageFeatures ReadYahooFeatures(const ScriptFreePage& clean)
{
    const QString& page = clean.text;
    const QList<qsizetype> starts = MarkerStarts(page, {u"<div class=\"dd algo"});
    const Layout results{starts, starts};
    PageFeatures features;
    AppendAds(page, MarkerStarts(page, {u"<div class=\"dd ads"}), results, u"<h3", u"</h3>", false, features);
    AppendLinkList(
        LinksIn(page, 0, page.size(), u"fr2=rs-"), results, kFeatureRelatedSearches,
        [](const QString& href) {
            return href.contains(QStringLiteral("/search?")) && href.contains(QStringLiteral("fr2=rs-"))
                       ? QueryOf(href, QStringLiteral("p"))
                       : QString();
        },
        features);
    return InPageOrder(features);
}

PageFeatures ReadPageFeatures(const QString& engine, const QString& page)
{
    if (page.contains(kNextPageMark)) {
        const QStringList pages = SplitResultPages(page);
        return pages.isEmpty() ? PageFeatures() : ReadPageFeatures(engine, pages.first());
    }
    if (IsSearxAnswer(page))
        return ReadSearxFeatures(page);
    if (engine.compare(QStringLiteral("Google"), Qt::CaseInsensitive) == 0)
        return ReadGoogleFeatures(page);
    if (engine.compare(QStringLiteral("Bing"), Qt::CaseInsensitive) == 0)
        return ReadBingFeatures(page);
    if (engine.compare(QStringLiteral("Yahoo"), Qt::CaseInsensitive) == 0)
        return ReadYahooFeatures(page);
    return {};
}

} // namespace research
