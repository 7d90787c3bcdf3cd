/*
 * Checks AnalysePageLinks, which finds a page by address in the site table and reads the links
 * from its stored HTML. It fills a link table with one row per link in page order. Each row holds
 * the anchor text, the href as written under "URL", the resolved address under "Full URL" and a
 * mark under "Checked?". Links to addresses listed in the site table are tracked, and a listed
 * site's Error text adds its number to the mark. An unlisted page makes the call return false with
 * an emptied table.
 */
#include "core/sitepop/PageLinks.h"
#include "core/sitepop/SitePopData.h"

#include <QtTest>

class PageLinksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void marksOfARootPage();
    void unknownPageGivesNoRows();
    void pageWithoutLinks();
    void advertisementLink();
    void protocolRelativeLinkTakesThePageScheme();
    void fullAddressKeepsTheQuery_data();
    void fullAddressKeepsTheQuery();
};

namespace {

const QString kUrl = QStringLiteral("URL");

// The mark of each link, in page order, as "anchor=mark".
QStringList Marks(const CSimplePivotedTableData& links)
{
    QStringList marks;
    for (int row = 0; row < links.GetRowCount(); ++row)
        marks << QString(links.GetText(row, QStringLiteral("Anchor")) + u'=' +
                         links.GetText(row, QStringLiteral("Checked?")));
    return marks;
}

} // namespace

void PageLinksTest::marksOfARootPage()
{
    CSitePopData sites;
    // Rows 1 and 2 list b.test and c.test, so links to them are tracked, and row 2's error gives
    // the c link E [404].
    sites.SetText(0, kUrl, QStringLiteral("http://a.test"));
    sites.SetText(1, kUrl, QStringLiteral("http://b.test"));
    sites.SetText(2, kUrl, QStringLiteral("http://c.test"));
    sites.SetText(2, QStringLiteral("Error"), QStringLiteral("Error 404 Not Found"));
    sites.SetText(0, QStringLiteral("HTML"),
                  QStringLiteral("<a href=\"#\">top</a> <a href=\"mailto:me@a.test\">mail</a>"
                                 "<a href=\"http://b.test/\">b</a> <a href=\"/about.htm\">about</a>"
                                 "<a href='https://a.test/'>secure</a> <a href=\"http://www.a.test/\">www</a>"
                                 "<a href=\"http://c.test\">c</a> <a href=\"\">empty</a>"));
    CSimplePivotedTableData links;
    // This leftover row must be cleared by the call, or it would show up as the first mark.
    links.SetText(0, QStringLiteral("Anchor"), QStringLiteral("left over"));
    // The page is looked up with a trailing slash that row 0's address lacks, and is still found.
    QVERIFY(sitepop::AnalysePageLinks(sites, links, QStringLiteral("http://a.test/")));
    QCOMPARE(Marks(links), (QStringList{QStringLiteral("top=U"), QStringLiteral("mail=U"),
                                        QStringLiteral("b=Y [Ext]"), QStringLiteral("about=N"),
                                        QStringLiteral("secure=N [Ext]"), QStringLiteral("www=N [Ext]"),
                                        QStringLiteral("c=E [404] [Ext]"), QStringLiteral("empty=N")}));
    // Row 2 is the b link. Its absolute href is both the URL and the Full URL.
    QCOMPARE(links.GetText(2, QStringLiteral("URL")), QStringLiteral("http://b.test/"));
    QCOMPARE(links.GetText(2, QStringLiteral("Full URL")), QStringLiteral("http://b.test/"));
    // The root-relative href resolves against the page's site.
    QCOMPARE(links.GetText(3, QStringLiteral("Full URL")), QStringLiteral("http://a.test/about.htm"));
    // An empty href leaves Full URL empty, though its mark is still N.
    QCOMPARE(links.GetText(7, QStringLiteral("Full URL")), QString());
}

