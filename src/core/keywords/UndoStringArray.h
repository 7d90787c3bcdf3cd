#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CArchiveReader;
class CArchiveWriter;

// A keyword list: ordered entries (duplicates and empty texts allowed) with a bounded undo history.
// Snapshots are full copies of the entries, newest first; QStringList shares its data, so a
// snapshot costs nothing until the entries change.
class CUndoStringArray
{
public:
    static constexpr int DefaultDepth = 16;

    CUndoStringArray() = default;

    // The entries, for reading and for the operations that change them in place.
    const QStringList& Entries() const { return m_entries; }
    QStringList& Entries() { return m_entries; }
    void SetEntries(const QStringList& entries) { m_entries = entries; }

    qsizetype GetSize() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    // The entry at index, or empty text when the index is outside the list.
    QString GetAt(qsizetype index) const;
    void Add(const QString& entry) { m_entries.append(entry); }
    void RemoveAll() { m_entries.clear(); }

    // Inserts a copy of the entries as the newest snapshot and drops the oldest beyond the depth.
    void SaveSnapshot();
    bool CanUndo() const { return m_snapshots.size() > 1; }
    // Drops the newest snapshot and restores the one before it; false (no change) when there is none.
    bool Undo();

    qsizetype SnapshotCount() const { return m_snapshots.size(); }
    int Depth() const { return m_depth; }
    // The newest snapshot, or an empty list when there is none.
    QStringList NewestSnapshot() const;

private:
    QStringList m_entries;
    QList<QStringList> m_snapshots; // newest first
    int m_depth = DefaultDepth;
};

namespace keywords {

// The stored form of a list: a DWORD count, then each entry as an archive text. Only the entries
// are stored, never the undo history.
void ArchiveList(const CUndoStringArray& list, CArchiveWriter& archive);
// Reading first clears the list. A broken count leaves it empty; a broken entry keeps the entries
// read before it. Either failure is reported through the reader and gives false.
bool ArchiveList(CUndoStringArray& list, CArchiveReader& archive);

} // namespace keywords
