#include "tables/GenericHeadings.h"

#include "tables/ArchiveReader.h"
#include "tables/ArchiveWriter.h"

namespace {

inline char16_t FoldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

int CompareAsciiNoCase(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.utf16());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = FoldAscii(pa[i]);
        const char16_t cb = FoldAscii(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CGenericHeadings::Find(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (m_names[i].size() == name.size() && CompareAsciiNoCase(m_names[i], name) == 0)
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
    m_names.clear();
    const quint32 count = archive.ReadCount();
    for (quint32 i = 0; i < count; ++i)
        m_names.append(archive.ReadText());
}
