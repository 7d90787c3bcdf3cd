/*
 * Runs one unattended pass over a project's search keywords and records it in the project's run
 * ledger. Execute opens the history store, begins a ledger row, plans the selected keyword and
 * engine pairs, and starts the due queue entries within the budget together with the tracked site
 * look-ups. It then runs the session until idle. While the session runs, the store's append hook
 * passes each new snapshot to Settle, which sets the entry's next try and counts it in the run
 * row; the hook is removed before Execute returns and in the destructor. Finish closes the row
 * with an exit code, and only after Begin gave an id.
 */
#include "core/app/UnattendedRun.h"

#include "core/app/ApplicationContext.h"
#include "core/app/LookupSession.h"
#include "core/app/ProjectHistory.h"
#include "core/app/SitePopLookups.h"
#include "core/history/HistorySnapshot.h"
#include "core/history/HistoryStore.h"
#include "core/sitepop/SitePopKinds.h"
#include "core/text/StoredClock.h"
#include "core/text/UrlText.h"

#include <QTimer>
#include <algorithm>

namespace {

const QString kStale = QStringLiteral("stale:");

// The days of "stale:DAYS"; -1 for any other text.
int StaleDays(const QString& selection)
{
    if (!selection.startsWith(kStale))
        return -1;
    // "stale:7" gives 7. "stale:" with nothing after it, or "stale:x", fails to parse and gives
    // -1, and so does "stale:-3".
    bool ok = false;
    const int days = selection.mid(kStale.size()).toInt(&ok);
    return ok && days >= 0 ? days : -1;
}

} // namespace

bool RunOptions::IsSelection(const QString& text)
{
    // The letter case must match exactly; "stale:0" is accepted.
    return text == QStringLiteral("all") || text == QStringLiteral("failed") ||
           text == QStringLiteral("new") || StaleDays(text) >= 0;
}

namespace app {

QList<RunLogRow> RunLog(CProjectHistory& history)
{
    CHistoryStore* store = history.Store();
    // With no history store, the log is empty instead of an error.
    return store ? CRunLedger(*store).Log() : QList<RunLogRow>();
}

qint64 FailureBackOffSeconds(int attempts)
{
    constexpr qint64 kFirst = 15 * 60;
    constexpr qint64 kLongest = 24 * 60 * 60;
    // 15 minutes, doubled for each attempt after the first, with at most 10 doublings and at most
    // one day in total. Attempts 1 gives 900 s, 2 gives 1800 s, 7 gives 57600 s, and 8 would give
    // 115200 s but is capped at 86400 s. An attempts value of 0 or below gives 900 s.
    return qMin(kLongest, kFirst << qBound(0, attempts - 1, 10));
}

} // namespace app

CUnattendedRun::CUnattendedRun(CApplicationContext& app, RunOptions options)
    : m_app(app), m_options(std::move(options))
{
    // An empty engine list means every engine, in kEngineNames order.
    if (m_options.engines.isEmpty())
        m_options.engines = QStringList(CSearchResultTableData::kEngineNames.begin(),
                                        CSearchResultTableData::kEngineNames.end());
    m_row.startedBy = m_options.startedBy;
    m_row.selection = m_options.selection;
}

CUnattendedRun::~CUnattendedRun()
{
    // The hook captures this, so it is cleared before the object is destroyed.
    if (m_store)
        m_store->SetAppendHook({});
}

bool CUnattendedRun::Selects(const LastLookup* last, const QDateTime& now) const
{
    const QString& selection = m_options.selection;
    // "new" takes keys never looked up, and "failed" takes keys whose last status was blocked or
    // failed. "stale:N" takes keys never looked up, never answered, or answered more than N days
    // ago. Any other selection, "all" included, takes every key.
    if (selection == QStringLiteral("new"))
        return !last;
    if (selection == QStringLiteral("failed"))
        return last && (last->status == history::kStatusBlocked || last->status == history::kStatusFailed);
    const int days = StaleDays(selection);
    // The comparison is strict, so an answer exactly 7 days old is not stale under "stale:7",
    // while one 8 days old is.
    if (days >= 0)
        return !last || !last->lastAnsweredAt.isValid() || last->lastAnsweredAt.addDays(days) < now;
    return true;
}

