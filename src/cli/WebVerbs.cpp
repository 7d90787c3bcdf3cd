/*
 * Registers "fetch", which downloads one URL and prints the page, and "queue run", which feeds
 * URL::term::type lines to the application's lookup queue and prints a TSV row as each result is
 * routed. Both block until the work ends: fetch in its own QEventLoop until CHttpGet reports
 * completion, queue run inside RunCliLookups. Options are taken out of the arguments before the
 * single URL or FILE argument is counted.
 */
#include "cli/CliLookups.h"
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/app/ApplicationContext.h"
#include "core/settings/Profile.h"
#include "core/web/ConnectTo.h"
#include "core/web/HttpGet.h"
#include "core/web/LookupEntry.h"
#include "core/web/LookupQueue.h"

#include <QEventLoop>
#include <QFile>

namespace {

int FetchVerb(CliContext& c)
{
    const QString timeoutText = c.TakeOption(QStringLiteral("--timeout"));
    const bool noRedirect = c.TakeFlag(QStringLiteral("--no-redirect"));
    const bool withHeaders = c.TakeFlag(QStringLiteral("--headers"));
    if (c.args.size() != 1)
        return c.UsageError();
    bool numeric = true;
    // Without --timeout the profile's HttpTimeout is multiplied by 1000, so a stored 30 gives
    // 30000 ms; numeric stays true on that path.
    const int timeout =
        timeoutText.isEmpty() ? c.profile.Get(ProfileKeys::HttpTimeout) * 1000 : timeoutText.toInt(&numeric);
    if (!numeric || timeout <= 0) {
        c.err << "The time-out must be a positive number of milliseconds\n";
        return kExitUsage;
    }

    CHttpGet fetch;
    fetch.SetNoRedirect(noRedirect);
    fetch.SetNotifyProgress(false);
    fetch.SetConnectTo(web::ConnectToEntries(c.profile));
    QEventLoop loop;
    HttpGetResult result;
    QObject::connect(
        &fetch, &CHttpGet::Completed, &loop,
        [&](const HttpGetResult& finished) {
            result = finished;
            loop.quit();
        },
        Qt::QueuedConnection);
    fetch.Start(c.args.first(), timeout);
    loop.exec();

    if (!result.error.isEmpty())
        return c.Fail(result.error);
    if (withHeaders)
        c.out << result.responseHeaders << "\r\n";
    c.out << result.content;
    return kExitOk;
}

int QueueRunVerb(CliContext& c)
{
    const QString tickText = c.TakeOption(QStringLiteral("--tick"));
    if (c.args.size() != 1)
        return c.UsageError();
    QFile file(c.args.first());
    if (!file.open(QIODevice::ReadOnly))
        return c.Fail(QStringLiteral("Cannot read ") + c.args.first());
    LookupTiming timing = c.app.Options().timing;
    if (!tickText.isEmpty()) {
        bool numeric = false;
        timing.tickMs = tickText.toInt(&numeric);
        if (!numeric || timing.tickMs <= 0) {
            c.err << "The tick must be a positive number of milliseconds\n";
            return kExitUsage;
        }
    }
    // The timing is set before Queue() is first called, because the queue is built with it and
    // later changes are ignored.
    c.app.SetLookupTiming(timing);

    CLookupQueue& queue = c.app.Queue();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        // trimmed() also drops the "\r" that CRLF line ends leave, and blank lines are skipped.
        const QString entry = line.trimmed();
        if (entry.isEmpty())
            continue;
        queue.EnqueueLookup(web::SplitLookupEntry(entry));
    }
    const qsizetype queued = queue.Queue().size(); // entries equal but for case are one

    CTsvTable table(c.out, {QStringLiteral("Term"), QStringLiteral("Type"), QStringLiteral("Result"),
                            QStringLiteral("Characters"), QStringLiteral("Wait"), QStringLiteral("Error")});
    QObject printing; // goes before the table: no row is printed into a table that is gone
    // Flushed so the heading line is out before the first routed row.
    c.out.flush();
    QObject::connect(&queue, &CLookupQueue::LookupRouted, &printing, [&](const LookupResult& result) {
        table.AddRow({result.term, result.type, result.ok ? QStringLiteral("ok") : QStringLiteral("error"),
                      QString::number(result.ok ? result.text.size() : 0), QString::number(result.hostWait),
                      result.ok ? QString() : result.text});
        // Each row is flushed at once, so results show as the look-ups finish.
        c.out.flush();
    });
    // RunCliLookups is given the number of queued entries; the exit status is kExitOk only when it
    // returns true.
    return RunCliLookups(c, QStringLiteral("queue run"), queued) ? kExitOk : kExitFailed;
}

const CliVerbRegistration fetchReg("fetch", "URL [--timeout MS] [--no-redirect] [--headers]",
                                   "fetch one page and print it", FetchVerb);
const CliVerbRegistration queueReg("queue run", "FILE [--tick MS]",
                                   "run URL::term::type lines through the lookup queue", QueueRunVerb);

} // namespace
