#pragma once

#include "tables/PivotedTableData.h"

#include <QStringList>
#include <array>

// The search results of a project. The object itself is the competition table: one row per
// researched keyword holding the engines' whole result pages; its label is the current keyword.
// The derived tables hold the current keyword's picture and are rebuilt, never stored.
class CSearchResultTableData : public CPivotedTableData
{
public:
    CSearchResultTableData() = default;
    ~CSearchResultTableData() override;

    // Rebuilds the derived tables from the stored pages of the keyword.
    void RebuildDerivedTables(const QString& keyword);

    CPivotedTableData m_urlTable;
    CPivotedTableData m_siteTable;
    CPivotedTableData m_titleTable;
    CPivotedTableData m_suggestionTable;
    std::array<QStringList, 4> m_phraseLists;
    // Index 0 Google, 1 Yahoo, 2 Bing: the parsed results of the current keyword.
    std::array<QStringList, 3> m_resultUrls;
    std::array<QStringList, 3> m_resultTitles;
    std::array<QStringList, 3> m_resultSnippets;
};
