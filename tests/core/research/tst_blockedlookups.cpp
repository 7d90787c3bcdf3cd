/*
 * Tests how look-ups whose answer is a block, captcha or too-many-requests page are handled. A
 * CFixtureHttpServer answers requests for the engine host through a connect-to profile entry, and
 * a CLookupQueue with a controllable clock runs look-ups into CSearchResultTableData through the
 * registered search routes. A blocked answer marks the keyword and engine as blocked and leaves
 * the page stored before it in place. Each block pauses the host, consecutive blocks double the
 * pause, and an answer with results ends the row. Pauses are kept in the profile, so separate
 * queues on the same profile path see and extend them, and the data-driven verdict test calls
 * CheckSearchAnswer directly on crafted LookupResults.
 */
#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "TempProfile.h"
#include "core/reports/SummaryReport.h"
#include "core/research/BlockedAnswers.h"
#include "core/research/SearchResultTableData.h"
#include "core/research/SearchRoutes.h"
#include "core/settings/ProfileKeys.h"
#include "core/web/LookupQueue.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// The path the fixture answers for the Google look-up; each enqueue appends this same string to
// the host so the request meets that answer.
const QString kGooglePath = S("/search?q=red+shoes&num=100&gl=us&hl=en");
// One result in the markup that the first scenario later finds in the stored text by its LC20lb
// class.
const QByteArray kResultPage =
    "<html><body><div id=\"result-stats\">About 1 result</div>"
    "<div class=\"g\"><a href=\"https://www.shoes.test/\"><h3 class=\"LC20lb\">Red "
    "Shoes</h3></a><div class=\"VwiC3b\">Shoes in red.</div></div></body></html>";
// What Google sends a client that runs no scripts: no results, a way to a page for browsers.
const QString kScriptOnlyPage =
    S("<!DOCTYPE html><html lang=\"en\"><head><title>Google Search</title></head><body><noscript>"
      "<meta content=\"0;url=/httpservice/retry/enablejs?sei=Xy\" http-equiv=\"refresh\">"
      "<div>Please click <a href=\"/httpservice/retry/enablejs?sei=Xy\">here</a> if you are not "
      "redirected within a few seconds.</div></noscript><script>(function(){var a=1;})();</script>"
      "</body></html>");
// A SearXNG JSON request for the Google engine; for this URL the verdict reads the body as JSON,
// so HTML or cut-off text counts as unreadable.
const QString kSearxUrl = S("http://127.0.0.1:8888/search?q=red+shoes&format=json&engines=google&pageno=1");
// One listed result and an empty unresponsive_engines list, which counts as answered even though
// number_of_results is zero.
const QString kSearxResults =
    S("{\"query\":\"red shoes\",\"number_of_results\":0,\"results\":[{\"url\":\"https://www.shoes.test/\","
      "\"title\":\"Red Shoes\",\"content\":\"Shoes in red.\"}],\"unresponsive_engines\":[]}");

} // namespace

// Block, captcha and consent pages against the fixture server: stored as blocked look-ups, never as
// pages without results, and the engine's host is left alone for a while.
class TestBlockedLookups : public QObject
{
    Q_OBJECT

    QDateTime m_now = QDateTime(QDate(2026, 3, 1), QTime(12, 0));

