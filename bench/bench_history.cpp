#include "core/history/HistoryExport.h"
#include "core/history/HistoryStore.h"
#include "core/history/KeywordTrend.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

// A history of daily look-ups of 100 results: 365 days x 3 engines for a share of the 1,000
// keywords of the target size (FERNBROOK_BENCH_HISTORY_KEYWORDS, default 50). One keyword's series
// and one append do not depend on how many other keywords there are; the file size grows with
// them, and is reported per result row and for the full 1,000 keywords.

namespace {

constexpr int kDays = 365;
constexpr int kResults = 100;
constexpr int kPool = 150; // addresses a keyword's results come from in one engine over the year
const char* const kEngines[3] = {"Google", "Yahoo", "Bing"};

int KeywordCount()
{
    const int wanted = qEnvironmentVariableIntValue("FERNBROOK_BENCH_HISTORY_KEYWORDS");
    return wanted > 0 ? wanted : 50;
}

QDateTime Day(int day)
{
    return QDateTime(QDate(2025, 1, 1).addDays(day), QTime(6, 0), Qt::UTC);
}

// A day's page: the pool's addresses in an order that drifts a little from day to day.
HistorySnapshot MakeSnapshot(int keyword, int engine, int day, std::mt19937& random)
{
    HistorySnapshot snapshot;
    snapshot.keyword = QStringLiteral("keyword phrase number %1").arg(keyword);
    snapshot.engine = QString::fromLatin1(kEngines[engine]);
    snapshot.region = QStringLiteral("us:United States");
    snapshot.takenAt = Day(day);
    snapshot.pages = 1;
    QList<int> order(kPool);
    for (int i = 0; i < kPool; ++i)
        order[i] = (i * 7 + day / 30) % kPool;
    for (int swaps = 0; swaps < 20; ++swaps)
        std::swap(order[qsizetype(random() % kResults)], order[qsizetype(random() % kPool)]);
    snapshot.results.reserve(kResults);
    for (int position = 1; position <= kResults; ++position) {
        const int item = order.at(position - 1);
        const QString host = QStringLiteral("www.site%1-%2.example").arg(keyword % 97).arg(item % 40);
        snapshot.results.append(HistoryResult{
            position, QStringLiteral("https://%1/k%2/page-%3.html").arg(host).arg(keyword).arg(item), host,
            QStringLiteral("A result title of page %1 for keyword %2 - Example Site")
                .arg(item)
                .arg(keyword)});
    }
    return snapshot;
}

struct BuiltHistory
{
    QTemporaryDir dir;
    QString path;
    int keywords = 0;
    double buildSeconds = 0;
    qint64 resultRows = 0;
};

void Build(BuiltHistory& b)
{
    b.keywords = KeywordCount();
    b.path = b.dir.filePath(CHistoryStore::FileName());
    CHistoryStore store;
    store.Open(b.path);
    std::mt19937 random(11);
    QElapsedTimer timer;
    timer.start();
    for (int day = 0; day < kDays; ++day) {
        store.BeginBatch();
        for (int keyword = 0; keyword < b.keywords; ++keyword) {
            for (int engine = 0; engine < 3; ++engine)
                store.Append(MakeSnapshot(keyword, engine, day, random));
        }
        store.CommitBatch();
    }
    store.Close(); // the log goes into the file
    b.buildSeconds = double(timer.elapsed()) / 1000;
    b.resultRows = qint64(b.keywords) * 3 * kDays * kResults;
}

BuiltHistory& History()
{
    static BuiltHistory built;
    if (built.path.isEmpty())
        Build(built);
    return built;
}

void BM_HistorySize(benchmark::State& state)
{
    BuiltHistory& built = History();
    for (auto _ : state)
        benchmark::DoNotOptimize(QFileInfo(built.path).size());
    const double bytes = double(QFileInfo(built.path).size());
    state.counters["keywords"] = built.keywords;
    state.counters["result_rows"] = double(built.resultRows);
    state.counters["MB"] = bytes / 1e6;
    state.counters["bytes_per_row"] = bytes / double(built.resultRows);
    state.counters["MB_at_1000_keywords"] = bytes / 1e6 * 1000.0 / built.keywords;
    state.counters["build_s"] = built.buildSeconds;
}
BENCHMARK(BM_HistorySize)->Iterations(1)->Unit(benchmark::kMillisecond);

// The history view's read: one keyword's positions of one site, every day and engine.
void BM_SiteSeries(benchmark::State& state)
{
    BuiltHistory& built = History();
    CHistoryStore store;
    store.Open(built.path);
    int keyword = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("keyword phrase number %1").arg(keyword++ % built.keywords);
        const QList<SitePosition> series = store.SiteSeries(
            text, QStringLiteral("site%1-3.example").arg((keyword - 1) % built.keywords % 97));
        if (series.size() != 3 * kDays)
            state.SkipWithError("wrong series length");
    }
}
BENCHMARK(BM_SiteSeries)->Unit(benchmark::kMillisecond);

