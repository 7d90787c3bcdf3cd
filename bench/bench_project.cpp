#include "TempProfile.h"
#include "core/app/KelpieDoc.h"
#include "core/tables/ArchiveReporter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

// Opening and saving a project whose "seresults.bin" is 200 MB, compared with reading and writing
// the same bytes as plain files in the same run: the open and save runs time their baselines in
// turn with themselves and report the ratios of the medians.

namespace {

constexpr int kKeywords = 2000;
constexpr qsizetype kPageChars = 50 * 1000; // 100 KB of UTF-16 per stored page

// Saves the project "Large" in the data directory; returns the path of its main file.
QString WriteLargeProject(CProfile& profile, CArchiveReportList& reports, const QString& dataDirectory)
{
    CKelpieDoc doc(profile, reports, CKelpieDoc::Lifecycle::Manual, dataDirectory);
    for (int row = 0; row < kKeywords; ++row) {
        doc.m_searchResults.SetText(row, QStringLiteral("Keyword"), QStringLiteral("keyword %1").arg(row));
        doc.m_searchResults.SetText(row, QStringLiteral("Google Data"),
                                    QString(kPageChars, QChar(u'a' + row % 26)));
        doc.m_searchResults.SetDate(row, QStringLiteral("Google Lookup At"), 45000.25);
    }
    for (int i = 0; i < 1000; ++i)
        doc.m_keywordLists[0].Add(QStringLiteral("keyword %1").arg(i));
    doc.SaveProjectAs(QStringLiteral("Large"));
    return doc.GetPathName();
}

struct LargeProject
{
    TempProfile profile;
    QTemporaryDir data;
    CArchiveReportList reports;
    QString path;
    QByteArray plainBytes; // all four files, one after the other
    QStringList files;     // the project's files, as saved
    QString plainPath = data.filePath(QStringLiteral("plain.bin"));

    LargeProject() : path(WriteLargeProject(profile.profile(), reports, data.path()))
    {
        const QDir dir(QFileInfo(path).absolutePath());
        for (const QString& name : dir.entryList(QDir::Files)) {
            files.append(dir.filePath(name));
            QFile file(files.back());
            file.open(QIODevice::ReadOnly);
            plainBytes += file.readAll();
        }
    }
};

LargeProject& Project()
{
    static LargeProject project;
    return project;
}

// The baseline of opening: the same files read plainly, in pieces of 1 MB as a program reads a
// file, into one buffer that is kept between runs, as the heap keeps the memory of the pages an
// open reads. A fresh 200 MB buffer each time would time the kernel's zeroing of new pages, and
// a single read of 200 MB costs the kernel several times what the same bytes cost in pieces.
qint64 ReadPlainly(const QStringList& files, QByteArray& buffer)
{
    constexpr qint64 kPiece = 1 << 20;
    qint64 at = 0;
    for (const QString& path : files) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        for (qint64 got = 0; (got = file.read(buffer.data() + at, qMin(kPiece, buffer.size() - at))) > 0;)
            at += got;
    }
    return at;
}

void WritePlainly(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// The same bytes through a temporary file that is synced and renamed into place, as every
// project save does so that a crash never destroys the last good copy.
void WriteSafely(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.commit();
}

double Seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

void BM_PlainRead(benchmark::State& state)
{
    LargeProject& project = Project();
    QByteArray buffer(project.plainBytes.size(), '\0'); // touched once, before the runs
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPlainly(project.files, buffer));
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

// Each run reads the bytes plainly, then opens the project: the ratio of their medians is the
// opening's cost against the plain read under the same load.
void BM_ProjectOpen(benchmark::State& state)
{
    LargeProject& project = Project();
    QByteArray buffer(project.plainBytes.size(), '\0'); // touched once, before the runs
    std::vector<double> plain;
    std::vector<double> open;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(ReadPlainly(project.files, buffer));
        plain.push_back(Seconds(timer));
        timer.restart();
        CKelpieDoc doc(project.profile.profile(), project.reports, CKelpieDoc::Lifecycle::Manual,
                       project.data.path());
        benchmark::DoNotOptimize(doc.OpenDocument(project.path));
        open.push_back(Seconds(timer));
        state.SetIterationTime(open.back());
        state.counters["rows"] = doc.m_searchResults.GetRowCount();
    }
    state.counters["plain_read_ms"] = Median(plain) * 1000;
    state.counters["open_vs_plain_read"] = Median(open) / Median(plain);
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

void BM_PlainWrite(benchmark::State& state)
{
    LargeProject& project = Project();
    for (auto _ : state)
        WritePlainly(project.plainPath, project.plainBytes);
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

void BM_PlainWriteSafely(benchmark::State& state)
{
    LargeProject& project = Project();
    for (auto _ : state)
        WriteSafely(project.plainPath, project.plainBytes);
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

// Each run writes the bytes plainly, then safely, then saves the project.
void BM_ProjectSave(benchmark::State& state)
{
    LargeProject& project = Project();
    CKelpieDoc doc(project.profile.profile(), project.reports, CKelpieDoc::Lifecycle::Manual,
                   project.data.path());
    doc.OpenDocument(project.path);
    std::vector<double> plain;
    std::vector<double> safe;
    std::vector<double> save;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        WritePlainly(project.plainPath, project.plainBytes);
        plain.push_back(Seconds(timer));
        timer.restart();
        WriteSafely(project.plainPath, project.plainBytes);
        safe.push_back(Seconds(timer));
        timer.restart();
        benchmark::DoNotOptimize(doc.SaveDocument(project.path));
        save.push_back(Seconds(timer));
        state.SetIterationTime(save.back());
    }
    state.counters["plain_write_ms"] = Median(plain) * 1000;
    state.counters["safe_write_ms"] = Median(safe) * 1000;
    state.counters["save_vs_plain_write"] = Median(save) / Median(plain);
    state.counters["save_vs_safe_write"] = Median(save) / Median(safe);
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_PlainWriteSafely)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// "--write-project DIR" only saves the project in DIR, for measuring whole processes on it
// (bench/measure_processes.sh).
int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--write-project") == 0) {
        TempProfile profile;
        CArchiveReportList reports;
        const QString path = WriteLargeProject(profile.profile(), reports, QString::fromLocal8Bit(argv[2]));
        std::printf("%s\n", qPrintable(path));
        return path.isEmpty() ? 1 : 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