    // Runs the Google look-up of "red shoes" through the queue with the given answer.
    void LookUp(CFixtureHttpServer& server, CLookupQueue& queue, CSearchResultTableData& results,
                const FixtureAnswer& answer)
    {
        // The table is filled by the routes registered on the queue, not through this parameter.
        Q_UNUSED(results);
        server.Set(kGooglePath, answer);
        // The answer is set before the look-up is queued, so the first fetch already gets it.
        queue.EnqueueLookup(S("Google"), S("red shoes"), S("http://www.google.com") + kGooglePath);
        queue.StartTimer();
        // Waiting until the queue is empty and nothing is busy means the answer has been handled;
        // the wait gives up after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(queue.Queue().isEmpty() && !queue.IsLookupBusy(), 20000);
        // Stopping the timer keeps ticks from running between the steps of a scenario.
        queue.StopTimer();
    }

private Q_SLOTS:
    void blockedPagesAreStoredAsBlockedAndPauseTheHost()
    {
        CFixtureHttpServer server;
        TempProfile temp;
        temp.profile().WriteProfileString(ProfileKeys::kConnectTo, S("1"),
                                          server.ConnectToEntry(S("www.google.com")));
        LookupTiming timing = LookupTiming::Product();
        // A 5 ms tick keeps the timer-driven look-ups quick.
        timing.tickMs = 5;
        // The queue and the results share m_now, so pause ends can be compared with exact times
        // the test sets.
        timing.now = [this] { return m_now; };
        CLookupQueue queue(temp.profile(), timing);
        CSearchResultTableData results;
        results.SetClock([this] { return m_now; });
        research::RegisterSearchRoutes(queue, results, {});
        results.SetCurrentKeyword(S("red shoes"));

        // A page with results first: stored, not blocked.
        LookUp(server, queue, results, FixtureAnswer::Page(kResultPage));
        QVERIFY(!results.IsLookupBlocked(S("red shoes"), S("Google")));
        const QString stored = results.GetText(0, S("Google Data"));
        // The stored text is kept to show that a later blocked answer does not replace it.
        QVERIFY(stored.contains(S("LC20lb")));

        // The captcha page: the earlier page stays, the look-up is blocked, the host pauses 30 minutes.
        m_now = m_now.addSecs(3600);
        LookUp(server, queue, results,
               FixtureAnswer::Page(FixtureBytes(S("realdata/other/google_2016_captcha-sorry-page.html"))));
        QVERIFY(results.IsLookupBlocked(S("red shoes"), S("Google")));
        // The earlier page is still stored unchanged.
        QCOMPARE(results.GetText(0, S("Google Data")), stored);
        // The first block pauses the host for the 30 minutes this profile gives by default.
        QCOMPARE(queue.HostPausedUntil(S("www.google.com")), m_now.addSecs(30 * 60));

        // While paused, nothing is fetched from the host.
        server.ClearRequests();
        queue.EnqueueLookup(S("Google"), S("red shoes"), S("http://www.google.com") + kGooglePath);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(queue.ProcessLookupQueue(), int(CLookupQueue::kNothingStarted));
        // The fixture has logged no request at all.
        QVERIFY(server.Requests().isEmpty());
        // Stops the held look-up before the next step.
        queue.StopAllLookups();

        // A second block in a row doubles the pause; the "too many requests" status counts as one.
        m_now = m_now.addSecs(31 * 60);
        // A 429 status counts as the second block in the row, so the pause doubles from 30 to 60
        // minutes.
        LookUp(server, queue, results, FixtureAnswer::Status(429));
        QVERIFY(results.IsLookupBlocked(S("red shoes"), S("Google")));
        QCOMPARE(queue.HostPausedUntil(S("www.google.com")), m_now.addSecs(60 * 60));

        // The report and the reading of the stored page say so.
        const SummaryReportInput input = reports::GatherReportInput(results, temp.profile());
        // GatherReportInput lists Google as a blocked engine, and the summary page shows it in a
        // paragraph with class blocked.
        QCOMPARE(input.blockedEngines, QStringList{S("Google")});
        QVERIFY(reports::BuildSummaryReport(input, QString())
                    .contains(S("<p class=\"blocked\">Google: blocked</p>")));

        // An answer with results ends the row: the next block pauses 30 minutes again.
        m_now = m_now.addSecs(61 * 60);
        LookUp(server, queue, results, FixtureAnswer::Page(kResultPage));
        // An answer with results clears the blocked flag and ends the row of blocks.
        QVERIFY(!results.IsLookupBlocked(S("red shoes"), S("Google")));
        m_now = m_now.addSecs(60);
        LookUp(server, queue, results,
               FixtureAnswer::Page(FixtureBytes(S("realdata/other/google_2020_recaptcha-block-page.html"))));
        // The recaptcha page is then the first block of a new row: 30 minutes, not the 120 that a
        // third doubling would give.
        QCOMPARE(queue.HostPausedUntil(S("www.google.com")), m_now.addSecs(30 * 60));
    }

    void pauseFollowsTheSetting()
    {
        TempProfile temp;
        // Sets the base pause to 5 minutes.
        temp.profile().Write(ProfileKeys::BlockedPauseMinutes, 5);
        LookupTiming timing = LookupTiming::Product();
        timing.now = [this] { return m_now; };
        CLookupQueue queue(temp.profile(), timing);
        // A host that was never paused has an invalid QDateTime.
        QVERIFY(!queue.HostPausedUntil(S("www.bing.com")).isValid());
        QCOMPARE(queue.PauseBlockedHost(S("www.bing.com")), m_now.addSecs(5 * 60));
        // With no time passing the pauses double, 5, 10, then 20 minutes from now; the upper-case
        // name continues the same row, so host names compare without regard to case.
        QCOMPARE(queue.PauseBlockedHost(S("WWW.BING.COM")), m_now.addSecs(10 * 60));
        QCOMPARE(queue.PauseBlockedHost(S("www.bing.com")), m_now.addSecs(20 * 60));
        // EndHostBlocks ends the row, so the next pause is the base 5 minutes again.
        queue.EndHostBlocks(S("www.bing.com"));
        QCOMPARE(queue.PauseBlockedHost(S("www.bing.com")), m_now.addSecs(5 * 60));
    }

