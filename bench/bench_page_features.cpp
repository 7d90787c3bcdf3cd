#include "Fixtures.h"
#include "core/research/PageFeatureReaders.h"
#include "core/research/ReaderChain.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace {

// The real result pages of the three engines, with the engine that made each.
const QList<std::pair<QString, QString>>& RealPages()
{
    static const QList<std::pair<QString, QString>> pages = [] {
        QList<std::pair<QString, QString>> read;
        for (const auto& [folder, engine] : {std::pair{QStringLiteral("google"), QStringLiteral("Google")},
                                             std::pair{QStringLiteral("bing"), QStringLiteral("Bing")},
                                             std::pair{QStringLiteral("yahoo"), QStringLiteral("Yahoo")}}) {
            const QDir dir(QStringLiteral(FERNBROOK_FIXTURES_DIR "/realdata/") + folder);
            for (const QString& name : dir.entryList({QStringLiteral("*.html")}))
                read.append({engine, QString::fromUtf8(
                                         FixtureBytes(QStringLiteral("realdata/") + folder + u'/' + name))});
        }
        return read;
    }();
    return pages;
}

// Reading the results of every page, as a look-up does without features.
void BM_ReadResults(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& [engine, page] : RealPages())
            benchmark::DoNotOptimize(research::ReadResults(engine, page).size());
    }
}
BENCHMARK(BM_ReadResults)->Unit(benchmark::kMillisecond);

// The same with the features of every page, as a snapshot reads it: the difference is what the
// features cost.
void BM_ReadResultsAndFeatures(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& [engine, page] : RealPages())
            benchmark::DoNotOptimize(research::ReadPage(engine, page).features.size());
    }
}
BENCHMARK(BM_ReadResultsAndFeatures)->Unit(benchmark::kMillisecond);

// What an arriving page costs without and with its features: the check for a block page, then
// the reading.
void BM_ArrivingPage(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& [engine, page] : RealPages()) {
            benchmark::DoNotOptimize(research::IsBlockedPage(engine, page));
            benchmark::DoNotOptimize(research::ReadResults(engine, page).size());
        }
    }
}
BENCHMARK(BM_ArrivingPage)->Unit(benchmark::kMillisecond);

void BM_ArrivingPageWithFeatures(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& [engine, page] : RealPages()) {
            benchmark::DoNotOptimize(research::IsBlockedPage(engine, page));
            benchmark::DoNotOptimize(research::ReadPage(engine, page).features.size());
        }
    }
}
BENCHMARK(BM_ArrivingPageWithFeatures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
