#pragma once

#include <QDateTime>

namespace text {

// The clocks of the program. Tests set the environment variable FERNBROOK_NOW to an ISO 8601
// time such as "2026-01-05T10:00:00Z" (read here and nowhere else):
// - StoredNow, the time that look-ups are stored under (their "Lookup At" and their history date),
//   then stands still at that time;
// - RunningNow, the clock of waits, block pauses and due times, then starts at that time and runs
//   on at the real pace, so that a test moves a day ahead without waiting for it.
// Without the variable both are the real time.
QDateTime StoredNow();
QDateTime RunningNow();

} // namespace text
