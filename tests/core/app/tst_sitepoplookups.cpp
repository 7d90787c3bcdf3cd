/*
 * Drives CSitePopLookups end to end. Requests go into the application's lookup queue, a fixture
 * HTTP server answers them in place of every outside host, and the results are stored as figures
 * and check times in the document's site-popularity table. Rig sets this up. RunToEnd runs the
 * queue until it is idle, and then Number and CheckedAt read the stored cells back. The tests
 * cover all six services answering, failures that must store nothing, refusals for a short address
 * or no document, fetching and analysing the site's own page, answers that arrive after their
 * lookups object is gone, the profile switch for services that are gone, ranks read from imported
 * lists, and a blocked query.
 */
#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "TempApplication.h"
#include "core/app/SitePopLookups.h"
#include "core/app/SitePopStores.h"
#include "core/research/GoogleReader.h"
#include "core/research/YahooBingReaders.h"
#include "core/settings/ProfileKeys.h"
#include "core/sitepop/RankIndex.h"
#include "core/sitepop/SitePopKinds.h"
#include "core/sitepop/SitePopRefresh.h"
#include "core/text/Dates.h"
#include "core/web/LookupEntry.h"
#include "core/web/LookupQueue.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The form under which rows are keyed: a request for "a.test/" finds its row under this address.
const QString kSite = QStringLiteral("http://a.test");

// The application context (its project document, fast lookup queue and site look-ups), with
// every outside host sent to the fixture server.
struct Rig
{
    // Members are built in declaration order, so the server exists before app, and document, queue
    // and lookups are references into app's context that must come after it.
    Rig()
    {
        // The services that are gone are asked too: the fixture server answers for them.
        app.profile().Write(ProfileKeys::DeadServiceLookups, 1);
        // The kConnectTo entries are numbered from 1, one per host, and each sends that host to
        // the fixture server.
        int key = 0;
        for (const QString& host :
             {sitepop::kAlexaDataHost, sitepop::kPageRankHost, QStringLiteral("www.google.com"),
              sitepop::kBlekkoHost, QStringLiteral("www.bing.com"), sitepop::kAltaVistaHost,
              QStringLiteral("a.test"), QStringLiteral("b.test")})
            app.profile().WriteProfileString(ProfileKeys::kConnectTo, QString::number(++key),
                                             server.ConnectToEntry(host));
    }

    // Runs the queue until it is empty and nothing is fetched or converted.
    bool RunToEnd()
    {
        // The queue advances only while its timer runs; it is stopped again afterwards, so
        // requests made later stay queued and can be counted.
        queue.StartTimer();
        // Done means the queue is empty, no lookup is in flight and no conversion is pending; the
        // wait gives up after 20 seconds and then returns false.
        const bool done = QTest::qWaitFor(
            [this] {
                return queue.Queue().isEmpty() && !queue.IsLookupBusy() && queue.ConversionCount() == 0;
            },
            20000);
        queue.StopTimer();
        return done;
    }

    QDateTime CheckedAt(const QString& site, const QString& column) const
    {
        const CSitePopData& table = document.m_sitePopData;
        const CGenericData value = table.GetValue(table.FindRow(QStringLiteral("URL"), site), column);
        // Only a Date value counts as a check time; any other kind reads as an invalid QDateTime.
        return value.GetKind() == CGenericData::Date ? text::FromOleDate(value.GetReal()) : QDateTime();
    }

    qint64 Number(const QString& site, const QString& column) const
    {
        const CSitePopData& table = document.m_sitePopData;
        const CGenericData value = table.GetValue(table.FindRow(QStringLiteral("URL"), site), column);
        // An empty cell reads as -999, which keeps "nothing stored" apart from a stored -1 or 0.
        return value.IsEmpty() ? qint64(-999) : value.GetInteger();
    }

    CFixtureHttpServer server;
    TempApplication app;
    CKelpieDoc& document = app.context().Document();
    CLookupQueue& queue = app.context().Queue();
    CSitePopLookups& lookups = app.context().SitePopLookups();
};

