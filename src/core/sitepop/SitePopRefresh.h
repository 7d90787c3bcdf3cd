#pragma once

#include <QDateTime>

namespace sitepop {

// The checked times of the visibility figures and their refresh window.

// A checked time is fresh, and its figure not fetched again, only when it is a real date (a year
// from 1971 to 2299) strictly later than `now` minus the window.
bool IsCheckedTimeFresh(const QDateTime& checkedAt, int windowMinutes, const QDateTime& now);

} // namespace sitepop
