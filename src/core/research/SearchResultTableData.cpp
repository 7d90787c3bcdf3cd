/*
 * Keeps one row per keyword holding each engine's stored result page and the dates of its last
 * look-up and its last block, and builds from the current keyword's pages the URL, site, title and
 * suggestion tables. LookupKeyword queues a look-up for each chosen engine whose stored page is
 * missing or stale. StoreSearchPage writes the page that comes back. SetCurrentKeyword and
 * StoreSearchPage both rebuild the derived tables through RebuildDerivedTables when the keyword is
 * the pivot. The rebuild fills m_results, m_features and m_phraseLists, then the row maps, then
 * the strengths, then the suggestions; the clock in m_now dates every stored look-up.
 */
#include "core/research/SearchResultTableData.h"

#include "core/research/ReaderChain.h"
#include "core/research/SearchSource.h"
#include "core/research/SearchUrls.h"
#include "core/text/Dates.h"
#include "core/text/UrlText.h"
#include "core/web/LookupQueue.h"

#include <cmath>

namespace {

// Column names of the keyword table, and of the suggestion table that reuses kKeyword, kFrequency,
// kRank and kSource.
const QString kKeyword = QStringLiteral("Keyword");
const QString kSuggestions = QStringLiteral("Keyword Suggestions");
const QString kLiveData = QStringLiteral("Live Data");
const QString kLiveLookupAt = QStringLiteral("Live Lookup At");
const QString kRawStrength = QStringLiteral("Raw Strength");
const QString kStrength = QStringLiteral("Strength");
const QString kFrequency = QStringLiteral("Frequency");
const QString kRank = QStringLiteral("Rank");
const QString kSource = QStringLiteral("Source");

// A look-up is fresh for this many days.
constexpr double kLookupMaxAgeDays = 10;

// The query address of each engine, in the order of the engine indexes. Pages are read by the
// reader chain, which knows the current markup as well as the described one.
using BuildUrl = QString (*)(const QString& keyword, int resultCount, const QString& region);
// Indexed by engine index, so the order must match kEngineNames: Google, Yahoo, Bing.
const std::array<BuildUrl, CSearchResultTableData::kEngineCount> kEngineUrls{
    &research::BuildGoogleSearchUrl,
    &research::BuildYahooSearchUrl,
    &research::BuildBingSearchUrl,
};

// Per-engine column names are the engine name plus a suffix, e.g. "Google Data", "Bing Lookup At",
// "Yahoo #".
QString DataColumn(const QString& engine)
{
    return QString(engine + QStringLiteral(" Data"));
}

QString LookupAtColumn(const QString& engine)
{
    return QString(engine + QStringLiteral(" Lookup At"));
}

QString BlockedAtColumn(const QString& engine)
{
    return QString(engine + QStringLiteral(" Blocked At"));
}

QString PositionColumn(const QString& engine)
{
    return QString(engine + QStringLiteral(" #"));
}

// An empty cell or 0 counts as no position; a stored place is never 0, because places start at 1.
bool HasNoPosition(const CGenericTableData& table, int row, const QString& column)
{
    const CGenericData value = table.GetValue(row, column);
    return value.IsEmpty() || value.ToDouble() == 0;
}

// Adds the weight to what the row's raw strength holds now.
void AddStrength(CGenericTableData& table, int row, double weight)
{
    table.SetDouble(row, kRawStrength, table.GetValue(row, kRawStrength).ToDouble() + weight);
}

// Digits of the integer part of a raw strength: 3000000 has 7, 111111.1 has 6, 0.5 has 1.
int IntegerDigits(double value)
{
    // Truncates the absolute value and counts its decimal digits; anything below 10, 0 included,
    // counts as one digit.
    qint64 integer = qint64(std::fabs(value));
    int digits = 1;
    while (integer >= 10) {
        integer /= 10;
        ++digits;
    }
    return digits;
}

// The keyword's row, appended when the keyword has none yet.
int RowOfKeyword(CGenericTableData& table, const QString& keyword)
{
    // Appending is done by setting a cell at the row count, as elsewhere in this file.
    int row = table.FindRow(kKeyword, keyword);
    if (row < 0) {
        row = table.GetRowCount();
        table.SetText(row, kKeyword, keyword);
    }
    return row;
}

// Where a suggestion came from: "Google: people also ask", "Bing: related searches", or the
// phrases of the titles and snippets.
QString SuggestionSource(const QString& engine, const QString& feature)
{
    // An empty engine marks a phrase mined from titles and snippets; any other feature than
    // people-also-ask is named as related searches.
    if (engine.isEmpty())
        return QStringLiteral("titles and snippets");
    return engine + QStringLiteral(": ") +
           (feature == research::kFeaturePeopleAlsoAsk ? QStringLiteral("people also ask")
                                                       : QStringLiteral("related searches"));
}

} // namespace

