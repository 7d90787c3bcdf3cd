#pragma once

#include "core/tables/GenericData.h"

#include <vector>

// One table row: cell i holds the value of column i. A row may hold fewer cells than the table
// has columns; a missing cell reads as an empty value.
class CGenericDataRow
{
public:
    int GetCellCount() const { return int(m_cells.size()); }
    // The cell, or null when the row holds none at that index.
    const CGenericData* GetCell(int index) const;
    // Lengthens the row with empty cells until it holds the cell.
    CGenericData& CellAt(int index);
    void AppendEmptyCells(int count);
    void Clear() { m_cells.clear(); }

    static const QString kClassName;
    void Serialize(CArchiveWriter& archive) const;
    // Reads the cells; a failure ends the row with the cells read so far and is reported.
    void Serialize(CArchiveReader& archive);

private:
    std::vector<CGenericData> m_cells;
};
