/*
 * Table-driven tests for the URL text helpers: percent-encoding, host extraction, site URL
 * normalising, cutting a URL to scheme and host or by its last segment, and resolving a link
 * against a page URL. Most helpers change the string they are given in place, and several also
 * return whether they could. The tests check both the returned flag and the string left behind.
 */
#include "core/text/UrlText.h"

#include <QTest>

class TestUrlText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only characters outside the reserved set are escaped, as UTF-8 bytes in upper-case hex. '%'
    // itself passes through, so '50%' is unchanged, while '~' and '#' are escaped.
    void urlEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("space") << QStringLiteral("red shoes") << QStringLiteral("red%20shoes");
        QTest::newRow("reserved") << QStringLiteral("a+b=c") << QStringLiteral("a+b=c");
        QTest::newRow("accent") << QStringLiteral("caf\u00E9") << QStringLiteral("caf%C3%A9");
        QTest::newRow("quote") << QStringLiteral("x\"y") << QStringLiteral("x%22y");
        QTest::newRow("percent") << QStringLiteral("50%") << QStringLiteral("50%");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("all reserved")
            << QStringLiteral("$&+,./:;=?@-_!*()'%") << QStringLiteral("$&+,./:;=?@-_!*()'%");
        QTest::newRow("pair") << QStringLiteral("\U0001F600") << QStringLiteral("%F0%9F%98%80");
        // A lone surrogate half, which has no valid UTF-8 form, comes out as the three escapes
        // given in this row.
        QTest::newRow("lone half") << QString(QChar(0xD800)) << QStringLiteral("%EF%BF%BD");
        QTest::newRow("tilde and hash") << QStringLiteral("~#") << QStringLiteral("%7E%23");
    }
    void urlEncode()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(text::UrlEncode(text), encoded);
    }

    void hostOf_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::newRow("path") << QStringLiteral("http://x.a.test/x/y") << QStringLiteral("x.a.test");
        QTest::newRow("https upper") << QStringLiteral("HTTPS://a.test") << QStringLiteral("a.test");
        QTest::newRow("no scheme") << QStringLiteral("a.test/x") << QStringLiteral("a.test");
        QTest::newRow("other scheme") << QStringLiteral("ftp://a.test/x") << QStringLiteral("ftp:");
        QTest::newRow("port") << QStringLiteral("http://a.test:8080/") << QStringLiteral("a.test:8080");
        QTest::newRow("empty") << QString() << QString();
    }
    void hostOf()
    {
        QFETCH(QString, url);
        QFETCH(QString, host);
        text::HostOf(url);
        QCOMPARE(url, host);
    }

    void normaliseSiteUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("normal");
        QTest::newRow("no scheme") << QStringLiteral("a.test/") << QStringLiteral("http://a.test");
        QTest::newRow("one slash only")
            << QStringLiteral("https://a.test//") << QStringLiteral("https://a.test/");
        QTest::newRow("slash") << QStringLiteral("/") << QStringLiteral("http://");
        QTest::newRow("scheme inside")
            << QStringLiteral("x HTTP://a.test") << QStringLiteral("x HTTP://a.test");
    }
    void normaliseSiteUrl()
    {
        QFETCH(QString, url);
        QFETCH(QString, normal);
        text::NormaliseSiteUrl(url);
        QCOMPARE(url, normal);
    }

    void cutToSchemeAndHost_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("cut");
        QTest::newRow("host only") << QStringLiteral("http://a.test") << true
                                   << QStringLiteral("http://a.test");
        QTest::newRow("path") << QStringLiteral("https://a.test/b/c") << true
                              << QStringLiteral("https://a.test");
        QTest::newRow("not at start")
            << QStringLiteral("x http://a.test") << false << QStringLiteral("x http://a.test");
        QTest::newRow("http later blocks https") << QStringLiteral("https://a.test/?u=http://b") << false
                                                 << QStringLiteral("https://a.test/?u=http://b");
        QTest::newRow("no scheme") << QStringLiteral("a.test/b") << false << QStringLiteral("a.test/b");
    }
    void cutToSchemeAndHost()
    {
        QFETCH(QString, url);
        QFETCH(bool, ok);
        QFETCH(QString, cut);
        QCOMPARE(text::CutToSchemeAndHost(url), ok);
        QCOMPARE(url, cut);
    }

    // Each call removes the last '/' and what follows it. Once only scheme and host remain, it
    // returns false and leaves the URL unchanged; text with no scheme also returns false.
    void cutLastSegment()
    {
        QString url = QStringLiteral("http://a.test/b/c.htm");
        QVERIFY(text::CutLastSegment(url));
        QCOMPARE(url, QStringLiteral("http://a.test/b"));
        QVERIFY(text::CutLastSegment(url));
        QCOMPARE(url, QStringLiteral("http://a.test"));
        QVERIFY(!text::CutLastSegment(url));
        QCOMPARE(url, QStringLiteral("http://a.test"));

        url = QStringLiteral("https://a.test");
        QVERIFY(!text::CutLastSegment(url));
        url = QStringLiteral("https://a.test/b");
        QVERIFY(text::CutLastSegment(url));
        QCOMPARE(url, QStringLiteral("https://a.test"));
        url = QStringLiteral("abc");
        QVERIFY(!text::CutLastSegment(url));
    }

    // The resolved URL is written back into base. A '../' above the root stays in the result,
    // queries and fragments are dropped, and a mailto link returns true without changing base.
    void makeAbsoluteUrl_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("result");
        const QString page = QStringLiteral("http://h.test/d/p.htm");
        QTest::newRow("root") << QStringLiteral("/x.htm") << page << true
                              << QStringLiteral("http://h.test/x.htm");
        QTest::newRow("parent") << QStringLiteral("../x.htm") << page << true
                                << QStringLiteral("http://h.test/x.htm");
        QTest::newRow("two parents") << QStringLiteral("../../x.htm") << page << true
                                     << QStringLiteral("http://h.test/../x.htm");
        QTest::newRow("query and fragment")
            << QStringLiteral("q.htm?a=1#top") << page << true << QStringLiteral("http://h.test/d/q.htm");
        QTest::newRow("other host") << QStringLiteral("http://o.test/") << page << true
                                    << QStringLiteral("http://o.test/");
        QTest::newRow("mailto") << QStringLiteral("mailto:a") << page << true << page;
        // A fragment alone resolves to the page's folder.
        QTest::newRow("fragment only")
            << QStringLiteral("#top") << page << true << QStringLiteral("http://h.test/d/");
        QTest::newRow("directory base") << QStringLiteral("q.htm") << QStringLiteral("http://h.test/dir")
                                        << true << QStringLiteral("http://h.test/dir/q.htm");
        QTest::newRow("host base") << QStringLiteral("q.htm") << QStringLiteral("http://h.test") << true
                                   << QStringLiteral("http://h.test/q.htm");
        // An empty link fails; with an empty base, relative and root links succeed but base stays
        // empty.
        QTest::newRow("empty link") << QString() << page << false << page;
        QTest::newRow("empty base") << QStringLiteral("q.htm") << QString() << true << QString();
        QTest::newRow("root on empty base") << QStringLiteral("/q.htm") << QString() << true << QString();
        // A root link fails when the base has no scheme, and base is left as it was.
        QTest::newRow("root without scheme fails")
            << QStringLiteral("/q.htm") << QStringLiteral("h.test/a") << false << QStringLiteral("h.test/a");
        // Protocol-relative links take the base's scheme, fall back to http when the base is
        // empty, and lose their query.
        QTest::newRow("protocol-relative takes the page's scheme")
            << QStringLiteral("//cdn.example.com/x") << QStringLiteral("https://example.com/") << true
            << QStringLiteral("https://cdn.example.com/x");
        QTest::newRow("protocol-relative on http") << QStringLiteral("//cdn.test/a/b.js?v=1") << page << true
                                                   << QStringLiteral("http://cdn.test/a/b.js");
        QTest::newRow("protocol-relative on empty base")
            << QStringLiteral("//cdn.test/x") << QString() << true << QStringLiteral("http://cdn.test/x");
        QTest::newRow("parent near host")
            << QStringLiteral("../x.htm") << QStringLiteral("http://h.test/p.htm") << true
            << QStringLiteral("http://h.test/x.htm");
    }
    void makeAbsoluteUrl()
    {
        QFETCH(QString, link);
        QFETCH(QString, base);
        QFETCH(bool, ok);
        QFETCH(QString, result);
        QCOMPARE(text::MakeAbsoluteUrl(link, base), ok);
        // The result is checked only for calls that succeed.
        if (ok)
            QCOMPARE(base, result);
    }
};

QTEST_GUILESS_MAIN(TestUrlText)
#include "tst_urltext.moc"
