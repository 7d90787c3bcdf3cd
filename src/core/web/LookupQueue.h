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
    QString text;    // the page (trimmed), or the error text up to its first line break
    QString headers; // the response headers, or the error text when there were none
    bool ok = false;
    int hostWait = 0; // seconds the host's wait asked for before the fetch started; 0: none applied
};
Q_DECLARE_METATYPE(LookupResult)

// Time and chance as the queue sees them, injectable so that tests run in milliseconds.
struct LookupTiming
{
    std::function<QDateTime()> now;
    std::function<int()> random; // 0 to 32767
    int tickMs = 3000;
    int exitPassMs = 1000; // pause between the passes that collect fetches at the end

    // Local time, a real random source, a tick every 3 seconds.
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
    enum ProcessResult
    {
        kQueueEmpty = 0,
        kNothingStarted = 1,
        kStarted = 2
    };

    explicit CLookupQueue(CProfile& profile, LookupTiming timing = LookupTiming::Product(),
                          QObject* parent = nullptr);
    ~CLookupQueue() override;

    // Adds the request unless the same look-up is queued (LookupRequest::DuplicateKey). True.
    bool EnqueueLookup(const LookupRequest& request, bool atFront = false);
    // The request of a type, its flags taken from the type's suffixes.
    bool EnqueueLookup(const QString& type, const QString& term, const QString& url, bool atFront = false);
    // One attempt to start the head entry.
    int ProcessLookupQueue(const QString& contentType = QStringLiteral("*"), bool rotate = true);
    // Drops every queued entry; running fetches end and are routed as usual.
    void StopAllLookups();
    bool CanStopAllLookups() const { return !m_lookupQueue.isEmpty(); }
    virtual bool IsLookupBusy() const { return !m_activeFetches.empty(); }

    // The tick runs every tickMs once started.
    void StartTimer();
    void StopTimer();
    virtual void OnLookupTick();

    // Readers register per type (compared without regard to case).
    void SetRouteHandler(const QString& type, RouteHandler handler);
    // A conversion job; its output comes back routed as (term, "URLKWX_NOHCW").
    void StartConversion(const QString& term, const QString& input,
                         CStringDataConvert::ConvertFunction convert);

    const QList<LookupRequest>& Queue() const { return m_lookupQueue; }
    // The look-ups whose fetch failed since the last call, oldest first; the list is emptied.
    QList<LookupResult> TakeFailedLookups() { return std::exchange(m_failedLookups, {}); }
    int ActiveCount() const { return int(m_activeFetches.size()); }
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
    QHash<QString, RouteHandler> m_routes; // by case-folded type
    QList<LookupResult> m_failedLookups;   // the newest ones only (LookupQueue.cpp)
    quint16 m_nextFetchId = 0;
    int m_pendingWait = 0;
    HostWait m_hostWait;
    bool m_inProcess = false;
    bool m_inTick = false;
    bool m_busy = false;
    QTimer m_timer;
};
