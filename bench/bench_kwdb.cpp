/*
 * Benchmarks the keyword database in two ways: importing a generated export file against the
 * sqlite3 shell running the same rows as INSERT statements, and querying a shared million-keyword
 * database. MakeRows produces one seeded set of rows, and both MakeExport and MakeShellScript
 * write from that set, so both imports load identical data. The query benchmarks share one
 * connection from MillionDb. Each of them applies a filter or sort and reads every column of the
 * resulting rows. BM_BaselineBuiltinLikeShoe uses SQLite's LIKE on its own connection as a
 * reference point.
 */
#include "MillionKeywords.h"
#include "PeakMemory.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/PlannerImport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringEncoder>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

namespace {

// FERNBROOK_BENCH_IMPORT_ROWS=1000000 measures the planner import at a team's scale.
const int kImportRows = qEnvironmentVariableIntValue("FERNBROOK_BENCH_IMPORT_ROWS") > 0
                            ? qEnvironmentVariableIntValue("FERNBROOK_BENCH_IMPORT_ROWS")
                            : 20000;
// Short month names for the export's "Searches: Jan 2023" style header columns.
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Month column names, each used as "<name> 2023". They serve both as the shell script's column
// list and as the columns touched in the shell database before the script runs.
const char* const kMonthColumns[12] = {"January",   "February", "March",     "April",
                                       "May",       "June",     "July",      "August",
                                       "September", "October",  "Novemeber", "December"};

// One generated keyword row. index is 0..100 and is written as an integer in the export and as
// index/100 in the shell script.
struct ExportRow
{
    QString keyword;
    int volume;
    int index;
    int months[12];
};

std::vector<ExportRow> MakeRows(int n)
{
    // The fixed seed 7 makes every run generate the same rows. The vector is sized up front and
    // then filled in place.
    std::mt19937 random(7);
    std::vector<ExportRow> rows;
    rows.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        ExportRow& row = rows[size_t(i)];
        // Each keyword carries its row number, so all keywords are distinct, as the unique index
        // the shell script builds requires.
        row.keyword = QStringLiteral("keyword phrase number %1").arg(i);
        // Volumes fall in 0..99999, the index in 0..100 and month values in 0..99999.
        row.volume = int(random() % 100000);
        row.index = int(random() % 101);
        for (int& m : row.months)
            m = int(random() % 100000);
    }
    return rows;
}

