/*
 * Tells whether a figure's checked time lies inside its refresh window, so no new fetch is needed.
 */
#include "core/sitepop/SitePopRefresh.h"

#include "core/text/Dates.h"

namespace sitepop {

bool IsCheckedTimeFresh(const QDateTime& checkedAt, int windowMinutes, const QDateTime& now)
{
    return text::IsValidDate(checkedAt) && checkedAt > now.addSecs(-qint64(windowMinutes) * 60);
}

} // namespace sitepop
