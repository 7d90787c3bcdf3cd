#include "core/keywords/DuplicateLines.h"
#include "core/keywords/ListOperations.h"
#include "core/keywords/MultiplyOperations.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

// Removing duplicates is compared with GNU sort -f -u (C.UTF-8: it folds ASCII letters only; the
// list folds every script, which on these ASCII lines comes to the same) on the same lines in the
// same run. Recombining and misspelling report their time
// and the heap memory the grown list holds; the large lists compare it with their text's size in
// UTF-8 with line feeds (what a plain text file of them takes).

namespace {

const QStringList kWords = {
    QStringLiteral("red"),    QStringLiteral("shoes"),   QStringLiteral("cheap"),  QStringLiteral("running"),
    QStringLiteral("buy"),    QStringLiteral("online"),  QStringLiteral("best"),   QStringLiteral("women"),
    QStringLiteral("men"),    QStringLiteral("leather"), QStringLiteral("boots"),  QStringLiteral("sale"),
    QStringLiteral("blue"),   QStringLiteral("kids"),    QStringLiteral("trail"),  QStringLiteral("winter"),
    QStringLiteral("summer"), QStringLiteral("size"),    QStringLiteral("wide"),   QStringLiteral("review"),
    QStringLiteral("store"),  QStringLiteral("near"),    QStringLiteral("me"),     QStringLiteral("black"),
    QStringLiteral("white"),  QStringLiteral("new"),     QStringLiteral("top"),    QStringLiteral("brand"),
    QStringLiteral("light"),  QStringLiteral("walking"), QStringLiteral("hiking"), QStringLiteral("sport")};

// A phrase of the given number of words, then a number so that phrases differ.
QString Phrase(QRandomGenerator& random, int words, quint32 tag)
{
    QStringList picked;
    for (int i = 0; i < words; ++i)
        picked.append(kWords.at(random.bounded(int(kWords.size()))));
    return QString(picked.join(u' ') + u' ' + QString::number(tag));
}

QString MixCase(QRandomGenerator& random, QString text)
{
    for (QChar& c : text) {
        if (random.bounded(2) == 0)
            c = c.toUpper();
    }
    return text;
}

// About 20 characters a line; 30% are copies of other lines in another letter case.
const QStringList& DuplicateInput()
{
    static const QStringList lines = [] {
        QRandomGenerator random(7);
        QStringList result;
        const int total = 1000000;
        const int unique = total * 7 / 10;
        for (int i = 0; i < unique; ++i)
            result.append(Phrase(random, 2, random.generate() % 100000));
        for (int i = unique; i < total; ++i)
            result.append(MixCase(random, result.at(random.bounded(unique))));
        for (int i = total - 1; i > 0; --i)
            result.swapItemsAt(i, random.bounded(i + 1));
        return result;
    }();
    return lines;
}

// Heap bytes in use, in megabytes: what a grown list holds, whatever the allocator kept before.
double HeapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

void BM_RemoveDuplicates(benchmark::State& state)
{
    const QStringList& input = DuplicateInput();
    qsizetype removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<CUndoStringArray>();
        list->SetEntries(input);
        list->Entries().detach();
        state.ResumeTiming();
        CNoProgress progress;
        removed = keywords::RemoveDuplicates(*list, progress).removed;
        benchmark::DoNotOptimize(list->GetSize());
        state.PauseTiming();
        list.reset(); // freeing a million texts is not part of the operation
        state.ResumeTiming();
    }
    state.counters["removed"] = double(removed);
}
BENCHMARK(BM_RemoveDuplicates)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same lines as UTF-8 text, as the command line removes duplicates from stdin.
void BM_WriteWithoutDuplicates(benchmark::State& state)
{
    const QByteArray input = QString(DuplicateInput().join(u'\n') + u'\n').toUtf8();
    qsizetype written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray text = input;
        text.detach();
        state.ResumeTiming();
        CNoProgress progress;
        written = 0;
        keywords::WriteWithoutDuplicates(text, progress,
                                         [&written](QByteArrayView block) { written += block.size(); });
        benchmark::DoNotOptimize(written);
    }
    state.counters["bytes_written"] = double(written);
}
BENCHMARK(BM_WriteWithoutDuplicates)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GnuSortFoldUnique(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    file.write(QString(DuplicateInput().join(u'\n') + u'\n').toUtf8());
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (auto _ : state) {
        QProcess sort;
        sort.setProcessEnvironment(environment);
        sort.setStandardOutputFile(QProcess::nullDevice());
        sort.start(QStringLiteral("sort"), {QStringLiteral("-f"), QStringLiteral("-u"), path});
        if (!sort.waitForFinished(-1) || sort.exitCode() != 0) {
            state.SkipWithError("sort failed");
            return;
        }
    }
}
BENCHMARK(BM_GnuSortFoldUnique)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Recombine(benchmark::State& state)
{
    QRandomGenerator random(11);
    QStringList phrases;
    for (int i = 0; i < 1000; ++i)
        phrases.append(Phrase(random, 6, quint32(i)));
    for (auto _ : state) {
        state.PauseTiming();
        CUndoStringArray list;
        list.SetEntries(phrases);
        const double before = HeapMegabytes();
        state.ResumeTiming();
        CNoProgress progress;
        keywords::Recombine(list, progress);
        state.PauseTiming();
        state.counters["entries"] = double(list.GetSize());
        state.counters["list_MB"] = HeapMegabytes() - before;
        list.RemoveAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Recombine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same phrases written as lines in blocks, as the command line does, instead of held in a list.
void BM_WriteRecombinedLines(benchmark::State& state)
{
    QRandomGenerator random(11);
    QStringList phrases;
    for (int i = 0; i < 1000; ++i)
        phrases.append(Phrase(random, 6, quint32(i)));
    for (auto _ : state) {
        CNoProgress progress;
        qint64 bytes = 0;
        const qsizetype lines = keywords::WriteRecombinedLines(
            phrases, progress, [&bytes](QByteArrayView block) { bytes += block.size(); });
        state.counters["entries"] = double(lines);
        state.counters["output_MB"] = double(bytes) / (1024 * 1024);
    }
}
BENCHMARK(BM_WriteRecombinedLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_AddMisspellings(benchmark::State& state)
{
    QRandomGenerator random(13);
    QStringList entries;
    for (int i = 0; i < 100000; ++i)
        entries.append(Phrase(random, 2, quint32(i % 100)));
    for (auto _ : state) {
        state.PauseTiming();
        CUndoStringArray list;
        list.SetEntries(entries);
        const double before = HeapMegabytes();
        state.ResumeTiming();
        CNoProgress progress;
        keywords::AddMisspellings(list, MisspellSwitches(), progress);
        state.PauseTiming();
        state.counters["entries"] = double(list.GetSize());
        state.counters["list_MB"] = HeapMegabytes() - before;
        list.RemoveAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddMisspellings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// 10,000,000 entries of about 30 characters, read in and committed, then one more added and
// committed: the list and two undo snapshots. Target: under 1 GB.
void BM_HoldTenMillionWithSnapshots(benchmark::State& state)
{
    QRandomGenerator random(17);
    QString text;
    for (int i = 0; i < 10000000; ++i) {
        text += Phrase(random, 4, random.generate() % 1000000);
        text += u'\n';
    }
    const double textMegabytes = double(text.toUtf8().size()) / (1024 * 1024);
    for (auto _ : state) {
        const double before = HeapMegabytes();
        CUndoStringArray list;
        CNoProgress progress;
        keywords::AddEntriesFromText(list, text, progress);
        keywords::AddEntriesFromText(list, QStringLiteral("one more"), progress);
        state.counters["entries"] = double(list.GetSize());
        state.counters["snapshots"] = double(list.SnapshotCount());
        state.counters["list_MB"] = HeapMegabytes() - before;
        state.counters["text_utf8_MB"] = textMegabytes;
    }
}
BENCHMARK(BM_HoldTenMillionWithSnapshots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// 155,552 keywords of three words and an 11-digit number misspelled into about 23.5 million entries.
// Target: under 1 GB.
void BM_MisspellLargeList(benchmark::State& state)
{
    QRandomGenerator random(19);
    QStringList keywords;
    for (int i = 0; i < 155552; ++i)
        keywords.append(Phrase(random, 3, quint32(random.bounded(1000000000, 2000000000))) +
                        QString::number(random.bounded(10)));
    for (auto _ : state) {
        CUndoStringArray list;
        list.SetEntries(keywords);
        list.SaveSnapshot();
        const double before = HeapMegabytes();
        CNoProgress progress;
        keywords::AddMisspellings(list, MisspellSwitches(), progress);
        state.PauseTiming();
        state.counters["list_MB"] = HeapMegabytes() - before;
        qint64 textBytes = 0;
        for (qsizetype i = 0; i < list.GetSize(); ++i)
            textBytes += list.GetAt(i).size() + 1;
        state.counters["entries"] = double(list.GetSize());
        state.counters["text_utf8_MB"] = double(textBytes) / (1024 * 1024);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MisspellLargeList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
