/*
 * Keeps column names in order, finds them by position with A-Z case folded, and stores them as a
 * count followed by the names.
 */
#include "core/tables/GenericHeadings.h"

#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveWriter.h"

namespace {

} // namespace

int CGenericHeadings::Find(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        // The length check rejects names of unequal length before any character is folded.
        if (m_names[i].size() == name.size() && text::CompareAsciiNoCase(m_names[i], name) == 0)
            return int(i);
    }
    return -1;
}

void CGenericHeadings::Serialize(CArchiveWriter& archive) const
{
    archive.WriteCount(quint32(m_names.size()));
    for (const QString& name : m_names)
        archive.WriteText(name);
}

void CGenericHeadings::Serialize(CArchiveReader& archive)
{
    // The names are cleared before reading and nothing is caught, so a failure leaves only the
    // names read so far.
    m_names.clear();
    const quint32 count = archive.ReadCount();
    for (quint32 i = 0; i < count; ++i)
        m_names.append(archive.ReadText());
}
