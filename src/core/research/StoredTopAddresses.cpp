/*
 * Reads one engine's stored result page for a row of the competition table and reduces its first
 * results to comparable addresses, skipping empty and repeated ones. When Bing's own page column
 * yields no results, the "Live Data" column is read instead.
 */
#include "core/research/StoredTopAddresses.h"

#include "core/research/ComparableAddress.h"
#include "core/research/ReaderChain.h"
#include "core/research/SearchResultTableData.h"

#include <QSet>

namespace research {

QStringList StoredTopAddresses(const CSearchResultTableData& table, int row, int engine, int top)
{
    const QString& name = CSearchResultTableData::kEngineNames.at(size_t(engine));
    if (table.IsLookupBlockedAt(row, name))
        return QStringList();
    // The page columns of the competition table; older projects keep Bing's page in "Live Data".
    SearchResults results = ReadResults(name, table.GetText(row, name + QStringLiteral(" Data")));
    if (results.isEmpty() && engine == CSearchResultTableData::kBing)
        results = ReadResults(name, table.GetText(row, QStringLiteral("Live Data")));
    QStringList addresses;
    QSet<QString> seen;
    // The limit counts results, not the addresses kept: with top 10 and two repeated addresses
    // among them, at most 8 addresses come back.
    for (qsizetype i = 0; i < results.size() && i < top; ++i) {
        const QString address = ComparableAddress(results.at(i).url);
        if (!address.isEmpty() && !seen.contains(address)) {
            seen.insert(address);
            addresses.append(address);
        }
    }
    return addresses;
}

} // namespace research
