/*
 * Queues look-up requests, starts fetches for them one queue head at a time under per-host waits
 * and block pauses, and routes each answer to a handler chosen by its case-folded type. A timer
 * tick calls ProcessLookupQueue up to four times, and each call looks only at the head: it starts
 * the head's fetch, or records m_hostWait and may rotate the head to the back. Completions arrive
 * as queued signals, are matched to their ActiveFetch by pointer, checked, routed, and then stamp
 * the host's throttle before the fetch is erased. m_queuedKeys mirrors m_lookupQueue to refuse
 * duplicates, so the two change together. Block pauses are kept in the profile, where another
 * process reads them too.
 */
#include "core/web/LookupQueue.h"
#include "core/settings/Profile.h"
#include "core/text/Dates.h"
#include "core/text/StoredClock.h"
#include "core/text/UrlText.h"
#include "core/web/ConnectTo.h"
#include "core/web/LookupEntry.h"

#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <algorithm>
#include <chrono>

namespace {

// The type under which conversion results are routed.
const QString kConvertedType = QStringLiteral("URLKWX_NOHCW");
// Failures nobody takes (the windows show them as they come) are not kept without end.
constexpr qsizetype kFailedLookupsKept = 1000;
// What an unreadable answer keeps of itself (as its headers) for the user to look at.
constexpr qsizetype kUnreadableKept = 2000;
// A host's pause after a block, in the host's profile section beside its waits.
const QString kBlockedUntil = QStringLiteral("Blocked Until");
const QString kBlocksInRow = QStringLiteral("Blocks In Row");

// At 1000 entries the oldest one goes before the append, so the list never exceeds
// kFailedLookupsKept.
void KeepNewest(QList<LookupResult>& list, const LookupResult& result)
{
    if (list.size() == kFailedLookupsKept)
        list.removeFirst();
    list.append(result);
}

} // namespace

LookupTiming LookupTiming::Product()
{
    LookupTiming timing;
    timing.now = &text::RunningNow;
    // bounded(32768) yields 0 to 32767, which HostWaitSeconds reduces modulo the host's maximum
    // wait.
    timing.random = [] { return int(QRandomGenerator::global()->bounded(32768)); };
    return timing;
}

CLookupQueue::CLookupQueue(CProfile& profile, LookupTiming timing, QObject* parent)
    : QObject(parent), m_profile(profile), m_timing(std::move(timing))
{
    // Registers LookupResult so it can be used as a queued signal argument.
    qRegisterMetaType<LookupResult>();
    m_timer.setInterval(m_timing.tickMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A tick that is still running (a modal loop inside a reader) is not entered again.
        if (!m_inTick)
            OnLookupTick();
    });
}

CLookupQueue::~CLookupQueue()
{
    // Stopped first so that no tick starts a fetch while the fetches are being collected.
    m_timer.stop();
    CollectFetchesAtExit();
}

bool CLookupQueue::EnqueueLookup(const LookupRequest& request, bool atFront)
{
    // While a stopped fetch's answer is routed, requests made by its handler are refused.
    if (m_routingStopped > 0)
        return false;
    const QString key = request.DuplicateKey();
    // A duplicate counts as accepted but is not queued a second time, even with atFront.
    if (m_queuedKeys.contains(key))
        return true;
    m_queuedKeys.insert(key);
    if (atFront)
        m_lookupQueue.prepend(request);
    else
        m_lookupQueue.append(request);
    return true;
}

bool CLookupQueue::EnqueueLookup(const QString& type, const QString& term, const QString& url, bool atFront)
{
    return EnqueueLookup(LookupRequest::ForType(type, term, url), atFront);
}

void CLookupQueue::RemoveHead()
{
    // The queue must not be empty; the key is taken from the head before the head is removed.
    m_queuedKeys.remove(m_lookupQueue.constFirst().DuplicateKey());
    m_lookupQueue.removeFirst();
}

void CLookupQueue::DropQueuedLookups()
{
    m_lookupQueue.clear();
    m_queuedKeys.clear();
    m_hostWait = {};
}

