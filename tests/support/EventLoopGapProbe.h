#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

// Measures how long the event loop stops answering: a timer that should fire every few
// milliseconds records the longest time between two of its shots. Work done on the event loop
// (a command, a repaint) shows as a gap as long as the work.
class EventLoopGapProbe
{
public:
    EventLoopGapProbe()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_clock.restart()); });
    }

    void Start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }

    // Lets the loop run a little longer (a gap at the end of a command shows only at the next
    // shot), then stops; the longest gap in milliseconds.
    qint64 Stop(int settleMs = 100)
    {
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < settleMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        m_timer.stop();
        return m_longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};
