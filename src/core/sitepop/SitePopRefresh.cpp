#include "sitepop/SitePopRefresh.h"

bool IsCheckedTimeFresh(const QDateTime& checkedAt, int windowMinutes, const QDateTime& now)
{
    if (!checkedAt.isValid())
        return false;
    const int year = checkedAt.date().year();
    if (year <= 1970 || year >= 2300)
        return false;
    return checkedAt > now.addSecs(-qint64(windowMinutes) * 60);
}
