#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class CArchiveWriter;

// The files of one save. Each is written beside its place and checked (flushed to the disk); only
// when every one was written whole are they all put in place, so that a failed save (a full disk)
// leaves every earlier file as it was.
class CArchiveFileSet
{
public:
    CArchiveFileSet() = default;
    // Removes what was written to the side and never put in place.
    ~CArchiveFileSet();
    CArchiveFileSet(const CArchiveFileSet&) = delete;
    CArchiveFileSet& operator=(const CArchiveFileSet&) = delete;

    // Writes the file to the side; false when it could not be (Error() says why). After a failure
    // further writes and Commit do nothing and fail.
    bool Write(const QString& path, const std::function<void(CArchiveWriter&)>& write);
    // Puts every written file in place, each replacing its earlier copy in one step.
    bool Commit();
    // The cause of the first failure, as the system tells it ("No space left on device").
    const QString& Error() const { return m_error; }

    // The side file of a path while a save is under way.
    static QString SidePath(const QString& path);

private:
    bool Fail(const QString& cause);

    QStringList m_paths;
    QString m_error;
    bool m_committed = false;
};
