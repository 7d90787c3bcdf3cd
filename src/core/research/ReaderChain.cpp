#include "core/research/ReaderChain.h"

#include "core/research/BlockedAnswers.h"
#include "core/research/CurrentResultReaders.h"
#include "core/research/GoogleReader.h"
#include "core/research/PageFeatureReaders.h"
#include "core/research/ResultPager.h"
#include "core/research/SearchSource.h"
#include "core/research/YahooBingReaders.h"

#include <QSet>

namespace {

// The described readers take the source names of news boxes ("Reuters", "Yahoo") for addresses;
// an address whose host has no dot is no page.
SearchResults PageAddressesOnly(SearchResults results)
{
    results.removeIf([](const SearchResult& result) {
        const qsizetype scheme = result.url.indexOf(QStringLiteral("://"));
        const qsizetype begin = scheme < 0 ? 0 : scheme + 3;
        qsizetype end = begin;
        while (end < result.url.size() && result.url.at(end) != u'/' && result.url.at(end) != u':' &&
               result.url.at(end) != u'?')
            ++end;
        return !QStringView(result.url).mid(begin, end - begin).contains(u'.');
    });
    return results;
}

// The results of one page of an engine: the described reader, or the reader of current markup
// when it finds more. The current readers read `clean` when given.
SearchResults ResultsOfOnePage(const QString& engine, const QString& page,
                               const research::ScriptFreePage* clean)
{
    using namespace research;
    if (engine.compare(QStringLiteral("Google"), Qt::CaseInsensitive) == 0) {
        SearchResults described = PageAddressesOnly(ParseGoogleResults(page));
        SearchResults current = clean ? ReadGoogleCurrentResults(*clean) : ReadGoogleCurrentResults(page);
        return current.size() > described.size() ? current : described;
    }
    if (engine.compare(QStringLiteral("Bing"), Qt::CaseInsensitive) == 0) {
        SearchResults described = PageAddressesOnly(ParseBingResults(page));
        SearchResults current = clean ? ReadBingCurrentResults(*clean) : ReadBingCurrentResults(page);
        return current.size() > described.size() ? current : described;
    }
    if (engine.compare(QStringLiteral("Yahoo"), Qt::CaseInsensitive) == 0) {
        SearchResults current = clean ? ReadYahooCurrentResults(*clean) : ReadYahooCurrentResults(page);
        return current.isEmpty() ? PageAddressesOnly(ParseYahooResults(page)) : current;
    }
    return {};
}

} // namespace

namespace research {

SearchResults ReadResults(const QString& engine, const QString& page)
{
    // Pages fetched one after another are one list, in page order.
    if (page.contains(kNextPageMark)) {
        // A result that a later page repeats is the engine's, not a second result.
        SearchResults all;
        QSet<QString> seen;
        for (const QString& one : SplitResultPages(page)) {
            for (SearchResult& result : ReadResults(engine, one)) {
                if (!seen.contains(result.url)) {
                    seen.insert(result.url);
                    all.append(std::move(result));
                }
            }
        }
        return all;
    }
    if (IsSearxAnswer(page))
        return ReadSearxResults(page);
    return ResultsOfOnePage(engine, page, nullptr);
}

PageReading ReadPage(const QString& engine, const QString& page)
{
    if (page.contains(kNextPageMark) || IsSearxAnswer(page))
        return {ReadResults(engine, page), ReadPageFeatures(engine, page)};
    const ScriptFreePage clean(page);
    PageReading reading{ResultsOfOnePage(engine, page, &clean), {}};
    if (engine.compare(QStringLiteral("Google"), Qt::CaseInsensitive) == 0)
        reading.features = ReadGoogleFeatures(clean);
    else if (engine.compare(QStringLiteral("Bing"), Qt::CaseInsensitive) == 0)
        reading.features = ReadBingFeatures(clean);
    else if (engine.compare(QStringLiteral("Yahoo"), Qt::CaseInsensitive) == 0)
        reading.features = ReadYahooFeatures(clean);
    return reading;
}

bool IsBlockedPage(const QString& engine, const QString& page)
{
    return !BlockedPageReason(engine, page).isEmpty();
}

} // namespace research
