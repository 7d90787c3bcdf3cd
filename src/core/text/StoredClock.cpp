#include "core/text/StoredClock.h"

#include <QByteArray>

namespace text {

QDateTime StoredNow()
{
    const QByteArray fixed = qgetenv("FERNBROOK_NOW");
    if (!fixed.isEmpty()) {
        const QDateTime time = QDateTime::fromString(QString::fromLatin1(fixed), Qt::ISODate);
        if (time.isValid())
            return time.toLocalTime();
    }
    return QDateTime::currentDateTime();
}

} // namespace text
