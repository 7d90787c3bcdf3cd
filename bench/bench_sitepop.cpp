/*
 * Times ParseBlekkoLinkCount on text full of " of " phrases against one plain indexOf over the
 * same text. It also times AnalysePageLinks on one page of generated links. Each runs at two
 * sizes, so the complexity fit can show the growth.
 */
#include "core/sitepop/PageLinks.h"
#include "core/sitepop/SitePopData.h"
#include "core/sitepop/SitePopReaders.h"

#include <benchmark/benchmark.h>

// The Blekko reader without its marker walks every " of " of the page; the walk must stay linear.
// Baseline: one plain search through the same page.
namespace {

QString PageOfOfs(int kilobytes)
{
    QString page;
    // Each round adds 33 characters, and the loop stops at the first length at or above the
    // target. For 256 that is 7944 rounds, 262152 characters.
    while (page.size() < kilobytes * 1024)
        page += QStringLiteral("one of the many pages of a site, ");
    return page;
}

QString PageOfLinks(int links)
{
    QString page;
    for (int i = 0; i < links; ++i)
        page += QStringLiteral("<p><a href=\"/page%1.htm\">Page %1</a></p>\n").arg(i);
    return page;
}

void BM_SearchBaseline(benchmark::State& state)
{
    const QString page = PageOfOfs(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(page.indexOf(QStringLiteral(" results")));
}

void BM_BlekkoWithoutMarker(benchmark::State& state)
{
    const QString page = PageOfOfs(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sitepop::ParseBlekkoLinkCount(page));
    state.SetComplexityN(state.range(0));
}

void BM_AnalysePageLinks(benchmark::State& state)
{
    CSitePopData sites;
    for (int i = 0; i < 100; ++i)
        sites.SetText(i, QStringLiteral("URL"), QStringLiteral("http://site%1.test").arg(i));
    // Only row 0 gets HTML; the other 99 rows carry just a URL. The site passed below is row 0's
    // URL, so every generated link belongs to that site's page.
    sites.SetText(0, QStringLiteral("HTML"), PageOfLinks(int(state.range(0))));
    CSimplePivotedTableData links;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sitepop::AnalysePageLinks(sites, links, QStringLiteral("http://site0.test")));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_SearchBaseline)->Arg(256)->Arg(1024);
BENCHMARK(BM_BlekkoWithoutMarker)->Arg(256)->Arg(1024)->Complexity();
BENCHMARK(BM_AnalysePageLinks)->Arg(500)->Arg(2000)->Complexity();

BENCHMARK_MAIN();
