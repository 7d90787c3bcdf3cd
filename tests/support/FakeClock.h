#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>

// A clock for code that takes its time from outside: it stands still until moved (speed 0), or
// runs `speed` times faster than real time, so that waits of seconds pass in milliseconds.
class CFakeClock
{
public:
    explicit CFakeClock(double speed = 0) : m_base(QDate(2026, 3, 2), QTime(9, 0)), m_speed(speed)
    {
        m_timer.start();
    }

    QDateTime Now() const { return m_base.addMSecs(qint64(double(m_timer.elapsed()) * m_speed)); }
    void Advance(int seconds) { m_base = m_base.addSecs(seconds); }
    std::function<QDateTime()> Function() const
    {
        return [this] { return Now(); };
    }

private:
    QDateTime m_base;
    double m_speed;
    QElapsedTimer m_timer;
};
