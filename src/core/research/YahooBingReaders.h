#pragma once

#include "core/research/SearchResult.h"

#include <QString>

namespace research {

// Readers of Yahoo and Bing result pages: the results in page order.

SearchResults ParseYahooResults(const QString& page);
// The RSS items first, then the HTML result list.
SearchResults ParseBingResults(const QString& page);
// Every item, whatever it holds.
SearchResults ParseBingRss(const QString& page);
// The result count of a Bing link query: 0 when Bing reports no results, -1 when no count is found.
qint64 ParseBingLinkCount(const QString& page);

} // namespace research
