// The competition list with its trend column: a Bing list of 1,000 results, each row's site with
// a trend over the keyword's latest 30 look-ups, scrolled a page per frame. Each frame is a
// scroll and a synchronous repaint; the counters give the slowest and the median frame.
//
//   QT_QPA_PLATFORM=offscreen bench_gui_history --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true

#include "TempProfile.h"
#include "core/history/HistoryStore.h"
#include "core/history/KeywordTrend.h"
#include "core/research/SearchResultTableData.h"
#include "gui/views/SERankListCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <numeric>
#include <random>

namespace {

constexpr int kRows = 1000;
constexpr int kDays = 30;
const QString kKeyword = QStringLiteral("trend keyword");

QString Host(int site)
{
    return QStringLiteral("www.site%1.example").arg(site);
}

QString BingPage()
{
    QString page = QStringLiteral("<rss><channel>");
    for (int site = 0; site < kRows; ++site)
        page += QStringLiteral("<item><title>Result %1</title><link>http://%2/page</link>"
                               "<description>About result %1.</description></item>")
                    .arg(site)
                    .arg(Host(site));
    return page + QStringLiteral("</channel></rss>");
}

struct Rig
{
    Rig()
    {
        results.SetCurrentKeyword(kKeyword);
        results.StoreSearchPage(kKeyword, QStringLiteral("Bing"), BingPage());
        store.Open(dir.filePath(CHistoryStore::FileName()));
        std::mt19937 random(3);
        QList<int> order(kRows);
        std::iota(order.begin(), order.end(), 0);
        store.BeginBatch();
        for (int day = 0; day < kDays; ++day) {
            std::shuffle(order.begin(), order.end(), random);
            HistorySnapshot snapshot;
            snapshot.keyword = kKeyword;
            snapshot.engine = QStringLiteral("Bing");
            snapshot.region = QStringLiteral("us:United States");
            snapshot.takenAt = QDateTime(QDate(2026, 1, 1).addDays(day), QTime(6, 0), Qt::UTC);
            // Every fifth day blocked: the sparklines have gaps.
            snapshot.status = day % 5 == 4 ? history::kStatusBlocked : history::kStatusOk;
            for (int position = 1; snapshot.status == history::kStatusOk && position <= kRows; ++position) {
                const int site = order.at(position - 1);
                snapshot.results.append(HistoryResult{position,
                                                      QStringLiteral("http://%1/page").arg(Host(site)),
                                                      Host(site), QStringLiteral("Result %1").arg(site)});
            }
            store.Append(snapshot);
        }
        store.CommitBatch();
    }

    QTemporaryDir dir;
    TempProfile temp;
    CSearchResultTableData results;
    CHistoryStore store;
};

// The processor time of the calling thread.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Rig& TheRig()
{
    static Rig rig;
    return rig;
}

// The trend column's read when the keyword is chosen: the latest 30 look-ups per engine, and a
// trend for each of the list's sites.
void BM_TrendColumnRead(benchmark::State& state)
{
    Rig& rig = TheRig();
    CSERankListCtrl list(rig.temp.profile(), rig.results, 2);
    list.Load();
    for (auto _ : state) {
        const CKeywordTrend trend = CKeywordTrend::Read(rig.store, kKeyword);
        QHash<QString, SiteTrend> trends;
        for (const QString& host : list.List().hosts)
            trends.insert(host, trend.Trend(2, host));
        list.SetTrends(std::move(trends));
    }
    if (list.RowCount() != kRows || !list.TrendOf(kRows - 1) ||
        list.TrendOf(kRows - 1)->points.size() != kDays)
        state.SkipWithError(
            qPrintable(QStringLiteral("the list or its trends are incomplete: %1 rows, %2 look-ups")
                           .arg(list.RowCount())
                           .arg(CKeywordTrend::Read(rig.store, kKeyword).SnapshotCount(2))));
}
BENCHMARK(BM_TrendColumnRead)->Unit(benchmark::kMillisecond);

// Scrolling the 1,000 rows a page per frame, from the top to the end and back.
void BM_TrendColumnScrollFrame(benchmark::State& state)
{
    Rig& rig = TheRig();
    CSERankListCtrl list(rig.temp.profile(), rig.results, 2);
    list.Load();
    const CKeywordTrend trend = CKeywordTrend::Read(rig.store, kKeyword);
    QHash<QString, SiteTrend> trends;
    for (const QString& host : list.List().hosts)
        trends.insert(host, trend.Trend(2, host));
    list.SetTrends(std::move(trends));
    list.resize(700, 900);
    list.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = list.verticalScrollBar();
    const int page = std::max(1, bar->pageStep());
    QList<double> frames;
    QList<double> cpuFrames;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const double cpu = ThreadCpuMs();
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + page);
        list.viewport()->repaint();
        cpuFrames.append(ThreadCpuMs() - cpu);
        frames.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(frames.begin(), frames.end());
    std::sort(cpuFrames.begin(), cpuFrames.end());
    if (!frames.isEmpty()) {
        state.counters["median_frame_ms"] = frames.at(frames.size() / 2);
        state.counters["slowest_frame_ms"] = frames.constLast();
        // The processor time of the frames: on a busy machine the clock also counts waiting.
        state.counters["median_frame_cpu_ms"] = cpuFrames.at(cpuFrames.size() / 2);
        state.counters["slowest_frame_cpu_ms"] = cpuFrames.constLast();
    }
    if (list.RowCount() != kRows || !list.TrendOf(0) || list.TrendOf(0)->points.size() != kDays)
        state.SkipWithError(
            qPrintable(QStringLiteral("the list or its trends are incomplete: %1 rows, %2 look-ups")
                           .arg(list.RowCount())
                           .arg(CKeywordTrend::Read(rig.store, kKeyword).SnapshotCount(2))));
}
BENCHMARK(BM_TrendColumnScrollFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