// The order of names fixes the engine indexes kGoogle, kYahoo and kBing.
const std::array<QString, CSearchResultTableData::kEngineCount> CSearchResultTableData::kEngineNames{
    QStringLiteral("Google"), QStringLiteral("Yahoo"), QStringLiteral("Bing")};

// Matches case-insensitively; -1 for any other name, which the store methods reject.
int CSearchResultTableData::EngineIndex(const QString& name)
{
    for (int e = 0; e < kEngineCount; ++e) {
        if (name.compare(kEngineNames[e], Qt::CaseInsensitive) == 0)
            return e;
    }
    return -1;
}

// Dates are taken only through m_now, so each stored look-up or block time comes from this one
// clock.
CSearchResultTableData::CSearchResultTableData() : m_now([] { return QDateTime::currentDateTime(); }) {}

CSearchResultTableData::~CSearchResultTableData() = default;

// Returns how many engines actually grew the queue. A request the queue does not add is not
// counted, because the queue size is compared before and after.
int CSearchResultTableData::LookupKeyword(CLookupQueue& queue, const QString& keyword,
                                          const QString& engineChoice, bool force, const QString& region,
                                          const CProfile* profile)
{
    // "All", in any letter case, picks every engine; otherwise only the engine with the same name.
    // An unknown name queues nothing and returns 0.
    const bool all = engineChoice.compare(QStringLiteral("All"), Qt::CaseInsensitive) == 0;
    int added = 0;
    for (int e = 0; e < kEngineCount; ++e) {
        const QString& engine = kEngineNames[e];
        if (!all && engineChoice.compare(engine, Qt::CaseInsensitive) != 0)
            continue;
        // force skips the freshness check and queues even a look-up that is under ten days old.
        if (!force && !NeedsLookup(engine, keyword, kLookupMaxAgeDays))
            continue;
        const QString source = profile ? research::SearchSource(*profile, engine) : QString();
        const QString url = research::IsDirectSource(source)
                                ? kEngineUrls[e](keyword, research::kResearchResultCount, region)
                                : research::BuildSearxUrl(source, keyword, engine, 1);
        const qsizetype before = queue.Queue().size();
        queue.EnqueueLookup(LookupRequest::ForType(engine, keyword, url));
        if (queue.Queue().size() > before)
            ++added;
    }
    return added;
}

// A look-up is needed when the keyword has no row, or the stored date is missing, not a date or
// invalid. Otherwise it is needed when its age in days passes maxAgeDays. For example, a date of
// 45000.0 with now at 45010.5 gives 10.5 > 10, so it is needed.
bool CSearchResultTableData::NeedsLookup(const QString& engine, const QString& keyword,
                                         double maxAgeDays) const
{
    const int row = FindRow(kKeyword, keyword);
    if (row < 0)
        return true;
    const CGenericData stored = GetValue(row, LookupAtColumn(engine));
    if (stored.GetKind() != CGenericData::Date || !text::IsValidDate(text::FromOleDate(stored.GetReal())))
        return true;
    return text::ToOleDate(m_now()) - stored.GetReal() > maxAgeDays;
}

