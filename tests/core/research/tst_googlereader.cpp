#include "Fixtures.h"
#include "core/research/GoogleReader.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

QString RealPage(const QString& name)
{
    return QString::fromUtf8(FixtureBytes(QString(S("realdata/google/") + name)));
}

} // namespace

class TestGoogleReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void relativeEngineLinksAreDropped()
    {
        const QString page =
            S("<div><h3 class=\"r\"><a href=\"http://a.test/one\">One title</a></h3>"
              "<span>first snippet</span>"
              "<h3 class=\"r\"><a href=\"/search?q=images&amp;tbm=isch\">Images for x</a></h3>"
              "<h3 class=\"r\"><a href=\"http://b.test/two\">Two</a></h3> second</div>");
        QStringList urls{S("stale")}, titles, snippets;
        QCOMPARE(ParseGoogleResults(page, urls, titles, snippets), 2);
        QCOMPARE(urls, QStringList({S("http://a.test/one"), S("http://b.test/two")}));
        QCOMPARE(titles, QStringList({S("One title"), S("Two")}));
        QCOMPARE(snippets.at(0), S("first snippet"));
        QCOMPARE(snippets.at(1), S("second"));
    }

    void redirectLinkGivesTheTarget()
    {
        const QString page =
            S("<h3 class=r><a href=\"/url?q=http://x.test/page.htm&amp;sa=U&amp;ved=0\">Page</a>"
              "</h3> text");
        QStringList urls, titles, snippets;
        QCOMPARE(ParseGoogleResults(page, urls, titles, snippets), 1);
        QCOMPARE(urls.first(), S("http://x.test/page.htm"));
    }

    void citeGivesTheAddressWhenThereIsNoLink()
    {
        const QString page = S("<h2 class=r>Title without link</h2><cite>www.c.test/path more text</cite>");
        QStringList urls, titles, snippets;
        QCOMPARE(ParseGoogleResults(page, urls, titles, snippets), 1);
        QCOMPARE(urls.first(), S("http://www.c.test/path"));
    }

    void translationPhraseLeavesTheSnippet()
    {
        const QString page = S("<h3 class=\"r\"><a href=\"http://f.test/\">Titre</a></h3>"
                               "Traduire cette page   Le texte du r\u00e9sultat");
        QStringList urls, titles, snippets;
        QCOMPARE(ParseGoogleResults(page, urls, titles, snippets), 1);
        QCOMPARE(snippets.first(), S("Le texte du r\u00e9sultat"));
    }

    void itemWithoutClosingAnchorHasEmptyTitleAndSnippet()
    {
        const QString page = S("<h3 class=\"r\"><a href=\"http://e.test/\">Never closed");
        QStringList urls, titles, snippets;
        QCOMPARE(ParseGoogleResults(page, urls, titles, snippets), 1);
        QCOMPARE(titles.first(), QString());
        QCOMPARE(snippets.first(), QString());
    }

    void spanSnippetWhenTheAnchorTailIsEmpty()
    {
        const QString page = S("<h3 class=\"r\"><a href=\"http://s.test/\">T</a><cite>s.test</cite>"
                               "<span class=\"st\">line one<br> line two</span>");
        QStringList urls, titles, snippets;
        QCOMPARE(ParseGoogleResults(page, urls, titles, snippets), 1);
        QCOMPARE(snippets.first(), S("line one\nline two"));
    }

    void basicForm()
    {
        const QString page = S("<body><p><a href=\"/url?q=1\">First &amp; best</a> A snippet, here<br>"
                               "<font color=\"green\">www.first.test/ - 12k</font></p>"
                               "<p><a href=\"/url?q=2\">No address</a> snippet<br></p>");
        QStringList urls, titles, snippets;
        QCOMPARE(ParseGoogleResults(page, urls, titles, snippets), 1);
        QCOMPARE(urls.first(), S("www.first.test/"));
        QCOMPARE(titles.first(), S("First best"));
        QCOMPARE(snippets.first(), S("A snippet here"));
    }

    void noMarkers()
    {
        QStringList urls, titles, snippets;
        QCOMPARE(ParseGoogleResults(S("<html>nothing</html>"), urls, titles, snippets), 0);
        QVERIFY(urls.isEmpty());
        QCOMPARE(ParseGoogleResultCount(S("<html>nothing</html>")), 0);
    }

    void count_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<qint64>("count");
        QTest::newRow("stats english")
            << S("<div id=\"resultStats\">About 1,230,000 results</div>") << qint64(1230000);
        QTest::newRow("stats german")
            << S("<div id=resultStats>Ungef\u00e4hr 1.230.000 Ergebnisse</div>") << qint64(1230000);
        QTest::newRow("stats past 32 bits")
            << S("<div id=\"resultStats\">About 13,160,000,000 results</div>") << qint64(13160000000);
        QTest::newRow("stats past 64 bits")
            << S("<div id=\"resultStats\">About 99,999,999,999,999,999,999 results</div>")
            << std::numeric_limits<qint64>::max();
        QTest::newRow("of about") << S("Results <b>1</b> - <b>10</b> of about <b>12,300</b> for x")
                                  << qint64(12300);
        QTest::newRow("bold results") << S("<b>7,100</b> results (<b>0.1</b> seconds)") << qint64(7100);
        QTest::newRow("div about") << S("<div>About 5,400 results</div>") << qint64(5400);
        QTest::newRow("linking to") << S("Results 1 - 10 of 4,321 linking to x") << qint64(4321);
        QTest::newRow("first of") << S("Results <b>1</b> - <b>2</b> of <b>2</b> for x") << qint64(2);
        QTest::newRow("phrase without end") << S("<b>1</b> - <b>9</b> of about <b>12") << qint64(9);
    }

    void count()
    {
        QFETCH(QString, page);
        QFETCH(qint64, count);
        QCOMPARE(ParseGoogleResultCount(page), count);
    }

    void realPages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("results");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("firstUrl");
        QTest::newRow("2009 unquoted")
            << S("google_2009-04_en_wayback_unquoted-h3-class-r.html") << 2 << qint64(2)
            << S("http://siris-libraries.si.edu/ipac20/ipac.jsp?uri=full=3100001~!826746!0");
        QTest::newRow("2011 link query")
            << S("google_2011-10_en_vcr_raw_link-query_unquoted-id-resultStats.html") << 10 << qint64(34900)
            << S("http://www.google.nl/");
        QTest::newRow("2015 one result")
            << S("google_2015-03_en_wayback_one-result-nobr.html") << 1 << qint64(1)
            << S("http://www.reddit.com/r/TumblrInAction/comments/2fr43q/"
                 "everything_really_is_that_appalling/");
        QTest::newRow("2015 no results")
            << S("google_2015-09_en_vcr_raw_no-results.html") << 0 << qint64(0) << QString();
        QTest::newRow("2016 en-AU nojs")
            << S("google_2016_en-AU_nojs_raw_simpsons-donuts.html") << 9 << qint64(748000)
            << S("http://simpsons.wikia.com/wiki/Lard_Lad_Donuts");
        QTest::newRow("2016 fr nojs") << S("google_2016_fr_nojs_raw_simpsons.html") << 9 << qint64(0)
                                      << S("https://www.simpsonsworld.com/");
        QTest::newRow("2018 uk nojs") << S("google_2018-10_en-GB_wayback_nojs_finance.html") << 10
                                      << qint64(4340000000) << S("https://finance.yahoo.com/");
        QTest::newRow("2013 empty stats") << S("google_2013-03_en_browser-saved_no-resultStats.html") << 10
                                          << qint64(0) << S("http://clojure.org/");
        QTest::newRow("2016 last page")
            << S("google_2016_en_js_raw_last-page-count-without-about.html") << 25 << qint64(25) << QString();
        QTest::newRow("2016 gb ads")
            << S("google_2016_en-GB_js_raw_simpsons-mug-ads.html") << 9 << qint64(531000)
            << S("http://www.amazon.co.uk/Icup-Simpsons-Homer-Simpson-Coffee/dp/B000TYIBPS");
        QTest::newRow("2019 num=100") << S("google_2019-01_en_nojs_pretty_num100.html") << 102
                                      << qint64(13160000000) << S("https://www.google.com/");
        QTest::newRow("2019 LC20lb") << S("google_2019-09_de_dom_industrie-pc.html") << 0 << qint64(120000000)
                                     << QString();
        QTest::newRow("2018 no h3.r")
            << S("google_2018-09_de_dom_entity-count.html") << 0 << qint64(0) << QString();
    }

    void realPages()
    {
        QFETCH(QString, file);
        QFETCH(int, results);
        QFETCH(qint64, count);
        QFETCH(QString, firstUrl);
        const QString page = RealPage(file);
        QVERIFY(!page.isEmpty());
        QStringList urls, titles, snippets;
        QCOMPARE(ParseGoogleResults(page, urls, titles, snippets), results);
        QCOMPARE(titles.size(), urls.size());
        QCOMPARE(snippets.size(), urls.size());
        if (!firstUrl.isEmpty())
            QCOMPARE(urls.first(), firstUrl);
        for (const QString& url : urls)
            QVERIFY2(url.startsWith(S("http")), qPrintable(url));
        QCOMPARE(ParseGoogleResultCount(page), count);
    }
};

QTEST_GUILESS_MAIN(TestGoogleReader)
#include "tst_googlereader.moc"
