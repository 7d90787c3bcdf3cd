/*
 * Measures the search-result pipeline for one keyword. Synthetic pages of 100 results each, built
 * by the helpers below, are stored in a CSearchResultTableData and rebuilt whole. The same work is
 * then timed in two parts: the reading and the suggestions. A baseline runs only the three engine
 * parsers. Further cases time each parser alone on real fixture pages loaded through FixtureBytes.
 * The page builders depend only on engine and row index, so every call yields the same text, and
 * benchmarks rebuild pages freely instead of sharing them.
 */
#include "Fixtures.h"
#include "PeakMemory.h"
#include "core/research/GoogleReader.h"
#include "core/research/KeywordSuggestions.h"
#include "core/research/ReaderChain.h"
#include "core/research/SearchResultTableData.h"
#include "core/research/YahooBingReaders.h"

#include <benchmark/benchmark.h>

namespace {

// Result pages of 100 results each, in the forms the readers know, with words that recur
// across titles and snippets as real result pages do.
QString Title(int engine, int i)
{
    // The engine shifts the multiplier, so the shop number cycles differently per engine. For
    // engine 0 and row 5 the title is "Red Shoes 5 Online Shop Number 15", since 5 % 17 is 5 and 5
    // * 3 % 41 is 15. Both moduli are small, so the same titles come back many times within 100
    // rows.
    return QStringLiteral("Red Shoes %1 Online Shop Number %2").arg(i % 17).arg((i * (engine + 3)) % 41);
}

QString Snippet(int i)
{
    // No engine parameter, so all three pages carry the same snippet on the same row. For row 20
    // the two numbers are 7 and 6 (20 % 13 and 20 % 7).
    return QStringLiteral(
               "Buy cheap red shoes and boots %1 with free delivery, great prices on shoes %2 today.")
        .arg(i % 13)
        .arg(i % 7);
}

QString Url(int engine, int i)
{
    return QStringLiteral("http://site%1.test/page%2/").arg((i * (engine + 1)) % 60).arg(i % 30);
}

QString GooglePage()
{
    // Starts with a resultStats count block. Each row then becomes a g-class item whose link is
    // wrapped as /url?q=<url>&amp;sa=U, with the snippet in an st span after a cite.
    QString page = QStringLiteral("<html><body><div id=\"resultStats\">About 1,230,000 results</div>");
    for (int i = 0; i < 100; ++i)
        page += QString(QStringLiteral("<div class=\"g\"><h3 class=\"r\"><a href=\"/url?q=") + Url(0, i) +
                        QStringLiteral("&amp;sa=U\">") + Title(0, i) +
                        QStringLiteral("</a></h3><div class=\"s\"><cite>x</cite><span class=\"st\">") +
                        Snippet(i) + QStringLiteral("</span></div></div>"));
    return page + QStringLiteral("</body></html>");
}

QString YahooPage()
{
    // In this form the anchor's href is a fixed placeholder. The result URL sits in a url span and
    // the snippet in an abstr div.
    QString page = QStringLiteral("<html><body><h2>Web Results</h2><ol>");
    for (int i = 0; i < 100; ++i)
        page += QString(QStringLiteral("<li id=\"r\"><div class=\"res\"><h3><a href=\"x\">") + Title(1, i) +
                        QStringLiteral("</a></h3><span class=url>") + Url(1, i) +
                        QStringLiteral("</span><div class=\"abstr\">") + Snippet(i) +
                        QStringLiteral("</div></div></li>"));
    return page + QStringLiteral("</ol></body></html>");
}

QString BingRss()
{
    // An RSS channel whose items hold title, link and description as plain child elements, with no
    // HTML around them.
    QString page = QStringLiteral("<rss><channel><title>Bing</title>");
    for (int i = 0; i < 100; ++i)
        page += QString(QStringLiteral("<item><title>") + Title(2, i) + QStringLiteral("</title><link>") +
                        Url(2, i) + QStringLiteral("</link><description>") + Snippet(i) +
                        QStringLiteral("</description></item>"));
    return page + QStringLiteral("</channel></rss>");
}

void StorePages(CSearchResultTableData& data)
{
    // All three pages go under the same keyword string that the benchmarks later pass to
    // RebuildDerivedTables. The engine names are the same strings BM_RebuildReadingPart passes to
    // ReadResults.
    data.StoreSearchPage(QStringLiteral("red shoes"), QStringLiteral("Google"), GooglePage());
    data.StoreSearchPage(QStringLiteral("red shoes"), QStringLiteral("Yahoo"), YahooPage());
    data.StoreSearchPage(QStringLiteral("red shoes"), QStringLiteral("Bing"), BingRss());
}

QString RealPage(const char* name)
{
    // The fixture bytes are decoded as UTF-8, whatever charset the page declares.
    return QString::fromUtf8(FixtureBytes(QString::fromUtf8(name)));
}

} // namespace