// Empties each engine's date and page, and the stored suggestions, so that NeedsLookup asks again
// for every engine. A keyword without a row is left alone.
void CSearchResultTableData::ClearLookups(const QString& keyword)
{
    const int row = FindRow(kKeyword, keyword);
    if (row < 0)
        return;
    for (const QString& engine : kEngineNames) {
        SetValue(row, LookupAtColumn(engine), CGenericData());
        SetText(row, DataColumn(engine), QString());
    }
    SetText(row, kSuggestions, QString());
    // The older Bing columns are only cleared where a project still has them.
    if (FindColumn(kLiveLookupAt) >= 0)
        SetValue(row, kLiveLookupAt, CGenericData());
    if (FindColumn(kLiveData) >= 0)
        SetText(row, kLiveData, QString());
}

// False for an empty keyword or an unknown engine. The stored suggestions are emptied so that the
// next rebuild mines them again from the new page. True only when the keyword is the pivot, after
// the derived tables have been rebuilt.
bool CSearchResultTableData::StoreSearchPage(const QString& keyword, const QString& engine,
                                             const QString& page)
{
    const int e = EngineIndex(engine);
    if (keyword.isEmpty() || e < 0)
        return false;
    const int row = RowOfKeyword(*this, keyword);
    SetText(row, DataColumn(kEngineNames[e]), page);
    SetDate(row, LookupAtColumn(kEngineNames[e]), text::ToOleDate(m_now()));
    SetText(row, kSuggestions, QString());
    if (keyword.compare(m_pivot, Qt::CaseInsensitive) != 0)
        return false;
    RebuildDerivedTables(m_pivot);
    return true;
}

// Only records the block time; nothing is rebuilt. The result tells whether the keyword is the
// pivot.
bool CSearchResultTableData::StoreBlockedLookup(const QString& keyword, const QString& engine)
{
    const int e = EngineIndex(engine);
    if (keyword.isEmpty() || e < 0)
        return false;
    const int row = RowOfKeyword(*this, keyword);
    SetDate(row, BlockedAtColumn(kEngineNames[e]), text::ToOleDate(m_now()));
    return keyword.compare(m_pivot, Qt::CaseInsensitive) == 0;
}

bool CSearchResultTableData::IsLookupBlocked(const QString& keyword, const QString& engine) const
{
    return IsLookupBlockedAt(FindRow(kKeyword, keyword), engine);
}

// Blocked when there is a valid block date and either no valid look-up date or a later block. For
// example, blocked at 45001 and looked up at 45000 is blocked; a look-up at 45002 lifts the block.
bool CSearchResultTableData::IsLookupBlockedAt(int row, const QString& engine) const
{
    const int e = EngineIndex(engine);
    if (e < 0 || row < 0 || row >= GetRowCount() || !HasValidDate(row, BlockedAtColumn(kEngineNames[e])))
        return false;
    const QString lookupAt = LookupAtColumn(kEngineNames[e]);
    return !HasValidDate(row, lookupAt) ||
           GetValue(row, BlockedAtColumn(kEngineNames[e])).GetReal() > GetValue(row, lookupAt).GetReal();
}

bool CSearchResultTableData::HasValidDate(int row, const QString& column) const
{
    const CGenericData value = GetValue(row, column);
    return value.GetKind() == CGenericData::Date && text::IsValidDate(text::FromOleDate(value.GetReal()));
}

// Bing also counts as looked up through the older Live column.
bool CSearchResultTableData::HasAllLookups(const QString& keyword) const
{
    const int row = FindRow(kKeyword, keyword);
    if (row < 0)
        return false;
    return HasValidDate(row, LookupAtColumn(kEngineNames[kGoogle])) &&
           HasValidDate(row, LookupAtColumn(kEngineNames[kYahoo])) &&
           (HasValidDate(row, LookupAtColumn(kEngineNames[kBing])) || HasValidDate(row, kLiveLookupAt));
}

