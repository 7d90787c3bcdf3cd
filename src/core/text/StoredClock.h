#pragma once

#include <QDateTime>

namespace text {

// The time that look-ups are stored under (their "Lookup At" and their history date): now, unless
// the environment variable FERNBROOK_NOW holds an ISO 8601 time such as "2026-01-05T10:00:00Z",
// which then stands still (tests date their look-ups with it). The queue's waits keep the real
// clock.
QDateTime StoredNow();

} // namespace text
