#include "research/SearchResultTableData.h"

CSearchResultTableData::~CSearchResultTableData() = default;

void CSearchResultTableData::RebuildDerivedTables(const QString& keyword)
{
    Q_UNUSED(keyword);
    // The derived tables belong to one keyword; they start afresh at every rebuild.
    m_urlTable.Clear(true);
    m_siteTable.Clear(true);
    m_titleTable.Clear(true);
    m_suggestionTable.Clear(true);
    for (QStringList& list : m_phraseLists)
        list.clear();
    for (int engine = 0; engine < 3; ++engine) {
        m_resultUrls[engine].clear();
        m_resultTitles[engine].clear();
        m_resultSnippets[engine].clear();
    }
}
