/*
 * Compares a full HTTP fetch of a 20 MB page from a local CFixtureHttpServer, run through
 * RunFetch, with decoding the same bytes through CTextDecoder in 2048-byte slices. The difference
 * between the two is the cost of the transfer. main creates a QCoreApplication before any
 * benchmark runs.
 */
#include "FetchRunner.h"
#include "FixtureHttpServer.h"
#include "core/text/TextDecoder.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kPageBytes = 20 * 1024 * 1024;

// A 20 MB UTF-8 page: mostly ASCII with a two-byte letter in every line.
QByteArray MakePage()
{
    QByteArray line = "<p>r\xc3\xa9sum\xc3\xa9 keyword research line of a large page</p>\n";
    QByteArray page;
    // Reserving one extra line avoids a reallocation on the last append, which may pass kPageBytes
    // before truncate cuts the page to exactly 20971520 bytes.
    page.reserve(kPageBytes + line.size());
    while (page.size() < kPageBytes)
        page += line;
    page.truncate(kPageBytes);
    return page;
}

// The whole fetch: loopback transfer, 2048-byte blocks, UTF-8 decoding into one text.
void BM_FetchAndDecode20MB(benchmark::State& state)
{
    CFixtureHttpServer server;
    server.Set(QStringLiteral("/big"), FixtureAnswer::Page(MakePage(), "text/html; charset=utf-8"));
    FetchOptions options;
    options.timeoutMs = 60000;
    for (auto _ : state) {
        const FetchRun run = RunFetch(server.Url(QStringLiteral("/big")), options);
        // A failed fetch, or one with empty content, marks the benchmark as errored instead of
        // reporting a time for nothing.
        if (!run.result.error.isEmpty() || run.result.content.isEmpty())
            state.SkipWithError("fetch failed");
        benchmark::DoNotOptimize(run.result.content.size());
    }
    state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_FetchAndDecode20MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: decoding the same bytes block by block without any network.
void BM_DecodeOnly20MB(benchmark::State& state)
{
    const QByteArray page = MakePage();
    for (auto _ : state) {
        CTextDecoder decoder(65001);
        QString text;
        // The last slice is shortened to whatever remains. 20971520 is a multiple of 2048, so here
        // all 10240 slices are full.
        for (qint64 at = 0; at < page.size(); at += 2048)
            decoder.Decode(QByteArrayView(page).sliced(at, qMin<qint64>(2048, page.size() - at)), text);
        decoder.Finish(text);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_DecodeOnly20MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The application object lives through the whole benchmark run and is destroyed only after
    // Shutdown.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
