#pragma once

#include "core/keywords/KeywordEntries.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class CArchiveReader;
class CArchiveWriter;

// A keyword list: ordered entries (duplicates and empty texts allowed) with a bounded undo history.
// The entries are held compactly (CKeywordEntries); snapshots are copies of that form, newest
// first, and share its blocks, so a snapshot costs only the blocks changed after it.
// Operations that rewrite entries in place get them as a QStringList from Entries(): the list
// is unpacked then and packed again by the next SaveSnapshot, Stored, SetStored or Undo, where
// references to it end.
class CUndoStringArray
{
public:
    static constexpr int DefaultDepth = 16;

    CUndoStringArray() = default;

    // The entries as a string list, for reading and for the operations that change them in place.
    const QStringList& Entries() const;
    QStringList& Entries();
    void SetEntries(const QStringList& entries);
    // The compact entries, for operations that read or write millions of them.
    const CKeywordEntries& Stored() const;
    void SetStored(CKeywordEntries entries);

    qsizetype GetSize() const { return m_unpacked ? m_unpacked->size() : m_stored.size(); }
    bool IsEmpty() const { return GetSize() == 0; }
    // The entry at index, or empty text when the index is outside the list.
    QString GetAt(qsizetype index) const;
    // The first characters of the entry at index, at most length of them (for showing it).
    QString GetStartAt(qsizetype index, qsizetype length) const;
    void Add(const QString& entry);
    void RemoveAll();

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
    // Packs an unpacked list back into the compact form, sharing the blocks it left unchanged.
    void Pack() const;

    mutable CKeywordEntries m_stored;
    // When set, the entries as they are; m_stored may be older.
    mutable std::optional<QStringList> m_unpacked;
    QList<CKeywordEntries> m_snapshots; // newest first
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