// -1 when the keyword already is the pivot, ignoring letter case. A new non-empty keyword gets a
// row inserted at the top, which shifts the index of every other row down by one.
int CSearchResultTableData::SetCurrentKeyword(const QString& keyword)
{
    if (!m_pivot.isEmpty() && m_pivot.compare(keyword, Qt::CaseInsensitive) == 0)
        return -1;
    m_pivot = keyword;
    int row = FindRow(kKeyword, keyword);
    if (row < 0 && !keyword.isEmpty()) {
        InsertRowAtTop();
        SetText(0, kKeyword, keyword);
        row = 0;
    }
    RebuildDerivedTables(m_pivot);
    return row;
}

void CSearchResultTableData::ClearDerivedTables()
{
    m_urlTable.Clear(true);
    m_siteTable.Clear(true);
    m_titleTable.Clear(true);
    m_suggestionTable.Clear(true);
    m_urlRows.clear();
    m_siteRows.clear();
    m_titleRows.clear();
}

// Clears everything derived, then reads the page of each engine. It adds results rank by rank,
// computes the strengths, and finally builds the suggestions.
void CSearchResultTableData::RebuildDerivedTables(const QString& keyword)
{
    ClearDerivedTables();
    for (SearchResults& results : m_results)
        results.clear();
    for (PageFeatures& features : m_features)
        features.clear();
    // Built from the pages present: an engine whose look-up failed leaves only its own list empty.
    const int row = FindRow(kKeyword, keyword);
    if (row < 0)
        return;

    for (int e = 0; e < kEngineCount; ++e) {
        research::PageReading reading =
            research::ReadPage(kEngineNames[e], GetText(row, DataColumn(kEngineNames[e])));
        m_results[e] = std::move(reading.results);
        m_features[e] = std::move(reading.features);
    }
    // Older projects keep Bing's page in the Live column; it is read only when the Bing column
    // gives no results.
    if (m_results[kBing].isEmpty()) {
        research::PageReading reading = research::ReadPage(kEngineNames[kBing], GetText(row, kLiveData));
        m_results[kBing] = std::move(reading.results);
        m_features[kBing] = std::move(reading.features);
    }

    // Empty stored suggestions mean they must be mined again; otherwise the stored list is parsed
    // and the phrase lists are left alone.
    const bool recompute = GetText(row, kSuggestions).isEmpty();
    if (recompute) {
        for (CPhraseList& list : m_phraseLists)
            list.clear();
    }
    // n is the longest engine list; total sizes the row maps for the worst case of no shared rows.
    qsizetype n = 0;
    qsizetype total = 0;
    for (const SearchResults& results : m_results) {
        n = qMax(n, results.size());
        total += results.size();
    }
    m_urlRows.reserve(total);
    m_siteRows.reserve(total);
    m_titleRows.reserve(total);
    // Interleaves the engines by rank: rank 1 of each engine, then rank 2 of each, and so on. The
    // row maps serve only during this loop and are cleared afterwards.
    for (int i = 0; i < n; ++i) {
        for (int e = 0; e < kEngineCount; ++e)
            AddResultToTables(i, e, recompute);
    }
    ComputeStrength(m_siteTable);
    ComputeStrength(m_titleTable);
    ComputeStrength(m_urlTable);
    m_urlRows.clear();
    m_siteRows.clear();
    m_titleRows.clear();
    BuildSuggestions(keyword, recompute);
}

