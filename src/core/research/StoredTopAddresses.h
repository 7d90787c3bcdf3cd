#pragma once

#include <QStringList>

class CSearchResultTableData;

namespace research {

// The comparable addresses (ComparableAddress) of the first `top` results of the engine's
// (CSearchResultTableData::Engine) stored page of the keyword in a row of the competition table,
// each once, in page order. Empty when the engine's last look-up was blocked or it has no page.
QStringList StoredTopAddresses(const CSearchResultTableData& table, int row, int engine, int top);

} // namespace research