void CLookupQueue::StopAllLookups()
{
    m_lookupQueue.clear();
    m_queuedKeys.clear();
    m_hostWait = {};
    // Their completions are already on their way (queued); they are routed without follow-ups.
    for (const ActiveFetch& active : m_activeFetches) {
        // Marked before Abort so that OnHttpGetNotify recognises the completion this abort
        // produces.
        m_stoppedFetches.insert(active.fetch.get());
        active.fetch->Abort();
    }
}

int CLookupQueue::RunningCount() const
{
    // Finished fetches stay in m_activeFetches until their queued completion is handled, so they
    // are not counted here.
    return int(std::count_if(m_activeFetches.begin(), m_activeFetches.end(),
                             [](const ActiveFetch& active) { return active.fetch->IsRunning(); }));
}

int CLookupQueue::HostWaitSeconds(const QString& host) const
{
    const int minWait = m_profile.GetProfileInt(host, ProfileKeys::kConnectionMinWait,
                                                ProfileKeys::kConnectionMinWaitDefault);
    int maxWait = m_profile.GetProfileInt(host, ProfileKeys::kConnectionMaxWait,
                                          ProfileKeys::kConnectionMaxWaitDefault);
    // With maxWait forced to 1, the random part is always 0 and the wait is exactly minWait.
    if (maxWait <= 0) // the random part needs a range of at least one
        maxWait = 1;
    // Example: a minimum of 5 and a maximum of 10 give 5 + r % 10, so 5 to 14 seconds.
    return minWait + m_timing.random() % maxWait;
}

int CLookupQueue::ProcessLookupQueue(const QString& contentType, bool rotate)
{
    // A nested call, made from a loop run during this one, does nothing and reports an empty
    // queue.
    if (m_inProcess)
        return kQueueEmpty;
    QScopedValueRollback guard(m_inProcess, true);

    // Started while at most max are active, so max + 1 may run at once.
    const int max = m_profile.Get(ProfileKeys::MaxSimulHttpConnections);
    // Example: with max 2, a third fetch starts while two are active, and nothing starts once
    // three are.
    if (ActiveCount() > max)
        return kNothingStarted;
    // The command line does not wait for a paused host: those look-ups are not made.
    while (m_skipPausedHosts && !m_lookupQueue.isEmpty()) {
        QString host = m_lookupQueue.constFirst().url;
        // HostOf works in place, reducing this copy of the URL to its host.
        text::HostOf(host);
        const QDateTime pausedUntil = HostPausedUntil(host);
        // No stored pause, an unreadable one or one that has ended ends the skipping.
        if (!pausedUntil.isValid() || m_timing.now() >= pausedUntil)
            break;
        m_skippedLookups.append(SkippedLookup{m_lookupQueue.constFirst(), host, pausedUntil});
        RemoveHead();
    }
    if (m_lookupQueue.isEmpty()) {
        m_hostWait = {};
        return kQueueEmpty;
    }

    const LookupRequest head = m_lookupQueue.constFirst();
    QString host = head.url;
    text::HostOf(host);
    // A host that blocked us is left alone until its pause ends, whatever the entry's type.
    const QDateTime pausedUntil = HostPausedUntil(host);
    if (pausedUntil.isValid() && m_timing.now() < pausedUntil) {
        // secsTo truncates, so a pause ending half a second from now is still reported as 1
        // second.
        m_hostWait = {host, int(qMax<qint64>(1, m_timing.now().secsTo(pausedUntil)))};
        // Moving the head to the back lets the tick's next attempt try another look-up, so up to
        // four heads are tried per tick.
        if (rotate && m_lookupQueue.size() > 1)
            m_lookupQueue.move(0, m_lookupQueue.size() - 1);
        return kNothingStarted;
    }
    const QDateTime last = m_hostThrottle.GetLastFinish(host);
    m_pendingWait = 0;
    // Only a host with a valid last finish is throttled, and only for requests that ask to wait;
    // the block pause above holds for all.
    if (text::IsValidDate(last) && head.waitForHost) {
        const int wait = HostWaitSeconds(host);
        // Example: a finish at 10:00:00 with a wait of 7 holds the host until 10:00:07; at
        // 10:00:03 the reported wait is 4 seconds.
        if (m_timing.now() < last.addSecs(wait)) {
            m_hostWait = {host, int(qMax<qint64>(1, m_timing.now().secsTo(last.addSecs(wait))))};
            if (rotate && m_lookupQueue.size() > 1)
                m_lookupQueue.move(0, m_lookupQueue.size() - 1);
            return kNothingStarted;
        }
        // Carried into StartHttpGet and kept with the fetch as the hostWait of its result; it
        // stays 0 when no wait applied.
        m_pendingWait = wait;
    }
    m_hostWait = {};
    StartHttpGet(head, 0xFFFFFFFFu, contentType);
    RemoveHead();
    return kStarted;
}

