#include "cli/CliVerbs.h"
#include "core/settings/Profile.h"
#include "core/web/ConnectTo.h"
#include "core/web/HttpGet.h"
#include "core/web/LookupEntry.h"
#include "core/web/LookupQueue.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace {

int FetchVerb(CliContext& c)
{
    const QString timeoutText = c.TakeOption(QStringLiteral("--timeout"));
    const bool noRedirect = c.TakeFlag(QStringLiteral("--no-redirect"));
    const bool withHeaders = c.TakeFlag(QStringLiteral("--headers"));
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli fetch URL [--timeout MS] [--no-redirect] [--headers]\n";
        return 2;
    }
    bool numeric = true;
    const int timeout =
        timeoutText.isEmpty() ? c.profile.Get(ProfileKeys::HttpTimeout) * 1000 : timeoutText.toInt(&numeric);
    if (!numeric || timeout <= 0) {
        c.err << "The time-out must be a positive number of milliseconds\n";
        return 2;
    }

    CHttpGet fetch;
    fetch.SetNoRedirect(noRedirect);
    fetch.SetNotifyProgress(false);
    fetch.SetConnectTo(ConnectToEntries(c.profile));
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

    if (!result.error.isEmpty()) {
        c.err << result.error << "\n";
        return 1;
    }
    if (withHeaders)
        c.out << result.responseHeaders << "\r\n";
    c.out << result.content;
    return 0;
}

int QueueRunVerb(CliContext& c)
{
    const QString tickText = c.TakeOption(QStringLiteral("--tick"));
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli queue run FILE [--tick MS]\n";
        return 2;
    }
    QFile file(c.args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        c.err << "Cannot read " << c.args.first() << "\n";
        return 1;
    }
    LookupTiming timing = LookupTiming::Product();
    if (!tickText.isEmpty()) {
        bool numeric = false;
        timing.tickMs = tickText.toInt(&numeric);
        if (!numeric || timing.tickMs <= 0) {
            c.err << "The tick must be a positive number of milliseconds\n";
            return 2;
        }
    }

    CLookupQueue queue(c.profile, timing);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        const QString entry = line.trimmed();
        if (entry.isEmpty())
            continue;
        queue.EnqueueLookup(SplitLookupEntry(entry));
    }

    c.out << "Term\tType\tResult\tCharacters\tWait\tError\n";
    c.out.flush();
    QEventLoop loop;
    QObject::connect(&queue, &CLookupQueue::LookupRouted, &loop, [&](const LookupResult& result) {
        c.out << result.term << '\t' << result.type << '\t' << (result.ok ? "ok" : "error") << '\t'
              << (result.ok ? result.text.size() : 0) << '\t' << result.hostWait << '\t'
              << (result.ok ? QString() : result.text) << "\n";
        c.out.flush();
    });
    // Ends once nothing is queued or running; checked after each tick.
    QObject::connect(&queue, &CLookupQueue::LookupTicked, &loop, [&] {
        if (queue.Queue().isEmpty() && !queue.IsLookupBusy())
            loop.quit();
    });
    queue.StartTimer();
    QTimer::singleShot(0, &queue, [&] { queue.OnLookupTick(); });
    loop.exec();
    return 0;
}

const CliVerbRegistration
    fetchReg("fetch", "  fetch URL [--timeout MS] [--no-redirect] [--headers]   fetch one page and print it",
             FetchVerb);
const CliVerbRegistration
    queueReg("queue run", "  queue run FILE [--tick MS]   run URL::term::type lines through the lookup queue",
             QueueRunVerb);

} // namespace
