// The keyword manager's window on a list of a million keywords: showing and scrolling the list,
// the progress window of a long operation (how soon it shows, how soon Cancel takes effect) and
// what the progress reporting costs against the same operation run quietly.
//
//   QT_QPA_PLATFORM=offscreen bench_gui_keywords --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true

#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/KelpieDoc.h"
#include "core/keywords/ListOperations.h"
#include "core/tables/ArchiveReporter.h"
#include "gui/keywords/KeywordTaskRunner.h"
#include "gui/keywords/KwListView.h"
#include "gui/widgets/ProgressDlg.h"

#include "ScriptedFrameUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

QStringList Keywords(int count)
{
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("garden tool %1 for sale").arg(i));
    return list;
}

// Fifty terms that occur in no keyword: every entry is compared with each of them.
QString AbsentTerms()
{
    QString terms;
    for (int i = 0; i < 50; ++i)
        terms += QStringLiteral("absent term %1\n").arg(i);
    return terms;
}

struct Project
{
    TempProfile temp;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc document{temp.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path()};
    ScriptedFrameUi ui;
};

double Ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The processor time of the calling thread: on a busy machine a fairer measure than the clock.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Creating the view over the list, showing it and painting its first page.
void BM_ShowList(benchmark::State& state)
{
    Project project;
    project.document.m_keywordLists[0].SetEntries(Keywords(int(state.range(0))));
    for (auto _ : state) {
        CKwListView view(project.document, project.temp.profile(), project.ui,
                         QStringLiteral("My Keyword List-A"));
        view.resize(800, 600);
        view.show();
        benchmark::DoNotOptimize(view.viewport()->grab());
    }
}
BENCHMARK(BM_ShowList)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One page down and its paint, through the whole list and back to the top.
void BM_ScrollList(benchmark::State& state)
{
    Project project;
    project.document.m_keywordLists[0].SetEntries(Keywords(int(state.range(0))));
    CKwListView view(project.document, project.temp.profile(), project.ui,
                     QStringLiteral("My Keyword List-A"));
    view.resize(800, 600);
    view.show();
    QScrollBar* bar = view.verticalScrollBar();
    const int page = bar->pageStep();
    for (auto _ : state) {
        bar->setValue(bar->value() + page * 997 > bar->maximum() ? 0 : bar->value() + page * 997);
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollList)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A long operation through the progress window: the time until the window shows and the time from
// Cancel to the end of the operation, per run.
void BM_ProgressShowsAndCancels(benchmark::State& state)
{
    Project project;
    const QStringList entries = Keywords(1000000);
    const QString terms = AbsentTerms();
    QWidget owner;
    owner.show();
    CKeywordTaskRunner runner(&owner);
    double shownMs = 0;
    double cancelMs = 0;
    for (auto _ : state) {
        CUndoStringArray list;
        list.SetEntries(entries);
        QElapsedTimer sinceStart;
        QElapsedTimer sinceCancel;
        CProgressDlg* window = nullptr;
        auto connection = QObject::connect(&runner, &CKeywordTaskRunner::Started,
                                           [&window](CProgressDlg* shown) { window = shown; });
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (window && window->isVisible() && !sinceCancel.isValid()) {
                shownMs += Ms(sinceStart);
                sinceCancel.start();
                window->CancelButton()->click();
            }
        });
        poll.start();
        sinceStart.start();
        runner.Run([&](CKeywordProgress& progress) {
            keywords::RemoveContaining(list, terms, TermPosition::Anywhere, progress);
        });
        cancelMs += sinceCancel.isValid() ? Ms(sinceCancel) : 0;
        QObject::disconnect(connection);
    }
    state.counters["shown_ms"] = benchmark::Counter(shownMs, benchmark::Counter::kAvgIterations);
    state.counters["cancel_ms"] = benchmark::Counter(cancelMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProgressShowsAndCancels)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same operation run quietly on this thread and through the runner with its window; the
// counter is the runner's extra time in percent.
void BM_ProgressCost(benchmark::State& state)
{
    Project project;
    const QStringList entries = Keywords(1000000);
    const QString terms = AbsentTerms();
    QWidget owner;
    owner.show();
    CKeywordTaskRunner runner(&owner);
    double quietMs = 0;
    double shownMs = 0;
    double quietCpuMs = 0;
    double shownCpuMs = 0;
    bool windowFirst = false;
    for (auto _ : state) {
        // Turn about, so that a drift in the machine's load falls on both alike.
        auto quietRun = [&] {
            CUndoStringArray list;
            list.SetEntries(entries);
            CNoProgress quiet;
            QElapsedTimer timer;
            timer.start();
            const double cpu = ThreadCpuMs();
            keywords::RemoveContaining(list, terms, TermPosition::Anywhere, quiet);
            quietCpuMs += ThreadCpuMs() - cpu;
            quietMs += Ms(timer);
        };
        auto windowRun = [&] {
            CUndoStringArray list;
            list.SetEntries(entries);
            QElapsedTimer timer;
            timer.start();
            const double cpu = ThreadCpuMs();
            double workerCpuMs = 0;
            runner.Run([&](CKeywordProgress& progress) {
                const double start = ThreadCpuMs();
                keywords::RemoveContaining(list, terms, TermPosition::Anywhere, progress);
                workerCpuMs = ThreadCpuMs() - start;
            });
            shownCpuMs += ThreadCpuMs() - cpu + workerCpuMs;
            shownMs += Ms(timer);
        };
        if (windowFirst) {
            windowRun();
            quietRun();
        } else {
            quietRun();
            windowRun();
        }
        windowFirst = !windowFirst;
    }
    state.counters["quiet_ms"] = benchmark::Counter(quietMs, benchmark::Counter::kAvgIterations);
    state.counters["with_window_ms"] = benchmark::Counter(shownMs, benchmark::Counter::kAvgIterations);
    state.counters["overhead_pct"] = (shownMs - quietMs) * 100.0 / quietMs;
    state.counters["quiet_cpu_ms"] = benchmark::Counter(quietCpuMs, benchmark::Counter::kAvgIterations);
    state.counters["with_window_cpu_ms"] = benchmark::Counter(shownCpuMs, benchmark::Counter::kAvgIterations);
    state.counters["cpu_overhead_pct"] = (shownCpuMs - quietCpuMs) * 100.0 / quietCpuMs;
}
BENCHMARK(BM_ProgressCost)->Unit(benchmark::kMillisecond)->Iterations(4);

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
