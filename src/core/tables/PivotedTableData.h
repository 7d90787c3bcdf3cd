#pragma once

#include "core/tables/SimplePivotedTableData.h"

// A labelled table whose stored form carries the label ahead of the table.
class CPivotedTableData : public CSimplePivotedTableData
{
public:
    void Serialize(CArchiveWriter& archive) const override;
    // A failure in the label or the column names leaves the table as it was.
    void Serialize(CArchiveReader& archive) override;
};
