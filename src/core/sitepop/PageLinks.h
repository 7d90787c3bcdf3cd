#pragma once

#include <QString>

class CGenericTableData;
class CSimplePivotedTableData;

namespace sitepop {

// Fills the link table with the links of the stored page of a tracked site ("Anchor", "URL",
// "Full URL", "Checked?"), one row per link in page order. The rows are cleared first; the
// columns stay. False when the page address has no row in the site popularity table.
bool AnalysePageLinks(const CGenericTableData& sitePop, CSimplePivotedTableData& pageLinks,
                      const QString& pageAddress);

} // namespace sitepop