bool CUnattendedRun::Execute(QString* error)
{
    m_store = m_app.History().Store();
    // The error text is written without a null check, so callers must pass a valid pointer.
    if (!m_store) {
        *error = QStringLiteral("the history of the project cannot be opened");
        return false;
    }
    m_ledger = std::make_unique<CRunLedger>(*m_store);
    const QDateTime now = text::RunningNow().toUTC();
    m_row.startedAt = now;
    m_row.id = m_ledger->Begin(now, m_options.startedBy, m_options.selection);
    // An id of 0 means Begin failed, and nothing else has been written.
    if (m_row.id == 0) {
        *error = QStringLiteral("the history of the project cannot be written");
        return false;
    }

    // The plan: the selected keywords and engines, less what a killed run made since the last
    // run that ended (its plan is being finished now).
    const QSet<QString> madeByKilled = m_ledger->LookedUpSinceLastEnd();
    const QHash<QString, LastLookup> last = m_ledger->LastLookups();
    CKelpieDoc& document = m_app.Document();
    const CSearchResultTableData& table = document.m_searchResults;
    QList<QueuedLookup> planned;
    // Rows with an empty keyword are skipped; each remaining keyword is paired with every engine
    // of the run.
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const QString keyword = table.GetText(row, QStringLiteral("Keyword"));
        if (keyword.isEmpty())
            continue;
        for (const QString& engine : std::as_const(m_options.engines)) {
            const QString key = CRunLedger::Key(keyword, engine);
            const auto found = last.constFind(key);
            if (!madeByKilled.contains(key) && Selects(found == last.constEnd() ? nullptr : &*found, now))
                planned.append(QueuedLookup{keyword, engine, now, 0, QString()});
        }
    }
    // Planned in a fixed order: keywords alphabetically, each in the engines' order.
    std::stable_sort(planned.begin(), planned.end(), [](const QueuedLookup& a, const QueuedLookup& b) {
        // Because the sort is stable and ignores letter case, the engine order within a keyword is
        // kept, and "Shoes" and "shoes" keep their table order.
        return a.keyword.compare(b.keyword, Qt::CaseInsensitive) < 0;
    });
    // Each planned entry starts with 0 attempts and a next try of now.
    if (!m_ledger->Plan(planned, now)) {
        *error = QStringLiteral("the history of the project cannot be written");
        return false;
    }

    // The due entries of the run's engines, within the budget.
    QList<QueuedLookup> due;
    // The ledger's whole queue is read after Plan, not just this run's plan. Only entries for the
    // run's engines whose next try is not later than now are due.
    for (const QueuedLookup& entry : m_ledger->Queue()) {
        if (m_options.engines.contains(entry.engine) && entry.nextTry <= now)
            due.append(entry);
    }
    // A negative maxLookups means no limit; with 120 due entries and maxLookups 50, 50 are taken.
    // A maxMinutes of 0 takes none and skips the site refresh, so the run only plans.
    qsizetype taken =
        m_options.maxLookups >= 0 ? qMin<qsizetype>(due.size(), m_options.maxLookups) : due.size();
    if (m_options.maxMinutes == 0)
        taken = 0;

    // The hook is set before any look-up starts, so every snapshot appended during the run is
    // settled.
    m_store->SetAppendHook(
        [this](const HistorySnapshot& snapshot, qint64 snapshotId) { return Settle(snapshot, snapshotId); });
    CLookupQueue& queue = m_app.Queue();
    CLookupSession& session = m_app.Session();
    session.ResetCounts();
    // A paused engine's look-ups are left in the retry queue, never waited for.
    queue.SetSkipPausedHosts(true);
    for (qsizetype i = 0; i < taken; ++i) {
        const QueuedLookup& entry = due.at(i);
        // The earlier attempt count is kept per key, so Settle can lengthen the back-off after a
        // failure.
        m_attempts.insert(CRunLedger::Key(entry.keyword, entry.engine), entry.attempts);
        if (document.m_searchResults.LookupKeyword(queue, entry.keyword, entry.engine, true,
                                                   document.m_marketRegion, &m_app.Profile()) > 0) {
            // The last queued entry belongs to this keyword, so its address gives the engine's
            // host for the pause checks later.
            QString host = queue.Queue().constLast().url;
            text::HostOf(host);
            m_hosts.insert(entry.engine, host);
        }
    }
    if (m_options.maxMinutes != 0)
        RefreshTrackedSites();
    // The timer lives on the stack and must outlive RunUntilIdle. A negative maxMinutes starts no
    // deadline; 30 minutes gives 1,800,000 ms.
    QTimer deadline;
    if (m_options.maxMinutes > 0) {
        // Look-ups under way end as they do; those not started stay queued.
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &queue, [&queue] { queue.DropQueuedLookups(); });
        deadline.start(std::chrono::milliseconds(qint64(m_options.maxMinutes * 60'000)));
    }
    // Events are processed here until the queue is idle, and Settle is called from within this
    // call.
    session.RunUntilIdle();
    deadline.stop();
    m_store->SetAppendHook({});

    // Look-ups skipped at a paused host are deferred in the ledger to the end of the pause. Types
    // that match no engine are ignored.
    for (const SkippedLookup& skipped : queue.TakeSkippedLookups()) {
        const int engine = CSearchResultTableData::EngineIndex(skipped.request.type);
        if (engine < 0)
            continue;
        const QString name = CSearchResultTableData::kEngineNames[engine];
        m_ledger->Defer(skipped.request.term, name, skipped.pausedUntil.toUTC());
        m_paused.insert(name, skipped.pausedUntil.toUTC());
    }
    // Engines whose host is still paused after the run are reported under the engine's name.
    for (auto host = m_hosts.constBegin(); host != m_hosts.constEnd(); ++host) {
        const QDateTime until = queue.HostPausedUntil(host.value());
        if (until.isValid() && until > text::RunningNow())
            m_paused.insert(host.key(), until.toUTC());
    }
    // Counted against the due entries, not only those taken, and never below 0: 40 due and 25
    // settled gives 15.
    m_row.skipped = int(qMax<qsizetype>(0, due.size() - m_row.lookedUp));
    // The entries of the run's engines still in the ledger queue after the run.
    for (const QueuedLookup& entry : m_ledger->Queue()) {
        if (m_options.engines.contains(entry.engine))
            ++m_row.queued;
    }
    return true;
}

void CUnattendedRun::RefreshTrackedSites()
{
    const CSitePopData& sites = m_app.Document().m_sitePopData;
    const QStringList engines(CSearchResultTableData::kEngineNames.begin(),
                              CSearchResultTableData::kEngineNames.end());
    QStringList kinds;
    for (const QString& kind : sitepop::FullSitePopKindSet()) {
        // A kind named after an engine goes to that engine; the others to no engine of the run's.
        const QString first = kind.section(u' ', 0, 0);
        if (!engines.contains(first) || m_options.engines.contains(first))
            kinds.append(kind);
    }
    for (int row = 0; row < sites.GetRowCount(); ++row) {
        const QString site = sites.GetText(row, QStringLiteral("URL"));
        for (const QString& kind : std::as_const(kinds)) {
            // Refused kinds (dead services, checked lately) say why; a run only counts what it asked.
            if (!site.isEmpty() && m_app.SitePopLookups().RequestSitePopLookupOrSay(site, kind).isEmpty())
                ++m_siteLookups;
        }
    }
}

bool CUnattendedRun::Settle(const HistorySnapshot& snapshot, qint64 snapshotId)
{
    const QDateTime now = text::RunningNow().toUTC();
    QDateTime nextTry = now;
    // A blocked entry retries when its host's pause ends if that is still ahead, otherwise in 900
    // s. A failed entry backs off by its attempt count. Any other status retries at once.
    if (snapshot.status == history::kStatusBlocked) {
        // The engine's pause, which grows with every block in a row.
        const QDateTime until = m_app.Queue().HostPausedUntil(m_hosts.value(snapshot.engine));
        nextTry = until.isValid() && until > now ? until.toUTC() : now.addSecs(app::FailureBackOffSeconds(1));
    } else if (snapshot.status == history::kStatusFailed) {
        // A key that was not started in this run has no stored count, so it gets attempt 1 and a
        // 900 s back-off. A key with 2 earlier attempts gets 3 and 3600 s.
        const int attempts = m_attempts.value(CRunLedger::Key(snapshot.keyword, snapshot.engine)) + 1;
        nextTry = now.addSecs(app::FailureBackOffSeconds(attempts));
    }
    if (!m_ledger->Settle(snapshot, snapshotId, m_row.id, nextTry))
        return false;
    ++m_row.lookedUp;
    // Any status that is neither an answer nor a block counts as failed.
    if (history::IsAnswered(snapshot.status))
        ++m_row.ok;
    else if (snapshot.status == history::kStatusBlocked)
        ++m_row.blocked;
    else
        ++m_row.failed;
    return true;
}

void CUnattendedRun::Finish(int exitCode)
{
    // Nothing is recorded unless Execute obtained a row id.
    if (!m_ledger || m_row.id == 0)
        return;
    m_row.endedAt = text::RunningNow().toUTC();
    m_row.state = history::kRunDone;
    m_row.exitCode = exitCode;
    m_ledger->Finish(m_row);
}