// The trend column's read: one keyword's latest 30 look-ups per engine, with their results.
void BM_KeywordTrend(benchmark::State& state)
{
    BuiltHistory& built = History();
    CHistoryStore store;
    store.Open(built.path);
    int keyword = 0;
    for (auto _ : state) {
        const CKeywordTrend trend = CKeywordTrend::Read(
            store, QStringLiteral("keyword phrase number %1").arg(keyword++ % built.keywords));
        if (trend.SnapshotCount(0) != CKeywordTrend::kSnapshots ||
            trend.SnapshotCount(2) != CKeywordTrend::kSnapshots)
            state.SkipWithError("wrong snapshot count");
    }
}
BENCHMARK(BM_KeywordTrend)->Unit(benchmark::kMillisecond);

// Every result of one keyword: 3 x 365 snapshots of 100 results.
void BM_KeywordSnapshots(benchmark::State& state)
{
    BuiltHistory& built = History();
    CHistoryStore store;
    store.Open(built.path);
    int keyword = 0;
    for (auto _ : state) {
        HistoryFilter filter;
        filter.keyword = QStringLiteral("keyword phrase number %1").arg(keyword++ % built.keywords);
        qint64 results = 0;
        store.ForEachSnapshot(filter, [&results](const HistorySnapshot& s) { results += s.results.size(); });
        if (results != 3 * kDays * kResults)
            state.SkipWithError("wrong result count");
    }
}
BENCHMARK(BM_KeywordSnapshots)->Unit(benchmark::kMillisecond);

// 1,000,000 rows to CSV: the latest days of the history, as many as make a million rows.
void BM_ExportCsvMillionRows(benchmark::State& state)
{
    BuiltHistory& built = History();
    CHistoryStore store;
    store.Open(built.path);
    const int rowsPerDay = built.keywords * 3 * kResults;
    const int days = (1000000 + rowsPerDay - 1) / rowsPerDay;
    HistoryFilter filter;
    filter.since = Day(kDays - days).date();
    const QString out = built.dir.filePath(QStringLiteral("export.csv"));
    qint64 rows = 0;
    for (auto _ : state) {
        QFile file(out);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        CHistoryWriter writer(file, history::ExportFormat::Csv, history::kHistorySchema);
        store.ForEachSnapshot(filter, [&writer](const HistorySnapshot& s) { writer.Write(s); });
        writer.Finish();
        rows = writer.RowCount();
    }
    state.counters["rows"] = double(rows);
    state.counters["MB"] = double(QFileInfo(out).size()) / 1e6;
}
BENCHMARK(BM_ExportCsvMillionRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// One look-up's snapshot appended in a transaction of its own, as the queue appends it.
void BM_AppendSnapshot(benchmark::State& state)
{
    BuiltHistory& built = History();
    CHistoryStore store;
    store.Open(built.path);
    std::mt19937 random(5);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const HistorySnapshot snapshot =
            MakeSnapshot(n % built.keywords, n % 3, kDays + n / (3 * built.keywords), random);
        ++n;
        state.ResumeTiming();
        if (!store.Append(snapshot))
            state.SkipWithError("append failed");
    }
}
BENCHMARK(BM_AppendSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
