/*
 * Tests the table of site-popularity kinds in the sitepop namespace. NormaliseSitePopKind turns a
 * kind label into a short name, and FindSitePopKind and FindSitePopKindOfType look entries up by
 * name or by queue type. Each entry's buildUrl gives the address to fetch for a site. The file
 * also checks the PageRank check text and address, IsCheckedTimeFresh against a fixed now, and the
 * OLE date conversions in text used for check times.
 */
#include "core/sitepop/SitePopKinds.h"
#include "core/sitepop/SitePopRefresh.h"
#include "core/text/Dates.h"

#include <QtTest>

class SitePopKindsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void normalise_data();
    void normalise();
    void table_data();
    void table();
    void fullSetIsKnown();
    void answersFindTheirKind();
    void queryAddresses_data();
    void queryAddresses();
    void pageRankUrl();
    void refreshWindow_data();
    void refreshWindow();
    void oleDates();
};

// Normalising trims, lower-cases and drops a trailing "sitepop" word, while "Google PR" becomes
// "pr". "SitePop" alone gives an empty string.
void SitePopKindsTest::normalise_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("normalised");
    QTest::newRow("alexa") << QStringLiteral("Alexa") << QStringLiteral("alexa");
    QTest::newRow("google pr") << QStringLiteral("Google PR") << QStringLiteral("pr");
    QTest::newRow("google sitepop") << QStringLiteral("Google SitePop") << QStringLiteral("google");
    QTest::newRow("altavista sitepop")
        << QStringLiteral("  Altavista SITEPOP ") << QStringLiteral("altavista");
    QTest::newRow("html") << QStringLiteral("html") << QStringLiteral("html");
    QTest::newRow("only sitepop") << QStringLiteral("SitePop") << QString();
}

void SitePopKindsTest::normalise()
{
    QFETCH(QString, kind);
    QFETCH(QString, normalised);
    QCOMPARE(sitepop::NormaliseSitePopKind(kind), normalised);
}

// Names map to queue types regardless of case, as "BING" shows. "yahoo" shares blekko's type, and
// a name not in the table gives null, shown here as an empty type.
void SitePopKindsTest::table_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("queueType");
    QTest::newRow("alexa") << QStringLiteral("alexa") << QStringLiteral("alexa");
    QTest::newRow("pr") << QStringLiteral("pr") << QStringLiteral("googpr");
    QTest::newRow("google") << QStringLiteral("google") << QStringLiteral("googlink");
    QTest::newRow("blekko") << QStringLiteral("blekko") << QStringLiteral("blekkolink");
    QTest::newRow("bing") << QStringLiteral("BING") << QStringLiteral("binglink");
    QTest::newRow("altavista") << QStringLiteral("altavista") << QStringLiteral("altavlink");
    QTest::newRow("yahoo goes to blekko") << QStringLiteral("yahoo") << QStringLiteral("blekkolink");
    QTest::newRow("html") << QStringLiteral("html") << QStringLiteral("URL_NOHCW");
    QTest::newRow("unknown") << QStringLiteral("ask") << QString();
}

void SitePopKindsTest::table()
{
    QFETCH(QString, kind);
    QFETCH(QString, queueType);
    const SitePopKind* found = sitepop::FindSitePopKind(kind);
    QCOMPARE(found ? found->queueType : QString(), queueType);
}

// The full set has six labels, and each one normalises to a known kind. Their queue types must
// come out in this order.
void SitePopKindsTest::fullSetIsKnown()
{
    const QStringList set = sitepop::FullSitePopKindSet();
    QCOMPARE(set.size(), 6);
    QStringList types;
    for (const QString& kind : set) {
        const SitePopKind* found = sitepop::FindSitePopKind(sitepop::NormaliseSitePopKind(kind));
        QVERIFY2(found, qPrintable(kind));
        types << found->queueType;
    }
    QCOMPARE(types, (QStringList{QStringLiteral("alexa"), QStringLiteral("googpr"),
                                 QStringLiteral("googlink"), QStringLiteral("blekkolink"),
                                 QStringLiteral("binglink"), QStringLiteral("altavlink")}));
}

// There are eight queue types; each is found again from its upper-case form, and each has a store
// function.
void SitePopKindsTest::answersFindTheirKind()
{
    QCOMPARE(
        sitepop::SitePopQueueTypes(),
        (QStringList{QStringLiteral("alexa"), QStringLiteral("googpr"), QStringLiteral("googlink"),
                     QStringLiteral("blekkolink"), QStringLiteral("binglink"), QStringLiteral("altavlink"),
                     QStringLiteral("URL_NOHCW"), QStringLiteral("URLKWX_NOHCW")}));
    for (const QString& type : sitepop::SitePopQueueTypes()) {
        const SitePopKind* kind = sitepop::FindSitePopKindOfType(type.toUpper());
        QVERIFY2(kind && kind->store, qPrintable(type));
    }
    // blekkolink is shared with yahoo, yet looking it up by type returns the blekko entry.
    QCOMPARE(sitepop::FindSitePopKindOfType(QStringLiteral("blekkolink"))->name, QStringLiteral("blekko"));
    // The phrases of a page come back from the conversion job; no request names them.
    const SitePopKind* phrases = sitepop::FindSitePopKindOfType(QStringLiteral("urlkwx_nohcw"));
    QVERIFY(phrases->name.isEmpty() && !phrases->buildUrl);
    // An empty name finds nothing, and a kind name such as "Google" is not a queue type.
    QVERIFY(!sitepop::FindSitePopKind(QString()));
    QVERIFY(!sitepop::FindSitePopKindOfType(QStringLiteral("Google")));
}

