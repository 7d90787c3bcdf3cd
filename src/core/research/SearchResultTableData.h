#pragma once

#include "core/research/KeywordSuggestions.h"
#include "core/research/PageFeature.h"
#include "core/research/SearchResult.h"
#include "core/tables/PivotedTableData.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <functional>

class CLookupQueue;
class CProfile;

// The search results of a project. The object itself is the competition table: one row per
// researched keyword holding the engines' whole result pages; its label is the current keyword.
// The derived tables hold the current keyword's picture and are rebuilt, never stored.
class CSearchResultTableData : public CPivotedTableData
{
public:
    enum Engine
    {
        kGoogle = 0,
        kYahoo = 1,
        kBing = 2
    };
    static constexpr int kEngineCount = 3;
    // "Google", "Yahoo", "Bing": the look-up types and the prefixes of the column names.
    static const std::array<QString, kEngineCount> kEngineNames;
    // The engine of a name (case ignored), or -1.
    static int EngineIndex(const QString& name);

    CSearchResultTableData();
    ~CSearchResultTableData() override;

    // Queues the look-ups of a keyword for "All" or one engine (case ignored): one entry per engine
    // whose stored page is older than 10 days, or every chosen one with force. The stored pages
    // stay until new ones arrive. Returns the number of entries added. With a profile, an engine
    // whose "Search Source" names a SearXNG instance is asked through it.
    int LookupKeyword(CLookupQueue& queue, const QString& keyword, const QString& engineChoice, bool force,
                      const QString& region, const CProfile* profile = nullptr);
    // True unless the engine's page of the keyword was stored at most maxAgeDays ago.
    bool NeedsLookup(const QString& engine, const QString& keyword, double maxAgeDays) const;
    // Empties the stored pages, their times and the suggestions of the keyword.
    void ClearLookups(const QString& keyword);
    // Stores an arriving page in place of the engine's earlier one; the keyword's suggestions are
    // emptied, to be mined again from its pages. True when it belonged to the current keyword and
    // the derived tables were rebuilt (the views then want redrawing).
    bool StoreSearchPage(const QString& keyword, const QString& engine, const QString& page);
    // A look-up that met a block, captcha or consent page instead of results: engine + " Blocked At"
    // is set to now and the page stored before stays. True when it belonged to the current keyword.
    bool StoreBlockedLookup(const QString& keyword, const QString& engine);
    // True when the engine's last look-up of the keyword was blocked (its "Blocked At" is later than
    // its "Lookup At", or it has only the former).
    bool IsLookupBlocked(const QString& keyword, const QString& engine) const;
    // The same for the keyword of a row of the table.
    bool IsLookupBlockedAt(int row, const QString& engine) const;
    // True when all three engines' pages of the keyword are present.
    bool HasAllLookups(const QString& keyword) const;

    // Makes the keyword current (inserting its row at the top when new) and rebuilds the derived
    // tables; -1 when it was current already. Returns the keyword's row.
    int SetCurrentKeyword(const QString& keyword);
    // The URL, site, title and suggestion tables from the keyword's stored pages, as many engines
    // as have one.
    void RebuildDerivedTables(const QString& keyword);
    void AddResultToTables(int index, int engine, bool recompute);
    static void ComputeStrength(CGenericTableData& table);
    // The questions and related searches of the pages first (in the engines' order), then the
    // phrases of the titles and snippets by frequency; "Source" tells where each came from.
    void BuildSuggestions(const QString& keyword, bool recompute);

    // The clock of the look-up times; local time unless a test sets another.
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    CPivotedTableData m_urlTable;
    CPivotedTableData m_siteTable;
    CPivotedTableData m_titleTable;
    CPivotedTableData m_suggestionTable;
    PhraseLists m_phraseLists;
    // Index 0 Google, 1 Yahoo, 2 Bing: the parsed results of the current keyword.
    std::array<SearchResults, kEngineCount> m_results;
    // The same for the features of the pages.
    std::array<PageFeatures, kEngineCount> m_features;

private:
    bool HasValidDate(int row, const QString& column) const;
    void ClearDerivedTables();

    std::function<QDateTime()> m_now;
    // Row of each key in the URL, site and title tables while they are being rebuilt.
    QHash<QString, int> m_urlRows;
    QHash<QString, int> m_siteRows;
    QHash<QString, int> m_titleRows;
};
