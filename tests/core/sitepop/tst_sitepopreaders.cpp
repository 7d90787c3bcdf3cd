/*
 * Tests the readers that pull numbers out of answer texts: ParsePageRank, ParseAlexaData,
 * ParseBlekkoLinkCount and ParseAltaVistaLinkCount. Each data row pairs a text, or a saved real
 * answer loaded by FixtureBytes, with the expected value. For PageRank and the link counts, -1
 * means nothing was found. ParseAlexaData instead returns a found flag and fills two out
 * parameters.
 */
#include "Fixtures.h"
#include "core/sitepop/SitePopReaders.h"

#include <QtTest>

class SitePopReadersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageRank_data();
    void pageRank();
    void alexaRealAnswers_data();
    void alexaRealAnswers();
    void alexaPieces_data();
    void alexaPieces();
    void blekko_data();
    void blekko();
    void altaVista_data();
    void altaVista();
    void countsPastThirtyTwoBits();
};

// A text must contain the case-sensitive marker "Rank_1" and a colon. The number after the last
// colon of the whole text is taken, so a trailing "12:30" yields 30. Values above 10 are returned
// as read; StorePageRank keeps the earlier value for those.
void SitePopReadersTest::pageRank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("answer") << QStringLiteral("Rank_1:1:5") << 5;
    QTest::newRow("ten") << QStringLiteral("Rank_1:2:10\n") << 10;
    QTest::newRow("eleven is read") << QStringLiteral("Rank_1:2:11") << 11;
    QTest::newRow("last colon of the whole text") << QStringLiteral("Rank_1:1:4 at 12:30") << 30;
    QTest::newRow("no marker") << QStringLiteral("Rank:1:5") << -1;
    QTest::newRow("marker is case-sensitive") << QStringLiteral("rank_1:1:5") << -1;
    QTest::newRow("no colon") << QStringLiteral("Rank_1") << -1;
    QTest::newRow("error text") << QStringLiteral("Error: 404") << -1;
}

void SitePopReadersTest::pageRank()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(sitepop::ParsePageRank(text), value);
}

// Each fixture is a saved answer. found is false for an unknown site and for a 404 page, with both
// outputs then 0, and a ranked answer that has no link count gives 0 links.
void SitePopReadersTest::alexaRealAnswers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("rank");
    QTest::newRow("2011 google") << QStringLiteral("alexa_2011-08_google.com_snbamz_linksin.xml") << true
                                 << 704402 << 1;
    QTest::newRow("2012 google crlf")
        << QStringLiteral("alexa_2012-04_google.com_snbamz_crlf.xml") << true << 4859801 << 1;
    // The rank of a parent domain is taken as the service gives it.
    QTest::newRow("2012 parent rank")
        << QStringLiteral("alexa_2012-04_slocourts_popularity-url-is-parent-no-source.xml") << true << 60
        << 768;
    QTest::newRow("2012 unknown") << QStringLiteral("alexa_2012-04_unknown-site_no-popularity.xml") << false
                                  << 0 << 0;
    QTest::newRow("404") << QStringLiteral("alexa_2012-12_url-404.xml") << false << 0 << 0;
    QTest::newRow("2014 google") << QStringLiteral("alexa_2014-07_google.com_snbamz.xml") << true << 3447042
                                 << 1;
    QTest::newRow("2014 parent rank")
        << QStringLiteral("alexa_2014-07_slocourts_popularity-url-is-parent.xml") << true << 77239 << 670;
    QTest::newRow("2015 no links") << QStringLiteral("alexa_2015-09_google.com_snbamz_no-linksin.xml") << true
                                   << 0 << 1;
    QTest::newRow("2015 ranked") << QStringLiteral("alexa_2015-09_slocourts.net_ranked.xml") << true << 0
                                 << 832124;
    QTest::newRow("2015 unknown") << QStringLiteral("alexa_2015-09_unknown-site_no-popularity.xml") << false
                                  << 0 << 0;
}

void SitePopReadersTest::alexaRealAnswers()
{
    QFETCH(QString, file);
    QFETCH(bool, found);
    QFETCH(int, links);
    QFETCH(int, rank);
    const QByteArray bytes = FixtureBytes(QStringLiteral("realdata/alexa/") + file);
    QVERIFY(!bytes.isEmpty());
    // Both outputs start at -5, so the test shows they are set to 0 even when nothing is found.
    qint64 gotLinks = -5;
    int gotRank = -5;
    QCOMPARE(sitepop::ParseAlexaData(QString::fromUtf8(bytes), gotLinks, gotRank), found);
    QCOMPARE(gotLinks, qint64(links));
    QCOMPARE(gotRank, rank);
}

