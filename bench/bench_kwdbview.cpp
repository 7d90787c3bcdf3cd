// The keyword database view over a million keywords, against the sqlite3 shell running the same
// count and first rows in the same run: opening the view, each filter of the query group, and
// scrolling anywhere.
#include "ScriptedFrameUi.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/kwdb/DbQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbViewRules.h"
#include "gui/kwdb/GoogleCSVDbView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

namespace {

constexpr int kKeywords = 1000000;
constexpr int kFirstRows = 50;

// One million keywords with volumes, competition and twelve month columns, built once.
class MillionKeywords
{
public:
    static MillionKeywords& Get()
    {
        static MillionKeywords instance;
        return instance;
    }
    QString Path() const { return m_data.filePath(QStringLiteral("million.sqlite")); }
    CProfile& Profile() { return m_temp.profile(); }

private:
    MillionKeywords()
    {
        {
            CKwDatabase create(m_temp.profile());
            create.CreateDatabase(Path());
            create.StoreKeywordRow(QStringLiteral("x"), {});
            for (int month = 1; month <= 12; ++month)
                create.SetKeywordNumber(QStringLiteral("x"),
                                        QLocale::c().monthName(month) + QStringLiteral(" 2025"), 0);
            create.DeleteAllKeywords();
        }
        static const char* const adjectives[] = {"cheap",   "best",   "athletic", "used",
                                                 "kids",    "mens",   "womens",   "leather",
                                                 "running", "summer", "winter",   "vintage"};
        static const char* const colours[] = {"red",   "blue",  "green", "black",
                                              "white", "brown", "pink",  "grey"};
        static const char* const items[] = {"shoes",   "boots", "hat",   "jacket", "bag",  "dress", "shirt",
                                            "sandals", "socks", "scarf", "watch",  "belt", "coat"};
        sqlite3* handle = nullptr;
        sqlite3_open(Path().toUtf8().constData(), &handle);
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        QString columns = QStringLiteral("Keyword, \"Avg Search Volume\", \"Advertiser Competition\"");
        QString marks = QStringLiteral("?, ?, ?");
        for (int month = 1; month <= 12; ++month) {
            columns += QStringLiteral(", \"%1 2025\"").arg(QLocale::c().monthName(month));
            marks += QStringLiteral(", ?");
        }
        const QByteArray sql =
            (QStringLiteral("INSERT INTO Keywords (") + columns + QStringLiteral(") VALUES (") + marks + u')')
                .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr);
        std::mt19937 random(11);
        for (int i = 0; i < kKeywords; ++i) {
            const QByteArray keyword = QStringLiteral("%1 %2 %3 %4")
                                           .arg(QString::fromLatin1(adjectives[random() % 12]),
                                                QString::fromLatin1(colours[random() % 8]),
                                                QString::fromLatin1(items[random() % 13]))
                                           .arg(i)
                                           .toUtf8();
            sqlite3_bind_text(stmt, 1, keyword.constData(), int(keyword.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 2, int(random() % 100000));
            sqlite3_bind_double(stmt, 3, (random() % 100) / 100.0);
            for (int month = 0; month < 12; ++month)
                sqlite3_bind_int(stmt, 4 + month, int(random() % 100000));
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
    }

    TempProfile m_temp;
    TempDataDir m_data;
};

// The same count and first screen of rows through the sqlite3 shell; seconds, or -1 on failure.
double ShellSeconds(const QString& condition)
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    const QString script =
        QStringLiteral("SELECT count(*) FROM [Keywords]%1;\nSELECT * FROM [Keywords]%1 LIMIT %2;\n")
            .arg(where)
            .arg(kFirstRows);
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

void Report(benchmark::State& state, double ours, double shell, int rows)
{
    state.counters["rows"] = rows;
    state.counters["shell_ms"] = benchmark::Counter(shell * 1000 / double(state.iterations()));
    state.counters["ratio_to_shell"] = benchmark::Counter(ours / shell);
}

// Opening: the database is opened, the view takes its rows and paints its first screen.
void BM_OpenViewFirstScreen(benchmark::State& state)
{
    MillionKeywords& million = MillionKeywords::Get();
    ScriptedFrameUi ui;
    double ours = 0;
    double shell = 0;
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
        ours += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        shell += ShellSeconds(QString());
        state.ResumeTiming();
    }
    Report(state, ours, shell, rows);
}
BENCHMARK(BM_OpenViewFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// A filter of the query group: the refresh sets it, the view shows the totals and first screen.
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
    // The shell runs the condition the filter makes, with SQLite's own LIKE.
    QString condition = kwdb::BuildDisplayFilter(text, QStringLiteral("None"), false);
    condition.remove(QStringLiteral("SQL:"));
    double ours = 0;
    double shell = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        view.ApplyFilter(text, QStringLiteral("None"), false);
        benchmark::DoNotOptimize(view.grab());
        ours += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        shell += ShellSeconds(condition);
        state.ResumeTiming();
    }
    Report(state, ours, shell, db.DisplayedCount());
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
BENCHMARK(BM_FilterShoe)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterPrefix)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterOr)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterAnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// Scrolling to any place of a million rows: the blocks read per screen.
void BM_ScrollAnywhere(benchmark::State& state)
{
    MillionKeywords& million = MillionKeywords::Get();
    ScriptedFrameUi ui;
    CKwDatabase db(million.Profile());
    db.OpenDatabase(million.Path());
    CGoogleCSVDbView view(db, million.Profile(), ui);
    view.resize(1000, 700);
    view.InitialUpdate();
    view.grab();
    std::mt19937 random(5);
    const qint64 before = db.Query()->BlocksRead();
    qint64 screens = 0;
    for (auto _ : state) {
        QScrollBar* bar = view.verticalScrollBar();
        bar->setValue(int(random() % uint(bar->maximum() + 1)));
        benchmark::DoNotOptimize(view.grab());
        ++screens;
    }
    state.counters["blocks_per_screen"] = double(db.Query()->BlocksRead() - before) / double(screens);
    state.counters["rows"] = db.DisplayedCount();
}
BENCHMARK(BM_ScrollAnywhere)->Unit(benchmark::kMillisecond);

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
