/*
 * Holds a keyword list in two forms: the compact m_stored and an optional unpacked QStringList,
 * which wins whenever it is set. Entries() unpacks on first use. Pack folds the list back, and
 * every snapshot is taken of the packed form. The snapshot list holds the current state first, so
 * Undo drops it and restores the next one. ArchiveList writes the count and then the texts in
 * blocks, and reads them back into a fresh CKeywordEntries.
 */
#include "core/keywords/UndoStringArray.h"

#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveWriter.h"

const QStringList& CUndoStringArray::Entries() const
{
    // Even the const accessor fills the mutable cache. The first call converts the whole list, and
    // later calls return the same list until Pack or SetStored resets it.
    if (!m_unpacked)
        m_unpacked = m_stored.ToList();
    return *m_unpacked;
}

QStringList& CUndoStringArray::Entries()
{
    if (!m_unpacked)
        m_unpacked = m_stored.ToList();
    return *m_unpacked;
}

void CUndoStringArray::SetEntries(const QStringList& entries)
{
    // Only the unpacked form is replaced; m_stored stays older until the next Pack.
    m_unpacked = entries;
}

const CKeywordEntries& CUndoStringArray::Stored() const
{
    Pack();
    return m_stored;
}

void CUndoStringArray::SetStored(CKeywordEntries entries)
{
    m_unpacked.reset();
    m_stored = std::move(entries);
}

void CUndoStringArray::Pack() const
{
    if (!m_unpacked)
        return;
    m_stored = CKeywordEntries::FromList(*m_unpacked, m_stored);
    // After the reset, reads go to m_stored, so references taken from Entries() no longer point at
    // the entries.
    m_unpacked.reset();
}

QString CUndoStringArray::GetAt(qsizetype index) const
{
    if (index < 0 || index >= GetSize())
        return QString();
    // The unpacked form is read first because m_stored may be stale while it is set.
    return m_unpacked ? m_unpacked->at(index) : m_stored.at(index);
}

QString CUndoStringArray::GetStartAt(qsizetype index, qsizetype length) const
{
    if (index < 0 || index >= GetSize())
        return QString();
    return m_unpacked ? m_unpacked->at(index).left(length) : m_stored.StartAt(index, length);
}

void CUndoStringArray::Add(const QString& entry)
{
    if (m_unpacked)
        m_unpacked->append(entry);
    else
        m_stored.append(entry);
}

void CUndoStringArray::RemoveAll()
{
    m_unpacked.reset();
    m_stored.clear();
}

void CUndoStringArray::SaveSnapshot()
{
    Pack();
    // With the default depth of 16, the 17th save drops the oldest snapshot.
    m_snapshots.prepend(m_stored);
    while (m_snapshots.size() > m_depth)
        m_snapshots.removeLast();
}

bool CUndoStringArray::Undo()
{
    // The first snapshot is the current state. After saves A and B the snapshots are [B, A]; Undo
    // leaves [A] and restores A, and a second Undo returns false.
    if (m_snapshots.size() < 2)
        return false;
    m_snapshots.removeFirst();
    SetStored(m_snapshots.first());
    return true;
}

QStringList CUndoStringArray::NewestSnapshot() const
{
    // ToList builds a new string list each time this is called.
    return m_snapshots.isEmpty() ? QStringList() : m_snapshots.first().ToList();
}

namespace keywords {

void ArchiveList(const CUndoStringArray& list, CArchiveWriter& archive)
{
    archive.WriteDword(static_cast<quint32>(list.GetSize()));
    // The texts go out in blocks: a write per text would cost more than the text.
    constexpr qsizetype kBlockSize = 1 << 16;
    const CKeywordEntries& entries = list.Stored();
    QString entry;
    QByteArray block;
    // The extra 1024 bytes leave room for the text that carries the block past 64 KiB before it is
    // flushed.
    block.reserve(kBlockSize + 1024);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // One string is reused so that each entry does not allocate its own.
        entry.truncate(0);
        entries.AppendTo(entry, i);
        CArchiveWriter::AppendText(block, entry);
        // A block is flushed at 64 KiB and after the last entry, so an empty list writes only its
        // count.
        if (block.size() >= kBlockSize || i + 1 == entries.size()) {
            archive.WriteRaw(block.constData(), block.size());
            block.truncate(0);
        }
    }
}

bool ArchiveList(CUndoStringArray& list, CArchiveReader& archive)
{
    list.RemoveAll();
    CKeywordEntries entries;
    try {
        // No room is reserved from the stored count: a broken file may claim any number.
        const quint32 count = archive.ReadDword();
        for (quint32 i = 0; i < count; ++i)
            entries.append(archive.ReadText());
    } catch (const CArchiveException& failure) {
        archive.Report(failure);
        // The entries read before the failure are kept in the list.
        list.SetStored(std::move(entries));
        return false;
    }
    list.SetStored(std::move(entries));
    return true;
}

} // namespace keywords
