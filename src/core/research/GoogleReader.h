#pragma once

#include "core/research/SearchResult.h"

#include <QString>

namespace research {

// Readers of Google result pages: fixed marker searches, tried in a fixed order. The result list
// readers return the results in page order.

// Falls back to the older page form when no item marker occurs. Text inside script and style
// elements never reaches a result, and the last result ends with the result list.
SearchResults ParseGoogleResults(const QString& page);
// The older page form ("<p><a href=\"/url?" items).
SearchResults ParseGoogleBasicResults(const QString& page);
// The number of results Google reports; 0 when none is found.
qint64 ParseGoogleResultCount(const QString& page);

} // namespace research
