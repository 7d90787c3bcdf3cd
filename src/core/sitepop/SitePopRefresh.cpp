#include "sitepop/SitePopRefresh.h"

#include "text/Dates.h"

#include <cmath>

namespace {

const QDate kOleEpoch(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;

} // namespace

bool IsCheckedTimeFresh(const QDateTime& checkedAt, int windowMinutes, const QDateTime& now)
{
    return IsValidDate(checkedAt) && checkedAt > now.addSecs(-qint64(windowMinutes) * 60);
}

double CheckedTimeToOleDate(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return double(kOleEpoch.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / kMsecsPerDay;
}

QDateTime OleDateToCheckedTime(double oleDate)
{
    if (!std::isfinite(oleDate) || oleDate < 0 || oleDate > 3e6)
        return QDateTime();
    double days = std::floor(oleDate);
    qint64 msecs = std::llround((oleDate - days) * kMsecsPerDay);
    if (msecs >= qint64(kMsecsPerDay)) {
        days += 1;
        msecs = 0;
    }
    return QDateTime(kOleEpoch.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}
