/*
 * Runs the look-ups already queued for a command-line verb and reports how they went.
 * RunCliLookups turns off waiting on paused hosts and drives the session until idle, with a
 * progress line. It then collects failures, blocks and skipped look-ups into one report, which
 * Finish writes after clearing the progress line. Skipped look-ups are grouped by PausedName, and
 * each group is told with the latest pause end among its look-ups.
 */
#include "cli/CliLookups.h"

#include "cli/CliProgress.h"
#include "core/app/ApplicationContext.h"
#include "core/app/LookupSession.h"

#include <QDateTime>
#include <map>

namespace {

// "Google" for the look-ups of a search engine, else the host: what the user knows the pause by.
QString PausedName(const SkippedLookup& skipped)
{
    // The comparison is case-insensitive, so a request type of "google" still shows as "Google".
    for (const char* engine : {"Google", "Yahoo", "Bing"}) {
        if (skipped.request.type.compare(QLatin1String(engine), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(engine);
    }
    return skipped.host;
}

QString PauseEnd(const QDateTime& until)
{
    const QDateTime local = until.toLocalTime();
    // A pause that ends today shows only the time, such as 14:30; any other shows the date as
    // well.
    return local.date() == QDate::currentDate() ? local.toString(QStringLiteral("HH:mm"))
                                                : local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// One line per paused engine (or host), in the order their first look-up was dropped.
void TellSkipped(QTextStream& err, const QList<SkippedLookup>& skipped)
{
    QStringList order;
    std::map<QString, std::pair<QDateTime, int>> byName;
    for (const SkippedLookup& one : skipped) {
        const QString name = PausedName(one);
        // A name seen for the first time has count 0, so it is appended to order once. Its pause
        // end becomes the latest among its look-ups.
        auto& [until, count] = byName[name];
        if (count == 0)
            order.append(name);
        until = qMax(until, one.pausedUntil);
        ++count;
    }
    for (const QString& name : std::as_const(order)) {
        const auto& [until, count] = byName[name];
        err << name << " is paused after a block until " << PauseEnd(until) << "; " << count
            << (count == 1 ? " look-up" : " look-ups") << " not made\n";
    }
}

} // namespace

bool RunCliLookups(CliContext& c, const QString& label, qsizetype queued)
{
    CLookupSession& session = c.app.Session();
    CLookupQueue& queue = c.app.Queue();
    // The command line does not wait out a pause after a block: it says so and fails.
    queue.SetSkipPausedHosts(true);
    CCliProgress progress(c.err, label);
    // The callback passes done and total to the progress line as the session runs.
    const bool allFetched =
        session.RunUntilIdle([&progress](qint64 done, qint64 total) { progress.Update(done, total); });
    // The report is built in memory so that the progress line can be cleared before the report is
    // written.
    QString report;
    QTextStream lines(&report);
    for (const LookupResult& failure : session.TakeFailures())
        lines << failure.type << " look-up of \"" << failure.term << "\" failed: " << failure.text << '\n';
    for (const LookupResult& blocked : session.TakeBlocked())
        lines << blocked.type << " look-up of \"" << blocked.term << "\" blocked: " << blocked.blockReason
              << '\n';
    const QList<SkippedLookup> skipped = queue.TakeSkippedLookups();
    TellSkipped(lines, skipped);
    lines << label << ": " << queued << " look-ups queued, " << session.FailedCount() << " failed";
    if (session.BlockedCount() > 0)
        lines << ", " << session.BlockedCount() << " blocked";
    if (!skipped.isEmpty())
        lines << ", " << skipped.size() << " not made";
    lines.flush();
    progress.Finish(report);
    // A look-up skipped for a pause also makes the result false.
    return allFetched && skipped.isEmpty();
}
