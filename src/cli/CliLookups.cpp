#include "cli/CliLookups.h"

#include "cli/CliProgress.h"
#include "core/app/ApplicationContext.h"
#include "core/app/LookupSession.h"

bool RunCliLookups(CliContext& c, const QString& label, qsizetype queued)
{
    CLookupSession& session = c.app.Session();
    CCliProgress progress(c.err, label);
    const bool allFetched =
        session.RunUntilIdle([&progress](qint64 done, qint64 total) { progress.Update(done, total); });
    for (const LookupResult& failure : session.TakeFailures())
        c.err << failure.type << " look-up of \"" << failure.term << "\" failed: " << failure.text << '\n';
    progress.Finish(QStringLiteral("%1: %2 look-ups queued, %3 failed")
                        .arg(label)
                        .arg(queued)
                        .arg(session.FailedCount()));
    return allFetched;
}
