#include "FixtureHttpServer.h"
#include "TempProfile.h"
#include "core/research/ResultCount.h"
#include "core/research/ResultPager.h"
#include "core/research/SearchResultTableData.h"
#include "core/research/SearchRoutes.h"
#include "core/research/SearchSource.h"
#include "core/settings/ProfileKeys.h"
#include "core/web/LookupQueue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Shorthand for QStringLiteral, used by every string literal in the tests below.
#define S(text) QStringLiteral(text)

namespace {

// The address that BuildGoogleSearchUrl gives for "red shoes" in region us, so the fixture answers
// the first direct page on it; following pages append &start=N to it.
const QString kGooglePath = S("/search?q=red+shoes&num=100&gl=us&hl=en");

// A SearXNG JSON answer with results first..last ("https://site<i>.test/").
QByteArray SearxAnswer(int first, int last, int reported = 0)
{
    // When first > last, as in SearxAnswer(1, 0), the loop never runs and results stays empty,
    // which is the answer of a page past the end.
    QJsonArray results;
    for (int i = first; i <= last; ++i)
        results.append(QJsonObject{{S("url"), S("https://site%1.test/").arg(i)},
                                   {S("title"), S("Site %1").arg(i)},
                                   {S("content"), S("About site %1.").arg(i)},
                                   {S("engine"), S("google")}});
    // reported becomes number_of_results; callers pass it only for a first page, e.g. 1230000, and
    // leave it 0 on later pages.
    return QJsonDocument(QJsonObject{{S("query"), S("red shoes")},
                                     {S("number_of_results"), reported},
                                     {S("results"), results}})
        .toJson(QJsonDocument::Compact);
}

// A Google page of today's markup with results first..last and the count it shows.
QByteArray GooglePage(int first, int last, int count)
{
    // The result-stats line carries count, the total the tests expect paging to be measured
    // against: 7 of 7 needs one request, while 25 needs three pages of ten.
    QByteArray page =
        "<html><body><div id=\"result-stats\">About " + QByteArray::number(count) + " results</div>";
    // Each result is a div.g with an h3 title and a VwiC3b snippet, numbered so that the order can
    // be checked across pages.
    for (int i = first; i <= last; ++i)
        page += "<div class=\"g\"><a href=\"https://page" + QByteArray::number(i) +
                ".test/\"><h3 class=\"LC20lb\">Page " + QByteArray::number(i) +
                "</h3></a><div class=\"VwiC3b\">Text " + QByteArray::number(i) + "</div></div>";
    return page + "</body></html>";
}

// One test's world: fixture server, throw-away profile, lookup queue and result tables. Members
// are built in declaration order, so server and temp exist before queue takes temp's profile.
struct Rig
{
    Rig()
    {
        temp.profile().WriteProfileString(ProfileKeys::kConnectTo, S("1"),
                                          server.ConnectToEntry(S("www.google.com")));
        // No waits between the pages in the tests.
        for (const QString& host : {S("www.google.com"), S("127.0.0.1:%1").arg(server.Port())}) {
            // A minimum wait of 0 and a maximum of 1, for Google's host and for the fixture's own
            // host:port (the SearXNG path), keep the queue from pausing between pages.
            temp.profile().WriteProfileInt(host, ProfileKeys::kConnectionMinWait, 0);
            temp.profile().WriteProfileInt(host, ProfileKeys::kConnectionMaxWait, 1);
        }
        // Routes must be on the queue before Run queues a look-up; they pass each answer to
        // results and read their settings from temp's profile.
        research::RegisterSearchRoutes(queue, results, {}, &temp.profile());
        // Only the current keyword's stored pages rebuild the tables, so "red shoes" must be
        // current before any page arrives.
        results.SetCurrentKeyword(S("red shoes"));
        // The other two engines have answered (with nothing), so that the keyword's tables are built.
        results.StoreSearchPage(S("red shoes"), S("Yahoo"), QString());
        results.StoreSearchPage(S("red shoes"), S("Bing"), QString());
    }

    // Product timing with a 5 ms tick, so that the queue steps through the pages quickly.
    static LookupTiming Fast()
    {
        LookupTiming timing = LookupTiming::Product();
        timing.tickMs = 5;
        return timing;
    }

    void Run()
    {
        // A forced look-up (true) of Google alone in region us queues exactly one entry, whatever
        // is already stored.
        QCOMPARE(results.LookupKeyword(queue, S("red shoes"), S("Google"), true, S("us"), &temp.profile()),
                 1);
        queue.StartTimer();
        // Both conditions are needed, because the queue can be empty while the last page is still
        // being fetched; 20 s caps a run that hangs.
        QTRY_VERIFY_WITH_TIMEOUT(queue.Queue().isEmpty() && !queue.IsLookupBusy(), 20000);
        queue.StopTimer();
    }

    CFixtureHttpServer server;
    TempProfile temp;
    CLookupQueue queue{temp.profile(), Fast()};
    CSearchResultTableData results;
};

} // namespace

