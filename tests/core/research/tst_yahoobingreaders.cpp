/*
 * Checks the Bing and Yahoo result-page readers against small hand-built pages and against saved
 * real pages loaded as fixtures. The hand-built cases pin down edge rules. These are RSS items
 * that lack a description or never close, Bing list items whose cite text becomes the address,
 * result counts past 32 bits, and Yahoo items without an address being skipped or ending the title
 * form. The data-driven realPages and realBingCounts rows pair each fixture file with its expected
 * result count, first address or link count. Each row's folder prefix decides which reader parses
 * the file.
 */
#include "Fixtures.h"
#include "core/research/YahooBingReaders.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// Loads a saved page from the fixture tree's realdata folder as UTF-8; the name carries the engine
// subfolder, such as "bing/".
QString RealPage(const QString& name)
{
    return QString::fromUtf8(FixtureBytes(QString(S("realdata/")) + name));
}

QString RssItem(int i, bool withDescription)
{
    return QString(S("<item><title>Title ") + QString::number(i) + S("</title><link>http://r.test/") +
                   QString::number(i) + S("</link>") +
                   (withDescription ? S("<description>About &amp; more</description>") : QString()) +
                   S("</item>"));
}

} // namespace

class TestYahooBingReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rssWithFiftyItems()
    {
        QString page = S("<rss><channel><title>Bing: x</title>");
        // i % 7 != 3 leaves out the description for items 3, 10, 17 and so on, so item 3 must come
        // back with an empty snippet rather than borrowing a neighbour's.
        for (int i = 0; i < 50; ++i)
            page += RssItem(i, i % 7 != 3);
        page += S("</channel></rss>");
        // The feed goes through ParseBingResults, not ParseBingRss, so the general entry point
        // must recognise the RSS form by itself.
        const SearchResults results = research::ParseBingResults(page);
        QCOMPARE(results.size(), 50);
        QCOMPARE(results.at(3).url, S("http://r.test/3"));
        QCOMPARE(results.at(0).title, S("Title 0"));
        QCOMPARE(results.at(0).snippet, S("About & more"));
        QCOMPARE(results.at(3).snippet, QString());
    }

    void rssUnclosedItemHoldsTheNextStart()
    {
        // A start marker inside an unclosed item belongs to it: items never overlap, so a feed of
        // many unclosed items cannot cost the square of its size.
        const QString page = S("<rss><item><title>Broken<ITEM><title>Inner</title><link>http://i.test/</link>"
                               "</item><item><title>Last</title></item></rss>");
        const SearchResults results = research::ParseBingRss(page);
        QCOMPARE(results.size(), 2);
        // The upper-case inner start marker stays as raw title text, and the link after it becomes
        // the first item's address.
        QCOMPARE(results.at(0).title, S("Broken<ITEM><title>Inner"));
        QCOMPARE(results.at(0).url, S("http://i.test/"));
        QCOMPARE(results.at(1).title, S("Last"));
        // With one close after 10000 starts, all the starts fold into one item rather than each
        // opening an item of its own.
        QCOMPARE(research::ParseBingRss(S("<item>").repeated(10000) + S("</item>")).size(), 1);
    }

    void htmlBingDropsTranslateLink()
    {
        const QString page =
            S("<ul class=\"sb_results\"><li><h3><a href=\"http://one.test/\">One &amp; only</a></h3>"
              "<cite>one.test/a b</cite><p>First text. Translate this page</p></li>"
              "<li><h3><a "
              "href=\"https://two.test/\">Two</a></h3><cite>https://two.test</cite><p>Second</p></li>"
              "<li><h3>Last item is never read</h3></ul>");
        // The title "One &amp; only" is expected as "One only", with the entity dropped and the
        // spaces collapsed.
        QCOMPARE(research::ParseBingResults(page),
                 SearchResults({{S("http://one.test/ab"), S("One only"), S("First text")},
                                {S("https://two.test"), S("Two"), S("Second")}}));
    }

    void bingLinkCount_data()
    {
        // Count is qint64 because one row exceeds 32 bits. The value -1 means no count was found,
        // while 0 means the page says it found nothing.
        QTest::addColumn<QString>("page");
        QTest::addColumn<qint64>("count");
        // Thousands separators are removed and the total after "of" is taken, so "1-10 of 1,230"
        // gives 1230.
        QTest::newRow("count") << S("<span class=\"sb_count\">1-10 of 1,230 results</span>") << qint64(1230);
        QTest::newRow("past 32 bits")
            << S("<span class=\"sb_count\">4,340,000,000 results</span>") << qint64(4340000000);
        // The count is still read when the span lacks the sb_count class.
        QTest::newRow("after tag") << S("<span id=\"count\">42 results</span>") << qint64(42);
        // Wording that says nothing was found gives 0, not -1.
        QTest::newRow("none found") << S("We did not find any results for xyz. <span>0 results</span>")
                                    << qint64(0);
        // This wording gives 0 even though the page holds no number at all.
        QTest::newRow("could not") << S("We couldn't find any sites containing x") << qint64(0);
        QTest::newRow("no count") << S("<html>nothing</html>") << qint64(-1);
    }

    void bingLinkCount()
    {
        QFETCH(QString, page);
        QFETCH(qint64, count);
        QCOMPARE(research::ParseBingLinkCount(page), count);
    }

    void yahooSectionWithAbstracts()
    {
        const QString page =
            S("<h2>Search Results</h2><ol><li id=\"1\"><div class=\"res\"><h3><a href=\"x\">First "
              "<b>title</b></a></h3><span class=url>www.first.test/page</span><div class=\"abstr\">The "
              "abstract</div></div></li><li id=\"2\"><h3>No address</h3><div class=\"abstr\">x</div></li>"
              "<li id=\"3\"><h3>Third</h3><span class=\"url\" dir=\"ltr\">https://third.test</span>"
              "<div class=\"abstr\">Three</div></li></ol>");
        QCOMPARE(research::ParseYahooResults(page),
                 SearchResults({{S("http://www.first.test/page"), S("First title"), S("The abstract")},
                                {S("https://third.test"), S("Third"), S("Three")}}));
    }

    void yahooTitleFormStopsAtAnItemWithoutAddress()
    {
        const QString page = S("<h3 class=\"title\"><a href=\"http://a.test/\">A title</a></h3><div><span "
                               "class=\"u\">www.a.test/"
                               "<b>x</b></span></div><p>Snippet A</p>"
                               "<h3 class=\"title\"><a>B title</a></h3><span></span><p>Snippet B</p>"
                               "<h3 class=\"title\"><a>C title</a></h3><span>c.test</span><p>Snippet C</p>");
        QCOMPARE(research::ParseYahooResults(page),
                 SearchResults({{S("http://www.a.test/x"), S("A title"), S("Snippet A")}}));
    }

    void realPages_data()
    {
        // An empty firstUrl skips the first-address check. Rows with 0 results check that the
        // reader finds nothing on that page form.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("results");
        QTest::addColumn<QString>("firstUrl");
        QTest::newRow("yahoo 2012") << S("yahoo/yahoo_2012-05_en_vcr_raw_site-query_resultCount.html") << 10
                                    << S("http://www.google.com");
        QTest::newRow("yahoo 2013 au")
            << S("yahoo/yahoo_2013-02_en-AU_wayback_yschttl_resultCount.html") << 8 << QString();
        QTest::newRow("yahoo 2014") << S("yahoo/yahoo_2014-07_en_vcr_raw_site-query.html") << 9
                                    << S("http://www.google.com");
        QTest::newRow("yahoo 2014 none")
            << S("yahoo/yahoo_2014-07_en_vcr_raw_no-results.html") << 0 << QString();
        QTest::newRow("yahoo 2015 title form")
            << S("yahoo/yahoo_2015-07_nl_wayback_compTitle_resultaten.html") << 10
            << S("http://www.telekwiaciarnia.pl");
        QTest::newRow("yahoo 2019") << S("yahoo/yahoo_2019-11_en_wayback_compTitle.html") << 2
                                    << S("http://www.amazon.com/Easy-Puzzles-Brain-Teasers-Games/...");
        QTest::newRow("bing rss") << S("bing/bing_rss_2016-11_en-ui_id-results_inbody-makan.xml") << 10
                                  << S("http://groupon.co.id/");
        QTest::newRow("bing 2010") << S("bing/bing_2010-05_en_wayback_html_sb_results.html") << 9
                                   << S("http://obamaspeeches.com");
        QTest::newRow("bing 2014") << S("bing/bing_2014-01_en_wayback_html_sb_results.html") << 7
                                   << S("http://en.wikipedia.org/wiki/Kumho_Life");
        // This page yields no results here, yet realBingCounts still reads its link count of 3820.
        QTest::newRow("bing b_algo") << S("bing/bing_2015-02_en_wayback_html_b_algo.html") << 0 << QString();
    }

    void realPages()
    {
        QFETCH(QString, file);
        QFETCH(int, results);
        QFETCH(QString, firstUrl);
        const QString page = RealPage(file);
        // An empty page would mean the fixture failed to load, which would make every later check
        // meaningless.
        QVERIFY(!page.isEmpty());
        // The folder prefix picks the reader, so the Bing RSS feed also goes through
        // ParseBingResults.
        const bool bing = file.startsWith(S("bing"));
        const SearchResults read =
            bing ? research::ParseBingResults(page) : research::ParseYahooResults(page);
        QCOMPARE(read.size(), results);
        if (!firstUrl.isEmpty())
            QCOMPARE(read.first().url, firstUrl);
        // Every address must start with http and hold no space, which catches cite text that was
        // not cleaned into an address.
        for (const SearchResult& result : read)
            QVERIFY2(result.url.startsWith(S("http")) && !result.url.contains(QLatin1Char(' ')),
                     qPrintable(result.url));
    }

    void realBingCounts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        // Counts here are read from whole saved pages. The -1 rows are pages where no count is
        // found, including the no-results page and the Danish-language page.
        QTest::newRow("2010") << S("bing_2010-05_en_wayback_html_sb_results.html") << 316000;
        QTest::newRow("2012") << S("bing_2012-05_en_vcr_raw_site-query_sb_results.html") << 3080000;
        QTest::newRow("2014") << S("bing_2014-01_en_wayback_html_sb_results.html") << 3490;
        QTest::newRow("2015") << S("bing_2015-09_en_vcr_raw_site-query_b_algo.html") << 25300000;
        QTest::newRow("2015 b_algo") << S("bing_2015-02_en_wayback_html_b_algo.html") << 3820;
        QTest::newRow("no results page") << S("bing_2014-07_en_vcr_raw_no-results.html") << -1;
        QTest::newRow("danish") << S("bing_2017-03_da_wayback_html_b_algo_resultater.html") << -1;
    }

    void realBingCounts()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        QCOMPARE(research::ParseBingLinkCount(RealPage(QString(S("bing/")) + file)), count);
    }
};

QTEST_GUILESS_MAIN(TestYahooBingReaders)
#include "tst_yahoobingreaders.moc"
