#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

class CSearchResultTableData;

namespace research {

// One engine's list of the side-by-side comparison: the current keyword's results as parallel
// texts and the rank labels shown in "#". Sorting one column keeps the rows together, so a row
// always shows one result.
struct RankList
{
    int engine = 0;
    QStringList urls;
    QStringList titles;
    QStringList snippets;
    QStringList labels; // "1.", "2.", ... in page order; "1", "2", ... after a sort
    QStringList hosts;  // the host of each URL, case folded (empty for an empty URL)

    int RowCount() const { return int(urls.size()); }
};

// The engine's results of the current keyword, ranked "1.", "2.", ...; no rows when there are none.
RankList LoadRankList(const CSearchResultTableData& results, int engine);

// The text of a cell: "#" the label ("-" beyond the labels), "Host Name" the URL's host, "URL",
// "Title" and "Snippet"; any other column is empty. Column names are compared without case.
QString RankCellText(const RankList& list, int row, const QString& column);

// Sorts by "Host Name", "URL", "Title" or "Snippet" (case ignored, rows kept together) and labels
// the rows "1", "2", ...; "#" restores the page order. False for any other column.
bool SortRankList(RankList& list, const QString& column, bool ascending,
                  const CSearchResultTableData& results);

// The hosts (case folded, non-empty) of a list.
QSet<QString> HostSet(const RankList& list);

// Whether a row's host also occurs in one of the other lists (shown in the special colours).
bool IsSharedHost(const RankList& list, int row, const QSet<QString>& otherHosts);

// The first row whose host equals the case-folded host, or -1.
int FirstRowOfHost(const RankList& list, const QString& foldedHost);

// The host of a URL, case folded: the key of the comparison.
QString FoldedHost(const QString& url);

} // namespace research