// The following pages of a look-up, directly and through a SearXNG instance, against the fixture
// server: fetched through the queue, stored as one page, read as one list.
class TestResultPaging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Setting Search Source to the fixture's root sends Google look-ups to a SearXNG JSON API,
    // paged by pageno. Page 1 brings 60 results and the count 1230000, page 2 brings 61..110. With
    // 110 results, over a hundred, no third page is asked for, and none is set.
    void searxSourceUntilHundredResults()
    {
        Rig rig;
        rig.temp.profile().WriteProfileString(S("Google"), S("Search Source"), rig.server.Url(S("/")));
        rig.server.Set(S("/search?q=red+shoes&format=json&engines=google&pageno=1"),
                       FixtureAnswer::Page(SearxAnswer(1, 60, 1230000), "application/json"));
        rig.server.Set(S("/search?q=red+shoes&format=json&engines=google&pageno=2"),
                       FixtureAnswer::Page(SearxAnswer(61, 110), "application/json"));
        rig.Run();
        QCOMPARE(rig.server.Requests().size(), 2);
        // Pages are joined in order, so index 60 holds the first result of page 2.
        const SearchResults& read = rig.results.m_results[CSearchResultTableData::kGoogle];
        QCOMPARE(read.size(), 110);
        QCOMPARE(read.first().url, S("https://site1.test/"));
        QCOMPARE(read.at(60).url, S("https://site61.test/"));
        QCOMPARE(read.first().title, S("Site 1"));
        QVERIFY(read.first().snippet.startsWith(S("About site 1")));
        // Stored as the engine's page: the first answer tells the count.
        const QString stored = rig.results.GetText(0, S("Google Data"));
        QVERIFY(stored.contains(research::kNextPageMark));
        // The count comes from the first answer even though the following page is appended to the
        // stored text after kNextPageMark.
        QCOMPARE(research::ReadResultCount(S("Google"), stored), 1230000);
    }

    void searxSourceStopsAtThePageLimitAndAtAnEmptyPage_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("results");
        // With limit 2, paging stops after two pages of 20. With limit 10 a third request goes
        // out, and its empty answer ends paging with the 40 results already read.
        QTest::newRow("limit 2") << 2 << 2 << 40;
        QTest::newRow("empty third page") << 10 << 3 << 40;
    }

    void searxSourceStopsAtThePageLimitAndAtAnEmptyPage()
    {
        QFETCH(int, limit);
        QFETCH(int, requests);
        QFETCH(int, results);
        Rig rig;
        // ResultPageLimit caps how many pages one look-up fetches.
        rig.temp.profile().Write(ProfileKeys::ResultPageLimit, limit);
        rig.temp.profile().WriteProfileString(S("Google"), S("Search Source"), rig.server.Url(S("/")));
        rig.server.Set(S("/search?q=red+shoes&format=json&engines=google&pageno=1"),
                       FixtureAnswer::Page(SearxAnswer(1, 20), "application/json"));
        rig.server.Set(S("/search?q=red+shoes&format=json&engines=google&pageno=2"),
                       FixtureAnswer::Page(SearxAnswer(21, 40), "application/json"));
        rig.server.Set(S("/search?q=red+shoes&format=json&engines=google&pageno=3"),
                       FixtureAnswer::Page(SearxAnswer(1, 0), "application/json"));
        rig.Run();
        QCOMPARE(rig.server.Requests().size(), requests);
        QCOMPARE(rig.results.m_results[CSearchResultTableData::kGoogle].size(), results);
    }

    // A reported count of 25 with ten results per page gives requests at start 0, 10 and 20; the
    // last one holds results 21..25.
    void directPagesWhenTheEngineGivesTen()
    {
        Rig rig;
        rig.server.Set(kGooglePath, FixtureAnswer::Page(GooglePage(1, 10, 25)));
        rig.server.Set(kGooglePath + S("&start=10"), FixtureAnswer::Page(GooglePage(11, 20, 25)));
        rig.server.Set(kGooglePath + S("&start=20"), FixtureAnswer::Page(GooglePage(21, 25, 25)));
        rig.Run();
        QCOMPARE(rig.server.Requests().size(), 3);
        const SearchResults& read = rig.results.m_results[CSearchResultTableData::kGoogle];
        QCOMPARE(read.size(), 25);
        for (int i = 0; i < read.size(); ++i)
            QCOMPARE(read.at(i).url, S("https://page%1.test/").arg(i + 1));
        // Positions run on over the pages.
        QCOMPARE(rig.results.m_urlTable.GetText(0, S("URL")), S("https://page1.test"));
    }

    // The first page holds ten results of which the reader takes nine (one is no result page): the
    // next page starts where the page's own next link says, and a result the next page repeats is
    // stored once.
    void directPagesFollowThePagesOwnNextLink()
    {
        Rig rig;
        // Nine results plus two links: a numbered link to start=20 and the pnnext link to
        // start=10. Only pnnext is followed, with its &amp; read as &.
        QByteArray first = GooglePage(1, 9, 25);
        first.replace("</body>",
                      "<a href=\"/search?q=red+shoes&amp;start=20\">3</a>"
                      "<a id=\"pnnext\" href=\"/search?q=red+shoes&amp;start=10\">Next</a></body>");
        rig.server.Set(kGooglePath, FixtureAnswer::Page(first));
        // Page 2 repeats result 9, so the list still counts 25 only if that result is stored once.
        rig.server.Set(kGooglePath + S("&start=10"), FixtureAnswer::Page(GooglePage(9, 18, 25)));
        rig.server.Set(kGooglePath + S("&start=20"), FixtureAnswer::Page(GooglePage(19, 25, 25)));
        rig.Run();
        QCOMPARE(rig.server.Requests().size(), 3);
        // The second request is the address that the pnnext link named, not the numbered link.
        QVERIFY(rig.server.Requests().at(1).target.endsWith("&start=10"));
        const SearchResults& read = rig.results.m_results[CSearchResultTableData::kGoogle];
        QCOMPARE(read.size(), 25);
        for (int i = 0; i < read.size(); ++i)
            QCOMPARE(read.at(i).url, S("https://page%1.test/").arg(i + 1));
    }

    // Without a next link the next page starts a page size further, not at the results read.
    void directPagesFollowThePageSize()
    {
        Rig rig;
        // Page 1 yields nine results, yet page 2 is still asked for at start=10, not at 9. 9 + 10
        // + 5 = 24 then matches the reported count.
        rig.server.Set(kGooglePath, FixtureAnswer::Page(GooglePage(1, 9, 24)));
        rig.server.Set(kGooglePath + S("&start=10"), FixtureAnswer::Page(GooglePage(11, 20, 24)));
        rig.server.Set(kGooglePath + S("&start=20"), FixtureAnswer::Page(GooglePage(21, 25, 24)));
        rig.Run();
        QCOMPARE(rig.server.Requests().size(), 3);
        QCOMPARE(rig.results.m_results[CSearchResultTableData::kGoogle].size(), 24);
    }

    void directPagingEndsWhenAPageBringsNothingNew()
    {
        Rig rig;
        // The engine answers every further page with the first one again.
        rig.server.Set(kGooglePath, FixtureAnswer::Page(GooglePage(1, 10, 5000)));
        rig.server.Set(kGooglePath + S("&start=10"), FixtureAnswer::Page(GooglePage(1, 10, 5000)));
        rig.Run();
        // A count of 5000 would allow many more pages; what ends paging after the second request
        // is that it repeats results 1..10.
        QCOMPARE(rig.server.Requests().size(), 2);
        QCOMPARE(rig.results.m_results[CSearchResultTableData::kGoogle].size(), 10);
    }

    void noPagingWhenAllResultsCame()
    {
        Rig rig;
        // 7 results of a reported 7: the first page holds them all, so no second request goes out.
        rig.server.Set(kGooglePath, FixtureAnswer::Page(GooglePage(1, 7, 7)));
        rig.Run();
        QCOMPARE(rig.server.Requests().size(), 1);
        QCOMPARE(rig.results.m_results[CSearchResultTableData::kGoogle].size(), 7);
    }

    void failedFollowingPageKeepsThePagesRead()
    {
        Rig rig;
        rig.server.Set(kGooglePath, FixtureAnswer::Page(GooglePage(1, 10, 300)));
        // The 503 on page 2 ends paging, and page 1's ten results are kept.
        rig.server.Set(kGooglePath + S("&start=10"), FixtureAnswer::Status(503));
        rig.Run();
        QCOMPARE(rig.server.Requests().size(), 2);
        QCOMPARE(rig.results.m_results[CSearchResultTableData::kGoogle].size(), 10);
    }

    void nextPageAddresses_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("next");
        // For page 2 with a page size of 10, Google's start is zero-based (10), Yahoo's b and
        // Bing's first are one-based (11), and a SearXNG address just takes pageno=2.
        QTest::newRow("google") << S("http://www.google.com/search?q=a&num=100") << S("Google")
                                << S("http://www.google.com/search?q=a&num=100&start=10");
        QTest::newRow("yahoo") << S("http://search.yahoo.com/search?p=a&n=100") << S("Yahoo")
                               << S("http://search.yahoo.com/search?p=a&n=100&b=11");
        QTest::newRow("bing") << S("http://www.bing.com/search?q=a&count=50&format=rss") << S("Bing")
                              << S("http://www.bing.com/search?q=a&count=50&format=rss&first=11");
        QTest::newRow("searx") << S("http://127.0.0.1:8888/search?q=a&format=json&engines=bing&pageno=1")
                               << S("Bing")
                               << S("http://127.0.0.1:8888/search?q=a&format=json&engines=bing&pageno=2");
    }

    void nextPageAddresses()
    {
        QFETCH(QString, first);
        QFETCH(QString, engine);
        QFETCH(QString, next);
        // The arguments are the first page's address, the engine name, the page number and the
        // page size.
        QCOMPARE(research::NextPageUrl(first, engine, 2, 10), next);
    }
};

QTEST_GUILESS_MAIN(TestResultPaging)
#include "tst_resultpaging.moc"
