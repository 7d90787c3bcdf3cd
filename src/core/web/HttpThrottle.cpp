/*
 * Records, for each host keyed by its case-folded form, when its last fetch was collected.
 */
#include "core/web/HttpThrottle.h"

void CHttpThrottleArray::TouchHost(const QString& host, const QDateTime& now)
{
    CHttpThrottle& record = m_records[host.toCaseFolded()];
    // A new record from operator[] has an empty host, so only the first spelling seen is kept.
    if (record.m_host.isEmpty())
        record.m_host = host;
    record.m_lastFinish = now;
}

QDateTime CHttpThrottleArray::GetLastFinish(const QString& host) const
{
    const auto found = m_records.constFind(host.toCaseFolded());
    return found == m_records.constEnd() ? QDateTime() : found->m_lastFinish;
}
