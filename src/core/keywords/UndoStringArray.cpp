#include "keywords/UndoStringArray.h"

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