// One check-time column for each of the six services asked by RequestSitePopLookups.
const QStringList kCheckedColumns{
    QStringLiteral("Alexa Checked At"),  QStringLiteral("PR Checked At"),
    QStringLiteral("Google Checked At"), QStringLiteral("Blekko Checked At"),
    QStringLiteral("Bing Checked At"),   QStringLiteral("Altavista Checked At")};

} // namespace

class SitePopLookupsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void allSixFiguresWithTheirTimes();
    void failedFetchesStoreNothing();
    void tooShortSiteAddsNothing();
    void noDocumentRequestsNothing();
    void ownPageAndItsLinks();
    void ownPageThatCannotBeFetched();
    void keywordsForADeletedRow();
    void answersAfterTheLookupsAreGone();
    void deadServicesAreOffByDefault();
    void openRanksFromTheImportedLists();
    void blockedLinkQueryIsNoCount();
};

void SitePopLookupsTest::allSixFiguresWithTheirTimes()
{
    Rig rig;
    const QByteArray google = FixtureBytes(
        QStringLiteral("realdata/google/google_2011-10_en_vcr_raw_link-query_unquoted-id-resultStats.html"));
    const QByteArray bing =
        FixtureBytes(QStringLiteral("realdata/bing/bing_2012-05_en_vcr_raw_site-query_sb_results.html"));
    rig.server.Set(
        QStringLiteral("/data?cli=10&dat=s&url=a.test"),
        FixtureAnswer::Page(
            FixtureBytes(QStringLiteral("realdata/alexa/alexa_2014-07_google.com_snbamz.xml")), "text/xml"));
    rig.server.Set(QStringLiteral("/tbr"), FixtureAnswer::Page("Rank_1:1:4", "text/plain"));
    rig.server.Set(QStringLiteral("/search?q=link%3Ahttp%3A%2F%2Fa.test&hl=en"), FixtureAnswer::Page(google));
    rig.server.Set(
        QStringLiteral("/search?q=%2Blinkdomain%3A+a.test&count=10&setlang=en-US&format=rss&showResults=1"),
        FixtureAnswer::Page(bing));
    rig.server.Set(QStringLiteral("/ws/link:http://a.test"),
                   FixtureAnswer::Page("<!-- RESULTS OF COUNT --> 1 - 10 of 12K results"));
    rig.server.Set(QStringLiteral("/web/results?q=link:http://a.test"),
                   FixtureAnswer::Page("<p>AltaVista found 1,234 results</p>"));

    // A second of slack below the request time for the check-time comparison further down.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // The address is normalised to kSite, and its row is added as row 0 at request time, before
    // any answer arrives.
    QCOMPARE(rig.lookups.RequestSitePopLookups(QStringLiteral("a.test/")), 6);
    QCOMPARE(rig.document.m_sitePopData.FindRow(QStringLiteral("URL"), kSite), 0);
    QVERIFY(rig.RunToEnd());
    // Six requests for six services: no service was fetched twice.
    QCOMPARE(rig.server.Requests().size(), 6);

    // The Alexa figures come from the XML fixture and PR comes from the plain "/tbr" answer.
    QCOMPARE(rig.Number(kSite, QStringLiteral("Alexa Links")), 3447042);
    QCOMPARE(rig.Number(kSite, QStringLiteral("Alexa Rank")), 1);
    QCOMPARE(rig.Number(kSite, QStringLiteral("PR")), 4);
    // The expected counts come from the same parsers run on the fixture pages, so these checks
    // cover the storing path and not the parsing.
    QCOMPARE(rig.Number(kSite, QStringLiteral("Google Links")),
             qint64(research::ParseGoogleResultCount(QString::fromUtf8(google).trimmed())));
    QCOMPARE(rig.Number(kSite, QStringLiteral("Bing Links")),
             qint64(research::ParseBingLinkCount(QString::fromUtf8(bing).trimmed())));
    // "12K" is stored as 12000 and "1,234" as 1234.
    QCOMPARE(rig.Number(kSite, QStringLiteral("Blekko Links")), 12000);
    QCOMPARE(rig.Number(kSite, QStringLiteral("Altavista Links")), 1234);
    for (const QString& column : kCheckedColumns) {
        const QDateTime checked = rig.CheckedAt(kSite, column);
        QVERIFY2(checked >= before && checked <= QDateTime::currentDateTime(), qPrintable(column));
    }

    // Inside the window nothing is queued again; with a window of 0 all six are.
    QCOMPARE(rig.lookups.RequestSitePopLookups(kSite), 0);
    QVERIFY(rig.queue.Queue().isEmpty());
    rig.app.profile().Write(ProfileKeys::WebVisibilityRefreshMinutes, 0);
    // A window of 0 makes every lookup due again, and the existing row is reused rather than added
    // twice.
    QCOMPARE(rig.lookups.RequestSitePopLookups(kSite), 6);
    QCOMPARE(rig.queue.Queue().size(), 6);
    QCOMPARE(rig.document.m_sitePopData.GetRowCount(), 1);
}

