#pragma once

#include <QString>
#include <QStringList>

namespace research {

// A market region is "code:name", e.g. "us:United States"; only the code matters to the query
// builders.
inline const QString kDefaultMarketRegion = QStringLiteral("us:United States");

// The 22 regions offered to the user, in gallery order.
const QStringList& MarketRegions();

// The part before the first ":" (the whole text when there is none).
QString RegionCode(const QString& region);
// The part after the first ":" (the caption shown to the user).
QString RegionCaption(const QString& region);

} // namespace research

// The per-region query parameters; a code not in the table gets its own code as Google suffix and
// nothing else. Codes are compared without regard to case.
struct RegionQueryParameters
{
    QString googleSuffix;   // "co.uk" takes the place of "com"
    QString googleLanguage; // "&hl=.." or empty
    QString yahoo;          // "&vc=.." or empty
    QString bingMarket;     // "&setmkt=.." or empty
};

namespace research {

RegionQueryParameters QueryParametersOf(const QString& code);

} // namespace research