    // A pause made by one process holds for the next one and for a window that runs beside it, and
    // the row of blocks goes on counting there.
    void pauseIsKeptInTheProfile()
    {
        CFixtureHttpServer server;
        TempProfile temp;
        temp.profile().WriteProfileString(ProfileKeys::kConnectTo, S("1"),
                                          server.ConnectToEntry(S("www.google.com")));
        // Sync writes the connect-to entry out, so the other CProfile objects opened on the same
        // path can read it.
        temp.profile().Sync();
        LookupTiming timing = LookupTiming::Product();
        timing.now = [this] { return m_now; };
        // The window's queue is made before any pause exists, and it sees none.
        CProfile windowProfile(temp.path());
        CLookupQueue window(windowProfile, timing);
        QVERIFY(!window.HostPausedUntil(S("www.google.com")).isValid());
        {
            CProfile commandLineProfile(temp.path());
            CLookupQueue commandLine(commandLineProfile, timing);
            // A queue on its own CProfile pauses the host and then goes out of scope, as a process
            // that ends would.
            QCOMPARE(commandLine.PauseBlockedHost(S("www.google.com")), m_now.addSecs(30 * 60));
        }
        // The window reads the pause at its next tick and sends nothing.
        window.EnqueueLookup(S("Google"), S("red shoes"), S("http://www.google.com") + kGooglePath);
        // One tick reads the pause from the profile, starts nothing and leaves the look-up queued.
        window.OnLookupTick();
        QCOMPARE(window.ActiveCount(), 0);
        QCOMPARE(window.Queue().size(), 1);
        QVERIFY(server.Requests().isEmpty());
        QCOMPARE(window.HostPausedUntil(S("www.google.com")), m_now.addSecs(30 * 60));
        QCOMPARE(window.CurrentHostWait().host, S("www.google.com"));
        // No time has passed, so 30 * 60 = 1800 seconds are left.
        QCOMPARE(window.CurrentHostWait().secondsLeft, 30 * 60);
        window.StopAllLookups();

        // The next process finds the pause and doubles it at the next block in a row.
        CProfile nextProfile(temp.path());
        CLookupQueue next(nextProfile, timing);
        // A fresh queue finds the 30-minute pause in the profile.
        QCOMPARE(next.HostPausedUntil(S("www.google.com")), m_now.addSecs(30 * 60));
        m_now = m_now.addSecs(31 * 60);
        // 31 minutes later a block still counts as the second in the row, giving 60 minutes.
        QCOMPARE(next.PauseBlockedHost(S("www.google.com")), m_now.addSecs(60 * 60));
        next.EndHostBlocks(S("www.google.com"));
        CProfile lastProfile(temp.path());
        CLookupQueue last(lastProfile, timing);
        // The end of the row is also kept in the profile, so a later queue starts again at 30
        // minutes.
        QCOMPARE(last.PauseBlockedHost(S("www.google.com")), m_now.addSecs(30 * 60));
    }

    // The command line does not wait for a paused host: those look-ups are dropped and told.
    void pausedLookupsAreSkippedWhenAsked()
    {
        CFixtureHttpServer server;
        // Every /search request gets an empty RSS page, which the Bing look-up receives.
        server.Set(S("/search"), FixtureAnswer::Page("<rss><channel></channel></rss>"));
        TempProfile temp;
        temp.profile().WriteProfileString(ProfileKeys::kConnectTo, S("1"),
                                          server.ConnectToEntry(S("www.bing.com")));
        LookupTiming timing = LookupTiming::Product();
        timing.now = [this] { return m_now; };
        CLookupQueue queue(temp.profile(), timing);
        // In skip mode, look-ups for a paused host are dropped instead of held.
        queue.SetSkipPausedHosts(true);
        // Pauses Google without any fetch.
        const QDateTime until = queue.PauseBlockedHost(S("www.google.com"));
        queue.EnqueueLookup(S("Google"), S("red shoes"), S("http://www.google.com") + kGooglePath);
        queue.EnqueueLookup(S("Google"), S("blue shoes"), S("http://www.google.com/search?q=blue+shoes"));
        queue.EnqueueLookup(S("Bing"), S("red shoes"), S("http://www.bing.com/search?q=red+shoes"));
        // One call goes through the whole queue: both Google look-ups are skipped and the Bing one
        // starts.
        QCOMPARE(queue.ProcessLookupQueue(), int(CLookupQueue::kStarted));
        QVERIFY(queue.Queue().isEmpty());
        QCOMPARE(queue.ActiveCount(), 1);
        const QList<SkippedLookup> skipped = queue.TakeSkippedLookups();
        QCOMPARE(skipped.size(), 2);
        QCOMPARE(skipped.at(0).request.term, S("red shoes"));
        QCOMPARE(skipped.at(1).request.term, S("blue shoes"));
        QCOMPARE(skipped.at(1).host, S("www.google.com"));
        QCOMPARE(skipped.at(1).pausedUntil, until);
        // Skipped look-ups come back in queue order with their host and pause end, and taking them
        // empties the list.
        QVERIFY(queue.TakeSkippedLookups().isEmpty());
        // Lets the Bing look-up finish within the test.
        QTRY_COMPARE_WITH_TIMEOUT(queue.ActiveCount(), 0, 20000);
    }