void SitePopLookupsTest::failedFetchesStoreNothing()
{
    Rig rig; // nothing scripted: every query gets 404
    const QString site = QStringLiteral("http://b.test");
    rig.document.m_sitePopData.SetText(0, QStringLiteral("URL"), site);
    // A figure stored before the lookups must survive every failed fetch.
    rig.document.m_sitePopData.SetByte(0, QStringLiteral("PR"), 3);
    QCOMPARE(rig.lookups.RequestSitePopLookups(site), 6);
    QVERIFY(rig.RunToEnd());
    QCOMPARE(rig.Number(site, QStringLiteral("PR")), 3);
    // No failed look-up stores a figure or a check time, the gone services' neither: the next
    // refresh asks again.
    for (const char* column :
         {"Alexa Links", "Alexa Rank", "Google Links", "Blekko Links", "Bing Links", "Altavista Links"})
        QCOMPARE(rig.Number(site, QString::fromLatin1(column)), -999);
    for (const QString& column : kCheckedColumns)
        QVERIFY2(!rig.CheckedAt(site, column).isValid(), qPrintable(column));
    // With no check time stored, both lookups are still due even within a 1440-minute window.
    QVERIFY(rig.lookups.NeedsSitePopLookup(site, QStringLiteral("google"), 1440));
    QVERIFY(rig.lookups.NeedsSitePopLookup(site, QStringLiteral("bing"), 1440));
    QCOMPARE(rig.lookups.RequestSitePopLookups(site), 6);
}

void SitePopLookupsTest::tooShortSiteAddsNothing()
{
    Rig rig;
    QCOMPARE(rig.lookups.RequestSitePopLookups(QStringLiteral("http://")), 0);
    QCOMPARE(rig.document.m_sitePopData.GetRowCount(), 0);
    QVERIFY(rig.queue.Queue().isEmpty());
    // Neither type name is accepted, so neither call queues anything for a valid site.
    QVERIFY(!rig.lookups.RequestSitePopLookup(kSite, QStringLiteral("SitePop")));
    QVERIFY(!rig.lookups.RequestSitePopLookup(kSite, QStringLiteral("Ask SitePop")));
    QVERIFY(rig.queue.Queue().isEmpty());
}

void SitePopLookupsTest::noDocumentRequestsNothing()
{
    Rig rig;
    // With the document cleared, a request for a valid site returns 0 and queues nothing.
    rig.lookups.SetDocument(nullptr);
    QCOMPARE(rig.lookups.RequestSitePopLookups(kSite), 0);
    QVERIFY(rig.queue.Queue().isEmpty());
}

