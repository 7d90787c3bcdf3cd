/*
 * Runs one keyword lookup for "red shoes" through the lookup queue against a local fixture server
 * that answers as Google, Yahoo and Bing. It then checks the pivoted URL, site, title and
 * suggestion tables, the summary report and the refetch rule. The server is primed with one page
 * per engine, and the temporary profile routes each real search host to it. The queue's timer
 * drains the three queued lookups before any table is read. Order matters: tables are read only
 * once the queue is empty and idle, and the last lookup relies on the pages just stored.
 */
#include "FixtureHttpServer.h"
#include "TempApplication.h"
#include "core/reports/SummaryReport.h"
#include "core/research/SearchResultTableData.h"
#include "core/settings/ProfileKeys.h"
#include "core/web/LookupQueue.h"

#include <QSignalSpy>
#include <QtTest>

// Wraps literals in QStringLiteral so the many QString arguments and comparisons below are built
// at compile time.
#define S(text) QStringLiteral(text)

namespace {

// The three engines' answers for "red shoes" in the United States, as the fixture server serves
// them under the real search hosts.
const QByteArray kGooglePage =
    "<html><body><div id=\"resultStats\">About 3 results</div>"
    "<h3 class=\"r\"><a href=\"/url?q=http://www.shoes.test/red/&amp;sa=U\">Cheap Red Shoes Online</a></h3>"
    "<div class=\"s\">Red shoes for every day, delivered free.</div>"
    "<h3 class=\"r\"><a href=\"/search?q=red+shoes&amp;tbm=isch\">Images for red shoes</a></h3>"
    "<h3 class=\"r\"><a href=\"http://www.shoes.test/kids\">Red Shoes For Kids</a></h3>"
    "<div class=\"s\">Kids love red shoes.</div></body></html>";

const QByteArray kYahooPage = "<html><body><h2>Web Results</h2><ol>"
                              "<li id=\"1\"><div class=\"res\"><h3><a href=\"x\">Red Shoes For Kids</a></h3>"
                              "<span class=url>www.kids.test/<b>red</b>-shoes</span><div class=\"abstr\">Red "
                              "shoes sale.</div></div></li>"
                              "</ol></body></html>";

const QByteArray kBingRss =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?><rss version=\"2.0\"><channel><title>Bing: red shoes</title>"
    "<item><title>Cheap Red Shoes Online</title><link>http://www.shoes.test/red</link>"
    "<description>Red shoes &amp;amp; boots.</description></item></channel></rss>";

} // namespace

class TestResearchEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keywordResearchThroughTheQueue()
    {
        CFixtureHttpServer server;
        // Keys are the full path and query each engine is expected to request for this keyword,
        // market and language.
        server.Set(S("/search?q=red+shoes&num=100&gl=us&hl=en"), FixtureAnswer::Page(kGooglePage));
        server.Set(S("/search?p=red+shoes&n=100&vc=us"), FixtureAnswer::Page(kYahooPage));
        server.Set(S("/search?q=red+shoes&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1"),
                   FixtureAnswer::Page(kBingRss, "application/rss+xml; charset=utf-8"));

        TempApplication app;
        int key = 0;
        // The connect-to entries are numbered 1, 2 and 3 by the pre-increment, each pointing one
        // real search host at the fixture server; the host check after the run confirms requests
        // still carry the real host names.
        for (const QString& host : {S("www.google.com"), S("search.yahoo.com"), S("www.bing.com")})
            app.profile().WriteProfileString(ProfileKeys::kConnectTo, QString::number(++key),
                                             server.ConnectToEntry(host));
        // One page per engine: the fixture pages show fewer results than their counts.
        app.profile().Write(ProfileKeys::ResultPageLimit, 1);
        CApplicationContext& context = app.context();
        CLookupQueue& queue = context.Queue();
        CSearchResultTableData& results = context.Document().m_searchResults;
        // Every stored answer redraws the document's views once.
        QSignalSpy rebuilds(&context.Document(), &CKelpieDoc::ResultsChanged);
        // With engine "All" one lookup is queued per engine, hence 3; the same call at the end
        // returns 0.
        QCOMPARE(results.LookupKeyword(queue, S("red shoes"), S("All"), false, S("us:United States")), 3);
        QCOMPARE(results.SetCurrentKeyword(S("red shoes")), 0);

        queue.StartTimer();
        // Both conditions are needed, since the last item can leave the queue while its fetch is
        // still running; the wait is capped at 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(queue.Queue().isEmpty() && !queue.IsLookupBusy(), 20000);
        queue.StopTimer();
        QCOMPARE(server.Requests().size(), 3);
        for (const FixtureRequest& request : server.Requests())
            QVERIFY(request.host == "www.google.com" || request.host == "search.yahoo.com" ||
                    request.host == "www.bing.com");
        QCOMPARE(rebuilds.size(), 3);
        QVERIFY(results.HasAllLookups(S("red shoes")));

        // URLs: www.shoes.test/red first in Google and Bing; the engine's own image link is gone.
        const CPivotedTableData& urls = results.m_urlTable;
        QCOMPARE(urls.GetRowCount(), 3);
        QCOMPARE(urls.GetText(0, S("URL")), S("http://www.shoes.test/red"));
        // This URL is first in both Google and Bing, giving raw strength 2000000.
        QCOMPARE(urls.GetValue(0, S("Raw Strength")).ToDouble(), 2000000.0);
        QCOMPARE(urls.GetText(0, S("Google #")), S("1"));
        QCOMPARE(urls.GetText(0, S("Bing #")), S("1"));
        // A single Yahoo first place scores Strength 100 and sorts above the Google-only URL
        // below.
        QCOMPARE(urls.GetText(1, S("URL")), S("http://www.kids.test/red-shoes"));
        QCOMPARE(urls.GetText(1, S("Strength")), S("100"));
        // Google lists this URL third, but with its image link dropped it counts as position 2
        // (see the title table's Google # of 2), scoring Strength 85.
        QCOMPARE(urls.GetText(2, S("URL")), S("http://www.shoes.test/kids"));
        QCOMPARE(urls.GetText(2, S("Strength")), S("85"));

        // Sites: www.shoes.test holds positions 1 and 2 in Google.
        const CPivotedTableData& sites = results.m_siteTable;
        QCOMPARE(sites.GetRowCount(), 2);
        QCOMPARE(sites.GetText(0, S("Site")), S("www.shoes.test"));
        // The site's raw strength is 125 above its best URL's 2000000 because it also holds the
        // Google-only kids URL.
        QCOMPARE(sites.GetValue(0, S("Raw Strength")).ToDouble(), 2000125.0);
        QCOMPARE(sites.GetText(1, S("Site")), S("www.kids.test"));

        // Titles: each found twice.
        const CPivotedTableData& titles = results.m_titleTable;
        QCOMPARE(titles.GetRowCount(), 2);
        QCOMPARE(titles.GetText(0, S("Title")), S("Cheap Red Shoes Online"));
        QCOMPARE(titles.GetValue(0, S("Raw Strength")).ToDouble(), 2000000.0);
        QCOMPARE(titles.GetText(0, S("Google")), S("1"));
        QCOMPARE(titles.GetText(1, S("Title")), S("Red Shoes For Kids"));
        // Yahoo position 1 plus Google position 2 give 1250000, ranking below the title found
        // first twice.
        QCOMPARE(titles.GetValue(1, S("Raw Strength")).ToDouble(), 1250000.0);
        QCOMPARE(titles.GetText(1, S("Yahoo")), S("1"));
        QCOMPARE(titles.GetText(1, S("Google #")), S("2"));

        // Suggestions, stored with the keyword.
        const CPivotedTableData& suggestions = results.m_suggestionTable;
        // Suggestions include whole result titles as well as shorter phrases such as "Red Shoes"
        // at rank 1.
        QVERIFY(suggestions.GetRowCount() >= 3);
        QCOMPARE(suggestions.GetText(0, S("Keyword")), S("Red Shoes"));
        QCOMPARE(suggestions.GetText(0, S("Rank")), S("1"));
        QVERIFY(suggestions.FindRow(S("Keyword"), S("Cheap Red Shoes Online")) >= 0);
        // The main results table keeps the suggestions as one pipe-separated string in the
        // keyword's row.
        const QString stored = results.GetText(0, S("Keyword Suggestions"));
        QVERIFY(stored.contains(S("Red Shoes|")));

        // The report of that keyword.
        const QString page = reports::BuildSummaryReport(reports::GatherReportInput(results, app.profile()),
                                                         reports::ReportStyleSheet());
        // List item classes alternate odd and even by position, so "Red Shoes For Kids", second
        // among titles, is even.
        QVERIFY(page.contains(S("<h3>Keyword: red shoes</h3>")));
        QVERIFY(page.contains(S("<li class=\"li-words-odd\">Red Shoes</li>")));
        QVERIFY(page.contains(
            S("<li class=\"li-sites-odd\"><a href=\"http://www.shoes.test\">www.shoes.test</a></li>")));
        QVERIFY(page.contains(S("<li class=\"li-titles-even\">Red Shoes For Kids</li>")));

        // Fresh pages are not fetched again within ten days.
        QCOMPARE(results.LookupKeyword(queue, S("red shoes"), S("All"), false, S("us:United States")), 0);
    }
};

// Creates a non-GUI application object, which the queue timer and signal spy need to run their
// event loop.
QTEST_GUILESS_MAIN(TestResearchEndToEnd)
#include "tst_researchendtoend.moc"
