#include "FuzzInput.h"

#include "core/keywords/DuplicateLines.h"
#include "core/keywords/ListOperations.h"
#include "core/keywords/UndoStringArray.h"

#include <cstdlib>

namespace {

// Inputs that start with this byte are a seed: its lines, numbered, repeated to past the size at
// which the sort runs on two threads (100,000 lines), so that the comparison reaches it too.
constexpr uint8_t kExpand = 0xFF;
constexpr int kExpandedLines = 120000;

// Line i is the seed's line i modulo its count, with a number of a few values appended: the text
// holds duplicates both within the seed's lines and across them.
QByteArray Expanded(const QByteArray& seed)
{
    const QList<QByteArray> lines = seed.split('\n');
    QByteArray text;
    for (int i = 0; i < kExpandedLines; ++i) {
        text += lines.at(i % lines.size());
        if (i % 3 != 0)
            text += QByteArray::number(i % 4099);
        text += '\n';
    }
    return text;
}

} // namespace

// Duplicate removal over UTF-8 lines against the list's way on the same bytes: where the lines'
// way takes the text, both must write the same lines and count the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size > 0 && data[0] == kExpand)
        bytes = Expanded(bytes.mid(1));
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
