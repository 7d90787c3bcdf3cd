/*
 * Checks the region table and the address builders for Google, Yahoo and Bing. The tests show how
 * a code:caption region entry picks the domain, country and language parameters, how the keyword
 * is percent-encoded, and which engine names the browser builder accepts. Every case is a plain
 * string comparison with no network.
 */
#include "core/research/MarketRegions.h"
#include "core/research/SearchUrls.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

class TestSearchUrls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void regionTable()
    {
        // The table has 22 entries of the form code:caption. RegionCode takes the part before the
        // colon, or the whole text when there is no colon.
        const QStringList& regions = research::MarketRegions();
        QCOMPARE(regions.size(), 22);
        QCOMPARE(regions.first(), QStringLiteral("us:United States"));
        QCOMPARE(regions.at(18), QStringLiteral("be-nl:Belgium (Dutch)"));
        QCOMPARE(regions.last(), QStringLiteral("pl:Poland")); // a country, as the others
        QCOMPARE(research::RegionCode(QStringLiteral("be-fr:Belgium (French)")), QStringLiteral("be-fr"));
        QCOMPARE(research::RegionCode(QStringLiteral("jp")), QStringLiteral("jp"));
        QCOMPARE(research::RegionCaption(QStringLiteral("uk:United Kingdom")),
                 QStringLiteral("United Kingdom"));
    }

    void google_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("url");
        QTest::newRow("us") << S("red shoes") << S("us:United States")
                            << S("http://www.google.com/search?q=red+shoes&num=100&gl=us&hl=en");
        // An empty region falls back to us.
        QTest::newRow("empty region is us")
            << S("red shoes") << S("") << S("http://www.google.com/search?q=red+shoes&num=100&gl=us&hl=en");
        QTest::newRow("belgian french") << S("red shoes") << S("be-fr:Belgium (French)")
                                        << S("http://www.google.be/search?q=red+shoes&num=100&gl=be&hl=fr");
        // uk and the unlisted jp get a country domain and gl but no hl; an upper-case code is
        // lower-cased.
        QTest::newRow("uk") << S("red shoes") << S("uk:United Kingdom")
                            << S("http://www.google.co.uk/search?q=red+shoes&num=100&gl=uk");
        QTest::newRow("unknown code")
            << S("red shoes") << S("jp") << S("http://www.google.jp/search?q=red+shoes&num=100&gl=jp");
        QTest::newRow("upper case code") << S("red shoes") << S("DE:Germany")
                                         << S("http://www.google.de/search?q=red+shoes&num=100&gl=de&hl=de");
        // Keywords are UTF-8 percent-encoded with spaces as +. Letters, digits and - . _ ~ are
        // kept, while & + % / = ? and " are encoded so that they stay inside q.
        QTest::newRow("space and accent encoded")
            << S("caf\u00e9 x") << S("us")
            << S("http://www.google.com/search?q=caf%C3%A9+x&num=100&gl=us&hl=en");
        QTest::newRow("ampersand encoded")
            << S("at&t") << S("us") << S("http://www.google.com/search?q=at%26t&num=100&gl=us&hl=en");
        QTest::newRow("plus signs encoded")
            << S("c++ jobs") << S("us")
            << S("http://www.google.com/search?q=c%2B%2B+jobs&num=100&gl=us&hl=en");
        QTest::newRow("percent encoded")
            << S("100% cotton") << S("us")
            << S("http://www.google.com/search?q=100%25+cotton&num=100&gl=us&hl=en");
        QTest::newRow("unreserved kept, others encoded")
            << S("a-b.c_d~e/f=g?h\"i") << S("us")
            << S("http://www.google.com/search?q=a-b.c_d~e%2Ff%3Dg%3Fh%22i&num=100&gl=us&hl=en");
        QTest::newRow("cyrillic as utf-8")
            << S("\u043c\u0438\u0440") << S("us")
            << S("http://www.google.com/search?q=%D0%BC%D0%B8%D1%80&num=100&gl=us&hl=en");
    }

    void google()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, region);
        QFETCH(QString, url);
        QCOMPARE(research::BuildGoogleSearchUrl(keyword, 100, region), url);
    }

    void yahoo_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("url");
        QTest::newRow("us") << S("us:United States")
                            << S("http://search.yahoo.com/search?p=red+shoes&n=100&vc=us");
        // Yahoo maps uk to vc=gb, fr adds language filters, and Iceland gets no vc at all.
        QTest::newRow("uk") << S("uk") << S("http://search.yahoo.com/search?p=red+shoes&n=100&vc=gb");
        QTest::newRow("fr") << S("fr")
                            << S("http://search.yahoo.com/search?p=red+shoes&n=100&vc=fr&vl=lang_fr&fl=1");
        QTest::newRow("iceland") << S("is:Iceland") << S("http://search.yahoo.com/search?p=red+shoes&n=100");
    }

    void yahooAndBingEncodeTheValue()
    {
        // Yahoo and Bing encode the keyword the same way as Google.
        QCOMPARE(research::BuildYahooSearchUrl(S("at&t"), 100, S("is")),
                 S("http://search.yahoo.com/search?p=at%26t&n=100"));
        QCOMPARE(
            research::BuildBingSearchUrl(S("c++ jobs"), 10, S("is")),
            S("http://www.bing.com/search?q=c%2B%2B+jobs&count=10&setlang=en-US&format=rss&showResults=1"));
    }

    void yahoo()
    {
        QFETCH(QString, region);
        QFETCH(QString, url);
        QCOMPARE(research::BuildYahooSearchUrl(QStringLiteral("red shoes"), 100, region), url);
    }

    void bing_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("url");
        // Bing asks for at most 50 results per page, so 100 becomes 50; Iceland gets no setmkt,
        // and Norway maps to nb-NO.
        QTest::newRow("us, 100 asks 50")
            << S("us") << 100
            << S("http://www.bing.com/"
                 "search?q=red+shoes&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1");
        QTest::newRow("iceland has no market")
            << S("is:Iceland") << 10
            << S("http://www.bing.com/search?q=red+shoes&count=10&setlang=en-US&format=rss&showResults=1");
        QTest::newRow("norway")
            << S("no") << 50
            << S("http://www.bing.com/"
                 "search?q=red+shoes&count=50&setlang=en-US&format=rss&setmkt=nb-NO&showResults=1");
    }

    void bing()
    {
        QFETCH(QString, region);
        QFETCH(int, count);
        QFETCH(QString, url);
        QCOMPARE(research::BuildBingSearchUrl(QStringLiteral("red shoes"), count, region), url);
    }

    void browser()
    {
        const QString region = QStringLiteral("us:United States");
        // Engine names match in any case. Bing's browser address has no format=rss, and an unknown
        // engine gives an empty string.
        QCOMPARE(
            research::BuildBrowserSearchUrl(QStringLiteral("bing"), QStringLiteral("red shoes"), region),
            QStringLiteral(
                "http://www.bing.com/search?q=red+shoes&count=50&setlang=en-US&setmkt=en-US&showResults=1"));
        QCOMPARE(
            research::BuildBrowserSearchUrl(QStringLiteral("Google"), QStringLiteral("red shoes"), region),
            QStringLiteral("http://www.google.com/search?q=red+shoes&num=100&gl=us&hl=en"));
        QCOMPARE(
            research::BuildBrowserSearchUrl(QStringLiteral("YAHOO"), QStringLiteral("red shoes"), region),
            QStringLiteral("http://search.yahoo.com/search?p=red+shoes&n=100&vc=us"));
        QVERIFY(research::BuildBrowserSearchUrl(QStringLiteral("Altavista"), QStringLiteral("x"), region)
                    .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSearchUrls)
#include "tst_searchurls.moc"