void SitePopLookupsTest::ownPageAndItsLinks()
{
    Rig rig;
    // A fragment link, an absolute link to b.test and a relative link; after analysis they read U,
    // "Y [Ext]" and N.
    rig.server.Set(QStringLiteral("/"),
                   FixtureAnswer::Page("<html><body><p>Red Shoes For Kids</p>"
                                       "<a href=\"#\">top</a> <a href=\"http://b.test/\">b</a>"
                                       "<a href=\"/about.htm\">about</a></body></html>"));
    // A row for b.test exists before the fetch, and the link to it is the one analysed as "Y
    // [Ext]".
    rig.document.m_sitePopData.SetText(0, QStringLiteral("URL"), QStringLiteral("http://b.test"));
    QSignalSpy stored(&rig.lookups, &CSitePopLookups::PageKeywordsStored);
    QVERIFY(rig.lookups.RequestSitePopLookup(kSite, QStringLiteral("html")));
    // The page lookup names the site twice, followed by its type, and does not wait on the host.
    QCOMPARE(web::MakeLookupEntry(rig.queue.Queue().first()),
             QStringLiteral("http://a.test::http://a.test::URL_NOHCW"));
    QVERIFY(!rig.queue.Queue().first().waitForHost);
    QVERIFY(rig.RunToEnd());
    // Keywords are stored after the conversion step, and PageKeywordsStored is emitted once.
    QCOMPARE(stored.size(), 1);

    const CSitePopData& table = rig.document.m_sitePopData;
    const int row = table.FindRow(QStringLiteral("URL"), kSite);
    QVERIFY(row >= 0);
    QVERIFY(table.GetText(row, QStringLiteral("HTML")).contains(QStringLiteral("Red Shoes")));
    QVERIFY(table.GetText(row, QStringLiteral("Header")).contains(QStringLiteral("200")));
    QVERIFY(rig.CheckedAt(kSite, QStringLiteral("URL Checked At")).isValid());
    // Single words and the two-word phrase are stored capitalised and sorted, each on its own line
    // after "001*"; "For" is not among them.
    QCOMPARE(table.GetText(row, QStringLiteral("Keywords")),
             QStringLiteral("001*About\n001*Kids\n001*Red\n001*Red Shoes\n001*Shoes\n001*Top\n"));
    // The paragraph and the link texts are separated by CRLF, and the link texts are joined by
    // spaces.
    QCOMPARE(table.GetText(row, QStringLiteral("Text")), QStringLiteral("Red Shoes For Kids\r\ntop b about"));

    QVERIFY(app::AnalysePageLinks(rig.document, kSite));
    const CSimplePivotedTableData& links = rig.document.m_pageLinks;
    QCOMPARE(links.GetRowCount(), 3);
    QCOMPARE(links.GetText(0, QStringLiteral("Checked?")), QStringLiteral("U"));
    QCOMPARE(links.GetText(1, QStringLiteral("Checked?")), QStringLiteral("Y [Ext]"));
    QCOMPARE(links.GetText(2, QStringLiteral("Checked?")), QStringLiteral("N"));

    // The page is never held back by the refresh window.
    QVERIFY(rig.lookups.RequestSitePopLookup(kSite, QStringLiteral("html")));
}

