#include "core/sitepop/RankIndex.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Importing the site rank lists and looking sites up in them.
// - A 1,000,000-line Tranco list, against the sqlite3 shell's ".import" of the same file into the same
//   table with the same index (the baseline), five rounds alternating; medians and their ratio.
// - 1,000 site look-ups in an imported Common Crawl ranks file. Its size is
//   FERNBROOK_BENCH_CC_LINES lines (default 1,000,000); the import of that file is measured too.
namespace {

// Distinct, unordered domain names: the list order (by rank) is not the name order, as in the lists.
std::string DomainName(qint64 i)
{
    const quint64 mixed = quint64(i) * 0x9E3779B97F4A7C15ull;
    char name[48];
    std::snprintf(name, sizeof name, "s%llx-%llx.com", static_cast<unsigned long long>(mixed >> 40),
                  static_cast<unsigned long long>(i));
    return name;
}

QTemporaryDir& WorkDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString TrancoFile()
{
    static const QString path = [] {
        const QString file = WorkDir().filePath(QStringLiteral("tranco-1m.csv"));
        std::FILE* out = std::fopen(QFile::encodeName(file).constData(), "wb");
        for (qint64 i = 1; i <= 1000000; ++i)
            std::fprintf(out, "%lld,%s\r\n", static_cast<long long>(i), DomainName(i).c_str());
        std::fclose(out);
        return file;
    }();
    return path;
}

qint64 CommonCrawlLines()
{
    const char* lines = std::getenv("FERNBROOK_BENCH_CC_LINES");
    return lines ? std::atoll(lines) : 1000000;
}

QString CommonCrawlFile()
{
    static const QString path = [] {
        const QString file = WorkDir().filePath(QStringLiteral("cc-ranks.txt"));
        std::FILE* out = std::fopen(QFile::encodeName(file).constData(), "wb");
        std::fprintf(out, "#harmonicc_pos\t#harmonicc_val\t#pr_pos\t#pr_val\t#host_rev\t#n_hosts\n");
        const qint64 lines = CommonCrawlLines();
        for (qint64 i = 1; i <= lines; ++i) {
            // "s1a2b-3c.com" reversed: "com.s1a2b-3c".
            const std::string name = DomainName(i);
            const std::string reversed = "com." + name.substr(0, name.size() - 4);
            std::fprintf(out, "%lld\t%.7E\t%lld\t%.7E\t%s\t%lld\n", static_cast<long long>(i),
                         3.3e7 / double(i), static_cast<long long>(lines + 1 - i), 1.0 / double(i),
                         reversed.c_str(), static_cast<long long>(1 + i % 50));
        }
        std::fclose(out);
        return file;
    }();
    return path;
}

QString FreshIndexPath(const QString& name)
{
    const QString path = WorkDir().filePath(name);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    return path;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.empty()      ? 0
           : values.size() % 2 ? values[middle]
                               : (values[middle - 1] + values[middle]) / 2;
}

// Seconds of our import of the Tranco file into a fresh index.
double OurTrancoSeconds(const QString& file)
{
    CRankIndex index(FreshIndexPath(QStringLiteral("tranco.sqlite")));
    QElapsedTimer timer;
    timer.start();
    if (index.Import(CRankIndex::List::Tranco, file, QDate(2026, 12, 1)) != 1000000)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

// Seconds of the sqlite3 shell importing the same file into the same table and building the same
// index, in one transaction (the baseline); -1 when it failed.
double ShellTrancoSeconds(const QString& shell, const QString& file)
{
    const QString script = QStringLiteral("PRAGMA synchronous=OFF;\n"
                                          "CREATE TABLE tranco(rank INTEGER, domain TEXT);\n"
                                          "BEGIN;\n.import --csv '%1' tranco\n"
                                          "CREATE INDEX tranco_domain ON tranco(domain, rank);\nCOMMIT;\n")
                               .arg(file);
    const QString db = FreshIndexPath(QStringLiteral("shell.sqlite"));
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(shell, {db});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
               ? timer.nsecsElapsed() / 1e9
               : -1;
}

// A 1,000,000-line Tranco list: our import and the shell's, alternating round by round so both see
// the same load; the medians and their ratio (the goal: at most 1.5).
void BM_TrancoImportVsShell(benchmark::State& state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    const QString file = TrancoFile();
    std::vector<double> ours;
    std::vector<double> base;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            base.push_back(ShellTrancoSeconds(shell, file));
            ours.push_back(OurTrancoSeconds(file));
            if (base.back() < 0 || ours.back() < 0) {
                state.SkipWithError("an import failed");
                return;
            }
        }
    }
    state.counters["ours_med_ms"] = Median(ours) * 1000;
    state.counters["shell_med_ms"] = Median(base) * 1000;
    state.counters["ratio_to_shell"] = Median(ours) / Median(base);
}

void BM_CommonCrawlImport(benchmark::State& state)
{
    const QString file = CommonCrawlFile();
    for (auto _ : state) {
        state.PauseTiming();
        CRankIndex index(FreshIndexPath(QStringLiteral("cc-import.sqlite")));
        state.ResumeTiming();
        if (index.Import(CRankIndex::List::CommonCrawl, file, QDate(2026, 12, 1)) != CommonCrawlLines())
            state.SkipWithError("import failed");
    }
    state.counters["lines"] = double(CommonCrawlLines());
    state.counters["file_MB"] = double(QFileInfo(file).size()) / 1e6;
    state.counters["index_MB"] =
        double(QFileInfo(WorkDir().filePath(QStringLiteral("cc-import.sqlite"))).size()) / 1e6;
}

// 1,000 tracked sites, as addresses with "www." (so each takes the parent-domain step), spread over
// the whole list; a tenth are not in it.
void BM_LookUp1000Sites(benchmark::State& state)
{
    static const QString indexPath = [] {
        const QString path = FreshIndexPath(QStringLiteral("cc-lookup.sqlite"));
        CRankIndex index(path);
        index.Import(CRankIndex::List::CommonCrawl, CommonCrawlFile(), QDate(2026, 12, 1));
        return path;
    }();
    QStringList sites;
    const qint64 lines = CommonCrawlLines();
    for (int i = 0; i < 1000; ++i) {
        const std::string name =
            i % 10 == 9 ? "absent-" + std::to_string(i) + ".org" : DomainName(1 + (lines - 1) * i / 1000);
        sites << QStringLiteral("http://www.") + QString::fromStdString(name);
    }
    CRankIndex index(indexPath);
    index.Open();
    for (auto _ : state) {
        qint64 found = 0;
        for (const QString& site : sites)
            found += index.Lookup(site).ccHarmonic > 0 ? 1 : 0;
        if (found != 900)
            state.SkipWithError("wrong number of sites found");
    }
    state.counters["lines"] = double(lines);
}

} // namespace

BENCHMARK(BM_TrancoImportVsShell)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CommonCrawlImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LookUp1000Sites)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