void CSearchResultTableData::AddResultToTables(int index, int engine, bool recompute)
{
    const QString& name = kEngineNames[engine];
    // Built once: this runs for every result of every rebuild.
    static const std::array<QString, kEngineCount> kPositionColumns{PositionColumn(kEngineNames[kGoogle]),
                                                                    PositionColumn(kEngineNames[kYahoo]),
                                                                    PositionColumn(kEngineNames[kBing])};
    const QString& position = kPositionColumns[size_t(engine)];
    // The weight falls with the square of the rank: rank 1 gives 1000000, rank 2 gives 250000,
    // rank 10 gives 10000. The place is capped at 255 to fit a byte.
    const double weight = 1000000.0 / (double(index + 1) * double(index + 1));
    const quint8 place = quint8(qMin(index + 1, 255));

    // An engine with fewer results than this index adds nothing.
    if (m_results[engine].size() <= index)
        return;
    const SearchResult& result = m_results[engine].at(index);

    // Titles are merged only on exact equality. The engine column is set to 1 only for the engine
    // that first brings the title.
    const auto title = m_titleRows.constFind(result.title);
    if (title != m_titleRows.constEnd()) {
        AddStrength(m_titleTable, *title, weight);
        if (HasNoPosition(m_titleTable, *title, position))
            m_titleTable.SetByte(*title, position, place);
    } else {
        const int row = m_titleTable.GetRowCount();
        m_titleTable.SetText(row, QStringLiteral("Title"), result.title);
        m_titleTable.SetDouble(row, kRawStrength, weight);
        m_titleTable.SetByte(row, name, 1);
        m_titleTable.SetByte(row, position, place);
        m_titleRows.insert(result.title, row);
    }

    // A trailing slash is dropped so that "x.com/a/" and "x.com/a" share one row.
    QString address = result.url;
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);

    const auto url = m_urlRows.constFind(address);
    if (url != m_urlRows.constEnd()) {
        AddStrength(m_urlTable, *url, weight);
        if (HasNoPosition(m_urlTable, *url, position))
            m_urlTable.SetByte(*url, position, place);
    } else {
        const int row = m_urlTable.GetRowCount();
        m_urlTable.SetText(row, QStringLiteral("URL"), address);
        m_urlTable.SetDouble(row, kRawStrength, weight);
        m_urlTable.SetByte(row, position, place);
        m_urlRows.insert(address, row);
    }

    // HostOf turns the copied address into its host in place.
    QString site = address;
    text::HostOf(site);
    const auto siteRow = m_siteRows.constFind(site);
    if (siteRow != m_siteRows.constEnd()) {
        // A site's first result in an engine adds the full weight and takes the position. Each
        // later one adds 500 / rank², e.g. 20 at rank 5 instead of 40000.
        if (HasNoPosition(m_siteTable, *siteRow, position)) {
            m_siteTable.SetByte(*siteRow, position, place);
            AddStrength(m_siteTable, *siteRow, weight);
        } else {
            // The site stands higher up in this engine already: a later page adds little.
            AddStrength(m_siteTable, *siteRow, 500.0 / (double(index + 1) * double(index + 1)));
        }
    } else {
        const int row = m_siteTable.GetRowCount();
        m_siteTable.SetText(row, QStringLiteral("Site"), site);
        m_siteTable.SetDouble(row, kRawStrength, weight);
        m_siteTable.SetByte(row, position, place);
        m_siteRows.insert(site, row);
    }

    // Phrases come only from each engine's first 50 results, and only when the suggestions are
    // being recomputed.
    if (index < 50 && recompute) {
        research::CollectPhrases(m_phraseLists, result.title, result.snippet);
    }
}

// After the sort, row 0 holds the raw strength that the loop treats as top. Strength is digits ×
// 100 / top digits: with 1250000 on top (7 digits), 40000 (5 digits) gives 71. top is at least 1,
// so there is no division by zero, and an empty table does nothing.
void CSearchResultTableData::ComputeStrength(CGenericTableData& table)
{
    table.SortRows(kRawStrength, true);
    int top = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        // The integer part's digits, counted on the number: a locale's decimal comma must not
        // count as digits.
        const int digits = IntegerDigits(table.GetValue(row, kRawStrength).ToDouble());
        if (row == 0)
            top = digits;
        table.SetShort(row, kStrength, qint16(digits * 100 / top));
    }
}

