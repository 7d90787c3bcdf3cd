/*
 * A project folder is locked through a QLockFile named app::kProjectLockFile inside it. Lock
 * builds and tries a new lock before giving up the old one, so a refusal leaves the earlier lock
 * and folder in place and sets the Refusal text. Holds is checked first so that locking the folder
 * already held succeeds at once.
 */
#include "core/app/ProjectLock.h"

#include <QDir>
#include <QLockFile>

CProjectLock::CProjectLock() = default;
CProjectLock::~CProjectLock() = default;

bool CProjectLock::Lock(const QString& directory, int waitMs)
{
    // Cleared on every call, so a success never leaves an earlier refusal behind.
    m_refusal.clear();
    if (Holds(directory))
        return true;
    // A new project's folder may not exist yet, and the lock file cannot be created without it.
    QDir().mkpath(directory);
    auto file = std::make_unique<QLockFile>(QDir(directory).filePath(app::kProjectLockFile));
    // Only a dead holder makes a lock stale: a long look-up run keeps it for as long as it needs.
    file->setStaleLockTime(0);
    if (!file->tryLock(waitMs)) {
        qint64 pid = 0;
        QString host;
        QString application;
        // Only a live holder whose lock info can be read is reported by pid; any other failure,
        // such as a folder that cannot be written, names the lock file instead.
        if (file->error() == QLockFile::LockFailedError && file->getLockInfo(&pid, &host, &application))
            m_refusal = QStringLiteral("the project is open in another process (pid %1)").arg(pid);
        else
            m_refusal = QStringLiteral("the project's lock file %1 cannot be written")
                            .arg(QDir(directory).filePath(app::kProjectLockFile));
        return false;
    }
    // Replacing the pointer destroys the earlier QLockFile and so releases the other folder's
    // lock, only after the new one is held.
    m_file = std::move(file);
    m_directory = directory;
    return true;
}

void CProjectLock::Unlock()
{
    m_file.reset();
    m_directory.clear();
}

bool CProjectLock::Holds(const QString& directory) const
{
    // Both paths are cleaned, so "/p/Shop/" and "/p/Shop" count as the same folder.
    return m_file && QDir::cleanPath(m_directory) == QDir::cleanPath(directory);
}
