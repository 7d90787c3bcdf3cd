/*
 * Builds the query addresses of the three engines from a keyword, a result count and a market
 * region, whose code RegionCode finds and whose parameters QueryParametersOf supplies. Only Google
 * changes its host by region, and it falls back to "us" when the region has no code; Yahoo and
 * Bing append the region's parameters to fixed hosts. BuildBrowserSearchUrl reuses these builders
 * for addresses meant for the browser.
 */
#include "core/research/SearchUrls.h"

#include "core/research/MarketRegions.h"
#include "core/text/UrlText.h"

namespace research {

QString BuildGoogleSearchUrl(const QString& keyword, int resultCount, const QString& region)
{
    QString code = RegionCode(region);
    // An unknown or empty region becomes "us", so the host suffix and "gl" always have a value.
    if (code.isEmpty())
        code = QStringLiteral("us");
    const RegionQueryParameters parameters = QueryParametersOf(code);
    // The regional host keeps the name up to its last dot: "com" gives way to the region's suffix.
    const QString host = QString(kGoogleSearchHost.left(kGoogleSearchHost.lastIndexOf(QLatin1Char('.')) + 1) +
                                 parameters.googleSuffix.toLower());

    // Both Belgian codes send the country "be": "be-fr" gives "gl=be". Any other code goes into
    // "gl" whole.
    const bool belgian = code.compare(QStringLiteral("be-nl"), Qt::CaseInsensitive) == 0 ||
                         code.compare(QStringLiteral("be-fr"), Qt::CaseInsensitive) == 0;
    const QString country = belgian ? code.left(2) : code;
    return QString(
        QStringLiteral("http://") + host + QStringLiteral("/search?q=") + text::EncodeQueryValue(keyword) +
        QStringLiteral("&num=%1&gl=%2").arg(resultCount).arg(country).toLower() + parameters.googleLanguage);
}

QString BuildYahooSearchUrl(const QString& keyword, int resultCount, const QString& region)
{
    // Yahoo has no fallback region: an empty code is passed to QueryParametersOf as it is.
    return QString(QStringLiteral("http://") + kYahooSearchHost + QStringLiteral("/search?p=") +
                   text::EncodeQueryValue(keyword) + QStringLiteral("&n=") + QString::number(resultCount) +
                   QueryParametersOf(RegionCode(region)).yahoo);
}

QString BuildBingSearchUrl(const QString& keyword, int resultCount, const QString& region)
{
    // With kResearchResultCount (100) the Bing query asks for count=50.
    const int count = qMin(resultCount, 50);
    return QString(QStringLiteral("http://") + kBingSearchHost + QStringLiteral("/search?q=") +
                   text::EncodeQueryValue(keyword) + QStringLiteral("&count=") + QString::number(count) +
                   QStringLiteral("&setlang=en-US&format=rss") +
                   QueryParametersOf(RegionCode(region)).bingMarket + QStringLiteral("&showResults=1"));
}

QString BuildBrowserSearchUrl(const QString& engine, const QString& keyword, const QString& region)
{
    if (engine.compare(QStringLiteral("Google"), Qt::CaseInsensitive) == 0)
        return BuildGoogleSearchUrl(keyword, kResearchResultCount, region);
    if (engine.compare(QStringLiteral("Yahoo"), Qt::CaseInsensitive) == 0)
        return BuildYahooSearchUrl(keyword, kResearchResultCount, region);
    if (engine.compare(QStringLiteral("Bing"), Qt::CaseInsensitive) == 0)
        return BuildBingSearchUrl(keyword, kResearchResultCount, region)
            .remove(QStringLiteral("&format=rss"));
    return QString();
}

} // namespace research