void SitePopLookupsTest::ownPageThatCannotBeFetched()
{
    Rig rig; // nothing scripted: the page gets 404
    QSignalSpy stored(&rig.lookups, &CSitePopLookups::PageKeywordsStored);
    CSitePopData& table = rig.document.m_sitePopData;
    table.SetText(0, QStringLiteral("URL"), kSite);
    table.SetText(0, QStringLiteral("Keywords"), QStringLiteral("001*Old\n"));
    QVERIFY(rig.lookups.RequestSitePopLookup(kSite, QStringLiteral("html")));
    QVERIFY(rig.RunToEnd());
    // A 404 starts no conversion and emits no keyword signal.
    QCOMPARE(rig.queue.ConversionCount(), 0);
    QCOMPARE(stored.size(), 0);
    // The error goes into both Error and HTML, the earlier keywords are cleared, and the check
    // time is still set.
    QCOMPARE(table.GetText(0, QStringLiteral("Error")), QStringLiteral("Error: 404"));
    QCOMPARE(table.GetText(0, QStringLiteral("HTML")), QStringLiteral("Error: 404"));
    QVERIFY(table.GetText(0, QStringLiteral("Header")).contains(QStringLiteral("404")));
    QVERIFY(table.GetText(0, QStringLiteral("Keywords")).isEmpty());
    QVERIFY(table.GetText(0, QStringLiteral("Text")).isEmpty());
    QVERIFY(rig.CheckedAt(kSite, QStringLiteral("URL Checked At")).isValid());

    // A page fetched later clears the failure.
    rig.server.Set(QStringLiteral("/"), FixtureAnswer::Page("<p>Red Shoes</p>"));
    QVERIFY(rig.lookups.RequestSitePopLookup(kSite, QStringLiteral("html")));
    QVERIFY(rig.RunToEnd());
    // A successful fetch empties Error and stores fresh keywords in place of the failure.
    QVERIFY(table.GetText(0, QStringLiteral("Error")).isEmpty());
    QCOMPARE(table.GetText(0, QStringLiteral("Keywords")),
             QStringLiteral("001*Red\n001*Red Shoes\n001*Shoes\n"));
}

void SitePopLookupsTest::keywordsForADeletedRow()
{
    Rig rig;
    // With no row for the site nothing is stored and the call returns false.
    QVERIFY(!app::StorePageKeywords(rig.document, kSite, QStringLiteral("001*Red\n->Red")));
    rig.document.m_sitePopData.SetText(0, QStringLiteral("URL"), kSite);
    // Text without a "->" line is refused and leaves Keywords empty.
    QVERIFY(!app::StorePageKeywords(rig.document, kSite, QStringLiteral("no arrow")));
    QVERIFY(rig.document.m_sitePopData.GetText(0, QStringLiteral("Keywords")).isEmpty());
    // The split happens at the first "->": the lines before it become Keywords, and everything
    // after it, including a later "->", becomes Text.
    QVERIFY(app::StorePageKeywords(rig.document, kSite, QStringLiteral("001*Red\n->Red->x")));
    QCOMPARE(rig.document.m_sitePopData.GetText(0, QStringLiteral("Keywords")), QStringLiteral("001*Red\n"));
    QCOMPARE(rig.document.m_sitePopData.GetText(0, QStringLiteral("Text")), QStringLiteral("Red->x"));
}

void SitePopLookupsTest::answersAfterTheLookupsAreGone()
{
    Rig rig;
    rig.server.Set(QStringLiteral("/tbr"), FixtureAnswer::Page("Rank_1:1:4", "text/plain"));
    {
        // Takes over the readers of the site types and takes them back when it goes.
        CSitePopLookups lookups(rig.app.profile(), rig.queue, &rig.document);
        // The request is queued before this lookups object is destroyed at the end of the block.
        QVERIFY(lookups.RequestSitePopLookup(kSite, QStringLiteral("Google PR")));
    }
    // The queued fetch still goes out once, but its answer adds no row, because the object that
    // asked for it is gone.
    QVERIFY(rig.RunToEnd());
    QCOMPARE(rig.server.Requests().size(), 1);
    QCOMPARE(rig.document.m_sitePopData.GetRowCount(), 0);
}

QTEST_GUILESS_MAIN(SitePopLookupsTest)
#include "tst_sitepoplookups.moc"

