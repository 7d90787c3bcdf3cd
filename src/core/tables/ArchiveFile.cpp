/*
 * Runs a callback over one archive file. Reading opens the file, hands a reader to the callback
 * and maps the reader's failures to a status. Writing goes through a QSaveFile, so the target is
 * replaced only by the final commit.
 */
#include "core/tables/ArchiveFile.h"

#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveWriter.h"

#include <QFile>
#include <QSaveFile>

namespace tables {

ArchiveReadStatus ReadArchiveFile(const QString& path, IArchiveReporter& reporter,
                                  const std::function<void(CArchiveReader&)>& read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ArchiveReadStatus::NotOpened;
    CArchiveReader archive(file, path, reporter);
    try {
        read(archive);
    } catch (const CArchiveException& failure) {
        archive.Report(failure);
        return ArchiveReadStatus::Stopped;
    }
    // Failures caught and reported deeper down are counted too, so a read that ran to its end can
    // still be Broken.
    return archive.FailureCount() == 0 ? ArchiveReadStatus::Whole : ArchiveReadStatus::Broken;
}

ArchiveWriteStatus WriteArchiveFile(const QString& path, const std::function<void(CArchiveWriter&)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ArchiveWriteStatus::NotCreated;
    CArchiveWriter archive(file);
    write(archive);
    if (archive.HasFailed()) {
        file.cancelWriting();
        return ArchiveWriteStatus::Failed;
    }
    return file.commit() ? ArchiveWriteStatus::Written : ArchiveWriteStatus::Failed;
}

} // namespace tables
