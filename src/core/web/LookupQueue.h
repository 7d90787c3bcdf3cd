#pragma once

#include "core/web/HttpGet.h"
#include "core/web/HttpThrottle.h"
#include "core/web/LookupRequest.h"
#include "core/web/StringDataConvert.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CProfile;

// A finished look-up on its way to the reader of its type.
struct LookupResult
{
    QString term;
    QString type;
    QString url;     // as queued, before any redirect
    QString text;    // the page (trimmed), or the error text up to its first line break
    QString headers; // the response headers, or the error text when there were none
    bool ok = false;
    int hostWait = 0; // seconds the host's wait asked for before the fetch started; 0: none applied
    // The answer stands between the user and the results (a block, captcha or consent page): the
    // look-up could not be made. The reason says what the engine answered.
    bool blocked = false;
    QString blockReason;
};
Q_DECLARE_METATYPE(LookupResult)

// What the answer check of a type makes of a fetched answer.
struct AnswerVerdict
{
    enum Kind
    {
        Answered,  // an answer to read (results or none)
        Blocked,   // no answer: the host refused the look-up
        Unreadable // the answer cannot be read (cut short, not what was asked for): a failed look-up
    };
    Kind kind = Answered;
    QString reason;
};

// A look-up that was not made because its host is paused after a block.
struct SkippedLookup
{
    LookupRequest request;
    QString host;
    QDateTime pausedUntil;
};

// Time and chance as the queue sees them, injectable so that tests run in milliseconds.
struct LookupTiming
{
    std::function<QDateTime()> now;
    std::function<int()> random; // 0 to 32767
    int tickMs = 3000;
    int exitPassMs = 1000; // pause between the passes that collect fetches at the end

    // Local time (the running clock of core/text/StoredClock.h), a real random source, a tick
    // every 3 seconds.
    static LookupTiming Product();
};

// The lookup queue: research commands add look-up requests; each tick starts at most
// one fetch, while no more than "Max Simul Http Connections" + 1 run and once the host's
// randomised wait since its last collected fetch has passed. Finished fetches are routed by type
// and deleted. Everything here runs on the thread that owns the queue; workers report through
// queued signals.
class CLookupQueue : public QObject
{
    Q_OBJECT
public:
    using RouteHandler = std::function<void(const LookupResult&)>;
    using AnswerCheck = std::function<AnswerVerdict(const LookupResult&)>;
    enum ProcessResult
    {
        kQueueEmpty = 0,
        kNothingStarted = 1,
        kStarted = 2
    };

    explicit CLookupQueue(CProfile& profile, LookupTiming timing = LookupTiming::Product(),
                          QObject* parent = nullptr);
    ~CLookupQueue() override;

    // Adds the request unless the same look-up is queued (LookupRequest::DuplicateKey). True, except
    // while the answer of a stopped fetch is routed: then nothing is queued.
    bool EnqueueLookup(const LookupRequest& request, bool atFront = false);
    // The request of a type, its flags taken from the type's suffixes.
    bool EnqueueLookup(const QString& type, const QString& term, const QString& url, bool atFront = false);
    // One attempt to start the head entry.
    int ProcessLookupQueue(const QString& contentType = QStringLiteral("*"), bool rotate = true);
    // Drops every queued entry and aborts the running fetches; their answers (failed, or complete
    // when they had ended already) are routed, and nothing is queued while they are.
    void StopAllLookups();
    // Drops every queued entry; the running fetches go on and are routed as usual.
    void DropQueuedLookups();
    bool CanStopAllLookups() const { return !m_lookupQueue.isEmpty() || !m_activeFetches.empty(); }
    virtual bool IsLookupBusy() const { return !m_activeFetches.empty(); }

    // A host that answered with a block: its look-ups wait "Blocked Pause (Minutes)", doubled for
    // each further block in a row, counted from now. Returns the end of the pause. The pause and the
    // row are kept in the profile, in the host's section, so that every process keeps to them.
    QDateTime PauseBlockedHost(const QString& host);
    // A host that answered normally: the row of blocks ends (a pause that runs stays).
    void EndHostBlocks(const QString& host);
    // The end of the host's pause; a null date-time when it has none.
    QDateTime HostPausedUntil(const QString& host) const;
    // Set: an entry whose host is paused is dropped and kept as skipped instead of waiting for the
    // end of the pause (the command line, which must not wait half an hour). Off by default.
    void SetSkipPausedHosts(bool skip) { m_skipPausedHosts = skip; }
    // The look-ups dropped for a paused host since the last call, oldest first.
    QList<SkippedLookup> TakeSkippedLookups() { return std::exchange(m_skippedLookups, {}); }
    // The look-ups whose answer was a block since the last call, oldest first.
    QList<LookupResult> TakeBlockedLookups() { return std::exchange(m_blockedLookups, {}); }

