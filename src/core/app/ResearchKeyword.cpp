/*
 * Runs the competition actions on the document. It queues engine look-ups for a keyword and can
 * make that keyword current. It decides whether a region change needs to be confirmed, and it
 * removes base-keyword rows, clearing the current keyword and its derived tables when its row
 * goes.
 */
#include "core/app/ResearchKeyword.h"

#include "core/app/KelpieDoc.h"
#include "core/research/MarketRegions.h"

namespace app {

int ResearchKeyword(CKelpieDoc* document, CLookupQueue& queue, const QString& keyword,
                    const QString& engineChoice, bool force, bool makeCurrent, int* currentRow)
{
    // Reset first, so a caller gets -1 from every path that does not make the keyword current,
    // including the missing document.
    if (currentRow)
        *currentRow = -1;
    if (!document)
        return 0;
    CSearchResultTableData& results = document->m_searchResults;
    const int added = results.LookupKeyword(queue, keyword, engineChoice, force, document->m_marketRegion,
                                            &document->Profile());
    // ResultsChanged is emitted only when SetCurrentKeyword returned a row; queuing look-ups alone
    // emits nothing here.
    if (makeCurrent) {
        const int row = results.SetCurrentKeyword(keyword);
        if (currentRow)
            *currentRow = row;
        if (row >= 0)
            Q_EMIT document->ResultsChanged();
    }
    return added;
}

QString EffectiveRegion(const CKelpieDoc& document)
{
    // An empty stored region counts as the default region, so "" and the default name never
    // trigger the region question.
    return document.m_marketRegion.isEmpty() ? research::kDefaultMarketRegion : document.m_marketRegion;
}

bool RegionChangeNeedsQuestion(const CKelpieDoc& document, const QString& region)
{
    if (EffectiveRegion(document).compare(region, Qt::CaseInsensitive) == 0)
        return false;
    const CSearchResultTableData& results = document.m_searchResults;
    // Only the first row is checked: the project counts as holding results when that row has a
    // keyword.
    return results.GetRowCount() > 0 && !results.GetText(0, QStringLiteral("Keyword")).isEmpty();
}

int DeleteBaseKeywords(CKelpieDoc& document, const QList<int>& rows)
{
    CSearchResultTableData& results = document.m_searchResults;
    bool currentGone = false;
    // The check runs before RemoveRows, while the row numbers still point at the rows the caller
    // chose.
    for (int row : rows) {
        currentGone |= row >= 0 && row < results.GetRowCount() &&
                       results.GetText(row, QStringLiteral("Keyword"))
                               .compare(results.GetPivot(), Qt::CaseInsensitive) == 0;
    }
    const int removed = results.RemoveRows(rows);
    if (currentGone) {
        // With no pivot, rebuilding from an empty keyword leaves the derived tables empty.
        results.SetPivot(QString());
        results.RebuildDerivedTables(QString());
    }
    // Emitted even when no row was removed.
    Q_EMIT document.ResultsChanged();
    return removed;
}

void DeleteAllBaseKeywords(CKelpieDoc& document)
{
    CSearchResultTableData& results = document.m_searchResults;
    results.Clear(false);
    results.SetPivot(QString());
    results.RebuildDerivedTables(QString());
    Q_EMIT document.ResultsChanged();
}

} // namespace app
