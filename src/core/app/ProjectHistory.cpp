/*
 * Builds history snapshots from the project's stored result pages and keeps a CHistoryStore open
 * beside the project file. When the history file does not exist yet, Open seeds it in one batch
 * from every stored lookup date and blocked date in the search result table, ordered by time.
 * After that, Append adds one snapshot per arriving outcome, stamped with the injected clock.
 * FilePath follows the document's path, so a different project leads Open to reopen the store
 * there.
 */
#include "core/app/ProjectHistory.h"

#include "core/app/KelpieDoc.h"
#include "core/app/ProjectStore.h"
#include "core/research/ReaderChain.h"
#include "core/research/ResultPager.h"
#include "core/research/SearchSource.h"
#include "core/text/Dates.h"
#include "core/text/UrlText.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kKeyword = QStringLiteral("Keyword");

// Gives an invalid time unless the cell holds a Date whose OLE value converts to a valid date.
// Valid times are turned to UTC so they sort alongside the UTC stamps of m_now.
QDateTime StoredDate(const CSearchResultTableData& table, int row, const QString& column)
{
    const CGenericData value = table.GetValue(row, column);
    if (value.GetKind() != CGenericData::Date)
        return QDateTime();
    const QDateTime time = text::FromOleDate(value.GetReal());
    return text::IsValidDate(time) ? time.toUTC() : QDateTime();
}

HistorySnapshot SnapshotOfPage(const QString& keyword, const QString& engine, const QString& page,
                               const QString& region, bool metasearch)
{
    HistorySnapshot snapshot;
    snapshot.keyword = keyword;
    snapshot.engine = engine;
    snapshot.region = region;
    snapshot.source = metasearch ? history::kSourceMetasearch : history::kSourceDirect;
    // An empty page text gives 0 pages without being split.
    snapshot.pages = page.isEmpty() ? 0 : int(research::SplitResultPages(page).size());
    research::PageReading reading = research::ReadPage(engine, page);
    const SearchResults& results = reading.results;
    // The status depends on whether any result was read, not on the page count.
    snapshot.status = results.isEmpty() ? history::kStatusNoResults : history::kStatusOk;
    snapshot.results.reserve(results.size());
    for (qsizetype i = 0; i < results.size(); ++i) {
        QString host = results.at(i).url;
        // HostOf is handed a copy of the URL and turns it into its host in place, while the full
        // URL is kept separately.
        text::HostOf(host);
        // Ranks start at 1 and follow the order the page was read in.
        snapshot.results.append(HistoryResult{int(i + 1), results.at(i).url, host, results.at(i).title});
    }
    snapshot.features = std::move(reading.features);
    return snapshot;
}

} // namespace

namespace app {

QList<HistorySnapshot> SnapshotsOfPages(const CKelpieDoc& document)
{
    QList<HistorySnapshot> snapshots;
    const CSearchResultTableData& table = document.m_searchResults;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const QString keyword = table.GetText(row, kKeyword);
        if (keyword.isEmpty())
            continue;
        // Each engine can give two snapshots per row: a page snapshot when its "Lookup At" date is
        // valid, and a blocked one when its "Blocked At" date is valid.
        for (const QString& engine : CSearchResultTableData::kEngineNames) {
            const QDateTime lookupAt = StoredDate(table, row, engine + QStringLiteral(" Lookup At"));
            if (lookupAt.isValid()) {
                const QString page = table.GetText(row, engine + QStringLiteral(" Data"));
                const QStringList pages = research::SplitResultPages(page);
                HistorySnapshot snapshot =
                    SnapshotOfPage(keyword, engine, page, document.m_marketRegion,
                                   !pages.isEmpty() && research::IsSearxAnswer(pages.first()));
                snapshot.takenAt = lookupAt;
                snapshots.append(std::move(snapshot));
            }
            const QDateTime blockedAt = StoredDate(table, row, engine + QStringLiteral(" Blocked At"));
            // A blocked date alone is not enough; the table must still report the look-up as
            // blocked.
            if (blockedAt.isValid() && table.IsLookupBlockedAt(row, engine)) {
                HistorySnapshot blocked;
                blocked.keyword = keyword;
                blocked.engine = engine;
                blocked.region = document.m_marketRegion;
                blocked.takenAt = blockedAt;
                blocked.status = history::kStatusBlocked;
                snapshots.append(std::move(blocked));
            }
        }
    }
    // A stable sort keeps the row-then-engine order among equal times, so the same table always
    // gives the same sequence.
    std::stable_sort(
        snapshots.begin(), snapshots.end(),
        [](const HistorySnapshot& a, const HistorySnapshot& b) { return a.takenAt < b.takenAt; });
    return snapshots;
}

} // namespace app

