#include "sitepop/SitePopRefresh.h"

#include "text/Dates.h"

bool IsCheckedTimeFresh(const QDateTime& checkedAt, int windowMinutes, const QDateTime& now)
{
    return IsValidDate(checkedAt) && checkedAt > now.addSecs(-qint64(windowMinutes) * 60);
}
