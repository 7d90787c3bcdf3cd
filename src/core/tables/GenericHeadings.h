#pragma once

#include "core/text/AsciiText.h"

#include <QString>
#include <QStringList>

class CArchiveWriter;
class CArchiveReader;

// The ordered column names of a table. Names are non-empty and unique without regard to the case
// of A-Z; a column's index is its position and never changes.
class CGenericHeadings
{
public:
    // The index of the name, A-Z folded; -1 for empty text or no match.
    int Find(const QString& name) const;
    int GetCount() const { return int(m_names.size()); }
    QString GetAt(int index) const { return m_names.value(index); }
    const QStringList& Names() const { return m_names; }
    void Append(const QString& name) { m_names.append(name); }
    void Clear() { m_names.clear(); }

    void Serialize(CArchiveWriter& archive) const;
    // Throws on broken data: a table whose names cannot be read cannot be read at all.
    void Serialize(CArchiveReader& archive);

private:
    QStringList m_names;
};