bool CLookupQueue::StartHttpGet(const LookupRequest& request, quint32, const QString&)
{
    // The profile value is in seconds; CHttpGet takes milliseconds.
    const int timeout = m_profile.Get(ProfileKeys::HttpTimeout) * 1000;
    auto fetch = std::make_unique<CHttpGet>();
    CHttpGet* raw = fetch.get();
    fetch->SetKey(web::MakeJobKey(request.term, request.type));
    fetch->SetNoRedirect(!request.followRedirects);
    fetch->SetId(m_nextFetchId++);
    fetch->SetConnectTo(web::ConnectToEntries(m_profile));
    fetch->SetUserAgent(m_profile.Get(ProfileKeys::UserAgent));
    // The handlers get the fetch pointer, by which OnHttpGetNotify finds its entry, and run queued
    // on this object's thread rather than the worker's.
    connect(
        raw, &CHttpGet::StatusChanged, this,
        [this, raw](quint16, const QString& text) { OnHttpGetStatus(raw, text); }, Qt::QueuedConnection);
    connect(
        raw, &CHttpGet::Progress, this,
        [this, raw](quint16, qint64 characters) { OnHttpGetProgress(raw, characters); },
        Qt::QueuedConnection);
    connect(
        raw, &CHttpGet::Completed, this,
        [this, raw](const HttpGetResult& result) { OnHttpGetNotify(raw, result); }, Qt::QueuedConnection);
    // Starting before the entry is stored cannot lose the completion: it is queued, so it is
    // handled only after control returns to the event loop.
    fetch->Start(request.url, timeout);
    m_activeFetches.push_back(ActiveFetch{std::move(fetch), m_pendingWait});
    return true;
}

void CLookupQueue::OnHttpGetStatus(CHttpGet* fetch, const QString& text)
{
    QString term;
    QString type;
    web::SplitJobKey(fetch->Key(), term, type);
    ShowLookupStatus(term, type, text);
}

void CLookupQueue::OnHttpGetProgress(CHttpGet* fetch, qint64 characters)
{
    if (characters <= 0)
        return;
    QString term;
    QString type;
    web::SplitJobKey(fetch->Key(), term, type);
    ShowLookupStatus(term, type, QStringLiteral("%1 bytes received").arg(characters));
}

