#pragma once

#include "core/tables/SimplePivotedTableData.h"

#include <QDate>

// The site popularity table: one row per tracked site, keyed by its "URL". The label holds the
// address selected in the site popularity views and is not stored.
class CSitePopData : public CSimplePivotedTableData
{
public:
    CSitePopData() = default;
    ~CSitePopData() override;

    // Look-up behaviour. Sites are found by their exact text; the stores add a row for a site that
    // has none and return the row they wrote, so that the views can redraw it. Checked times are
    // the local time of the store.

    // The row of a site, appended when the site has none.
    int FindOrAddSite(const QString& site);
    // True unless the site's kind + " Checked At" (case ignored: "pr" reads "PR Checked At") is a
    // real date later than now minus the window.
    bool NeedsSitePopLookup(const QString& site, const QString& kind, int windowMinutes) const;

    // "PR" only for a value of 0 to 10; "PR Checked At" in any case.
    int StorePageRank(const QString& site, int value);
    // "Alexa Links" and "Alexa Rank" each unless -1; "Alexa Checked At". Link counts are stored as
    // 64-bit cells (older projects hold 32-bit ones, which read as they are).
    int StoreAlexaData(const QString& site, int rank, qint64 links);
    // engine + " Links" (-1 included, 64-bit) and engine + " Checked At".
    int StoreLinkCount(const QString& site, const QString& engine, qint64 count);
    // A link query that met a block, captcha or consent page: engine + " Blocked At"; the count
    // stored before stays and the checked time is not touched, so the look-up is asked again.
    int StoreBlockedLookup(const QString& site, const QString& engine);
    // True when the engine's " Blocked At" of the site is later than its " Checked At" (or alone).
    bool IsLookupBlocked(const QString& site, const QString& engine) const;
    // The same for the site of a row.
    bool IsLookupBlockedAt(int row, const QString& engine) const;
    // The open visibility figures of the site from the local rank lists: "Tranco Rank" with
    // "Tranco List Date", "CC Harmonic Rank" and "CC PageRank Rank" with "CC List Date"; -1 for a
    // site the list does not hold. A list never imported (invalid date) writes nothing.
    int StoreOpenRanks(const QString& site, qint64 tranco, const QDate& trancoDate, qint64 ccHarmonic,
                       qint64 ccPageRank, const QDate& ccDate);
    // "HTML", "Header" and "URL Checked At"; an "Error" of an earlier failure is emptied.
    int StorePageResult(const QString& site, const QString& page, const QString& headers);
    // A page that could not be fetched: the error in "Error" and as "HTML", the headers (or else
    // the error) as "Header", "URL Checked At"; "Keywords" and "Text" are emptied, as no phrases
    // belong to it.
    int StorePageFailure(const QString& site, const QString& error, const QString& headers);
    // "Keywords" (before the first "->") and "Text" (after it); -1, storing nothing, when the site
    // has no row or the result holds no "->".
    int StorePageKeywords(const QString& site, const QString& result);
};