CProjectHistory::CProjectHistory(CKelpieDoc& document, std::function<QDateTime()> now)
    : m_document(document), m_now(std::move(now))
{
}

CHistoryStore* CProjectHistory::Store()
{
    // No outcome is arriving, so a new file is seeded with every stored page.
    return Open(nullptr);
}

QString CProjectHistory::FilePath() const
{
    // An opened project's history lives beside its own project file.
    const QString directory =
        m_document.GetPathName().isEmpty()
            ? app::GetProjectDirectory(m_document.DataDirectory(), m_document.GetProjectName())
            : app::DirectoryOfPath(m_document.GetPathName());
    // An empty directory gives an empty path, and Open then returns null.
    return directory.isEmpty() ? QString() : directory + app::kHistoryFile;
}

void CProjectHistory::StartFromPages()
{
    const QString path = FilePath();
    // Without a path, or with an existing file, there is nothing to start. Otherwise the file is
    // created only when some row holds a lookup or blocked date, so projects without look-ups get
    // no history file.
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    const CSearchResultTableData& table = m_document.m_searchResults;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        for (const QString& engine : CSearchResultTableData::kEngineNames) {
            if (StoredDate(table, row, engine + QStringLiteral(" Lookup At")).isValid() ||
                StoredDate(table, row, engine + QStringLiteral(" Blocked At")).isValid()) {
                Open(nullptr);
                return;
            }
        }
    }
}

CHistoryStore* CProjectHistory::Open(const research::SearchOutcome* arriving)
{
    const QString path = FilePath();
    if (path.isEmpty())
        return nullptr;
    // The store already open at this path is reused; a different path reopens m_store there.
    if (m_store.IsOpen() && m_store.Path() == path)
        return &m_store;
    // Existence is tested before Open, so the seeding below runs only for a file that was not
    // there.
    const bool isNew = !QFileInfo::exists(path);
    if (!m_store.Open(path))
        return nullptr;
    if (isNew) {
        // The page that just arrived is appended by the caller, not taken as an earlier one.
        m_store.BeginBatch();
        for (const HistorySnapshot& snapshot : app::SnapshotsOfPages(m_document)) {
            // For example, when a stored page arrives for a keyword and engine, the table already
            // holds that page. Its seeded page snapshot is skipped, because the caller appends it
            // with the current time, but a blocked snapshot for the same pair still goes in.
            if (arriving && snapshot.keyword == arriving->keyword && snapshot.engine == arriving->engine) {
                const bool blocked = snapshot.status == history::kStatusBlocked;
                if ((arriving->kind == research::SearchOutcome::Kind::Stored && !blocked) ||
                    (arriving->kind == research::SearchOutcome::Kind::Blocked && blocked))
                    continue;
            }
            m_store.Append(snapshot);
        }
        // The seeded snapshots are committed together as one batch.
        m_store.CommitBatch();
    }
    return &m_store;
}

void CProjectHistory::Append(const research::SearchOutcome& arriving)
{
    research::SearchOutcome outcome = arriving;
    const int engine = CSearchResultTableData::EngineIndex(outcome.engine);
    // An engine name the table does not know records nothing.
    if (engine < 0)
        return;
    // The engine is set to the table's own spelling, so it matches the seeded snapshots compared
    // in Open.
    outcome.engine = CSearchResultTableData::kEngineNames[engine];
    CHistoryStore* store = Open(&outcome);
    if (!store)
        return;
    HistorySnapshot snapshot;
    // Only stored outcomes are read for results. Others get no results and the status Blocked or
    // Failed.
    if (outcome.kind == research::SearchOutcome::Kind::Stored) {
        snapshot = SnapshotOfPage(outcome.keyword, outcome.engine, outcome.page, m_document.m_marketRegion,
                                  outcome.metasearch);
    } else {
        snapshot.keyword = outcome.keyword;
        snapshot.engine = outcome.engine;
        snapshot.region = m_document.m_marketRegion;
        snapshot.source = outcome.metasearch ? history::kSourceMetasearch : history::kSourceDirect;
        snapshot.pages = outcome.page.isEmpty() ? 0 : int(research::SplitResultPages(outcome.page).size());
        snapshot.status = outcome.kind == research::SearchOutcome::Kind::Blocked ? history::kStatusBlocked
                                                                                 : history::kStatusFailed;
    }
    // The time comes from the injected clock, not from a date in the table.
    snapshot.takenAt = m_now().toUTC();
    store->Append(snapshot);
}