// The alexa address takes only the host, google percent-encodes the whole site, and blekko
// lower-cases it and forces the http scheme. bing takes the host, altavista passes the site as
// given, and html fetches the page itself.
void SitePopKindsTest::queryAddresses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("url");
    QTest::newRow("alexa") << QStringLiteral("alexa") << QStringLiteral("http://www.a.test/shop")
                           << QStringLiteral("http://data.alexa.com/data?cli=10&dat=s&url=www.a.test");
    QTest::newRow("google") << QStringLiteral("google") << QStringLiteral("http://a.test")
                            << QStringLiteral(
                                   "http://www.google.com/search?q=link%3Ahttp%3A%2F%2Fa.test&hl=en");
    QTest::newRow("blekko lower case, one scheme")
        << QStringLiteral("blekko") << QStringLiteral("https://Www.A.test")
        << QStringLiteral("http://blekko.com/ws/link:http://www.a.test");
    QTest::newRow("bing") << QStringLiteral("bing") << QStringLiteral("http://a.test")
                          << QStringLiteral("http://www.bing.com/search?q=%2Blinkdomain%3A+a.test"
                                            "&count=10&setlang=en-US&format=rss&showResults=1");
    QTest::newRow("altavista unchanged")
        << QStringLiteral("altavista") << QStringLiteral("http://A.test")
        << QStringLiteral("http://www.altavista.com/web/results?q=link:http://A.test");
    QTest::newRow("html is the page") << QStringLiteral("html") << QStringLiteral("http://a.test/x.htm")
                                      << QStringLiteral("http://a.test/x.htm");
}

void SitePopKindsTest::queryAddresses()
{
    QFETCH(QString, kind);
    QFETCH(QString, site);
    QFETCH(QString, url);
    const SitePopKind* found = sitepop::FindSitePopKind(kind);
    QVERIFY(found);
    QCOMPARE(found->buildUrl(site), url);
}

void SitePopKindsTest::pageRankUrl()
{
    const QString site = QStringLiteral("http://a.test");
    const QString check = sitepop::PageRankCheckText(site);
    // The check is fixed for a site and differs between sites.
    QCOMPARE(check, sitepop::PageRankCheckText(site));
    QVERIFY(check != sitepop::PageRankCheckText(QStringLiteral("http://b.test")));
    QVERIFY(check.size() >= 2);
    // The first character is a check digit equal to the sum of the following digits modulo 10. For
    // example, "6123" passes because 1+2+3 is 6.
    const QString digits = check.mid(1);
    int sum = 0;
    for (const QChar c : digits)
        sum += c.digitValue();
    QCOMPARE(check.at(0).digitValue(), sum % 10);

    const QString expected =
        QStringLiteral("http://%1/tbr?client=navclient-auto&ch=%2&features=Rank&q=info:http://a.test");
    // The default host is kPageRankHost; a second argument replaces it, for example with a local
    // address and port.
    QCOMPARE(sitepop::BuildPageRankUrl(site), expected.arg(sitepop::kPageRankHost, check));
    QCOMPARE(sitepop::BuildPageRankUrl(site, QStringLiteral("127.0.0.1:8080")),
             expected.arg(QStringLiteral("127.0.0.1:8080"), check));
    // The pr kind builds its address with the default host.
    QCOMPARE(sitepop::FindSitePopKind(QStringLiteral("pr"))->buildUrl(site), sitepop::BuildPageRankUrl(site));
}

// A check is fresh only while it is younger than the window. At 600 seconds old with a 10-minute
// window it is not fresh; at 599 seconds it is. A window of zero, a null time, a time long past
// and a time centuries ahead are all not fresh.
void SitePopKindsTest::refreshWindow_data()
{
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0));
    QTest::addColumn<QDateTime>("checkedAt");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("fresh");
    QTest::newRow("ten minutes old") << now.addSecs(-600) << 1440 << true;
    QTest::newRow("window of zero") << now.addSecs(-600) << 0 << false;
    QTest::newRow("exactly at the threshold") << now.addSecs(-600) << 10 << false;
    QTest::newRow("just inside") << now.addSecs(-599) << 10 << true;
    QTest::newRow("missing") << QDateTime() << 1440 << false;
    QTest::newRow("year 1970") << QDateTime(QDate(1970, 12, 31), QTime(0, 0)) << 1440 << false;
    QTest::newRow("year 2300") << QDateTime(QDate(2300, 1, 1), QTime(0, 0)) << 1440 << false;
}

void SitePopKindsTest::refreshWindow()
{
    QFETCH(QDateTime, checkedAt);
    QFETCH(int, minutes);
    QFETCH(bool, fresh);
    QCOMPARE(sitepop::IsCheckedTimeFresh(checkedAt, minutes, QDateTime(QDate(2026, 5, 1), QTime(12, 0))),
             fresh);
}

void SitePopKindsTest::oleDates()
{
    const QDateTime noon(QDate(2026, 5, 1), QTime(12, 0));
    // The whole part of an OLE date counts days and the fraction is a part of a day. So 1.75 is 18
    // hours (0.75 × 24) into day 1, and 1.25 is 6 hours into it.
    QCOMPARE(text::ToOleDate(QDateTime(QDate(1899, 12, 31), QTime(18, 0))), 1.75);
    QCOMPARE(text::FromOleDate(1.25), QDateTime(QDate(1899, 12, 31), QTime(6, 0)));
    // A round trip keeps milliseconds, and NaN gives an invalid QDateTime.
    QCOMPARE(text::FromOleDate(text::ToOleDate(noon.addMSecs(1234))), noon.addMSecs(1234));
    QVERIFY(!text::FromOleDate(std::nan("")).isValid());
}

QTEST_GUILESS_MAIN(SitePopKindsTest)
#include "tst_sitepopkinds.moc"
