#pragma once

#include <QString>
#include <functional>

class CArchiveReader;
class CArchiveWriter;
class IArchiveReporter;

// How reading a whole archive file ended.
enum class ArchiveReadStatus
{
    Whole,     // read without any failure
    Broken,    // failures were caught and reported inside; what was read is kept
    Stopped,   // a failure reached the top (reported); the read ended there
    NotOpened, // the file could not be opened; nothing was read or reported
};

enum class ArchiveWriteStatus
{
    Written,
    NotCreated, // the file could not be created; nothing changed on disk
    Failed,     // a write failed; an earlier copy of the file is still in place
};

namespace tables {

// Opens the file and runs read over it, catching and reporting a failure that reaches the top.
ArchiveReadStatus ReadArchiveFile(const QString& path, IArchiveReporter& reporter,
                                  const std::function<void(CArchiveReader&)>& read);

// Writes the file through write into a temporary file beside it and puts it in place only when
// every byte was written, so an earlier copy survives a failed or interrupted save.
ArchiveWriteStatus WriteArchiveFile(const QString& path, const std::function<void(CArchiveWriter&)>& write);

} // namespace tables