void CLookupQueue::OnHttpGetNotify(CHttpGet* fetch, const HttpGetResult& result)
{
    const auto found =
        std::find_if(m_activeFetches.begin(), m_activeFetches.end(),
                     [fetch](const ActiveFetch& active) { return active.fetch.get() == fetch; });
    // A completion whose fetch is no longer listed, such as one already collected, is ignored.
    if (found == m_activeFetches.end())
        return;
    LookupResult routed;
    web::SplitJobKey(result.key, routed.term, routed.type);
    routed.url = result.url;
    routed.hostWait = found->hostWait;
    routed.ok = result.error.isEmpty();
    if (routed.ok) {
        routed.text = result.content.trimmed();
        routed.headers = result.responseHeaders;
    } else {
        // On failure the headers keep the server's headers if any, else the whole error, and the
        // text keeps only the error's first line: "Timeout\r\nmore" gives "Timeout".
        routed.headers = result.responseHeaders.isEmpty() ? result.error : result.responseHeaders;
        const qsizetype lineEnd = result.error.indexOf(QStringLiteral("\r\n"));
        routed.text = lineEnd < 0 ? result.error : result.error.left(lineEnd);
    }
    // True only once, for a fetch marked by StopAllLookups.
    const bool stopped = m_stoppedFetches.remove(fetch);
    if (stopped) {
        // Routed so that readers keep what came before, but no further page is asked for.
        QScopedValueRollback routing(m_routingStopped, m_routingStopped + 1);
        RouteLookupResult(routed);
    } else {
        CheckAnswer(routed);
        RouteLookupResult(routed);
    }
    // The wait of the host counts from here, with the address as queued (not as redirected).
    QString host = result.url;
    text::HostOf(host);
    // Stamped for stopped and failed fetches too, after routing.
    m_hostThrottle.TouchHost(host, m_timing.now());
    // The handler may have run a nested loop; find the fetch again before deleting it.
    const auto again =
        std::find_if(m_activeFetches.begin(), m_activeFetches.end(),
                     [fetch](const ActiveFetch& active) { return active.fetch.get() == fetch; });
    if (again != m_activeFetches.end())
        m_activeFetches.erase(again);
}

QDateTime CLookupQueue::PauseBlockedHost(const QString& host)
{
    // Another process may have paused the host or ended its row since this one last read.
    m_profile.Sync();
    // 2^19 times the pause is past any use.
    const int blocksInRow = qBound(1, m_profile.GetProfileInt(host, kBlocksInRow, 0) + 1, 20);
    // Example: 15 minutes on the third block in a row gives 15 << 2 = 60 minutes; a negative
    // setting gives no pause.
    const qint64 minutes = qint64(qMax(0, m_profile.Get(ProfileKeys::BlockedPauseMinutes)))
                           << (blocksInRow - 1);
    const QDateTime until = m_timing.now().addSecs(minutes * 60);
    m_profile.WriteProfileInt(host, kBlocksInRow, blocksInRow);
    // Written in UTC with milliseconds; HostPausedUntil reads it back and converts it to local
    // time.
    m_profile.WriteProfileString(host, kBlockedUntil, until.toUTC().toString(Qt::ISODateWithMs));
    // Written out at once so that another process sees the pause on its next sync.
    m_profile.Sync();
    return until;
}

void CLookupQueue::EndHostBlocks(const QString& host)
{
    // Nothing is written or synced when the row is already 0.
    if (m_profile.GetProfileInt(host, kBlocksInRow, 0) == 0)
        return;
    m_profile.WriteProfileInt(host, kBlocksInRow, 0);
    m_profile.Sync();
}

QDateTime CLookupQueue::HostPausedUntil(const QString& host) const
{
    const QString stored = m_profile.GetProfileString(host, kBlockedUntil);
    if (stored.isEmpty())
        return QDateTime();
    const QDateTime until = QDateTime::fromString(stored, Qt::ISODateWithMs);
    // An unreadable stored date counts as no pause.
    return until.isValid() ? until.toLocalTime() : QDateTime();
}

void CLookupQueue::CheckAnswer(LookupResult& result)
{
    const auto check = m_answerChecks.constFind(result.type.toCaseFolded());
    // A check is found by case-folded type; an empty function counts as none.
    if (check != m_answerChecks.constEnd() && *check) {
        const AnswerVerdict verdict = (*check)(result);
        if (verdict.kind == AnswerVerdict::Blocked) {
            result.blocked = true;
            result.blockReason = verdict.reason;
        } else if (verdict.kind == AnswerVerdict::Unreadable && result.ok) {
            result.ok = false;
            result.headers = result.text.left(kUnreadableKept);
            result.text = verdict.reason;
        }
    }
    // A blocked result goes into the blocked list only, even when it also failed.
    if (result.blocked)
        KeepNewest(m_blockedLookups, result);
    else if (!result.ok)
        KeepNewest(m_failedLookups, result);
}

