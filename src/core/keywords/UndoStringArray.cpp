#include "core/keywords/UndoStringArray.h"

#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveWriter.h"

QString CUndoStringArray::GetAt(qsizetype index) const
{
    if (index < 0 || index >= m_entries.size())
        return QString();
    return m_entries.at(index);
}

void CUndoStringArray::SaveSnapshot()
{
    m_snapshots.prepend(m_entries);
    while (m_snapshots.size() > m_depth)
        m_snapshots.removeLast();
}

bool CUndoStringArray::Undo()
{
    if (m_snapshots.size() < 2)
        return false;
    m_snapshots.removeFirst();
    m_entries = m_snapshots.first();
    return true;
}

QStringList CUndoStringArray::NewestSnapshot() const
{
    return m_snapshots.isEmpty() ? QStringList() : m_snapshots.first();
}

namespace keywords {

void ArchiveList(const CUndoStringArray& list, CArchiveWriter& archive)
{
    archive.WriteDword(static_cast<quint32>(list.GetSize()));
    for (const QString& entry : list.Entries())
        archive.WriteText(entry);
}

bool ArchiveList(CUndoStringArray& list, CArchiveReader& archive)
{
    list.RemoveAll();
    try {
        // No room is reserved from the stored count: a broken file may claim any number.
        const quint32 count = archive.ReadDword();
        for (quint32 i = 0; i < count; ++i)
            list.Add(archive.ReadText());
    } catch (const CArchiveException& failure) {
        archive.Report(failure);
        return false;
    }
    return true;
}

} // namespace keywords