void PageLinksTest::unknownPageGivesNoRows()
{
    CSitePopData sites;
    sites.SetText(0, kUrl, QStringLiteral("http://a.test"));
    CSimplePivotedTableData links;
    links.SetText(0, QStringLiteral("Anchor"), QStringLiteral("old"));
    // An unlisted page returns false and empties the table, but the columns remain.
    QVERIFY(!sitepop::AnalysePageLinks(sites, links, QStringLiteral("http://x.test/")));
    QCOMPARE(links.GetRowCount(), 0);
    QVERIFY(links.FindColumn(QStringLiteral("Anchor")) >= 0);
}

void PageLinksTest::pageWithoutLinks()
{
    CSitePopData sites;
    sites.SetText(0, kUrl, QStringLiteral("http://a.test"));
    sites.SetText(0, QStringLiteral("HTML"), QStringLiteral("<p>no links</p>"));
    CSimplePivotedTableData links;
    // A page with no links still counts as found, so the call returns true with no rows.
    QVERIFY(sitepop::AnalysePageLinks(sites, links, QStringLiteral("http://a.test")));
    QCOMPARE(links.GetRowCount(), 0);
}

void PageLinksTest::advertisementLink()
{
    CSitePopData sites;
    sites.SetText(0, kUrl, QStringLiteral("http://a.test"));
    sites.SetText(0, QStringLiteral("HTML"),
                  QStringLiteral("<a href=\"http://www.googleadservices.com/pagead/aclk?sa=L\">Ad</a>"));
    CSimplePivotedTableData links;
    QVERIFY(sitepop::AnalysePageLinks(sites, links, QStringLiteral("http://a.test")));
    // The ad-service address is marked P, and being on another site adds [Ext].
    QCOMPARE(Marks(links), QStringList{QStringLiteral("Ad=P [Ext]")});
}

void PageLinksTest::protocolRelativeLinkTakesThePageScheme()
{
    CSitePopData sites;
    sites.SetText(0, kUrl, QStringLiteral("https://a.test"));
    sites.SetText(0, QStringLiteral("HTML"), QStringLiteral("<a href=\"//cdn.test/x.js\">cdn</a>"));
    CSimplePivotedTableData links;
    QVERIFY(sitepop::AnalysePageLinks(sites, links, QStringLiteral("https://a.test")));
    // A link starting with // takes the page's https scheme.
    QCOMPARE(links.GetText(0, QStringLiteral("Full URL")), QStringLiteral("https://cdn.test/x.js"));
    QCOMPARE(Marks(links), QStringList{QStringLiteral("cdn=N [Ext]")});
}

void PageLinksTest::fullAddressKeepsTheQuery_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("full");
    QTest::newRow("absolute") << "http://b.test/p?id=3"
                              << "http://b.test/p?id=3";
    // The fragment is dropped while the query stays.
    QTest::newRow("absolute, fragment") << "http://b.test/p?id=3#top"
                                        << "http://b.test/p?id=3";
    QTest::newRow("from the root") << "/shop?item=7&size=9"
                                   << "http://a.test/shop?item=7&size=9";
    // A relative href resolves against the page's folder, /dir/.
    QTest::newRow("relative") << "list.htm?page=2"
                              << "http://a.test/dir/list.htm?page=2";
    QTest::newRow("no query") << "/about.htm#team"
                              << "http://a.test/about.htm";
}

void PageLinksTest::fullAddressKeepsTheQuery()
{
    // "URL" is the link as written, "Full URL" the whole address it leads to: never the shorter.
    QFETCH(QString, href);
    QFETCH(QString, full);
    CSitePopData sites;
    sites.SetText(0, kUrl, QStringLiteral("http://a.test/dir/index.htm"));
    sites.SetText(0, QStringLiteral("HTML"), QStringLiteral("<a href=\"%1\">x</a>").arg(href));
    CSimplePivotedTableData links;
    QVERIFY(sitepop::AnalysePageLinks(sites, links, QStringLiteral("http://a.test/dir/index.htm")));
    QCOMPARE(links.GetText(0, QStringLiteral("URL")), href);
    QCOMPARE(links.GetText(0, QStringLiteral("Full URL")), full);
}

QTEST_GUILESS_MAIN(PageLinksTest)
#include "tst_pagelinks.moc"