void CLookupQueue::SetAnswerCheck(const QString& type, AnswerCheck check)
{
    m_answerChecks.insert(type.toCaseFolded(), std::move(check));
}

void CLookupQueue::SetRouteHandler(const QString& type, RouteHandler handler)
{
    m_routes.insert(type.toCaseFolded(), std::move(handler));
}

void CLookupQueue::RouteLookupResult(const LookupResult& result)
{
    // The handler is found by case-folded type, and LookupRouted is emitted for every result,
    // handled or not.
    const auto handler = m_routes.constFind(result.type.toCaseFolded());
    if (handler != m_routes.constEnd() && *handler)
        (*handler)(result);
    Q_EMIT LookupRouted(result);
}

void CLookupQueue::ShowLookupStatus(const QString&, const QString&, const QString& text)
{
    Q_EMIT LookupStatus(text);
}

void CLookupQueue::StartTimer()
{
    m_timer.start(m_timing.tickMs);
}

void CLookupQueue::StopTimer()
{
    m_timer.stop();
}

void CLookupQueue::OnLookupTick()
{
    // Set for the whole tick, so the timer lambda skips any tick that arrives while this one runs.
    QScopedValueRollback guard(m_inTick, true);
    const bool busy = IsLookupBusy() || !m_lookupQueue.isEmpty();
    // BusyChanged is emitted only when the state differs from the last tick's.
    if (busy != m_busy) {
        m_busy = busy;
        Q_EMIT BusyChanged(busy);
    }
    Q_EMIT LookupTicked();
    // Pauses written by another process (the command line beside the window) count too.
    if (!m_lookupQueue.isEmpty())
        m_profile.Sync();
    // Stops at the first start; each attempt that starts nothing shows a wait status, and with
    // rotation it tries the next head.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int result = ProcessLookupQueue(QStringLiteral("*"), true);
        if (result == kStarted)
            break;
        if (result == kNothingStarted)
            ShowLookupStatus(QString(), QString(), QStringLiteral("Http Connection Wait"));
    }
}

void CLookupQueue::StartConversion(const QString& term, const QString& input,
                                   CStringDataConvert::ConvertFunction convert)
{
    // The key pairs the term with kConvertedType, so the result goes to that type's route handler.
    auto job = std::make_unique<CStringDataConvert>(web::MakeJobKey(term, kConvertedType), input,
                                                    std::move(convert));
    CStringDataConvert* raw = job.get();
    // Queued, so Done is handled on this thread after Start returns, and the job is deleted there.
    connect(
        raw, &CStringDataConvert::Done, this, [this, raw] { OnConversionDone(raw); }, Qt::QueuedConnection);
    m_convertJobs.push_back(std::move(job));
    raw->Start();
}

void CLookupQueue::OnConversionDone(CStringDataConvert* job)
{
    LookupResult routed;
    web::SplitJobKey(job->Key(), routed.term, routed.type);
    // Conversions are routed as successes without an answer check or a host stamp.
    routed.text = job->Output();
    routed.ok = true;
    RouteLookupResult(routed);
    const auto found = std::find_if(m_convertJobs.begin(), m_convertJobs.end(),
                                    [job](const auto& held) { return held.get() == job; });
    if (found != m_convertJobs.end())
        m_convertJobs.erase(found);
}

void CLookupQueue::CollectFetchesAtExit()
{
    // Finished fetches go at once; running ones get six passes to end, then they are aborted
    // (a worker may not outlive its fetch).
    for (int pass = 0; pass < 6 && !m_activeFetches.empty(); ++pass) {
        // Fetches whose worker has ended are deleted here; up to five sleeps of exitPassMs
        // separate the six passes.
        std::erase_if(m_activeFetches, [](const ActiveFetch& active) { return !active.fetch->IsRunning(); });
        if (!m_activeFetches.empty() && pass < 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_timing.exitPassMs));
    }
    // Deleting a fetch that still runs aborts it and waits for its worker.
    m_activeFetches.clear();
    m_convertJobs.clear();
}
