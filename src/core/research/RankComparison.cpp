/*
 * Builds one engine's RankList for the side-by-side view and works on it. LoadRankList copies the
 * results into parallel lists, RankCellText reads a cell by column name, and SortRankList reorders
 * all the lists together. The case-folded host of each URL is computed once at load. HostSet,
 * IsSharedHost and FirstRowOfHost compare lists by that host. Sorting by "#" reloads from the
 * table data instead of undoing the sort.
 */
#include "core/research/RankComparison.h"

#include "core/research/SearchResultTableData.h"
#include "core/text/UrlText.h"

#include <algorithm>
#include <numeric>

namespace research {

namespace {

const QString kRank = QStringLiteral("#");
const QString kHostName = QStringLiteral("Host Name");
const QString kUrl = QStringLiteral("URL");
const QString kTitle = QStringLiteral("Title");
const QString kSnippet = QStringLiteral("Snippet");

// Column names match regardless of case, so "url" selects the URL column.
bool Is(const QString& column, const QString& name)
{
    return column.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

QString FoldedHost(const QString& url)
{
    QString host = url;
    // The return value is ignored, so HostOf works on the copy in place and leaves only the URL's
    // host.
    text::HostOf(host);
    return host.toCaseFolded();
}

RankList LoadRankList(const CSearchResultTableData& results, int engine)
{
    RankList list;
    list.engine = engine;
    // An out-of-range engine gives an empty list that keeps its engine number, so a later "#" sort
    // reloads it empty again.
    if (engine < 0 || engine >= CSearchResultTableData::kEngineCount)
        return list;
    const SearchResults& found = results.m_results.at(engine);
    const int count = int(found.size());
    list.urls.reserve(count);
    list.titles.reserve(count);
    list.snippets.reserve(count);
    list.labels.reserve(count);
    list.hosts.reserve(count);
    for (int i = 0; i < count; ++i) {
        const SearchResult& result = found.at(i);
        list.urls.append(result.url);
        list.titles.append(result.title);
        list.snippets.append(result.snippet);
        // Row 0 is labelled "1." and row 1 is labelled "2.": the page rank with a trailing dot.
        list.labels.append(QStringLiteral("%1.").arg(i + 1));
        list.hosts.append(FoldedHost(result.url));
    }
    return list;
}

QString RankCellText(const RankList& list, int row, const QString& column)
{
    if (row < 0)
        return {};
    if (Is(column, kRank))
        return row < list.labels.size() ? list.labels.at(row) : QStringLiteral("-");
    if (Is(column, kHostName)) {
        // The host shown keeps the URL's case; it is not the folded key. value() gives an empty
        // text for a row past the end.
        QString host = list.urls.value(row);
        text::HostOf(host);
        return host;
    }
    if (Is(column, kUrl))
        return list.urls.value(row);
    if (Is(column, kTitle))
        return list.titles.value(row);
    if (Is(column, kSnippet))
        return list.snippets.value(row);
    return {};
}

bool SortRankList(RankList& list, const QString& column, bool ascending,
                  const CSearchResultTableData& results)
{
    if (Is(column, kRank)) {
        // This restores page order and the dotted labels and drops any earlier sort.
        list = LoadRankList(results, list.engine);
        return true;
    }
    const QStringList* keys = nullptr;
    if (Is(column, kHostName))
        keys = &list.hosts;
    else if (Is(column, kUrl))
        keys = &list.urls;
    else if (Is(column, kTitle))
        keys = &list.titles;
    else if (Is(column, kSnippet))
        keys = &list.snippets;
    if (!keys)
        return false;
    std::vector<int> order(list.urls.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort of indexes keeps rows with equal keys in their current order. For example,
    // sorting ascending with "a.com" at rows 3 and 1 gives 1, then 3.
    std::stable_sort(order.begin(), order.end(), [keys, ascending](int a, int b) {
        const int c = keys->value(a).compare(keys->value(b), Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
    RankList sorted;
    sorted.engine = list.engine;
    for (int i : order) {
        sorted.urls.append(list.urls.at(i));
        sorted.titles.append(list.titles.value(i));
        sorted.snippets.append(list.snippets.value(i));
        sorted.hosts.append(list.hosts.value(i));
        // The labels read 1, 2, 3 without a dot, which sets them apart from the page ranks.
        sorted.labels.append(QString::number(sorted.labels.size() + 1));
    }
    list = std::move(sorted);
    return true;
}

QSet<QString> HostSet(const RankList& list)
{
    QSet<QString> hosts;
    for (const QString& host : list.hosts) {
        // Empty hosts are left out, so rows with empty URLs never count as shared.
        if (!host.isEmpty())
            hosts.insert(host);
    }
    return hosts;
}

bool IsSharedHost(const RankList& list, int row, const QSet<QString>& otherHosts)
{
    const QString& host = list.hosts.value(row);
    return !host.isEmpty() && otherHosts.contains(host);
}

int FirstRowOfHost(const RankList& list, const QString& foldedHost)
{
    // An empty host returns -1 instead of matching the first row with an empty URL.
    if (foldedHost.isEmpty())
        return -1;
    return int(list.hosts.indexOf(foldedHost));
}

} // namespace research
