/*
 * Checks how research::ComparableAddress reduces a result address to the key under which two
 * results count as the same page, and how research::IsOnHost matches such a key against a site
 * reduced by research::ComparableHost. Each data slot fills named columns that its same-named test
 * slot reads back with QFETCH, once per row. The rows pin which parts of an address are dropped,
 * which are kept, and which inputs give an empty key.
 */
#include "core/research/ComparableAddress.h"

#include <QtTest>

// Wraps each literal in QStringLiteral so the test strings are built at compile time.
#define S(text) QStringLiteral(text)

// Result addresses reduced to the form in which two results count as the same page.
class TestComparableAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparableAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("scheme, www, host case, trailing slash")
            << S("https://www.Shop.test/red/") << S("shop.test/red");
        QTest::newRow("http") << S("http://shop.test/red") << S("shop.test/red");
        QTest::newRow("no scheme") << S("shop.test/red") << S("shop.test/red");
        QTest::newRow("protocol-relative") << S("//www.shop.test/red") << S("shop.test/red");
        QTest::newRow("no scheme, a port") << S("shop.test:8080/red") << S("shop.test:8080/red");
        QTest::newRow("fragment") << S("https://shop.test/red#reviews") << S("shop.test/red");
        QTest::newRow("utm parameters")
            << S("https://shop.test/red?utm_source=g&utm_medium=cpc") << S("shop.test/red");
        QTest::newRow("click ids among others")
            << S("https://shop.test/red?id=5&gclid=abc&fbclid=x&msclkid=y&srsltid=z")
            << S("shop.test/red?id=5");
        QTest::newRow("tracking names in any case, the others keep their order")
            << S("https://shop.test/red?UTM_Campaign=x&b=2&a=1") << S("shop.test/red?b=2&a=1");
        QTest::newRow("tracking query and fragment")
            << S("https://shop.test/red?utm_source=x#top") << S("shop.test/red");
        QTest::newRow("a parameter that only starts like one")
            << S("https://shop.test/red?utm=1&gclidx=2") << S("shop.test/red?utm=1&gclidx=2");
        QTest::newRow("empty query") << S("https://shop.test/red?") << S("shop.test/red");
        QTest::newRow("root") << S("https://shop.test/") << S("shop.test");
        QTest::newRow("root without slash") << S("https://shop.test") << S("shop.test");
        QTest::newRow("default port") << S("https://shop.test:443/red") << S("shop.test/red");
        QTest::newRow("other port") << S("http://shop.test:8080/red") << S("shop.test:8080/red");
        QTest::newRow("path case kept") << S("HTTPS://SHOP.TEST/Red") << S("shop.test/Red");
        QTest::newRow("encoded path") << S("https://shop.test/caf%C3%A9") << S("shop.test/caf%C3%A9");
        // The raw "é" must come out percent-encoded as UTF-8, so it matches the row above and both
        // spellings of one page give the same key.
        QTest::newRow("unencoded path") << S("https://shop.test/caf\u00e9") << S("shop.test/caf%C3%A9");
        QTest::newRow("encoded query kept") << S("https://shop.test/s?q=a%20b") << S("shop.test/s?q=a%20b");
        QTest::newRow("www without its dot stays") << S("https://wwwshop.test/") << S("wwwshop.test");
        QTest::newRow("www2 stays") << S("https://www2.shop.test/") << S("www2.shop.test");
        QTest::newRow("spaces around") << S("  https://shop.test/red  ") << S("shop.test/red");
        // Empty, blank, host-less and script addresses all give an empty key, so callers can treat
        // an empty result as "no comparable address".
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blank") << S("   ") << QString();
        QTest::newRow("no host") << S("mailto:someone@shop.test") << QString();
        QTest::newRow("script") << S("javascript:void(0)") << QString();
    }

    void comparableAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(research::ComparableAddress(url), expected);
    }

    // A result is on a site when its host is the site or a subdomain of it. Matches happen only at
    // a dot boundary and never inside the path, and an empty site matches nothing.
    void addressesOnHost_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("on");
        QTest::newRow("the host") << S("https://www.shop.test/red") << S("shop.test") << true;
        QTest::newRow("site typed as an address")
            << S("http://shop.test/red") << S("https://www.Shop.test/") << true;
        QTest::newRow("subdomain") << S("https://uk.shop.test/red") << S("shop.test") << true;
        QTest::newRow("root with a query") << S("https://shop.test/?id=1") << S("shop.test") << true;
        QTest::newRow("longer name") << S("https://myshop.test/red") << S("shop.test") << false;
        QTest::newRow("host inside another")
            << S("https://shop.test.other.test/red") << S("shop.test") << false;
        QTest::newRow("in the path") << S("https://other.test/shop.test") << S("shop.test") << false;
        QTest::newRow("no site") << S("https://shop.test/red") << QString() << false;
    }

    void addressesOnHost()
    {
        QFETCH(QString, url);
        QFETCH(QString, site);
        QFETCH(bool, on);
        QCOMPARE(research::IsOnHost(research::ComparableAddress(url), research::ComparableHost(site)), on);
    }
};

// Builds a main() around a QCoreApplication. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestComparableAddress)
#include "tst_comparableaddress.moc"
