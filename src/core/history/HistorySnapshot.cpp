/*
 * Tells answered look-up statuses apart and gives times their stored UTC text form.
 */
#include "core/history/HistorySnapshot.h"

namespace history {

bool IsAnswered(const QString& status)
{
    return status == kStatusOk || status == kStatusNoResults;
}

QString TimeText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

} // namespace history
