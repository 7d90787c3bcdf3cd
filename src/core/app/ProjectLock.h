#pragma once

#include <QString>
#include <memory>

class QLockFile;

// The lock of a project folder, held by the one process that may write the project, so that two
// processes never save over each other's work. A lock left by a process that is gone is taken over.
class CProjectLock
{
public:
    CProjectLock();
    ~CProjectLock();
    CProjectLock(const CProjectLock&) = delete;
    CProjectLock& operator=(const CProjectLock&) = delete;

    // Takes the lock of the folder, waiting up to waitMs while another process holds it; a lock
    // held before (of another folder) is let go once the new one is taken. On refusal the lock
    // held before stays and Refusal() says who holds the folder.
    bool Lock(const QString& directory, int waitMs);
    void Unlock();
    // True when this lock holds the folder.
    bool Holds(const QString& directory) const;
    // "the project is open in another process (pid N)" after a refused Lock.
    const QString& Refusal() const { return m_refusal; }

private:
    std::unique_ptr<QLockFile> m_file;
    QString m_directory;
    QString m_refusal;
};

namespace app {

// The lock file's name inside a project folder.
inline const QString kProjectLockFile = QStringLiteral(".fernbrook.lock");

} // namespace app
