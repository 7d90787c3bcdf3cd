#include "TempProfile.h"

#include <benchmark/benchmark.h>

// Reading a value is on every call site's path; keep it cheap.
static void BM_ProfileRead(benchmark::State& state)
{
    TempProfile temp;
    temp.profile().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("HTTP Timeout"), 30000);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            temp.profile().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("HTTP Timeout"), 0));
}
BENCHMARK(BM_ProfileRead);

BENCHMARK_MAIN();
