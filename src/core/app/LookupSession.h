#pragma once

#include "core/web/LookupQueue.h"

#include <QObject>
#include <functional>

// One run of look-ups through the queue, as both front ends drive it: the windows start the
// queue's timer once and hear Idle when the work has ended; the command line calls RunUntilIdle.
// It counts what was routed and what failed; the failed look-ups themselves are kept by the queue.
class CLookupSession : public QObject
{
    Q_OBJECT
public:
    explicit CLookupSession(CLookupQueue& queue, QObject* parent = nullptr);

    // The windows: the queue's timer ticks for as long as the program runs.
    void Start();
    void Stop();

    // The command line: turns an event loop until nothing is queued, fetched or converted any
    // more, telling progress (done, total) as it goes. Never called by the windows, whose loop
    // must not be nested. True when no look-up failed or was blocked since the counts were last
    // reset.
    using ProgressFunction = std::function<void(qint64 done, qint64 total)>;
    bool RunUntilIdle(const ProgressFunction& progress = {});

    bool IsIdle() const;
    // Look-ups routed (conversion results included) and pending ones, for a progress display.
    qint64 DoneCount() const { return m_done; }
    qint64 TotalCount() const;
    qint64 FailedCount() const { return m_failed; }
    qint64 BlockedCount() const { return m_blocked; }
    // The failed look-ups since they were last taken, oldest first.
    QList<LookupResult> TakeFailures() { return m_queue.TakeFailedLookups(); }
    // The blocked look-ups since they were last taken, oldest first.
    QList<LookupResult> TakeBlocked() { return m_queue.TakeBlockedLookups(); }
    // Counts from zero; failures not taken are dropped.
    void ResetCounts();

    // What the status bar shows while look-ups run or wait: how many run and wait, and the host
    // whose wait holds the next one back, with the seconds left.
    QString StatusText() const;

Q_SIGNALS:
    void Progress(qint64 done, qint64 total);
    // Each tick of the queue's timer, with the new status text.
    void StatusChanged(const QString& text);
    // The queue ran dry: nothing queued, fetched or converted.
    void Idle();

private:
    void OnRouted(const LookupResult& result);
    void ReportProgress();
    void CheckIdle();

    CLookupQueue& m_queue;
    qint64 m_done = 0;
    qint64 m_failed = 0;
    qint64 m_blocked = 0;
    qint64 m_reportedDone = -1;
    qint64 m_reportedTotal = -1;
    bool m_busy = false;
};
