/*
 * Tests research::ParseGoogleResults, which turns a results page's HTML into SearchResult entries
 * of url, title and snippet, and research::ParseGoogleResultCount, which reads the reported total.
 * Small hand-made pages each pin one parsing rule. realPages runs both functions over saved pages
 * under realdata/google, read through FixtureBytes. The last test also passes every parsed title
 * and snippet through CollectPhrases and CountSuggestions, to show that no script or style text
 * from a page survives into the suggestions.
 */
#include "Fixtures.h"
#include "core/research/GoogleReader.h"
#include "core/research/KeywordSuggestions.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// Reads a saved page relative to the fixture folder and decodes it as UTF-8. realPages checks that
// the text is not empty, so a missing file fails loudly rather than passing as a page with no
// results.
QString RealPage(const QString& name)
{
    return QString::fromUtf8(FixtureBytes(QString(S("realdata/google/") + name)));
}

} // namespace

class TestGoogleReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only absolute links make results. The relative engine link and its title are skipped, and
    // each snippet is the trimmed text after its own heading.
    void relativeEngineLinksAreDropped()
    {
        const QString page =
            S("<div><h3 class=\"r\"><a href=\"http://a.test/one\">One title</a></h3>"
              "<span>first snippet</span>"
              "<h3 class=\"r\"><a href=\"/search?q=images&amp;tbm=isch\">Images for x</a></h3>"
              "<h3 class=\"r\"><a href=\"http://b.test/two\">Two</a></h3> second</div>");
        // The braced entries list url, title and snippet in that order.
        QCOMPARE(research::ParseGoogleResults(page),
                 SearchResults({{S("http://a.test/one"), S("One title"), S("first snippet")},
                                {S("http://b.test/two"), S("Two"), S("second")}}));
    }

    // A "/url?q=" redirect yields its target only; the engine's own "sa" and "ved" parameters
    // after the first "&" are cut off.
    void redirectLinkGivesTheTarget()
    {
        const QString page =
            S("<h3 class=r><a href=\"/url?q=http://x.test/page.htm&amp;sa=U&amp;ved=0\">Page</a>"
              "</h3> text");
        const SearchResults results = research::ParseGoogleResults(page);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().url, S("http://x.test/page.htm"));
    }

    // The whole address, its "&"s included; a redirect's target decoded once from the percent form.
    void addressesAreWholeAndDecodedOnce_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("url");
        QTest::newRow("direct with parameters")
            << S("http://x.test/page?a=1&amp;b=2&amp;c=3") << S("http://x.test/page?a=1&b=2&c=3");
        // "%3F", "%3D" and "%26" are decoded, so the target's own query comes back whole instead
        // of being cut at its "&".
        QTest::newRow("redirect, percent-encoded target")
            << S("/url?q=https://www.youtube.com/watch%3Fv%3Dabc%26t%3D5&amp;sa=U&amp;ved=0")
            << S("https://www.youtube.com/watch?v=abc&t=5");
        // "%2520" must become "%20" and not a space: the target is decoded exactly once.
        QTest::newRow("redirect, decoded once")
            << S("/url?q=http://x.test/a%2520b&amp;sa=U") << S("http://x.test/a%20b");
    }

    void addressesAreWholeAndDecodedOnce()
    {
        QFETCH(QString, href);
        QFETCH(QString, url);
        const SearchResults results =
            research::ParseGoogleResults(S("<h3 class=\"r\"><a href=\"") + href + S("\">Page</a></h3> text"));
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().url, url);
    }

    // Sitelinks below a result are headed like results but link within its site: no results.
    void sitelinksAreNoResults()
    {
        // The second h3 sits inside the "slk" table and its anchor has class "sla". It is a
        // sitelink, so only the two outer results are expected.
        const QString page =
            S("<div class=\"g\"><h3 class=\"r\"><a href=\"/url?q=https://www.a.test/&amp;sa=U\">A</a></h3>"
              "<span class=\"st\">The site</span><table class=\"slk\"><tr><td><h3 class=\"r\">"
              "<a class=\"sla\" "
              "href=\"/url?q=https://www.a.test/news&amp;sa=U\">News</a></h3></td></tr></table>"
              "</div><div class=\"g\"><h3 class=\"r\"><a href=\"http://b.test/\">B</a></h3> text</div>");
        const SearchResults results = research::ParseGoogleResults(page);
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.at(0).url, S("https://www.a.test/"));
        QCOMPARE(results.at(1).url, S("http://b.test/"));
    }

    void citeGivesTheAddressWhenThereIsNoLink()
    {
        const QString page = S("<h2 class=r>Title without link</h2><cite>www.c.test/path more text</cite>");
        const SearchResults results = research::ParseGoogleResults(page);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().url, S("http://www.c.test/path"));
    }

    // The translation offer and the spaces after it are removed, and only the result's own text is
    // left as the snippet.
    void translationPhraseLeavesTheSnippet()
    {
        const QString page = S("<h3 class=\"r\"><a href=\"http://f.test/\">Titre</a></h3>"
                               "Traduire cette page   Le texte du r\u00e9sultat");
        const SearchResults results = research::ParseGoogleResults(page);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().snippet, S("Le texte du r\u00e9sultat"));
    }

    // An anchor that never closes still gives a result for its address, but with an empty title
    // and snippet and no crash on the missing end.
    void itemWithoutClosingAnchorHasEmptyTitleAndSnippet()
    {
        const QString page = S("<h3 class=\"r\"><a href=\"http://e.test/\">Never closed");
        const SearchResults results = research::ParseGoogleResults(page);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().title, QString());
        QCOMPARE(results.first().snippet, QString());
    }

    // Nothing but tags follows the anchor, so the snippet comes from the "st" span instead. Its
    // "<br>" becomes a newline and the spaces around it are dropped.
    void spanSnippetWhenTheAnchorTailIsEmpty()
    {
        const QString page = S("<h3 class=\"r\"><a href=\"http://s.test/\">T</a><cite>s.test</cite>"
                               "<span class=\"st\">line one<br> line two</span>");
        const SearchResults results = research::ParseGoogleResults(page);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().snippet, S("line one\nline two"));
    }

    // In the basic form, a result needs the green address line. The second paragraph has none and
    // gives no result. The address keeps no added scheme, unlike the cite case, and "&amp;" and
    // the comma are dropped from title and snippet.
    void basicForm()
    {
        const QString page = S("<body><p><a href=\"/url?q=1\">First &amp; best</a> A snippet, here<br>"
                               "<font color=\"green\">www.first.test/ - 12k</font></p>"
                               "<p><a href=\"/url?q=2\">No address</a> snippet<br></p>");
        const SearchResults results = research::ParseGoogleResults(page);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().url, S("www.first.test/"));
        QCOMPARE(results.first().title, S("First best"));
        QCOMPARE(results.first().snippet, S("A snippet here"));
    }

    // A page with none of the known markers gives an empty list and a count of 0, not an error.
    void noMarkers()
    {
        QVERIFY(research::ParseGoogleResults(S("<html>nothing</html>")).isEmpty());
        QCOMPARE(research::ParseGoogleResultCount(S("<html>nothing</html>")), 0);
    }

    // Counts use "," or "." as digit groups and may pass 32 bits. A number too large for qint64 is
    // clamped to its maximum.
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
        // The "of about" number never ends, so the count falls back to the end of the shown range,
        // 9.
        QTest::newRow("phrase without end") << S("<b>1</b> - <b>9</b> of about <b>12") << qint64(9);
    }

    void count()
    {
        QFETCH(QString, page);
        QFETCH(qint64, count);
        QCOMPARE(research::ParseGoogleResultCount(page), count);
    }

    // Each row gives a saved page, the number of results expected on it, its count and its first
    // address. An empty address skips the first-address check.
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
        // The six sitelinks below the first result are none.
        QTest::newRow("2019 num=100") << S("google_2019-01_en_nojs_pretty_num100.html") << 96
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
        const SearchResults read = research::ParseGoogleResults(page);
        QCOMPARE(read.size(), results);
        // This guard also keeps read.first() from being called on pages that are expected to give
        // no results.
        if (!firstUrl.isEmpty())
            QCOMPARE(read.first().url, firstUrl);
        for (const SearchResult& result : read)
            QVERIFY2(result.url.startsWith(S("http")), qPrintable(result.url));
        QCOMPARE(research::ParseGoogleResultCount(page), count);
    }

    // The last result's snippet stops where its list item closes, even with a nested list inside
    // it. The related searches, the style sheet and the script after it stay out.
    void lastResultEndsWithTheList()
    {
        const QString page = S("<ol><li><h3 class=\"r\"><a href=\"http://a.test/\">A</a></h3>"
                               "<ol><li>menu</li></ol> text of a</li></ol><p>Searches related to x</p>"
                               "<style>.b{padding-top:1px}</style><script>var c = 1;</script>");
        QCOMPARE(research::ParseGoogleResults(page),
                 SearchResults({{S("http://a.test/"), S("A"), S("menu text of a")}}));
        // Here the snippet must stop before the HTML comment and the footer that follow the
        // result.
        const QString later = S("<div><h3 class=\"r\"><a href=\"http://a.test/\">A</a></h3> text of a</div>"
                                "<!--z--><div id=\"foot\">Next</div>");
        QCOMPARE(research::ParseGoogleResults(later).first().snippet, S("text of a"));
    }

    // Adds one row per saved page in name order, so any page added to the folder is checked
    // without editing this list.
    void realPagesKeepScriptsAndStylesOut_data()
    {
        QTest::addColumn<QString>("file");
        const QDir folder(FixturePath(S("realdata/google")));
        for (const QString& file : folder.entryList({S("*.html")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(file)) << file;
    }

    // A snippet ends where its result ends: no text of the pages' scripts and style sheets reaches
    // a title, a snippet or the suggestions mined from them.
    void realPagesKeepScriptsAndStylesOut()
    {
        QFETCH(QString, file);
        const QStringList styleAndScriptWords{S("px"),  S("webkit"),   S("padding"), S("margin"), S("solid"),
                                              S("var"), S("function"), S("return"),  S("window"), S("null")};
        PhraseLists phrases;
        for (const SearchResult& result : research::ParseGoogleResults(RealPage(file))) {
            // A snippet holds a few hundred characters; one that runs on into the page, tens of thousands.
            QVERIFY2(result.snippet.size() < 2000, qPrintable(result.snippet.left(200)));
            research::CollectPhrases(phrases, result.title, result.snippet);
        }
        // Every suggestion mined from the parsed results is split into lower-case words, and none
        // of them may be one of the style-sheet or script words above.
        for (const Suggestion& suggestion : research::CountSuggestions(phrases, QString())) {
            const QStringList words = suggestion.phrase.toLower().split(QLatin1Char(' '));
            for (const QString& word : styleAndScriptWords)
                QVERIFY2(!words.contains(word), qPrintable(suggestion.phrase));
        }
    }
};

QTEST_GUILESS_MAIN(TestGoogleReader)
#include "tst_googlereader.moc"
