/*
 * Writes the archive files of one save to side copies named with a ".saving" suffix, then renames
 * them all into place in Commit. The first failure is kept in m_error, and a non-empty m_error
 * blocks later Write and Commit calls. The destructor deletes the side copies unless Commit was
 * reached.
 */
#include "core/tables/ArchiveFileSet.h"

#include "core/tables/ArchiveWriter.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

CArchiveFileSet::~CArchiveFileSet()
{
    if (m_committed)
        return;
    for (const QString& path : std::as_const(m_paths))
        QFile::remove(SidePath(path));
}

QString CArchiveFileSet::SidePath(const QString& path)
{
    return path + QStringLiteral(".saving");
}

bool CArchiveFileSet::Fail(const QString& cause)
{
    // Only the first cause is kept. An empty system text still gives a non-empty error, because
    // the emptiness of m_error is what marks the set as failed.
    if (m_error.isEmpty())
        m_error = cause.isEmpty() ? QStringLiteral("Unknown error") : cause;
    return false;
}

bool CArchiveFileSet::Write(const QString& path, const std::function<void(CArchiveWriter&)>& write)
{
    if (!m_error.isEmpty() || m_committed)
        return false;
    QFile file(SidePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(file.errorString());
    // Recorded before any data is written, so the destructor removes a partial side copy if this
    // write fails.
    m_paths.append(path);
    CArchiveWriter archive(file);
    write(archive);
    if (archive.HasFailed() || !file.flush()) {
        // A short write gives no reason; one more byte (the side copy is dropped anyway) asks the
        // system for it.
        if (::write(file.handle(), "", 1) < 0)
            return Fail(QString::fromLocal8Bit(std::strerror(errno)));
        return Fail(file.errorString());
    }
    // A disk that is full (or gone) may say so only when the data reach it.
    if (::fsync(file.handle()) != 0)
        return Fail(QString::fromLocal8Bit(std::strerror(errno)));
    // Closing can report an error of its own, so it is checked after fsync.
    file.close();
    if (file.error() != QFileDevice::NoError)
        return Fail(file.errorString());
    return true;
}

bool CArchiveFileSet::Commit()
{
    if (!m_error.isEmpty() || m_committed)
        return false;
    // Set before renaming, so a second Commit returns false at once and the destructor leaves the
    // side files alone from here on, even when a rename fails.
    m_committed = true;
    for (const QString& path : std::as_const(m_paths)) {
        std::error_code failed;
        // Each rename replaces the existing file in one step. A failure stops the loop, and files
        // renamed before it stay in place.
        std::filesystem::rename(QFile::encodeName(SidePath(path)).toStdString(),
                                QFile::encodeName(path).toStdString(), failed);
        if (failed)
            return Fail(QString::fromStdString(failed.message()));
    }
    return true;
}
