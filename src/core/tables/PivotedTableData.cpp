/*
 * Writes the label ahead of the plain table. Reading takes the label and the headings into locals
 * first, so a throw from either changes nothing, and only then reads the rows.
 */
#include "core/tables/PivotedTableData.h"

#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveWriter.h"

void CPivotedTableData::Serialize(CArchiveWriter& archive) const
{
    archive.WriteText(m_pivot);
    CGenericTableData::Serialize(archive);
}

void CPivotedTableData::Serialize(CArchiveReader& archive)
{
    QString pivot = archive.ReadText();
    CGenericHeadings headings;
    headings.Serialize(archive);
    m_pivot = std::move(pivot);
    m_headings = std::move(headings);
    SerializeRows(archive);
}
