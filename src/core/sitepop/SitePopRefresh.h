#pragma once

#include <QDateTime>

// The refresh window of the visibility figures: a figure checked at `checkedAt` is fresh, and is
// not fetched again, only when that time is a real date (a year from 1971 to 2299) strictly later
// than `now` minus the window.
bool IsCheckedTimeFresh(const QDateTime& checkedAt, int windowMinutes, const QDateTime& now);
