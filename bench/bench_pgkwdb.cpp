// The keyword database on a PostgreSQL server against the same work on the SQLite file, in one
// run: a planner import through COPY, the filters of the query group (first screen and totals,
// beside psql running the same statement), and two programs importing at once. The keyword count
// is FERNBROOK_BENCH_KEYWORDS (default one million).
#include "PgTestServer.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/PlannerImport.h"
#include "core/settings/Profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <future>

namespace {

// qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so an unset,
// unparsable, zero or negative value falls back to 1,000,000 keywords.
int Keywords()
{
    const int n = qEnvironmentVariableIntValue("FERNBROOK_BENCH_KEYWORDS");
    return n > 0 ? n : 1000000;
}

// A single instance per process, reached through Get, holds the server, the temporary files and
// the profile for every benchmark. The shared databases counter numbers both server databases and
// SQLite files, so bench1, bench2 and so on never repeat within a run.
struct Setup
{
    PgTestServer server;
    TempDataDir data;
    TempProfile profile;
    int databases = 0;
    QString file; // the planner export of all keywords
    // Two CSV files, each with its own header. Even-numbered rows go to the first and odd-numbered
    // rows to the second, so together they hold exactly the rows of file.
    QString halves[2];

    static Setup& Get()
    {
        // The static is built on the first Get call. Every benchmark makes that call before its
        // timed loop, so generating and writing the CSV files is never timed.
        static Setup setup;
        return setup;
    }
    Setup()
    {
        static const char* const words[] = {"cheap", "best",  "red",   "blue",  "shoes", "boots", "hat",
                                            "bag",   "dress", "green", "black", "socks", "coat",  "apple"};
        // The header's columns are the ones each row fills: the keyword, the monthly average, the
        // competition, and two month counts.
        QByteArray all = "Keyword,Avg. monthly searches,Competition,Searches: Jan 2025,Searches: Feb 2025\n";
        QByteArray half[2] = {all, all};
        for (int i = 0; i < Keywords(); ++i) {
            // The trailing number makes every keyword text distinct. For example, i = 15 gives
            // words[1] and words[(15/14)%14] = words[1], so the row is "best best
            // 15,15,0.5,15,15".
            const QByteArray row = QByteArray(words[i % 14]) + ' ' + words[(i / 14) % 14] + ' ' +
                                   QByteArray::number(i) + ',' + QByteArray::number(i % 5000) + ",0.5," +
                                   QByteArray::number(i % 70) + ',' + QByteArray::number(i % 90) + '\n';
            all += row;
            half[i % 2] += row;
        }
        file = data.write(QStringLiteral("all.csv"), all);
        halves[0] = data.write(QStringLiteral("half0.csv"), half[0]);
        halves[1] = data.write(QStringLiteral("half1.csv"), half[1]);
    }
    QString NewDatabase() { return server.CreateDatabase(QStringLiteral("bench%1").arg(++databases)); }
    QString NewFile() { return data.filePath(QStringLiteral("bench%1.sqlite").arg(++databases)); }
    // A database holding every keyword, for the filters.
    QString Filled(bool onServer)
    {
        // filled[0] caches the SQLite file and filled[1] the server database. Only the first call
        // for each backend creates it and imports every keyword, and both Filter and Psql make
        // that call before timing starts.
        QString& path = filled[onServer];
        if (path.isEmpty()) {
            path = onServer ? NewDatabase() : NewFile();
            // The connection closes at the end of the if block, before the caller opens the same
            // path. Import errors and the year are ignored here.
            CKwDatabase db(profile.profile());
            db.CreateDatabase(path);
            QString errors;
            QString year;
            kwdb::ImportCsvFile(db, file, errors, year);
        }
        return path;
    }
    QString filled[2];
};

void Import(benchmark::State& state, bool onServer)
{
    Setup& setup = Setup::Get();
    if (onServer && !setup.server.IsRunning()) {
        state.SkipWithError(qPrintable(setup.server.Failure()));
        return;
    }
    for (auto _ : state) {
        // Creating the empty database is paused, so each measurement covers only ImportCsvFile.
        state.PauseTiming();
        const QString path = onServer ? setup.NewDatabase() : setup.NewFile();
        CKwDatabase db(setup.profile.profile());
        db.CreateDatabase(path);
        state.ResumeTiming();
        QString errors;
        QString year;
        const ImportCounts counts = kwdb::ImportCsvFile(db, setup.file, errors, year);
        // A count other than Keywords() marks the run as an error, with the importer's error text
        // as the message.
        if (counts.added != Keywords())
            state.SkipWithError(qPrintable(errors));
    }
    state.counters["keywords"] = Keywords();
}

void BM_ImportFile(benchmark::State& state)
{
    Import(state, false);
}
void BM_ImportServerCopy(benchmark::State& state)
{
    Import(state, true);
}
// One iteration each, since a single run already imports every keyword into a fresh database.
BENCHMARK(BM_ImportFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportServerCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first screen and the totals of a filter, as the view shows them.
void Filter(benchmark::State& state, bool onServer, const QString& text)
{
    Setup& setup = Setup::Get();
    if (onServer && !setup.server.IsRunning()) {
        state.SkipWithError(qPrintable(setup.server.Failure()));
        return;
    }
    CKwDatabase db(setup.profile.profile());
    // The database is opened once, outside the loop. Each iteration then times setting the query,
    // counting its rows, and reading the Keyword cell of up to 40 rows.
    db.OpenDatabase(setup.Filled(onServer));
    int shown = 0;
    for (auto _ : state) {
        db.SetQuery(kwdb::KeywordQuery::FromFilterText(text));
        shown = db.DisplayedCount();
        // Fewer than 40 cells are read when the filter shows fewer rows.
        for (int row = 0; row < qMin(shown, 40); ++row)
            benchmark::DoNotOptimize(db.GetQueryCellText(row, QStringLiteral("Keyword")));
    }
    // The reported count comes from the last iteration.
    state.counters["shown"] = shown;
}

// psql running the statement the server gets for the filter (its row ids in order, then the
// first screen's rows), started once per iteration like a user's query.
void Psql(benchmark::State& state, const QString& text)
{
    Setup& setup = Setup::Get();
    if (!setup.server.IsRunning()) {
        state.SkipWithError(qPrintable(setup.server.Failure()));
        return;
    }
    // The value Filled returns for the server is passed to psql as its -d argument.
    const QString address = setup.Filled(true);
    CKwDatabase db(setup.profile.profile());
    db.OpenDatabase(address);
    db.SetQuery(kwdb::KeywordQuery::FromFilterText(text));
    // Each value, in order, replaces the first remaining '?' as a quoted literal with its single
    // quotes doubled. For example, O'Neil becomes 'O''Neil'. This yields the statement text psql
    // can run without parameters.
    QString where = db.CurrentSelect().where;
    for (const QVariant& value : db.CurrentSelect().values)
        where.replace(where.indexOf(u'?'), 1,
                      u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\'');
    // arg fills both %1 markers, so the two statements share one WHERE clause and go to psql in a
    // single -c.
    const QString sql = QStringLiteral("SELECT \"SID\" FROM \"Keywords\" WHERE %1 ORDER BY \"SID\"; "
                                       "SELECT * FROM \"Keywords\" WHERE %1 ORDER BY \"SID\" LIMIT 40;")
                            .arg(where);
    for (auto _ : state) {
        // A new process each iteration puts process start and connection setup inside the timing.
        // -X skips the user's psqlrc, and the output is discarded.
        QProcess psql;
        psql.setStandardOutputFile(QProcess::nullDevice());
        psql.start(setup.server.BinaryFolder() + QStringLiteral("/psql"),
                   {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-d"), address,
                    QStringLiteral("-c"), sql});
        psql.waitForFinished(-1);
    }
}

// Each use defines and registers three benchmarks for one filter text: the SQLite file, the server
// through CKwDatabase, and psql. Each runs five iterations.
#define FILTER_BENCHMARKS(name, text)                                                                        \
    void BM_File##name(benchmark::State& state)                                                              \
    {                                                                                                        \
        Filter(state, false, QStringLiteral(text));                                                          \
    }                                                                                                        \
    void BM_Server##name(benchmark::State& state)                                                            \
    {                                                                                                        \
        Filter(state, true, QStringLiteral(text));                                                           \
    }                                                                                                        \
    void BM_Psql##name(benchmark::State& state)                                                              \
    {                                                                                                        \
        Psql(state, QStringLiteral(text));                                                                   \
    }                                                                                                        \
    BENCHMARK(BM_File##name)->Unit(benchmark::kMillisecond)->Iterations(5);                                  \
    BENCHMARK(BM_Server##name)->Unit(benchmark::kMillisecond)->Iterations(5);                                \
    BENCHMARK(BM_Psql##name)->Unit(benchmark::kMillisecond)->Iterations(5);

// For example, this generates BM_FileShoe, BM_ServerShoe and BM_PsqlShoe.
FILTER_BENCHMARKS(Shoe, "shoe")
FILTER_BENCHMARKS(PrefixA, "a%")
FILTER_BENCHMARKS(RedOrBlue, "red|blue")
FILTER_BENCHMARKS(RedAndShoes, "red+shoes")

QString CliPath()
{
    // FERNBROOK_CLI_PATH is a string literal supplied when building.
    return QStringLiteral(FERNBROOK_CLI_PATH);
}

// fernbrook-cli importing files into a database.
void RunImport(const QString& address, const QStringList& files, const QString& profile)
{
    QProcess cli;
    // The CLI's errors appear on the benchmark's stderr while its output is dropped.
    // waitForFinished(-1) waits without a time limit.
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.start(CliPath(), QStringList{QStringLiteral("--profile"), profile, QStringLiteral("db"),
                                     QStringLiteral("import")} +
                             files + QStringList{QStringLiteral("--db"), address});
    cli.waitForFinished(-1);
}

void TwoClients(benchmark::State& state, bool onServer, bool atOnce)
{
    Setup& setup = Setup::Get();
    if (onServer && !setup.server.IsRunning()) {
        state.SkipWithError(qPrintable(setup.server.Failure()));
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a new empty database, created while timing is paused. The inner
        // block closes it before the CLI processes open it.
        const QString address = onServer ? setup.NewDatabase() : setup.NewFile();
        {
            CKwDatabase db(setup.profile.profile());
            db.CreateDatabase(address);
        }
        // Programs that may import every keyword (the profile is written when it closes).
        TempProfile profiles[2];
        for (TempProfile& profile : profiles) {
            profile.profile().Write(ProfileKeys::KeywordImportLimit, 2 * Keywords());
            profile.reopen();
        }
        state.ResumeTiming();
        // At once, two threads each start one CLI process for one half, and get waits for both.
        // Otherwise one process imports both halves in turn into the same kind of database.
        if (atOnce) {
            auto one = std::async(std::launch::async, RunImport, address, QStringList{setup.halves[0]},
                                  profiles[0].path());
            auto two = std::async(std::launch::async, RunImport, address, QStringList{setup.halves[1]},
                                  profiles[1].path());
            one.get();
            two.get();
        } else {
            RunImport(address, {setup.halves[0], setup.halves[1]}, profiles[0].path());
        }
    }
}

void BM_ServerOneClientBoth(benchmark::State& state)
{
    TwoClients(state, true, false);
}
void BM_ServerTwoClientsAtOnce(benchmark::State& state)
{
    TwoClients(state, true, true);
}
void BM_FileOneClientBoth(benchmark::State& state)
{
    TwoClients(state, false, false);
}
void BM_FileTwoClientsAtOnce(benchmark::State& state)
{
    TwoClients(state, false, true);
}
// Real time is used because the work runs in child processes, whose CPU time the benchmark process
// would not count.
BENCHMARK(BM_ServerOneClientBoth)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ServerTwoClientsAtOnce)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FileOneClientBoth)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FileTwoClientsAtOnce)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The application object is created first and lives for the whole run, so the Qt classes used
    // in the benchmarks have an application instance.
    QCoreApplication app(argc, argv);
    // Initialize removes the benchmark library's own flags from argc and argv before the
    // benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
