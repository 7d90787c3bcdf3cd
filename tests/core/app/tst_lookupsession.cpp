#include "FixtureHttpServer.h"
#include "TempApplication.h"
#include "core/app/CommandRules.h"
#include "core/app/LookupSession.h"
#include "core/app/SitePopLookups.h"
#include "core/settings/ProfileKeys.h"

#include <QSignalSpy>
#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

const QString kSite = S("http://a.test");

// Sends the site's host to the fixture server.
void Route(TempApplication& app, const CFixtureHttpServer& server)
{
    app.profile().WriteProfileString(ProfileKeys::kConnectTo, S("1"), server.ConnectToEntry(S("a.test")));
}

const QString kGooglePath = S("/search?q=red+shoes&num=100&gl=us&hl=en");

// A Google page of ten results out of a thousand: the look-up asks for the next page.
QByteArray PageWithMore()
{
    QByteArray page = "<div id=\"resultStats\">About 1,000 results</div>";
    for (int i = 0; i < 10; ++i)
        page += "<h3 class=\"r\"><a href=\"http://www.shoes" + QByteArray::number(i) +
                ".test/\">Red Shoes</a></h3>";
    return page;
}

// The three engines' hosts go to the fixture server, without waits between their fetches, and one
// fetch runs at a time.
void RouteEngines(TempApplication& app, const CFixtureHttpServer& server)
{
    int key = 0;
    for (const QString& host : {S("www.google.com"), S("search.yahoo.com"), S("www.bing.com")}) {
        app.profile().WriteProfileString(ProfileKeys::kConnectTo, QString::number(++key),
                                         server.ConnectToEntry(host));
        app.profile().WriteProfileInt(host, ProfileKeys::kConnectionMinWait, 0);
        app.profile().WriteProfileInt(host, ProfileKeys::kConnectionMaxWait, 1);
    }
    app.profile().Write(ProfileKeys::MaxSimulHttpConnections, 0);
}

} // namespace

class LookupSessionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandLineRunsUntilConversionsEnd()
    {
        CFixtureHttpServer server;
        server.Set(S("/"),
                   FixtureAnswer::Page("<html><title>Red shoes</title><body>Red shoes, blue shoes and "
                                       "green shoes for sale. Red shoes.</body></html>"));
        TempApplication app;
        Route(app, server);
        CApplicationContext& context = app.context();
        QVERIFY(context.SitePopLookups().RequestSitePopLookup(kSite, S("html")));
        CLookupSession& session = context.Session();
        QSignalSpy progress(&session, &CLookupSession::Progress);

        QVERIFY(session.RunUntilIdle());
        // The page came back and so did the phrases its conversion job made from it.
        QVERIFY(session.IsIdle());
        QCOMPARE(context.Queue().ConversionCount(), 0);
        QCOMPARE(session.DoneCount(), 2);
        QCOMPARE(session.TotalCount(), 2);
        QCOMPARE(session.FailedCount(), 0);
        const CSitePopData& sites = context.Document().m_sitePopData;
        const int row = sites.FindRow(S("URL"), kSite);
        QVERIFY(row >= 0);
        QVERIFY2(sites.GetText(row, S("Keywords")).contains(S("shoes"), Qt::CaseInsensitive),
                 qPrintable(sites.GetText(row, S("Keywords"))));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toLongLong(), 2);
        QCOMPARE(progress.last().at(1).toLongLong(), 2);

        // Nothing to do: returns at once.
        QVERIFY(session.RunUntilIdle());
    }

    // The context routes the three searches' answers into its document.
    void searchAnswersReachTheDocument()
    {
        CFixtureHttpServer server;
        server.Set(
            S("/search?q=red+shoes&num=100&gl=us&hl=en"),
            FixtureAnswer::Page("<h3 class=\"r\"><a href=\"http://www.shoes.test/red/\">Red Shoes</a></h3>"));
        server.Set(S("/search?p=red+shoes&n=100&vc=us"),
                   FixtureAnswer::Page("<h2>Web Results</h2><ol></ol>"));
        server.Set(S("/search?q=red+shoes&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1"),
                   FixtureAnswer::Page("<rss><channel></channel></rss>"));
        TempApplication app;
        int key = 0;
        for (const QString& host : {S("www.google.com"), S("search.yahoo.com"), S("www.bing.com")})
            app.profile().WriteProfileString(ProfileKeys::kConnectTo, QString::number(++key),
                                             server.ConnectToEntry(host));
        CApplicationContext& context = app.context();
        CSearchResultTableData& results = context.Document().m_searchResults;
        QCOMPARE(
            results.LookupKeyword(context.Queue(), S("red shoes"), S("All"), false, S("us:United States")),
            3);
        results.SetCurrentKeyword(S("red shoes"));
        QSignalSpy updated(&context.Document(), &CKelpieDoc::ResultsChanged);

        QVERIFY(context.Session().RunUntilIdle());
        QVERIFY(results.HasAllLookups(S("red shoes")));
        QCOMPARE(results.m_urlTable.GetText(0, S("URL")), S("http://www.shoes.test/red"));
        QVERIFY(!updated.isEmpty()); // the views hear of each rebuild
    }

    void failuresAreCountedUntilReset()
    {
        CFixtureHttpServer server;
        server.Set(S("/"), FixtureAnswer::Status(503));
        TempApplication app;
        Route(app, server);
        CApplicationContext& context = app.context();
        QVERIFY(context.SitePopLookups().RequestSitePopLookup(kSite, S("html")));
        CLookupSession& session = context.Session();

        QVERIFY(!session.RunUntilIdle());
        QCOMPARE(session.FailedCount(), 1);
        const QList<LookupResult> failures = session.TakeFailures();
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().term, kSite);
        QCOMPARE(failures.first().type, S("URL_NOHCW"));
        QVERIFY2(failures.first().text.contains(S("503")), qPrintable(failures.first().text));
        QVERIFY(session.TakeFailures().isEmpty());

        // Still failed until the counts start again.
        QVERIFY(!session.RunUntilIdle());
        session.ResetCounts();
        QVERIFY(session.RunUntilIdle());
        QCOMPARE(session.DoneCount(), 0);
    }

    void windowsHearIdleFromTheTimer()
    {
        CFixtureHttpServer server;
        server.Set(S("/"), FixtureAnswer::Page("<html><body>Shoes</body></html>"));
        TempApplication app;
        Route(app, server);
        CApplicationContext& context = app.context();
        CLookupSession& session = context.Session();
        QSignalSpy idle(&session, &CLookupSession::Idle);
        session.Start();
        QVERIFY(context.SitePopLookups().RequestSitePopLookup(kSite, S("html")));
        // The test's own loop turns; the session never runs one of its own here.
        QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 20000);
        QVERIFY(session.IsIdle());
        session.Stop();
        QCOMPARE(idle.count(), 1);
    }

    // Stop All while a fetch runs: the transfer ends at once, and neither its next page nor the
    // queued look-ups are sent; the window may close.
    void stopAllSendsNothingMore()
    {
        CFixtureHttpServer server;
        FixtureAnswer slow = FixtureAnswer::Page(PageWithMore());
        slow.delayMs = 1500;
        server.Set(kGooglePath, slow);
        server.Set(S("/search"), FixtureAnswer::Page("<rss><channel></channel></rss>"));
        TempApplication app;
        RouteEngines(app, server);
        CApplicationContext& context = app.context();
        CLookupQueue& queue = context.Queue();
        CLookupSession& session = context.Session();
        QCOMPARE(context.Document().m_searchResults.LookupKeyword(queue, S("red shoes"), S("All"), false,
                                                                  S("us:United States"), &app.profile()),
                 3);
        session.Start();
        QTRY_COMPARE_WITH_TIMEOUT(server.Requests().size(), 1, 20000);
        QVERIFY(queue.CanStopAllLookups());
        queue.StopAllLookups();
        QVERIFY(queue.Queue().isEmpty());
        QCOMPARE(queue.RunningCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(session.IsIdle(), 500);
        QVERIFY(app::MayCloseFrame(queue));
        // Past the moment the slow answer would have come, and a tick or two after it.
        QTest::qWait(2500);
        session.Stop();
        QCOMPARE(server.Requests().size(), 1);
        QVERIFY(session.IsIdle());
    }

    // The status counts look-ups: a look-up whose next page is queued is not running as well.
    void statusCountsEachLookupOnce()
    {
        CFixtureHttpServer server;
        server.Set(kGooglePath, FixtureAnswer::Page(PageWithMore()));
        server.Set(S("/search"), FixtureAnswer::Page("<rss><channel></channel></rss>"));
        TempApplication app;
        RouteEngines(app, server);
        CApplicationContext& context = app.context();
        CLookupQueue& queue = context.Queue();
        CLookupSession& session = context.Session();
        QStringList shown;
        connect(&queue, &CLookupQueue::LookupRouted, this, [&] { shown.append(session.StatusText()); });
        QCOMPARE(context.Document().m_searchResults.LookupKeyword(queue, S("red shoes"), S("All"), false,
                                                                  S("us:United States"), &app.profile()),
                 3);
        session.RunUntilIdle();
        QVERIFY(server.Requests().size() > 3); // Google's second page was asked for
        QVERIFY(!shown.isEmpty());
        // While Google's first page is read, its second page waits with Yahoo and Bing.
        QVERIFY2(shown.first().startsWith(S("Look-ups: 0 running, 3 queued")), qPrintable(shown.first()));
        const QRegularExpression counts(S("(\\d+) running, (\\d+) queued"));
        for (const QString& text : std::as_const(shown)) {
            const QRegularExpressionMatch match = counts.match(text);
            QVERIFY(match.hasMatch());
            QVERIFY2(match.captured(1).toInt() + match.captured(2).toInt() <= 3, qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(LookupSessionTest)
#include "tst_lookupsession.moc"