// A creation date counts as found only with three dash-separated parts, and a LINKSIN number with
// no closing quote is dropped. The rank comes from the TEXT attribute after the POPULARITY tag, so
// the earlier TEXT="9" is ignored and 77 is read.
void SitePopReadersTest::alexaPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("rank");
    QTest::newRow("creation date only")
        << QStringLiteral("<CREATED DATE=\"15-Sep-1997\" DAY=\"15\"/>") << true << 0 << 0;
    QTest::newRow("date of two parts") << QStringLiteral("<CREATED DATE=\"Sep-1997\"/>") << false << 0 << 0;
    QTest::newRow("links without closing quote") << QStringLiteral("<LINKSIN NUM=\"12") << false << 0 << 0;
    QTest::newRow("rank text after the popularity tag only")
        << QStringLiteral("<X TEXT=\"9\"/><POPULARITY URL=\"a.test/\" TEXT=\"77\"/>") << true << 0 << 77;
    QTest::newRow("error text") << QStringLiteral("Error: 503") << false << 0 << 0;
}

void SitePopReadersTest::alexaPieces()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(int, links);
    QFETCH(int, rank);
    qint64 gotLinks = -5;
    int gotRank = -5;
    QCOMPARE(sitepop::ParseAlexaData(text, gotLinks, gotRank), found);
    QCOMPARE(gotLinks, qint64(links));
    QCOMPARE(gotRank, rank);
}

// After the "RESULTS OF COUNT -->" marker, the number between "of" and "results" is read, with K
// for thousands and M for millions, so 12K gives 12000. Markup between the marker and the count,
// an empty number or a missing "of" gives -1. Without the marker, an "of" next to the count is
// used, as the "one of many" row shows, and the seven-digit row expects -1.
void SitePopReadersTest::blekko_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("marker, K") << QStringLiteral("<!-- RESULTS OF COUNT --> 1 - 10 of 12K results") << 12000;
    QTest::newRow("short marker, M") << QStringLiteral("x RESULTS OF COUNT -->1 - 10 of 3M results")
                                     << 3000000;
    QTest::newRow("marker, plain") << QStringLiteral("<!-- RESULTS OF COUNT -->1 - 10 of  845 results")
                                   << 845;
    QTest::newRow("marker, results too far")
        << QStringLiteral("<!-- RESULTS OF COUNT --><div class=\"x\">nothing here</div> 1 - 10 of 12 results")
        << -1;
    QTest::newRow("marker, empty number") << QStringLiteral("<!-- RESULTS OF COUNT --> of  results") << -1;
    QTest::newRow("marker, no of") << QStringLiteral("<!-- RESULTS OF COUNT --> 77 results") << -1;
    QTest::newRow("no marker") << QStringLiteral("<b>1 - 10 of 4K results</b>") << 4000;
    QTest::newRow("no marker, later of") << QStringLiteral("one of many pages, 1 - 10 of 250 results") << 250;
    QTest::newRow("no marker, results too far") << QStringLiteral("1 of 1234567 results") << -1;
    QTest::newRow("no marker, nothing") << QStringLiteral("Error: 404") << -1;
}

void SitePopReadersTest::blekko()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(sitepop::ParseBlekkoLinkCount(text), qint64(value));
}

// Commas in the count are dropped. "1 page found." gives 1, "found no document" gives 0, and text
// with none of these phrases gives -1.
void SitePopReadersTest::altaVista_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("found results") << QStringLiteral("AltaVista found 1,234 results") << 1234;
    QTest::newRow("we found about") << QStringLiteral("<p>We found about 12,345,678 results</p>") << 12345678;
    QTest::newRow("we found") << QStringLiteral("We found 99 results") << 99;
    QTest::newRow("one page") << QStringLiteral("1 page found.") << 1;
    QTest::newRow("one page in a sentence") << QStringLiteral("<b>AltaVista</b> 1 page found.") << 1;
    QTest::newRow("no document") << QStringLiteral("AltaVista found no document matching your query.") << 0;
    QTest::newRow("nothing") << QStringLiteral("Error: 500") << -1;
}

void SitePopReadersTest::altaVista()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(sitepop::ParseAltaVistaLinkCount(text), qint64(value));
}

// Each count is above 2,147,483,647, the largest 32-bit signed value, so it must come back whole
// as a qint64; for example, 3000M is 3,000,000,000.
void SitePopReadersTest::countsPastThirtyTwoBits()
{
    QCOMPARE(
        sitepop::ParseBlekkoLinkCount(QStringLiteral("<!-- RESULTS OF COUNT --> 1 - 10 of 3000M results")),
        qint64(3000000000));
    QCOMPARE(sitepop::ParseAltaVistaLinkCount(QStringLiteral("We found about 5,120,000,000 results")),
             qint64(5120000000));
    qint64 links = 0;
    int rank = 0;
    QVERIFY(sitepop::ParseAlexaData(QStringLiteral("<LINKSIN NUM=\"2200000000\"/>"), links, rank));
    QCOMPARE(links, qint64(2200000000));
}

QTEST_GUILESS_MAIN(SitePopReadersTest)
#include "tst_sitepopreaders.moc"
