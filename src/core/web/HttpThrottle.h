#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// When the last fetch for a host was collected.
struct CHttpThrottle
{
    QString m_host;
    QDateTime m_lastFinish;
};

// The throttle records of all hosts, found by host without regard to case. It only grows.
class CHttpThrottleArray
{
public:
    void TouchHost(const QString& host, const QDateTime& now);
    // A null date-time when the host has no record.
    QDateTime GetLastFinish(const QString& host) const;
    int Count() const { return int(m_records.size()); }

private:
    QHash<QString, CHttpThrottle> m_records; // by case-folded host
};
