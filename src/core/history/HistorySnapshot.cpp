#include "core/history/HistorySnapshot.h"

namespace history {

bool IsAnswered(const QString& status)
{
    return status == kStatusOk || status == kStatusNoResults;
}

bool HostOfSite(const QString& host, const QString& site)
{
    if (site.isEmpty())
        return false;
    if (host.compare(site, Qt::CaseInsensitive) == 0)
        return true;
    return host.size() > site.size() && host.at(host.size() - site.size() - 1) == u'.' &&
           host.endsWith(site, Qt::CaseInsensitive);
}

QString TimeText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

} // namespace history