void SitePopLookupsTest::deadServicesAreOffByDefault()
{
    Rig rig;
    // Writing 0 turns off the lookups for the services that are gone.
    rig.app.profile().Write(ProfileKeys::DeadServiceLookups, 0);
    // Only the Google and Bing link queries go out; the services that are gone are not asked.
    QCOMPARE(rig.lookups.RequestSitePopLookups(kSite), 2);
    QStringList types;
    for (const LookupRequest& request : rig.queue.Queue())
        types << request.type;
    // The queued types follow request order: the Google link query, then Bing.
    QCOMPARE(types, (QStringList{QStringLiteral("googlink"), QStringLiteral("binglink")}));
    // A gone service asked by name is refused, while the own page is still fetched.
    QVERIFY(!rig.lookups.RequestSitePopLookup(kSite, QStringLiteral("Alexa")));
    QVERIFY(rig.lookups.RequestSitePopLookup(kSite, QStringLiteral("html")));
}

void SitePopLookupsTest::openRanksFromTheImportedLists()
{
    Rig rig;
    rig.app.profile().Write(ProfileKeys::DeadServiceLookups, 0);
    const QString site = QStringLiteral("http://www.ranked.test");
    // No list imported: the row has no rank columns.
    rig.lookups.RequestSitePopLookups(site);
    QCOMPARE(rig.Number(site, QStringLiteral("Tranco Rank")), -999);

    QTemporaryDir dir;
    QFile tranco(dir.filePath(QStringLiteral("tranco.csv")));
    QVERIFY(tranco.open(QIODevice::WriteOnly));
    tranco.write("1,google.com\n2,ranked.test\n");
    tranco.close();
    {
        CRankIndex index(CRankIndex::DefaultPath(rig.document.DataDirectory()));
        // Import returns 2, one for each line of the CSV.
        QCOMPARE(index.Import(CRankIndex::List::Tranco, tranco.fileName(), QDate(2026, 11, 30)), 2);
    }
    // Clears the live lookups left from the first request; the rank checks below are made without
    // running the queue.
    rig.queue.StopAllLookups();
    rig.lookups.RequestSitePopLookups(site);
    QCOMPARE(rig.Number(site, QStringLiteral("Tranco Rank")), 2);
    QCOMPARE(rig.CheckedAt(site, QStringLiteral("Tranco List Date")).date(), QDate(2026, 11, 30));
    // The Common Crawl list was never imported: its columns stay empty.
    QCOMPARE(rig.Number(site, QStringLiteral("CC Harmonic Rank")), -999);
    // A site the list does not hold reads -1.
    rig.lookups.RequestSitePopLookups(QStringLiteral("http://unranked.test"));
    // -1 marks a site missing from an imported list, unlike -999 for an empty cell.
    QCOMPARE(rig.Number(QStringLiteral("http://unranked.test"), QStringLiteral("Tranco Rank")), -1);
}

void SitePopLookupsTest::blockedLinkQueryIsNoCount()
{
    Rig rig;
    // A count from before, without a checked time (so the look-up is due).
    const int row = rig.document.m_sitePopData.FindOrAddSite(kSite);
    rig.document.m_sitePopData.SetLongLong(row, QStringLiteral("Google Links"), 1234);
    rig.server.Set(QStringLiteral("/search?q=link%3Ahttp%3A%2F%2Fa.test&hl=en"),
                   FixtureAnswer::Page(
                       FixtureBytes(QStringLiteral("realdata/other/google_2012-12_vcr_sorry-page.html"))));
    QVERIFY(rig.lookups.RequestSitePopLookup(kSite, QStringLiteral("Google SitePop")));
    QVERIFY(rig.RunToEnd());
    // The sorry page leaves the old count in place, marks the site blocked for Google, and pauses
    // the host in the queue.
    QCOMPARE(rig.Number(kSite, QStringLiteral("Google Links")), 1234);
    QVERIFY(rig.document.m_sitePopData.IsLookupBlocked(kSite, QStringLiteral("Google")));
    QVERIFY(rig.queue.HostPausedUntil(QStringLiteral("www.google.com")).isValid());
    // Still due: the checked time was not touched.
    QVERIFY(rig.document.m_sitePopData.NeedsSitePopLookup(kSite, QStringLiteral("google"), 1440));
}
