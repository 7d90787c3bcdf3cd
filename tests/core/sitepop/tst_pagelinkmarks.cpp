/*
 * Checks the mark that PageLinkMark gives one link from its facts. The facts are whether the link
 * is tracked, its tracked error text, whether it is an advertisement, and the site parts of the
 * page and the link. The rows show the letters: Y for tracked, N for untracked, U for an unusable
 * target, E plus the error number, and P for an advertisement. " [Ext]" is appended when the
 * link's site part differs from the page's.
 */
#include "core/sitepop/PageLinkMarks.h"

#include <QtTest>

class PageLinkMarksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void marks_data();
    void marks();
};

void PageLinkMarksTest::marks_data()
{
    // This is the page's site part in marks(), so any other linkSite makes the link external.
    const QString site = QStringLiteral("http://a.test");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("tracked");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("advertisement");
    QTest::addColumn<QString>("linkSite");
    QTest::addColumn<QString>("mark");
    QTest::newRow("tracked") << QStringLiteral("/x") << true << QString() << false << site
                             << QStringLiteral("Y");
    QTest::newRow("untracked") << QStringLiteral("/y") << false << QString() << false << site
                               << QStringLiteral("N");
    // A bare "#", a mailto or javascript target in any letter case, or a target with an apostrophe
    // is marked U, even when tracked is true.
    QTest::newRow("hash") << QStringLiteral("#") << true << QString() << false << site << QStringLiteral("U");
    QTest::newRow("mailto") << QStringLiteral("MailTo:me@a.test") << true << QString() << false << site
                            << QStringLiteral("U");
    QTest::newRow("javascript") << QStringLiteral("javascript:go()") << true << QString() << false << site
                                << QStringLiteral("U");
    QTest::newRow("apostrophe") << QStringLiteral("it's") << true << QString() << false << site
                                << QStringLiteral("U");
    // "#" followed by a name is a usable anchor, so the tracked flag decides.
    QTest::newRow("anchor with text is usable")
        << QStringLiteral("#top") << true << QString() << false << site << QStringLiteral("Y");
    // An error of two or more words becomes E with its second word in brackets; the double space
    // does not shift which word is taken.
    QTest::newRow("error of two words") << QStringLiteral("/z") << true << QStringLiteral("Error  404 gone")
                                        << false << site << QStringLiteral("E [404]");
    // A one-word error is ignored, and the link is marked as plainly tracked.
    QTest::newRow("error of one word")
        << QStringLiteral("/z") << true << QStringLiteral("Error") << false << site << QStringLiteral("Y");
    QTest::newRow("other host") << QStringLiteral("http://b.test/") << true << QString() << false
                                << QStringLiteral("http://b.test") << QStringLiteral("Y [Ext]");
    // Site parts compare without regard to case, so no [Ext] is added.
    QTest::newRow("host case ignored") << QStringLiteral("http://A.TEST/") << true << QString() << false
                                       << QStringLiteral("HTTP://A.TEST") << QStringLiteral("Y");
    // The scheme is part of the site part, so https on an http page counts as external.
    QTest::newRow("https is another host")
        << QStringLiteral("https://a.test/p") << false << QString() << false
        << QStringLiteral("https://a.test") << QStringLiteral("N [Ext]");
    // The advertisement flag gives P even with tracked false, and the differing site still adds
    // [Ext].
    QTest::newRow("advertisement") << QStringLiteral("http://www.google.com/aclk?sa=l") << false << QString()
                                   << true << QStringLiteral("http://www.google.com")
                                   << QStringLiteral("P [Ext]");
}

void PageLinkMarksTest::marks()
{
    QFETCH(QString, target);
    QFETCH(bool, tracked);
    QFETCH(QString, error);
    QFETCH(bool, advertisement);
    QFETCH(QString, linkSite);
    QFETCH(QString, mark);
    PageLinkFacts facts;
    facts.target = target;
    facts.tracked = tracked;
    facts.trackedError = error;
    facts.advertisement = advertisement;
    facts.pageSitePart = QStringLiteral("http://a.test");
    facts.linkSitePart = linkSite;
    QCOMPARE(sitepop::PageLinkMark(facts), mark);
}

QTEST_GUILESS_MAIN(PageLinkMarksTest)
#include "tst_pagelinkmarks.moc"
