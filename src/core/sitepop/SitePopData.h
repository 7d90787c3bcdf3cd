#pragma once

#include "tables/SimplePivotedTableData.h"

// The site popularity table: one row per tracked site, keyed by its "URL". The label holds the
// address selected in the site popularity views and is not stored.
class CSitePopData : public CSimplePivotedTableData
{
public:
    CSitePopData() = default;
    ~CSitePopData() override;
};
