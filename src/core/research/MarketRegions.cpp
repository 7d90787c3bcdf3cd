/*
 * Turns the "code:name" region strings offered to the user into codes, captions and the query
 * fragments for each engine. MarketRegions holds the offered list. RegionCode extracts the key
 * that QueryParametersOf looks up, without regard to case, in a fixed table of 22 rows. A code
 * absent from the table falls back to being used as the Google host suffix itself.
 */
#include "core/research/MarketRegions.h"

#include <array>

namespace {

// One row per region code; an empty string means that engine gets no region parameter.
struct RegionRow
{
    const char* code;
    const char* googleSuffix;
    const char* googleLanguage;
    const char* yahoo;
    const char* bingMarket;
};

// The codes here must match those in MarketRegions, or a region falls back without notice. Some
// rows leave a column empty; for example, "is" has no Bing market and "pl" has none either.
constexpr std::array<RegionRow, 22> kRegionRows{{
    {"us", "com", "&hl=en", "&vc=us", "&setmkt=en-US"},
    {"uk", "co.uk", "", "&vc=gb", "&setmkt=en-GB"},
    {"fr", "fr", "&hl=fr", "&vc=fr&vl=lang_fr&fl=1", "&setmkt=fr-FR"},
    {"de", "de", "&hl=de", "&vc=de&vl=lang_de&fl=1", "&setmkt=de-DE"},
    {"es", "es", "&hl=es", "&vc=es&vl=lang_es&fl=1", "&setmkt=es-ES"},
    {"it", "it", "&hl=it", "", "&setmkt=it-IT"},
    {"ca", "ca", "", "&vc=ca", "&setmkt=en-CA"},
    {"au", "com.au", "", "&vc=au", "&setmkt=en-AU"},
    {"in", "co.in", "", "&vc=in", "&setmkt=en-IN"},
    {"nl", "nl", "&hl=nl", "", "&setmkt=nl-NL"},
    {"ie", "ie", "", "", "&setmkt=en-IE"},
    {"nz", "co.nz", "", "", "&setmkt=en-NZ"},
    {"fi", "fi", "&hl=fi", "", "&setmkt=fi-FI"},
    {"se", "se", "&hl=sv", "", "&setmkt=sv-SE"},
    {"is", "is", "&hl=is", "", ""},
    {"za", "co.za", "&hl=af", "", "&setmkt=en-ZA"},
    {"no", "no", "&hl=no", "", "&setmkt=nb-NO"},
    {"cn", "cn", "&hl=zh-CN", "", "&setmkt=zh-CN"},
    {"be-nl", "be", "&hl=nl", "", "&setmkt=nl-BE"},
    {"be-fr", "be", "&hl=fr", "", "&setmkt=fr-BE"},
    {"gr", "gr", "&hl=gr", "", "&setmkt=el-GR"},
    {"pl", "pl", "&hl=pl", "&vc=pl&vl=lang_pl&fl=1", ""},
}};

} // namespace

namespace research {

const QStringList& MarketRegions()
{
    // Built on the first call; a function-local static is initialized once, even across threads.
    static const QStringList regions{
        QStringLiteral("us:United States"),
        QStringLiteral("uk:United Kingdom"),
        QStringLiteral("fr:France"),
        QStringLiteral("de:Germany"),
        QStringLiteral("es:Spain"),
        QStringLiteral("it:Italy"),
        QStringLiteral("ca:Canada"),
        QStringLiteral("au:Australia"),
        QStringLiteral("in:India"),
        QStringLiteral("nl:Netherlands"),
        QStringLiteral("ie:Ireland"),
        QStringLiteral("nz:New Zealand"),
        QStringLiteral("fi:Finland"),
        QStringLiteral("se:Sweden"),
        QStringLiteral("is:Iceland"),
        QStringLiteral("za:South Africa"),
        QStringLiteral("no:Norway"),
        QStringLiteral("cn:China"),
        QStringLiteral("be-nl:Belgium (Dutch)"),
        QStringLiteral("be-fr:Belgium (French)"),
        QStringLiteral("gr:Greece"),
        QStringLiteral("pl:Poland"),
    };
    return regions;
}

QString RegionCode(const QString& region)
{
    const qsizetype colon = region.indexOf(QLatin1Char(':'));
    // "be-nl:Belgium (Dutch)" gives "be-nl"; text without a colon is returned whole, so a bare
    // code works too.
    return colon < 0 ? region : region.left(colon);
}

QString RegionCaption(const QString& region)
{
    const qsizetype colon = region.indexOf(QLatin1Char(':'));
    // "us:United States" gives "United States".
    return colon < 0 ? region : region.mid(colon + 1);
}

RegionQueryParameters QueryParametersOf(const QString& code)
{
    for (const RegionRow& row : kRegionRows) {
        // "US" and "us" both match the first row.
        if (code.compare(QLatin1String(row.code), Qt::CaseInsensitive) == 0)
            return {QLatin1String(row.googleSuffix), QLatin1String(row.googleLanguage),
                    QLatin1String(row.yahoo), QLatin1String(row.bingMarket)};
    }
    // An unknown code "xx" gives the suffix "xx" with empty language, Yahoo and Bing fragments.
    return {code, QString(), QString(), QString()};
}

} // namespace research
