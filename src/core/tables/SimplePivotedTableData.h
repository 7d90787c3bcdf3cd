#pragma once

#include "core/tables/GenericTableData.h"

// A table with a text label for the whole of it (such as the keyword a result set belongs to).
// The label is not stored; its stored form is that of the plain table.
class CSimplePivotedTableData : public CGenericTableData
{
public:
    const QString& GetPivot() const { return m_pivot; }
    void SetPivot(const QString& pivot) { m_pivot = pivot; }

protected:
    QString m_pivot;
};