// The whole rebuild of one keyword: reading three pages of 100 results, the tables, strengths
// and the suggestions (computed afresh each time, as for a newly fetched keyword). "peak_kb" is
// the growth of the peak resident memory during the first rebuild, "pages_kb" the pages in UTF-8.
static void BM_RebuildDerivedTables(benchmark::State& state)
{
    // The first rebuild runs inside PeakGrowth, before the timed loop. So peak_kb covers only a
    // rebuild from freshly stored pages, and the timed passes start from an already rebuilt state.
    CSearchResultTableData data;
    StorePages(data);
    const qint64 peak = PeakGrowth([&data] { data.RebuildDerivedTables(QStringLiteral("red shoes")); });
    for (auto _ : state) {
        // Emptying the Keyword Suggestions cell of row 0 before every pass is the step the loop
        // uses to get suggestions computed afresh each time, as the heading says.
        data.SetText(0, QStringLiteral("Keyword Suggestions"), QString());
        data.RebuildDerivedTables(QStringLiteral("red shoes"));
        // The URL table's row count is read after each rebuild, which gives DoNotOptimize a value
        // that depends on the rebuild having run.
        benchmark::DoNotOptimize(data.m_urlTable.GetRowCount());
    }
    state.counters["peak_kb"] = double(peak) / 1024;
    // The three pages are built again here only to measure them. Because the builders are
    // deterministic, this equals the UTF-8 size of what was stored.
    state.counters["pages_kb"] =
        double(GooglePage().toUtf8().size() + YahooPage().toUtf8().size() + BingRss().toUtf8().size()) / 1024;
}
BENCHMARK(BM_RebuildDerivedTables)->Unit(benchmark::kMillisecond);

// Baseline for the rebuild: only reading the same three pages.
static void BM_ReadThreePages(benchmark::State& state)
{
    const QString google = GooglePage();
    const QString yahoo = YahooPage();
    const QString bing = BingRss();
    for (auto _ : state) {
        // Calls the engine parsers directly, without ReadResults. The difference from
        // BM_RebuildReadingPart is the cost of trying every reader that knows the page.
        benchmark::DoNotOptimize(research::ParseGoogleResults(google).size());
        benchmark::DoNotOptimize(research::ParseYahooResults(yahoo).size());
        benchmark::DoNotOptimize(research::ParseBingResults(bing).size());
    }
}
BENCHMARK(BM_ReadThreePages)->Unit(benchmark::kMillisecond);

// The parts of the rebuild: reading as the rebuild reads (every reader that knows the page), and
// the suggestions from the phrases of the top results.
static void BM_RebuildReadingPart(benchmark::State& state)
{
    const QString google = GooglePage();
    const QString yahoo = YahooPage();
    const QString bing = BingRss();
    for (auto _ : state) {
        // Each page goes through ReadResults under the engine name StorePages used, which is how
        // the rebuild reads it.
        benchmark::DoNotOptimize(research::ReadResults(QStringLiteral("Google"), google).size());
        benchmark::DoNotOptimize(research::ReadResults(QStringLiteral("Yahoo"), yahoo).size());
        benchmark::DoNotOptimize(research::ReadResults(QStringLiteral("Bing"), bing).size());
    }
}
BENCHMARK(BM_RebuildReadingPart)->Unit(benchmark::kMillisecond);

static void BM_RebuildSuggestionsPart(benchmark::State& state)
{
    // Parsing happens once, outside the loop, so only phrase collection and counting are timed.
    const std::array<SearchResults, 3> pages{research::ParseGoogleResults(GooglePage()),
                                             research::ParseYahooResults(YahooPage()),
                                             research::ParseBingResults(BingRss())};
    for (auto _ : state) {
        // A new PhraseLists each pass, so phrase counts do not pile up across iterations.
        PhraseLists lists;
        for (const SearchResults& results : pages) {
            // Only the first 50 results of each engine feed the phrases. With 100 results per
            // page, that is 150 title and snippet pairs per pass. A page with fewer results
            // contributes all of them.
            for (qsizetype i = 0; i < qMin(results.size(), qsizetype(50)); ++i)
                research::CollectPhrases(lists, results.at(i).title, results.at(i).snippet);
        }
        benchmark::DoNotOptimize(research::CountSuggestions(lists, QStringLiteral("red shoes")).size());
    }
}
BENCHMARK(BM_RebuildSuggestionsPart)->Unit(benchmark::kMillisecond);

// Reading stored pages, per engine: items_per_second is pages per second.
static void ReadPages(benchmark::State& state, const QString& page, SearchResults (*reader)(const QString&))
{
    // The page is built once by the caller. Each pass reads the same text, and only the parser
    // call is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(reader(page).size());
    state.SetItemsProcessed(state.iterations());
}

static void BM_ReadGooglePage(benchmark::State& state)
{
    ReadPages(state, RealPage("realdata/google/google_2019-01_en_nojs_pretty_num100.html"),
              research::ParseGoogleResults);
}
// A fixed 1000 iterations gives every reader case the same count, however fast its page parses.
BENCHMARK(BM_ReadGooglePage)->Iterations(1000);

static void BM_ReadYahooPage(benchmark::State& state)
{
    ReadPages(state, RealPage("realdata/yahoo/yahoo_2013-08_en_wayback_yschttl_german-query.html"),
              research::ParseYahooResults);
}
BENCHMARK(BM_ReadYahooPage)->Iterations(1000);

static void BM_ReadBingPage(benchmark::State& state)
{
    ReadPages(state, RealPage("realdata/bing/bing_2010-05_en_wayback_html_sb_results.html"),
              research::ParseBingResults);
}
BENCHMARK(BM_ReadBingPage)->Iterations(1000);

static void BM_ReadBingRss(benchmark::State& state)
{
    // The synthetic RSS goes through ParseBingResults, the same function as the real HTML page
    // above, so the two input forms can be compared.
    ReadPages(state, BingRss(), research::ParseBingResults);
}
BENCHMARK(BM_ReadBingRss)->Iterations(1000);

// Expands to a main that parses the command line and runs every benchmark registered in this file.
BENCHMARK_MAIN();
