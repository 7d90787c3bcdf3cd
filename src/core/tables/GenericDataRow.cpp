/*
 * Holds the cells of one row in column order, and writes or reads them as a count followed by one
 * tagged cell object per cell.
 */
#include "core/tables/GenericDataRow.h"

#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveWriter.h"

const QString CGenericDataRow::kClassName = QStringLiteral("CGenericDataRow");

const CGenericData* CGenericDataRow::GetCell(int index) const
{
    return index >= 0 && index < GetCellCount() ? &m_cells[size_t(index)] : nullptr;
}

CGenericData& CGenericDataRow::CellAt(int index)
{
    // The index must not be negative. A larger index pads the row with empty cells, so CellAt(5)
    // on a row of 2 cells leaves 6.
    if (index >= GetCellCount())
        m_cells.resize(size_t(index) + 1);
    return m_cells[size_t(index)];
}

void CGenericDataRow::AppendEmptyCells(int count)
{
    m_cells.resize(m_cells.size() + size_t(count));
}

void CGenericDataRow::Serialize(CArchiveWriter& archive) const
{
    archive.WriteDword(quint32(m_cells.size()));
    for (const CGenericData& cell : m_cells) {
        archive.WriteNewObject(CGenericData::kClassName);
        cell.Serialize(archive);
    }
}

void CGenericDataRow::Serialize(CArchiveReader& archive)
{
    m_cells.clear();
    try {
        // The count is not trusted for allocation: cells are added as their data arrives.
        const quint32 count = archive.ReadDword();
        for (quint32 i = 0; i < count; ++i) {
            // A cell tag that does not match discards every cell read so far, and nothing is
            // reported.
            if (!archive.ReadNewObject(CGenericData::kClassName)) {
                m_cells.clear();
                return;
            }
            m_cells.emplace_back();
            // A failure inside a cell's data is caught and reported by that cell, which stays
            // empty, and the loop goes on to the next cell.
            m_cells.back().Serialize(archive);
        }
    } catch (const CArchiveException& failure) {
        archive.Report(failure);
    }
}
