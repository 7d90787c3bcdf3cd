#include "TempProfile.h"
#include "core/lists/TableListModel.h"
#include "core/tables/GenericTableData.h"
#include "core/text/AsciiText.h"
#include "gui/lists/XTListViewEx.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

// A list bound to a large table must open and paint a screen in the time of a small one: only the
// visible cells are asked for. Sorting a million rows through the list is compared with
// std::stable_sort of the same texts in the same run.

namespace {

const QString kKeyword = QStringLiteral("Keyword");
const QString kCount = QStringLiteral("Count");
const QString kSpec = QStringLiteral("#:w60f,Keyword:w300,Count:w80");

void Fill(CGenericTableData& table, int rows)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> number(0, 1000000);
    for (int row = 0; row < rows; ++row) {
        const int n = number(random);
        table.SetText(row, kKeyword, QStringLiteral("keyword %1 %2").arg(n).arg(row));
        table.SetLong(row, kCount, n);
    }
}

CGenericTableData& TableOf(int rows)
{
    static std::map<int, std::unique_ptr<CGenericTableData>> tables;
    auto& table = tables[rows];
    if (!table) {
        table = std::make_unique<CGenericTableData>();
        Fill(*table, rows);
    }
    return *table;
}

// Binds a new list to the table and paints one screen of it.
void BM_OpenAndPaint(benchmark::State& state)
{
    CGenericTableData& table = TableOf(int(state.range(0)));
    TempProfile temp;
    for (auto _ : state) {
        CXTListViewEx view(temp.profile());
        view.SetProfileSection(QString());
        view.SetDefaultColumnSpec(kSpec);
        view.resize(800, 600);
        view.BindTable(&table);
        view.ApplyColumnSpec(kSpec);
        benchmark::DoNotOptimize(view.grab());
    }
}

// Paints one screen of a list that is already open, scrolled to the middle.
void BM_Repaint(benchmark::State& state)
{
    CGenericTableData& table = TableOf(int(state.range(0)));
    TempProfile temp;
    CXTListViewEx view(temp.profile());
    view.resize(800, 600);
    view.BindTable(&table);
    view.ApplyColumnSpec(kSpec);
    view.scrollTo(view.ListModel()->index(table.GetRowCount() / 2, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.grab());
}

// Sorting through the list (the table's sort, then the list told) by the text column.
void BM_ListSortByText(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TempProfile temp;
    for (auto _ : state) {
        state.PauseTiming();
        CGenericTableData table;
        Fill(table, rows);
        auto view = std::make_unique<CXTListViewEx>(temp.profile());
        view->resize(800, 600);
        view->BindTable(&table);
        view->ApplyColumnSpec(kSpec);
        state.ResumeTiming();
        view->SortByColumn(1, true);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}

// The baseline: std::stable_sort of the same texts with the same A-Z folding comparison.
void BM_StableSortTexts(benchmark::State& state)
{
    const int rows = int(state.range(0));
    CGenericTableData& table = TableOf(rows);
    QStringList texts;
    texts.reserve(rows);
    for (int row = 0; row < rows; ++row)
        texts.append(table.GetText(row, kKeyword));
    for (auto _ : state) {
        state.PauseTiming();
        QStringList copy = texts;
        copy.detach();
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(), [](const QString& a, const QString& b) {
            return text::CompareAsciiNoCase(a, b) < 0;
        });
        benchmark::DoNotOptimize(copy.data());
    }
}

} // namespace

BENCHMARK(BM_OpenAndPaint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Repaint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListSortByText)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_StableSortTexts)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