    // Answers that are no answer: a block of any kind (with the reason shown to the user), or a
    // SearXNG answer that cannot be read.
    void answerVerdicts_data()
    {
        // ok and text fill a LookupResult, kind is an AnswerVerdict value, and reason is a
        // substring the verdict's reason must contain; an empty string matches any reason.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        const QString google = S("http://www.google.com") + kGooglePath;
        // Kinds are stored as ints so the kind column has a plain type.
        const int answered = AnswerVerdict::Answered;
        const int blocked = AnswerVerdict::Blocked;
        const int unreadable = AnswerVerdict::Unreadable;
        QTest::newRow("results") << google << true << QString::fromLatin1(kResultPage) << answered
                                 << QString();
        // A page with no results that sends the client off to a browser page counts as blocked.
        QTest::newRow("script only") << google << true << kScriptOnlyPage << blocked
                                     << S("the engine wants a browser");
        QTest::newRow("enable javascript")
            << google << true
            << S("<html><body><p>Please enable JavaScript to use Google Search.</p></body></html>") << blocked
            << S("the engine wants a browser");
        QTest::newRow("captcha") << google << true
                                 << QString::fromUtf8(FixtureBytes(
                                        S("realdata/other/google_2020_recaptcha-block-page.html")))
                                 << blocked << S("a captcha page");
        // A failed fetch is blocked only for status 429; a 503 counts as answered.
        QTest::newRow("too many requests") << google << false << S("Error: 429") << blocked << S("429");
        QTest::newRow("server error") << google << false << S("Error: 503") << answered << QString();
        QTest::newRow("searx results") << kSearxUrl << true << kSearxResults << answered << QString();
        QTest::newRow("searx suspended")
            << kSearxUrl << true
            << S("{\"query\":\"red shoes\",\"number_of_results\":0,\"results\":[],"
                 "\"unresponsive_engines\":[[\"google\",\"Suspended: CAPTCHA\"]]}")
            << blocked << S("the SearXNG instance reports Google unresponsive: Suspended: CAPTCHA");
        // A timeout reported for another engine leaves the answer counted as answered.
        QTest::newRow("searx another engine suspended")
            << kSearxUrl << true
            << S("{\"query\":\"red shoes\",\"results\":[],\"unresponsive_engines\":[[\"bing\",\"timeout\"]]}")
            << answered << QString();
        QTest::newRow("searx cut short")
            << kSearxUrl << true << kSearxResults.left(70) << unreadable << S("cannot be read");
        QTest::newRow("searx error page")
            << kSearxUrl << true << S("<html><body>Too many requests</body></html>") << unreadable
            << S("cannot be read");
    }

    void answerVerdicts()
    {
        QFETCH(QString, url);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        LookupResult result;
        result.term = S("red shoes");
        result.type = S("Google");
        result.url = url;
        result.ok = ok;
        result.text = text;
        const AnswerVerdict verdict = research::CheckSearchAnswer(result);
        QCOMPARE(int(verdict.kind), kind);
        // On failure the actual reason is printed.
        QVERIFY2(verdict.reason.contains(reason), qPrintable(verdict.reason));
        // IsBlockedAnswer must be true exactly for the rows whose kind is Blocked.
        QCOMPARE(research::IsBlockedAnswer(result), kind == AnswerVerdict::Blocked);
    }
};

QTEST_GUILESS_MAIN(TestBlockedLookups)
#include "tst_blockedlookups.moc"
