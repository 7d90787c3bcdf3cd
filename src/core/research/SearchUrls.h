#pragma once

#include <QString>

namespace research {

// Query addresses of the three web searches. The builders encode the keyword as a query value (see
// EncodeQueryValue) and add the market region's parameters.
inline const QString kGoogleSearchHost = QStringLiteral("www.google.com");
inline const QString kYahooSearchHost = QStringLiteral("search.yahoo.com");
inline const QString kBingSearchHost = QStringLiteral("www.bing.com");

// The research look-ups ask for this many results.
constexpr int kResearchResultCount = 100;

QString BuildGoogleSearchUrl(const QString& keyword, int resultCount, const QString& region);
QString BuildYahooSearchUrl(const QString& keyword, int resultCount, const QString& region);
// Asks for at most 50 results, as RSS.
QString BuildBingSearchUrl(const QString& keyword, int resultCount, const QString& region);

// The address that shows a keyword's search in the browser ("Google", "Yahoo" or "Bing", case
// ignored): 100 results, Bing as its normal page. Empty for another engine name.
QString BuildBrowserSearchUrl(const QString& engine, const QString& keyword, const QString& region);

} // namespace research
