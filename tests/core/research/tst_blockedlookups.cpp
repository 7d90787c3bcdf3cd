#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "TempProfile.h"
#include "core/reports/SummaryReport.h"
#include "core/research/SearchResultTableData.h"
#include "core/research/SearchRoutes.h"
#include "core/settings/ProfileKeys.h"
#include "core/web/LookupQueue.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

const QString kGooglePath = S("/search?q=red+shoes&num=100&gl=us&hl=en");
const QByteArray kResultPage =
    "<html><body><div id=\"result-stats\">About 1 result</div>"
    "<div class=\"g\"><a href=\"https://www.shoes.test/\"><h3 class=\"LC20lb\">Red "
    "Shoes</h3></a><div class=\"VwiC3b\">Shoes in red.</div></div></body></html>";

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
        Q_UNUSED(results);
        server.Set(kGooglePath, answer);
        queue.EnqueueLookup(S("Google"), S("red shoes"), S("http://www.google.com") + kGooglePath);
        queue.StartTimer();
        QTRY_VERIFY_WITH_TIMEOUT(queue.Queue().isEmpty() && !queue.IsLookupBusy(), 20000);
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
        timing.tickMs = 5;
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
        QVERIFY(stored.contains(S("LC20lb")));

        // The captcha page: the earlier page stays, the look-up is blocked, the host pauses 30 minutes.
        m_now = m_now.addSecs(3600);
        LookUp(server, queue, results,
               FixtureAnswer::Page(FixtureBytes(S("realdata/other/google_2016_captcha-sorry-page.html"))));
        QVERIFY(results.IsLookupBlocked(S("red shoes"), S("Google")));
        QCOMPARE(results.GetText(0, S("Google Data")), stored);
        QCOMPARE(queue.HostPausedUntil(S("www.google.com")), m_now.addSecs(30 * 60));

        // While paused, nothing is fetched from the host.
        server.ClearRequests();
        queue.EnqueueLookup(S("Google"), S("red shoes"), S("http://www.google.com") + kGooglePath);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(queue.ProcessLookupQueue(), int(CLookupQueue::kNothingStarted));
        QVERIFY(server.Requests().isEmpty());
        queue.StopAllLookups();

        // A second block in a row doubles the pause; the "too many requests" status counts as one.
        m_now = m_now.addSecs(31 * 60);
        LookUp(server, queue, results, FixtureAnswer::Status(429));
        QVERIFY(results.IsLookupBlocked(S("red shoes"), S("Google")));
        QCOMPARE(queue.HostPausedUntil(S("www.google.com")), m_now.addSecs(60 * 60));

        // The report and the reading of the stored page say so.
        const SummaryReportInput input = reports::GatherReportInput(results, temp.profile());
        QCOMPARE(input.blockedEngines, QStringList{S("Google")});
        QVERIFY(reports::BuildSummaryReport(input, QString())
                    .contains(S("<p class=\"blocked\">Google: blocked</p>")));

        // An answer with results ends the row: the next block pauses 30 minutes again.
        m_now = m_now.addSecs(61 * 60);
        LookUp(server, queue, results, FixtureAnswer::Page(kResultPage));
        QVERIFY(!results.IsLookupBlocked(S("red shoes"), S("Google")));
        m_now = m_now.addSecs(60);
        LookUp(server, queue, results,
               FixtureAnswer::Page(FixtureBytes(S("realdata/other/google_2020_recaptcha-block-page.html"))));
        QCOMPARE(queue.HostPausedUntil(S("www.google.com")), m_now.addSecs(30 * 60));
    }

    void pauseFollowsTheSetting()
    {
        TempProfile temp;
        temp.profile().Write(ProfileKeys::BlockedPauseMinutes, 5);
        LookupTiming timing = LookupTiming::Product();
        timing.now = [this] { return m_now; };
        CLookupQueue queue(temp.profile(), timing);
        QVERIFY(!queue.HostPausedUntil(S("www.bing.com")).isValid());
        QCOMPARE(queue.PauseBlockedHost(S("www.bing.com")), m_now.addSecs(5 * 60));
        QCOMPARE(queue.PauseBlockedHost(S("WWW.BING.COM")), m_now.addSecs(10 * 60));
        QCOMPARE(queue.PauseBlockedHost(S("www.bing.com")), m_now.addSecs(20 * 60));
        queue.EndHostBlocks(S("www.bing.com"));
        QCOMPARE(queue.PauseBlockedHost(S("www.bing.com")), m_now.addSecs(5 * 60));
    }
};

QTEST_GUILESS_MAIN(TestBlockedLookups)
#include "tst_blockedlookups.moc"
