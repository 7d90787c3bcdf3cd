#include "TempProfile.h"
#include "core/app/KelpieDoc.h"
#include "core/tables/ArchiveReporter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Opening and saving a project whose "seresults.bin" is 200 MB, compared with reading and writing
// the same bytes as plain files in the same run.

namespace {

constexpr int kKeywords = 2000;
constexpr qsizetype kPageChars = 50 * 1000; // 100 KB of UTF-16 per stored page

struct LargeProject
{
    TempProfile profile;
    QTemporaryDir data;
    CArchiveReportList reports;
    QString path;
    QByteArray plainBytes; // all four files, one after the other
    QStringList files;     // the project's files, as saved
    QString plainPath = data.filePath(QStringLiteral("plain.bin"));

    LargeProject()
    {
        CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
        for (int row = 0; row < kKeywords; ++row) {
            doc.m_searchResults.SetText(row, QStringLiteral("Keyword"),
                                        QStringLiteral("keyword %1").arg(row));
            doc.m_searchResults.SetText(row, QStringLiteral("Google Data"),
                                        QString(kPageChars, QChar(u'a' + row % 26)));
            doc.m_searchResults.SetDate(row, QStringLiteral("Google Lookup At"), 45000.25);
        }
        for (int i = 0; i < 1000; ++i)
            doc.m_keywordLists[0].Add(QStringLiteral("keyword %1").arg(i));
        doc.SaveProjectAs(QStringLiteral("Large"));
        path = doc.GetPathName();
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

// The baseline of opening: the same files read whole into one buffer that is kept between runs,
// as the heap keeps the memory of the pages an open reads. A fresh 200 MB buffer each time would
// time the kernel's zeroing of new pages, not the reading.
void BM_PlainRead(benchmark::State& state)
{
    LargeProject& project = Project();
    QByteArray buffer(project.plainBytes.size(), Qt::Uninitialized);
    for (auto _ : state) {
        qint64 at = 0;
        for (const QString& path : std::as_const(project.files)) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            at += file.read(buffer.data() + at, file.size());
        }
        benchmark::DoNotOptimize(at);
    }
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

void BM_ProjectOpen(benchmark::State& state)
{
    LargeProject& project = Project();
    for (auto _ : state) {
        CKelpieDoc doc(project.profile.profile(), project.reports, CKelpieDoc::Lifecycle::Manual,
                       project.data.path());
        benchmark::DoNotOptimize(doc.OpenDocument(project.path));
        state.counters["rows"] = doc.m_searchResults.GetRowCount();
    }
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

void BM_PlainWrite(benchmark::State& state)
{
    LargeProject& project = Project();
    for (auto _ : state) {
        QFile file(project.plainPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(file.write(project.plainBytes));
    }
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

// The same bytes through a temporary file that is synced and renamed into place, as every
// project save does so that a crash never destroys the last good copy.
void BM_PlainWriteSafely(benchmark::State& state)
{
    LargeProject& project = Project();
    for (auto _ : state) {
        QSaveFile file(project.plainPath);
        file.open(QIODevice::WriteOnly);
        file.write(project.plainBytes);
        benchmark::DoNotOptimize(file.commit());
    }
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

void BM_ProjectSave(benchmark::State& state)
{
    LargeProject& project = Project();
    CKelpieDoc doc(project.profile.profile(), project.reports, CKelpieDoc::Lifecycle::Manual,
                   project.data.path());
    doc.OpenDocument(project.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.SaveDocument(project.path));
    state.SetBytesProcessed(state.iterations() * project.plainBytes.size());
}

} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWriteSafely)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
