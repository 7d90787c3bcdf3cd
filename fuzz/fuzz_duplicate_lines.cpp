#include "FuzzInput.h"

#include "core/keywords/DuplicateLines.h"
#include "core/keywords/ListOperations.h"
#include "core/keywords/UndoStringArray.h"

#include <cstdlib>

// Duplicate removal over UTF-8 lines against the list's way on the same bytes: where the lines'
// way takes the text, both must write the same lines and count the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray text = bytes;
    QByteArray written;
    CNoProgress progress;
    const auto removal =
        WriteWithoutDuplicates(text, progress, [&written](QByteArrayView block) { written.append(block); });
    if (!removal)
        return 0;

    const QString decoded = QString::fromUtf8(bytes);
    CUndoStringArray list;
    AddEntriesReferringTo(list, decoded, progress);
    const qsizetype entries = list.GetSize();
    const qsizetype removed = RemoveDuplicates(list, progress).removed;
    QByteArray expected;
    for (const QString& entry : std::as_const(list).Entries())
        expected += entry.toUtf8() + '\n';
    if (written != expected || removal->entries != entries || removal->removed != removed)
        std::abort();
    return 0;
}