// Today's "Keyword Stats" layout: UTF-16LE, preamble, tab-separated, twelve month columns.
QByteArray MakeExport(const std::vector<ExportRow>& rows)
{
    // Two preamble lines come before the tab-separated column header. The header and each row end
    // with a newline.
    QString text =
        QStringLiteral("Keyword Stats 2024-01-01 at 00_00_00\n\"January 1, 2023 - December 31, 2023\"\n"
                       "Keyword\tCurrency\tAvg. monthly searches\tCompetition\tCompetition (indexed value)");
    for (const char* month : kMonths)
        text += QStringLiteral("\tSearches: %1 2023").arg(QString::fromLatin1(month));
    text += u'\n';
    for (const ExportRow& row : rows) {
        text += row.keyword + QStringLiteral("\tUSD\t%1\tLow\t%2").arg(row.volume).arg(row.index);
        for (int m : row.months)
            text += u'\t' + QString::number(m);
        text += u'\n';
    }
    // WriteBom puts the UTF-16LE byte order mark before the encoded text.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// The same rows as one transaction of INSERT statements for the sqlite3 shell, the keyword index
// built after the rows.
QByteArray MakeShellScript(const std::vector<ExportRow>& rows)
{
    QString columns = QStringLiteral("Keyword, \"Avg Search Volume\", \"Advertiser Competition\"");
    for (const char* month : kMonthColumns)
        columns += QStringLiteral(", \"%1 2023\"").arg(QString::fromLatin1(month));
    // The whole script runs in one transaction. The keyword index is dropped before the inserts
    // and rebuilt after them, so it is built once rather than updated per row.
    QString script = QStringLiteral("BEGIN;\nDROP INDEX KeywordIndex;\n");
    for (const ExportRow& row : rows) {
        // The generated keywords contain no apostrophes, so they are quoted without escaping.
        script += QStringLiteral("INSERT INTO Keywords (") + columns + QStringLiteral(") VALUES ('") +
                  row.keyword + QStringLiteral("', %1, %2").arg(row.volume).arg(row.index / 100.0);
        for (int m : row.months)
            script += QStringLiteral(", ") + QString::number(m);
        script += QStringLiteral(");\n");
    }
    script +=
        QStringLiteral("CREATE UNIQUE INDEX KeywordIndex ON Keywords (Keyword COLLATE NOCASE);\nCOMMIT;\n");
    return script.toUtf8();
}

// Only ImportCsvFile is inside the benchmark's timing. The shell run is timed separately with
// timing paused, so the reported time is the import's and ratio_to_shell compares the two totals.
void BM_ImportExport20000(benchmark::State& state)
{
    TempProfile temp;
    TempDataDir data;
    const std::vector<ExportRow> rows = MakeRows(kImportRows);
    const QString exportPath = data.write(QStringLiteral("Keyword Stats.csv"), MakeExport(rows));
    const QString scriptPath = data.write(QStringLiteral("insert.sql"), MakeShellScript(rows));
    double importSeconds = 0;
    double shellSeconds = 0;
    qint64 peak = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The round number gives each iteration fresh files, for example import0.sqlite and
        // shell0.sqlite. It is incremented on the second line so both files share one number.
        const QString dbPath = data.filePath(QStringLiteral("import%1.sqlite").arg(round));
        const QString shellPath = data.filePath(QStringLiteral("shell%1.sqlite").arg(round++));
        CKwDatabase db(temp.profile());
        {
            // The shell's database is created through CKwDatabase, each month column the script
            // names is touched, and then all keywords are deleted. The scope closes this
            // connection before the shell opens the file.
            CKwDatabase shellDb(temp.profile());
            shellDb.CreateDatabase(shellPath);
            shellDb.StoreKeywordRow(QStringLiteral("x"), {});
            for (const char* month : kMonthColumns)
                shellDb.SetKeywordNumber(QStringLiteral("x"),
                                         QStringLiteral("%1 2023").arg(QString::fromLatin1(month)), 0);
            shellDb.DeleteAllKeywords();
        }
        db.CreateDatabase(dbPath);
        QElapsedTimer timer;
        state.ResumeTiming();
        timer.start();
        QString errors;
        QString year;
        int stored = 0;
        // PeakGrowth measures memory growth during the import. The largest value over all rounds
        // is kept.
        peak = std::max(
            peak, PeakGrowth([&] { stored = kwdb::ImportCsvFile(db, exportPath, errors, year).Stored(); }));
        importSeconds += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        // An import that stores any count other than kImportRows marks the benchmark as failed.
        if (stored != kImportRows)
            state.SkipWithError("import stored too few rows");
        QProcess shell;
        shell.setStandardInputFile(scriptPath);
        timer.restart();
        shell.start(QStringLiteral("sqlite3"), {shellPath});
        // -1 waits without a timeout, however long the script takes.
        shell.waitForFinished(-1);
        shellSeconds += timer.nsecsElapsed() / 1e9;
        if (shell.exitCode() != 0)
            state.SkipWithError("sqlite3 shell failed");
        state.ResumeTiming();
    }
    // shell_s is the average per iteration. ratio_to_shell divides total import seconds by total
    // shell seconds.
    state.counters["shell_s"] = benchmark::Counter(shellSeconds / double(state.iterations()));
    state.counters["ratio_to_shell"] = benchmark::Counter(importSeconds / shellSeconds);
    state.counters["rows"] = kImportRows;
    state.counters["import_peak_MB"] = double(peak) / 1e6;
}
BENCHMARK(BM_ImportExport20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The shared million keywords, opened once.
CKwDatabase& MillionDb()
{
    // The function-local static opens the database once per process. The IsConnected check opens
    // it only when no connection exists yet.
    static CKwDatabase db(MillionKeywords::Get().Profile());
    if (!db.IsConnected())
        db.OpenDatabase(MillionKeywords::Get().Path());
    return db;
}

// The view's first screen after a refresh: the count and the first 50 rows, every column.
void FirstScreen(benchmark::State& state, const QString& text, const QString& sort)
{
    CKwDatabase& db = MillionDb();
    // Column names are read once, outside the timed loop.
    const QStringList columns = db.ColumnNames();
    for (auto _ : state) {
        // Setting the query in every iteration puts the filter's cost into each measurement, not
        // just the cell reads.
        db.SetQuery(kwdb::KeywordQuery::FromFilterText(text, kwdb::SortColumnFor(sort)));
        benchmark::DoNotOptimize(db.DisplayedCount());
        // Reads at most 50 rows, and fewer when the filter matches fewer.
        for (int row = 0; row < 50 && row < db.DisplayedCount(); ++row) {
            for (const QString& column : columns)
                benchmark::DoNotOptimize(db.GetQueryCellText(row, column));
        }
    }
    state.counters["rows"] = db.DisplayedCount();
}

void BM_FilterShoe(benchmark::State& state)
{
    FirstScreen(state, QStringLiteral("shoe"), QStringLiteral("None"));
}
void BM_FilterPrefix(benchmark::State& state)
{
    FirstScreen(state, QStringLiteral("a%"), QStringLiteral("None"));
}
void BM_FilterOr(benchmark::State& state)
{
    FirstScreen(state, QStringLiteral("red|blue"), QStringLiteral("None"));
}
void BM_FilterAnd(benchmark::State& state)
{
    FirstScreen(state, QStringLiteral("red+shoes"), QStringLiteral("None"));
}
void BM_FilterAllByVolume(benchmark::State& state)
{
    FirstScreen(state, QString(), QStringLiteral("Avg Search Volume"));
}
BENCHMARK(BM_FilterShoe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterPrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterOr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterAnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterAllByVolume)->Unit(benchmark::kMillisecond);

// Baseline: SQLite's own (ASCII-only) LIKE finding the same rows' ids on a plain connection.
void BM_BaselineBuiltinLikeShoe(benchmark::State& state)
{
    // This is a separate read-only connection, so it bypasses CKwDatabase entirely.
    sqlite3* handle = nullptr;
    sqlite3_open_v2(MillionKeywords::Get().Path().toUtf8().constData(), &handle, SQLITE_OPEN_READONLY,
                    nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // The statement is prepared inside the loop, so preparing it is part of each measured
        // round.
        sqlite3_prepare_v2(handle, "SELECT rowid FROM Keywords WHERE Keyword LIKE '%shoe%'", -1, &stmt,
                           nullptr);
        std::vector<qint64> keys;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(keys.data());
    }
    sqlite3_close(handle);
}
BENCHMARK(BM_BaselineBuiltinLikeShoe)->Unit(benchmark::kMillisecond);

// Scrolling: a block of 100 rows at a random place of all keywords in volume order.
void BM_ReadBlockAnywhere(benchmark::State& state)
{
    CKwDatabase& db = MillionDb();
    db.SetQuery(kwdb::KeywordQuery::FromFilterText(QString(), QStringLiteral("Avg Search Volume"), true));
    const QStringList columns = db.ColumnNames();
    std::mt19937 random(3);
    for (auto _ : state) {
        // The first row is picked on a multiple of 100. With 1,000,000 rows there are 10,000
        // blocks and first ranges from 0 to 999,900, so first+99 always stays inside the count.
        const int first = int(random() % (db.DisplayedCount() / 100)) * 100;
        for (int row = first; row < first + 100; ++row) {
            for (const QString& column : columns)
                benchmark::DoNotOptimize(db.GetQueryCellText(row, column));
        }
    }
}
BENCHMARK(BM_ReadBlockAnywhere)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
