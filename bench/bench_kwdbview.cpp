// The keyword database view over a million keywords, against the sqlite3 shell running the same
// count and first rows in the same run: opening the view, each filter of the query group, and
// scrolling anywhere.
#include "EventLoopGapProbe.h"
#include "MillionKeywords.h"
#include "ScriptedFrameUi.h"
#include "core/kwdb/DbQuery.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "gui/kwdb/GoogleCSVDbView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProcess>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int kFirstRows = 50;

// The count and the first screen of rows for the sqlite3 shell.
// The select's condition with its values written in as SQL literals, for the shell.
QString InlineValues(const kwdb::KeywordSelect& select)
{
    QString condition;
    qsizetype next = 0;
    for (const QChar c : select.where) {
        if (c != u'?') {
            condition += c;
            continue;
        }
        QString value = select.values.value(next++).toString();
        value.replace(u'\'', QStringLiteral("''"));
        condition += u'\'' + value + u'\'';
    }
    return condition;
}

QString CountAndFirstRows(const QString& condition)
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    return QStringLiteral("SELECT count(*) FROM [Keywords]%1;\nSELECT * FROM [Keywords]%1 LIMIT %2;\n")
        .arg(where)
        .arg(kFirstRows);
}

// One run of the sqlite3 shell on the database, from start to exit; seconds, or -1 on failure.
double ShellSeconds(const QString& script)
{
    QProcess shell;
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), {MillionKeywords::Get().Path()});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 ? seconds : -1;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Our time and the shell's, alternating round by round, so both see the same load.
struct Rounds
{
    std::vector<double> ours;
    std::vector<double> shell;

    void Report(benchmark::State& state, int rows) const
    {
        // Starting the shell and opening the file, with no statement: what of its time is overhead.
        std::vector<double> start;
        for (size_t i = 0; i < shell.size(); ++i)
            start.push_back(ShellSeconds(QStringLiteral("SELECT 1;\n")));
        const double oursMedian = Median(ours);
        const double shellMedian = Median(shell);
        state.counters["rows"] = rows;
        state.counters["ours_med_ms"] = oursMedian * 1000;
        state.counters["shell_med_ms"] = shellMedian * 1000;
        state.counters["shell_start_med_ms"] = Median(start) * 1000;
        state.counters["ratio_to_shell"] = oursMedian / shellMedian;
    }
};

// Opening: the database is opened, the view takes its rows and paints its first screen.
void BM_OpenViewFirstScreen(benchmark::State& state)
{
    MillionKeywords& million = MillionKeywords::Get();
    ScriptedFrameUi ui;
    Rounds rounds;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CKwDatabase db(million.Profile());
        db.OpenDatabase(million.Path());
        CGoogleCSVDbView view(db, million.Profile(), ui);
        view.resize(1000, 700);
        view.InitialUpdate();
        benchmark::DoNotOptimize(view.grab());
        rows = db.DisplayedCount();
        rounds.ours.push_back(timer.nsecsElapsed() / 1e9);
        state.PauseTiming();
        rounds.shell.push_back(ShellSeconds(CountAndFirstRows(QString())));
        state.ResumeTiming();
    }
    rounds.Report(state, rows);
}
BENCHMARK(BM_OpenViewFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(7);

// Runs the event loop until the view has the rows of its filter or sort: counted, first screen read.
void WaitLoaded(const CGoogleCSVDbView& view)
{
    while (view.IsLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A filter of the query group: the refresh sets it, the loader counts it and reads its first
// screen, the view shows them. The shell runs the condition the filter makes, with SQLite's own
// LIKE, for the same count and first rows; the rounds alternate.
void Filter(benchmark::State& state, const QString& text)
{
    MillionKeywords& million = MillionKeywords::Get();
    ScriptedFrameUi ui;
    CKwDatabase db(million.Profile());
    db.OpenDatabase(million.Path());
    CGoogleCSVDbView view(db, million.Profile(), ui);
    view.resize(1000, 700);
    view.InitialUpdate();
    view.grab();
    const QString script =
        CountAndFirstRows(InlineValues(kwdb::BuildKeywordSelect(kwdb::KeywordQuery::FromFilterText(text))));
    Rounds rounds;
    EventLoopGapProbe probe;
    qint64 longestBlock = 0;
    for (auto _ : state) {
        probe.Start();
        QElapsedTimer timer;
        timer.start();
        view.ApplyFilter(text, QStringLiteral("None"), false);
        WaitLoaded(view);
        benchmark::DoNotOptimize(view.grab());
        rounds.ours.push_back(timer.nsecsElapsed() / 1e9);
        state.PauseTiming();
        longestBlock = std::max(longestBlock, probe.Stop(0));
        rounds.shell.push_back(ShellSeconds(script));
        state.ResumeTiming();
    }
    rounds.Report(state, db.DisplayedCount());
    state.counters["longest_block_ms"] = double(longestBlock);
}
void BM_FilterShoe(benchmark::State& state)
{
    Filter(state, QStringLiteral("shoe"));
}
void BM_FilterPrefix(benchmark::State& state)
{
    Filter(state, QStringLiteral("a%"));
}
void BM_FilterOr(benchmark::State& state)
{
    Filter(state, QStringLiteral("red|blue"));
}
void BM_FilterAnd(benchmark::State& state)
{
    Filter(state, QStringLiteral("red+shoes"));
}
BENCHMARK(BM_FilterShoe)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_FilterPrefix)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_FilterOr)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_FilterAnd)->Unit(benchmark::kMillisecond)->Iterations(7);