    // The tick runs every tickMs once started.
    void StartTimer();
    void StopTimer();
    virtual void OnLookupTick();

    // Readers register per type (compared without regard to case).
    void SetRouteHandler(const QString& type, RouteHandler handler);
    // The check of a type's answers, run before they are routed: a blocked answer is marked (and
    // kept for TakeBlockedLookups), an unreadable one becomes a failed look-up with the reason as
    // its text. Types without a check are routed as they came.
    void SetAnswerCheck(const QString& type, AnswerCheck check);
    // A conversion job; its output comes back routed as (term, "URLKWX_NOHCW").
    void StartConversion(const QString& term, const QString& input,
                         CStringDataConvert::ConvertFunction convert);

    const QList<LookupRequest>& Queue() const { return m_lookupQueue; }
    // The look-ups whose fetch failed since the last call, oldest first; the list is emptied.
    QList<LookupResult> TakeFailedLookups() { return std::exchange(m_failedLookups, {}); }
    int ActiveCount() const { return int(m_activeFetches.size()); }
    // The fetches still on the wire (not those that ended and wait to be routed or collected).
    int RunningCount() const;
    int ConversionCount() const { return int(m_convertJobs.size()); }
    const CHttpThrottleArray& HostThrottle() const { return m_hostThrottle; }
    // The host the head entry waited for at the last attempt to start it, and the seconds its
    // wait still had to run then; no host while nothing waits.
    struct HostWait
    {
        QString host;
        int secondsLeft = 0;
    };
    const HostWait& CurrentHostWait() const { return m_hostWait; }
    quint16 NextFetchId() const { return m_nextFetchId; }

Q_SIGNALS:
    void LookupRouted(const LookupResult& result);
    void LookupStatus(const QString& text);
    void BusyChanged(bool busy);
    void LookupTicked();

protected:
    virtual bool StartHttpGet(const LookupRequest& request, quint32 readLimit, const QString& contentType);
    // Calls the handler of the type, then reports the result with LookupRouted.
    virtual void RouteLookupResult(const LookupResult& result);
    virtual void ShowLookupStatus(const QString& term, const QString& type, const QString& text);
    // The wait (seconds) that applied to the entry being started now; 0 when none did.
    int PendingHostWait() const { return m_pendingWait; }
    QDateTime Now() const { return m_timing.now(); }
    CProfile& Profile() { return m_profile; }

    void OnHttpGetStatus(CHttpGet* fetch, const QString& text);
    void OnHttpGetProgress(CHttpGet* fetch, qint64 characters);
    // Completion: route, record the host's time, delete the fetch.
    void OnHttpGetNotify(CHttpGet* fetch, const HttpGetResult& result);

private:
    struct ActiveFetch
    {
        std::unique_ptr<CHttpGet> fetch;
        int hostWait = 0;
    };

    void RemoveHead();
    // Applies the type's answer check and keeps the failed and blocked look-ups.
    void CheckAnswer(LookupResult& result);
    int HostWaitSeconds(const QString& host) const;
    void CollectFetchesAtExit();
    void OnConversionDone(CStringDataConvert* job);

    CProfile& m_profile;
    LookupTiming m_timing;
    QList<LookupRequest> m_lookupQueue;
    QSet<QString> m_queuedKeys; // the duplicate keys of the queued requests
    CHttpThrottleArray m_hostThrottle;
    std::vector<ActiveFetch> m_activeFetches;
    std::vector<std::unique_ptr<CStringDataConvert>> m_convertJobs;
    QHash<QString, RouteHandler> m_routes;      // by case-folded type
    QHash<QString, AnswerCheck> m_answerChecks; // by case-folded type
    QList<LookupResult> m_failedLookups;        // the newest ones only (LookupQueue.cpp)
    QList<LookupResult> m_blockedLookups;       // likewise
    QList<SkippedLookup> m_skippedLookups;
    QSet<const CHttpGet*> m_stoppedFetches; // aborted by StopAllLookups, not yet routed
    quint16 m_nextFetchId = 0;
    int m_pendingWait = 0;
    HostWait m_hostWait;
    bool m_inProcess = false;
    bool m_inTick = false;
    bool m_busy = false;
    bool m_skipPausedHosts = false;
    int m_routingStopped = 0; // > 0 while a stopped fetch is routed: nothing is queued
    QTimer m_timer;
};
