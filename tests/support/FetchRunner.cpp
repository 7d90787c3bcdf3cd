/*
 * Runs one CHttpGet from Start to its Completed signal while the test's event loop turns,
 * recording status texts and progress counts in arrival order, plus any notification that comes
 * after completion.
 */
#include "FetchRunner.h"

#include <QElapsedTimer>
#include <QTest>

FetchRun RunFetch(const QString& url, const FetchOptions& options)
{
    FetchRun run;
    CHttpGet fetch;
    QObject receiver;
    fetch.SetNoRedirect(options.noRedirect);
    fetch.SetConnectTo(options.connectTo);
    QObject::connect(&fetch, &CHttpGet::StatusChanged, &receiver, [&](quint16, const QString& text) {
        run.statuses << text;
        // run.completed is a bool, so this adds one only for a signal that arrives after
        // Completed.
        run.notificationsAfterCompletion += run.completed;
    });
    QObject::connect(&fetch, &CHttpGet::Progress, &receiver, [&](quint16, qint64 characters) {
        run.progress << characters;
        run.notificationsAfterCompletion += run.completed;
    });
    QObject::connect(&fetch, &CHttpGet::Completed, &receiver, [&](const HttpGetResult& result) {
        run.result = result;
        run.completed = true;
    });
    QElapsedTimer clock;
    clock.start();
    fetch.Start(url, options.timeoutMs);
    // The wait outlasts the fetch's own timeout by ten seconds, so a fetch that times out still
    // reports Completed.
    if (!QTest::qWaitFor([&] { return run.completed; }, options.timeoutMs + 10000))
        qWarning("fetch did not complete");
    run.elapsedMs = clock.elapsed();
    QTest::qWait(20); // anything that would wrongly follow completion
    return run;
}