// Scrolling to any place of a million rows: each screen's blocks come from the loader.
void BM_ScrollAnywhere(benchmark::State& state)
{
    MillionKeywords& million = MillionKeywords::Get();
    ScriptedFrameUi ui;
    CKwDatabase db(million.Profile());
    db.OpenDatabase(million.Path());
    CGoogleCSVDbView view(db, million.Profile(), ui);
    view.resize(1000, 700);
    view.InitialUpdate();
    view.ApplyFilter(QString(), QStringLiteral("Avg Search Volume"), true);
    WaitLoaded(view);
    view.grab();
    std::mt19937 random(5);
    const int keyword = view.FindColumn(QStringLiteral("Keyword"));
    for (auto _ : state) {
        QScrollBar* bar = view.verticalScrollBar();
        bar->setValue(int(random() % uint(bar->maximum() + 1)));
        const QModelIndex top = view.indexAt(QPoint(1, 1)).siblingAtColumn(keyword);
        while (top.data().toString() == QStringLiteral("\u2026"))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        benchmark::DoNotOptimize(view.grab());
    }
    state.counters["rows"] = db.DisplayedCount();
}
BENCHMARK(BM_ScrollAnywhere)->Unit(benchmark::kMillisecond);

// The longest time the event loop waits (a 5 ms timer measures it) while the view filters with
// each filter of the query group, shows everything (counting it), sorts by a header click and
// scrolls to random places of a million keywords. The goal: under 50 ms.
void BM_EventLoopBlocks(benchmark::State& state)
{
    MillionKeywords& million = MillionKeywords::Get();
    ScriptedFrameUi ui;
    CKwDatabase db(million.Profile());
    db.OpenDatabase(million.Path());
    CGoogleCSVDbView view(db, million.Profile(), ui);
    view.resize(1000, 700);
    view.show();
    view.InitialUpdate();
    QCoreApplication::processEvents();
    std::mt19937 random(9);
    const int volume = view.FindColumn(QStringLiteral("Avg Search Volume"));
    const int keyword = view.FindColumn(QStringLiteral("Keyword"));
    EventLoopGapProbe probe;
    qint64 longest = 0;
    for (auto _ : state) {
        probe.Start();
        for (const QString& text : {QStringLiteral("shoe"), QStringLiteral("a%"), QStringLiteral("red|blue"),
                                    QStringLiteral("red+shoes"), QString()}) {
            view.ApplyFilter(text, QStringLiteral("None"), false);
            WaitLoaded(view);
        }
        view.horizontalHeader()->sectionClicked(volume);
        WaitLoaded(view);
        for (int i = 0; i < 20; ++i) {
            QScrollBar* bar = view.verticalScrollBar();
            bar->setValue(int(random() % uint(bar->maximum() + 1)));
            QCoreApplication::processEvents();
            const QModelIndex top = view.indexAt(QPoint(1, 1)).siblingAtColumn(keyword);
            while (top.data().toString() == QStringLiteral("\u2026"))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        longest = std::max(longest, probe.Stop());
    }
    state.counters["longest_block_ms"] = double(longest);
    state.counters["rows"] = db.DisplayedCount();
}
BENCHMARK(BM_EventLoopBlocks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
