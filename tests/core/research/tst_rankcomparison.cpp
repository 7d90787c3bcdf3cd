/*
 * Tests the rank-comparison helpers, which hold one engine's results as a RankList of parallel
 * per-row lists (URLs, titles, snippets, labels and folded hosts) for a comparison table. The
 * helpers give the text of a cell by row and column name, find rows by host, tell which hosts
 * other lists share, and sort a list by a column. List builds a RankList by hand; the last test
 * loads one from CSearchResultTableData and restores the rank order from it.
 */
#include "core/research/RankComparison.h"
#include "core/research/SearchResultTableData.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

using namespace research;

namespace {

// Fills all five lists for each URL so they stay the same length; labels follow the row ("1.",
// "2.", …) and hosts are the folded form that FoldedHost returns.
RankList List(int engine, const QStringList& urls)
{
    RankList list;
    list.engine = engine;
    for (const QString& url : urls) {
        list.urls.append(url);
        list.titles.append(S("Title of ") + url);
        list.snippets.append(QString());
        list.labels.append(QStringLiteral("%1.").arg(list.labels.size() + 1));
        list.hosts.append(FoldedHost(url));
    }
    return list;
}

} // namespace

class RankComparisonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cellTexts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("rank") << 1 << S("#") << S("2.");
        // Row 5 lies past the two rows: the rank column gives "-" there while the title column
        // gives an empty string.
        QTest::newRow("beyond the labels") << 5 << S("#") << S("-");
        // The host column shows the host as written in the URL, case kept, not the folded form
        // held in hosts.
        QTest::newRow("host") << 0 << S("host name") << S("WWW.Shoes.test");
        QTest::newRow("url") << 1 << S("URL") << S("https://kids.test/a");
        QTest::newRow("title") << 1 << S("Title") << S("Title of https://kids.test/a");
        QTest::newRow("title beyond") << 7 << S("Title") << QString();
        // A column the list holds no text for gives an empty string even on a row that exists.
        QTest::newRow("other column") << 0 << S("Strength") << QString();
    }
    void cellTexts()
    {
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(QString, text);
        const RankList list = List(0, {S("http://WWW.Shoes.test/red"), S("https://kids.test/a")});
        QCOMPARE(RankCellText(list, row, column), text);
    }

    // A host in Google and Bing but not in Yahoo: found in Bing, not in Yahoo; both rows shared.
    void hostsAcrossTheLists()
    {
        const RankList google = List(0, {S("http://a.test/1"), S("http://www.shoes.test/x")});
        const RankList yahoo = List(1, {S("http://kids.test/")});
        const RankList bing =
            List(2, {S("http://b.test/"), S("http://WWW.SHOES.TEST/y"), S("http://www.shoes.test/z")});
        // The folded host of the second Google row; Bing's second row differs only in case, so
        // after folding its first row is 1 rather than 2.
        const QString host = google.hosts.at(1);
        QCOMPARE(FirstRowOfHost(bing, host), 1);
        QCOMPARE(FirstRowOfHost(yahoo, host), -1);
        // An empty host is found in no list.
        QCOMPARE(FirstRowOfHost(yahoo, QString()), -1);
        // The hosts of the other two lists; a row is shared when its host is among them.
        QSet<QString> others = HostSet(yahoo);
        others.unite(HostSet(bing));
        QVERIFY(IsSharedHost(google, 1, others));
        QVERIFY(!IsSharedHost(google, 0, others));
        // The same check from Bing's side: its second row shares its host with Google, its first
        // with no list.
        QSet<QString> forBing = HostSet(google);
        forBing.unite(HostSet(yahoo));
        QVERIFY(IsSharedHost(bing, 1, forBing));
        QVERIFY(!IsSharedHost(bing, 0, forBing));
        // An empty URL has no host and is never shared.
        const RankList empty = List(1, {QString()});
        // The set holds the empty host, yet the row with no URL is not shared, so empty hosts are
        // excluded before the lookup.
        QVERIFY(!IsSharedHost(empty, 0, QSet<QString>{QString()}));
    }

    void sortingKeepsRowsAndRankRestores()
    {
        CSearchResultTableData results;
        // The results of engine 0, each row as URL, title and snippet.
        results.m_results.at(0) = {{S("http://c.test/"), S("Charlie"), S("c")},
                                   {S("http://A.test/"), S("alpha"), S("a")},
                                   {S("http://b.test/"), S("Bravo"), S("b")}};
        RankList list = LoadRankList(results, 0);
        QCOMPARE(list.labels, (QStringList{S("1."), S("2."), S("3.")}));
        // The URL sort ignores case, so the capital host comes first; titles move with their URLs,
        // and the labels are renumbered without the dot, no longer showing the engine's rank.
        QVERIFY(SortRankList(list, S("URL"), true, results));
        QCOMPARE(list.urls, (QStringList{S("http://A.test/"), S("http://b.test/"), S("http://c.test/")}));
        QCOMPARE(list.titles, (QStringList{S("alpha"), S("Bravo"), S("Charlie")}));
        QCOMPARE(list.labels, (QStringList{S("1"), S("2"), S("3")}));
        // A descending title sort puts the last title first.
        QVERIFY(SortRankList(list, S("Title"), false, results));
        QCOMPARE(list.titles.first(), S("Charlie"));
        // A column that cannot be sorted returns false.
        QVERIFY(!SortRankList(list, S("Strength"), true, results));
        // Sorting by "#" reloads the list from the results, bringing back both the engine's order
        // and the dotted labels.
        QVERIFY(SortRankList(list, S("#"), true, results));
        QCOMPARE(list.labels, (QStringList{S("1."), S("2."), S("3.")}));
        QCOMPARE(list.urls.first(), S("http://c.test/"));
        // Engine 1 has no results, so its loaded list has no rows.
        QCOMPARE(LoadRankList(results, 1).RowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(RankComparisonTest)
#include "tst_rankcomparison.moc"
