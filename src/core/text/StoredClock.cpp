/*
 * Gives the program's current time, which an environment variable holding an ISO date and time can
 * fix. Clock reads that variable once, on first use. StoredNow then returns that fixed moment and
 * RunningNow that moment plus the time elapsed since then; otherwise both return the real time.
 */
#include "core/text/StoredClock.h"

#include <QByteArray>
#include <QElapsedTimer>

namespace {

struct TestClock
{
    QDateTime start; // invalid: the real time
    QElapsedTimer elapsed;
};

const TestClock& Clock()
{
    static const TestClock clock = [] {
        TestClock made;
        const QByteArray fixed = qgetenv("FERNBROOK_NOW");
        if (!fixed.isEmpty()) {
            const QDateTime time = QDateTime::fromString(QString::fromLatin1(fixed), Qt::ISODate);
            // An unparsable value leaves the real time in use.
            if (time.isValid())
                made.start = time.toLocalTime();
        }
        made.elapsed.start();
        return made;
    }();
    return clock;
}

} // namespace

namespace text {

QDateTime StoredNow()
{
    const TestClock& clock = Clock();
    return clock.start.isValid() ? clock.start : QDateTime::currentDateTime();
}

QDateTime RunningNow()
{
    const TestClock& clock = Clock();
    return clock.start.isValid() ? clock.start.addMSecs(clock.elapsed.elapsed())
                                 : QDateTime::currentDateTime();
}

} // namespace text
