/*
 * Measures saving, loading and sorting of CGenericTableData. A shared fixture, built lazily, holds
 * a 2000-row table with about 100 MB of text, its saved file and that file's bytes. Save and load
 * are timed against QFile writes and reads of the same byte count. Sorting is timed on a freshly
 * filled million-row table, once by a text column and once by a number column.
 */
#include "core/tables/ArchiveReporter.h"
#include "core/tables/GenericTableData.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

// Saving and loading a table are compared with writing and reading the same bytes as one plain
// file in the same run; sorting is measured on a million rows.

namespace {

constexpr int kRows = 2000;
constexpr qsizetype kTextBytes = 100 * 1000 * 1000; // UTF-16 bytes in all text cells

const QString kKeyword = QStringLiteral("Keyword");
const QString kData = QStringLiteral("Google Data");
const QString kCount = QStringLiteral("Count");

struct LargeTableFiles
{
    QTemporaryDir dir;
    CGenericTableData table;
    // These paths are initialised from dir. That works only because dir is declared first: members
    // are initialised in declaration order.
    QString tablePath = dir.filePath(QStringLiteral("seresults.bin"));
    QString plainPath = dir.filePath(QStringLiteral("plain.bin"));
    QByteArray plainBytes;

    LargeTableFiles()
    {
        // Each data cell gets 100000000 / 2 / 2000 = 25000 characters at two bytes each. Over all
        // rows that adds up to the 100 MB of kTextBytes.
        const qsizetype perRow = kTextBytes / 2 / kRows;
        for (int row = 0; row < kRows; ++row) {
            table.SetText(row, kKeyword, QStringLiteral("keyword %1").arg(row));
            // The cell's letter cycles through a to z, so row 27 holds 25000 copies of b.
            table.SetText(row, kData, QString(perRow, QChar(u'a' + row % 26)));
            table.SetLong(row, kCount, row);
        }
        // The saved file is read back so that plainBytes has exactly the size the save produces.
        // That size is the byte count all four file benchmarks report.
        table.SaveToFile(tablePath);
        QFile file(tablePath);
        file.open(QIODevice::ReadOnly);
        plainBytes = file.readAll();
    }
};

LargeTableFiles& Files()
{
    // A function-local static builds the fixture once, on first use by whichever benchmark runs
    // first. It keeps the temporary directory and its files until the program exits.
    static LargeTableFiles files;
    return files;
}

void BM_TableSave(benchmark::State& state)
{
    LargeTableFiles& files = Files();
    for (auto _ : state)
        benchmark::DoNotOptimize(files.table.SaveToFile(files.tablePath));
    state.SetBytesProcessed(state.iterations() * files.plainBytes.size());
}

void BM_PlainWrite(benchmark::State& state)
{
    LargeTableFiles& files = Files();
    for (auto _ : state) {
        QFile file(files.plainPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(file.write(files.plainBytes));
    }
    state.SetBytesProcessed(state.iterations() * files.plainBytes.size());
}

void BM_TableLoad(benchmark::State& state)
{
    LargeTableFiles& files = Files();
    for (auto _ : state) {
        // A new table and report list each pass, so every load starts from empty.
        CGenericTableData table;
        CArchiveReportList reports;
        benchmark::DoNotOptimize(table.LoadFromFile(files.tablePath, reports));
    }
    state.SetBytesProcessed(state.iterations() * files.plainBytes.size());
}

void BM_PlainRead(benchmark::State& state)
{
    LargeTableFiles& files = Files();
    for (auto _ : state) {
        QFile file(files.tablePath);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(state.iterations() * files.plainBytes.size());
}

void FillMillionRows(CGenericTableData& table)
{
    // The fixed seed 42 gives the same million rows in every run, so sort times can be compared
    // between runs.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> number(0, 1000000);
    for (int row = 0; row < 1000000; ++row) {
        const int n = number(random);
        // The row number is appended, so every text key is distinct even where the random number
        // repeats.
        table.SetText(row, kKeyword, QStringLiteral("keyword %1 %2").arg(n).arg(row));
        table.SetLong(row, kCount, n);
    }
}

void BM_SortMillionRows(benchmark::State& state, const QString& column)
{
    for (auto _ : state) {
        // Filling and clearing run with the timer paused, so only SortRows is measured.
        state.PauseTiming();
        CGenericTableData table;
        FillMillionRows(table);
        state.ResumeTiming();
        // Both captures pass true here, so the text and number sorts run in the same direction.
        table.SortRows(column, true);
        state.PauseTiming();
        table.Clear(true);
        state.ResumeTiming();
    }
}

} // namespace

// Wall time rather than CPU time, since waiting on file I/O is part of what is measured.
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
// A single iteration each, since every iteration fills a million rows anew.
BENCHMARK_CAPTURE(BM_SortMillionRows, by_text, kKeyword)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SortMillionRows, by_number, kCount)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
