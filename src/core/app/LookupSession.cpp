#include "core/app/LookupSession.h"

#include <QEventLoop>
#include <QTimer>

CLookupSession::CLookupSession(CLookupQueue& queue, QObject* parent) : QObject(parent), m_queue(queue)
{
    connect(&m_queue, &CLookupQueue::LookupRouted, this, &CLookupSession::OnRouted);
    connect(&m_queue, &CLookupQueue::LookupTicked, this, &CLookupSession::CheckIdle);
    // The tick's attempts to start a fetch run after its signal: report once they are done.
    connect(&m_queue, &CLookupQueue::LookupTicked, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT StatusChanged(StatusText()); }, Qt::QueuedConnection);
    });
}

QString CLookupSession::StatusText() const
{
    // A fetch that has ended is not running while its answer is read (and its next page queued).
    QString text = QStringLiteral("Look-ups: %1 running, %2 queued")
                       .arg(m_queue.RunningCount())
                       .arg(m_queue.Queue().size());
    const CLookupQueue::HostWait& wait = m_queue.CurrentHostWait();
    if (!wait.host.isEmpty() && !m_queue.Queue().isEmpty())
        text += QStringLiteral(", waiting %1 s for %2").arg(wait.secondsLeft).arg(wait.host);
    return text;
}

void CLookupSession::Start()
{
    m_queue.StartTimer();
}

void CLookupSession::Stop()
{
    m_queue.StopTimer();
}

bool CLookupSession::RunUntilIdle(const ProgressFunction& progress)
{
    if (!IsIdle()) {
        m_busy = true;
        QEventLoop loop;
        connect(this, &CLookupSession::Idle, &loop, &QEventLoop::quit);
        if (progress)
            connect(this, &CLookupSession::Progress, &loop, progress);
        m_queue.StartTimer();
        // The first tick now rather than one period later.
        QTimer::singleShot(0, &m_queue, [this] { m_queue.OnLookupTick(); });
        loop.exec();
        m_queue.StopTimer();
    }
    return m_failed == 0 && m_blocked == 0;
}

bool CLookupSession::IsIdle() const
{
    return m_queue.Queue().isEmpty() && !m_queue.IsLookupBusy() && m_queue.ConversionCount() == 0;
}

qint64 CLookupSession::TotalCount() const
{
    return m_done + m_queue.Queue().size() + m_queue.ActiveCount() + m_queue.ConversionCount();
}

void CLookupSession::ResetCounts()
{
    m_done = 0;
    m_failed = 0;
    m_blocked = 0;
    m_reportedDone = m_reportedTotal = -1;
    m_queue.TakeFailedLookups();
    m_queue.TakeBlockedLookups();
    m_queue.TakeSkippedLookups();
}

void CLookupSession::OnRouted(const LookupResult& result)
{
    ++m_done;
    if (result.blocked)
        ++m_blocked;
    else if (!result.ok)
        ++m_failed;
    // The fetch or job that brought the result is collected after routing: count once it is.
    QMetaObject::invokeMethod(
        this,
        [this] {
            ReportProgress();
            CheckIdle();
        },
        Qt::QueuedConnection);
}

void CLookupSession::ReportProgress()
{
    const qint64 total = TotalCount();
    if (m_done == m_reportedDone && total == m_reportedTotal)
        return;
    m_reportedDone = m_done;
    m_reportedTotal = total;
    Q_EMIT Progress(m_done, total);
}

void CLookupSession::CheckIdle()
{
    if (!IsIdle()) {
        m_busy = true;
        return;
    }
    if (m_busy) {
        m_busy = false;
        // A tick may see the end before the last count was told.
        ReportProgress();
        Q_EMIT Idle();
    }
}