// Mined suggestions are recomputed or read from the stored text. Then the phrases the engines show
// are merged ahead of the mined ones, and ranks are numbered from 1.
void CSearchResultTableData::BuildSuggestions(const QString& keyword, bool recompute)
{
    QList<Suggestion> suggestions;
    const int row = FindRow(kKeyword, keyword);
    if (recompute) {
        suggestions = research::CountSuggestions(m_phraseLists, keyword);
        // Only a change is written: reading a project leaves its table as it was stored.
        const QString stored = research::FormatStoredSuggestions(suggestions);
        if (row >= 0 && stored != GetText(row, kSuggestions))
            SetText(row, kSuggestions, stored);
    } else if (row >= 0) {
        suggestions = research::ParseStoredSuggestions(GetText(row, kSuggestions));
    }
    // The questions and related searches the engines show, each once (letter case ignored), in the
    // engines' order; the keyword itself is none.
    CPivotedTableData shown;
    QHash<QString, int> shownRows;
    for (int e = 0; e < kEngineCount; ++e) {
        for (const QString& type : {research::kFeaturePeopleAlsoAsk, research::kFeatureRelatedSearches}) {
            for (const PageFeature& feature : m_features[e]) {
                if (feature.type != type)
                    continue;
                for (const QString& item : feature.items) {
                    const QString phrase = item.simplified();
                    if (phrase.compare(keyword, Qt::CaseInsensitive) == 0)
                        continue;
                    // Duplicates are found on the case-folded phrase; a repeat only raises the
                    // frequency of the first occurrence, whose source stays.
                    const auto found = shownRows.constFind(phrase.toCaseFolded());
                    if (found != shownRows.constEnd()) {
                        shown.SetShort(*found, kFrequency,
                                       qint16(shown.GetValue(*found, kFrequency).ToDouble() + 1));
                        continue;
                    }
                    const int added = shown.GetRowCount();
                    shown.SetText(added, kKeyword, phrase);
                    shown.SetShort(added, kFrequency, 1);
                    shown.SetText(added, kSource, SuggestionSource(kEngineNames[e], type));
                    shownRows.insert(phrase.toCaseFolded(), added);
                }
            }
        }
    }
    // A mined phrase that an engine already shows is dropped; the frequency is capped at 32767 to
    // fit a short.
    for (const Suggestion& s : suggestions) {
        if (shownRows.contains(s.phrase.toCaseFolded()))
            continue;
        const int added = m_suggestionTable.GetRowCount();
        m_suggestionTable.SetText(added, kKeyword, s.phrase);
        m_suggestionTable.SetShort(added, kFrequency, qint16(qMin(s.frequency, 32767)));
        m_suggestionTable.SetText(added, kSource, SuggestionSource(QString(), QString()));
    }
    // The mined rows are sorted by frequency, then appended after the shown ones in that order.
    m_suggestionTable.SortRows(kFrequency, true);
    // The shown ones go ahead of the mined phrases.
    const int mined = m_suggestionTable.GetRowCount();
    for (int r = 0; r < mined; ++r) {
        const int to = shown.GetRowCount();
        for (const QString& column : {kKeyword, kFrequency, kSource})
            shown.SetValue(to, column, m_suggestionTable.GetValue(r, column));
    }
    // The combined list is copied back in order, so the rank follows the row order, capped at
    // 32767.
    m_suggestionTable.Clear(true);
    for (int r = 0; r < shown.GetRowCount(); ++r) {
        m_suggestionTable.SetValue(r, kKeyword, shown.GetValue(r, kKeyword));
        m_suggestionTable.SetValue(r, kFrequency, shown.GetValue(r, kFrequency));
        m_suggestionTable.SetShort(r, kRank, qint16(qMin(r + 1, 32767)));
        m_suggestionTable.SetValue(r, kSource, shown.GetValue(r, kSource));
    }
}
