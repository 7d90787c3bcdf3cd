#include "core/research/KeywordClusters.h"
#include "core/research/SearchResultTableData.h"
#include "core/research/StoredTopAddresses.h"

#include <QtTest>
#include <algorithm>

#define S(text) QStringLiteral(text)

Q_DECLARE_METATYPE(ClusterMode)

namespace {

// Eight keywords with hand-made top-10 lists (comparable addresses: a letter stands for
// "LETTER.test"). "red shoes sale" was blocked: no addresses.
QList<ClusterKeyword> EightKeywords()
{
    const auto keyword = [](const char* name, qint64 volume, const char* letters) {
        ClusterKeyword k;
        k.keyword = QString::fromUtf8(name);
        if (volume >= 0)
            k.volume = volume;
        for (const QString& letter : QString::fromUtf8(letters).split(u' ', Qt::SkipEmptyParts))
            k.addresses.append(letter.contains(u'.') ? letter : QString(letter + S(".test")));
        return k;
    };
    return {
        keyword("red shoes", 1000, "a b c d e f g h i own.test/j"),
        keyword("red shoe", 800, "a b c k l m n o p own.test/q"),
        keyword("buy red shoes", 500, "d e f g r s t u v w"),
        keyword("scarlet shoes", 500, "a b k l m r s t u v"),
        keyword("red heels", 300, "a b c d x1 x2 x3 x4 x5 x6"),
        keyword("crimson pumps", -1, "y1 y2 y3 y4 y5 y6 y7 y8 y9 y10"),
        keyword("red shoes sale", 200, ""),
        keyword("ruby slippers", 100, "r s t z1 z2 z3 z4 z5 z6 own.test/z7"),
    };
}

// "pilot+member+... (volume[, cannibal])" per cluster, then "no data: ..." when there are such.
QStringList Described(const QList<ClusterKeyword>& keywords, const KeywordClusters& clusters)
{
    QStringList lines;
    for (const KeywordCluster& cluster : clusters.clusters) {
        QStringList names;
        for (const ClusterMember& member : cluster.members)
            names.append(keywords.at(member.keyword).keyword);
        lines.append(names.join(u'+') + S(" (") + QString::number(cluster.volume) +
                     (cluster.cannibal ? S(", cannibal)") : S(")")));
    }
    QStringList noData;
    for (const int k : clusters.noData)
        noData.append(keywords.at(k).keyword);
    if (!noData.isEmpty())
        lines.append(S("no data: ") + noData.join(S(", ")));
    return lines;
}

} // namespace

class TestKeywordClusters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clusters_data()
    {
        QTest::addColumn<ClusterMode>("mode");
        QTest::addColumn<int>("minShared");
        QTest::addColumn<QStringList>("expected");
        // Pilot order: red shoes 1000, red shoe 800, buy red shoes 500 and scarlet shoes 500 (by
        // name), red heels 300, ruby slippers 100, crimson pumps without a volume.
        QTest::newRow("soft, 3 shared")
            << ClusterMode::Soft << 3
            << QStringList{S("red shoes+red shoe+buy red shoes+red heels (2600, cannibal)"),
                           S("scarlet shoes+ruby slippers (600)"), S("crimson pumps (0)"),
                           S("no data: red shoes sale")};
        // Buy red shoes shares nothing with red shoe, which joined first: it leads a cluster.
        QTest::newRow("hard, 3 shared") << ClusterMode::Hard << 3
                                        << QStringList{S("red shoes+red shoe+red heels (2100, cannibal)"),
                                                       S("buy red shoes+scarlet shoes+ruby slippers (1100)"),
                                                       S("crimson pumps (0)"), S("no data: red shoes sale")};
        QTest::newRow("soft, 4 shared")
            << ClusterMode::Soft << 4
            << QStringList{S("red shoes+buy red shoes+red heels (1800)"), S("red shoe+scarlet shoes (1300)"),
                           S("ruby slippers (100)"), S("crimson pumps (0)"), S("no data: red shoes sale")};
        QTest::newRow("hard, 4 shared") << ClusterMode::Hard << 4
                                        << QStringList{S("red shoes+buy red shoes (1500)"),
                                                       S("red shoe+scarlet shoes (1300)"),
                                                       S("red heels (300)"),
                                                       S("ruby slippers (100)"),
                                                       S("crimson pumps (0)"),
                                                       S("no data: red shoes sale")};
        QTest::newRow("soft, 1 shared")
            << ClusterMode::Soft << 1
            << QStringList{S("red shoes+red shoe+buy red shoes+scarlet shoes+red heels (3100, cannibal)"),
                           S("ruby slippers (100)"), S("crimson pumps (0)"), S("no data: red shoes sale")};
    }

    void clusters()
    {
        QFETCH(ClusterMode, mode);
        QFETCH(int, minShared);
        QFETCH(QStringList, expected);
        const QList<ClusterKeyword> keywords = EightKeywords();
        ClusterOptions options;
        options.mode = mode;
        options.minShared = minShared;
        options.ownHost = S("own.test");
        QCOMPARE(Described(keywords, research::ClusterKeywords(keywords, options)), expected);
    }

    // Each member lists what it shares with the pilot; the pilot what any member shares with it.
    void sharedAddresses()
    {
        const QList<ClusterKeyword> keywords = EightKeywords();
        const KeywordClusters clusters = research::ClusterKeywords(keywords, ClusterOptions());
        const QList<ClusterMember>& members = clusters.clusters.first().members;
        QCOMPARE(members.size(), 4);
        QCOMPARE(members.at(0).shared, QStringList({S("a.test"), S("b.test"), S("c.test"), S("d.test"),
                                                    S("e.test"), S("f.test"), S("g.test")}));
        QCOMPARE(members.at(1).shared, QStringList({S("a.test"), S("b.test"), S("c.test")}));
        QCOMPARE(members.at(2).shared, QStringList({S("d.test"), S("e.test"), S("f.test"), S("g.test")}));
        QCOMPARE(members.at(3).shared, QStringList({S("a.test"), S("b.test"), S("c.test"), S("d.test")}));
        QVERIFY(clusters.clusters.at(2).members.first().shared.isEmpty());
    }

    // Without an own site nothing is flagged; one own address in a cluster is no cannibal.
    void cannibalNeedsTwoOwnAddresses()
    {
        const QList<ClusterKeyword> keywords = EightKeywords();
        const KeywordClusters plain = research::ClusterKeywords(keywords, ClusterOptions());
        QVERIFY(std::none_of(plain.clusters.begin(), plain.clusters.end(),
                             [](const KeywordCluster& c) { return c.cannibal; }));
        ClusterOptions own;
        own.ownHost = S("own.test");
        // Ruby slippers (with own.test/z7) and scarlet shoes share one cluster with one own address.
        QVERIFY(!research::ClusterKeywords(keywords, own).clusters.at(1).cannibal);
        QList<ClusterKeyword> twice = keywords;
        twice[3].addresses[9] = S("shop.own.test/v");
        QVERIFY(research::ClusterKeywords(twice, own).clusters.at(1).cannibal);
    }

    // Equal volumes, and none at all, are ordered by name: the input order never shows.
    void tiesGiveTheSameOutput_data()
    {
        QTest::addColumn<bool>("dropVolumes");
        QTest::addColumn<ClusterMode>("mode");
        QTest::newRow("volumes, soft") << false << ClusterMode::Soft;
        QTest::newRow("volumes, hard") << false << ClusterMode::Hard;
        QTest::newRow("no volumes, soft") << true << ClusterMode::Soft;
        QTest::newRow("no volumes, hard") << true << ClusterMode::Hard;
    }

    void tiesGiveTheSameOutput()
    {
        QFETCH(bool, dropVolumes);
        QFETCH(ClusterMode, mode);
        QList<ClusterKeyword> keywords = EightKeywords();
        for (ClusterKeyword& keyword : keywords) {
            if (dropVolumes)
                keyword.volume.reset();
            else if (keyword.volume)
                keyword.volume = 500;
        }
        ClusterOptions options;
        options.mode = mode;
        const QStringList first = Described(keywords, research::ClusterKeywords(keywords, options));
        QList<ClusterKeyword> reversed = keywords;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(Described(reversed, research::ClusterKeywords(reversed, options)), first);
        for (int turn = 1; turn < keywords.size(); ++turn) {
            QList<ClusterKeyword> rotated = keywords;
            std::rotate(rotated.begin(), rotated.begin() + turn, rotated.end());
            QCOMPARE(Described(rotated, research::ClusterKeywords(rotated, options)), first);
        }
        // By name, "buy red shoes" leads: it takes red shoes and scarlet shoes first.
        if (!dropVolumes && mode == ClusterMode::Soft)
            QCOMPARE(first.first(), S("buy red shoes+red shoes+ruby slippers+scarlet shoes (2000)"));
    }

    // An address on a page twice counts once.
    void repeatedAddressCountsOnce()
    {
        QList<ClusterKeyword> keywords(2);
        keywords[0].keyword = S("a");
        keywords[0].addresses = QStringList{S("x.test"), S("y.test"), S("z.test")};
        keywords[1].keyword = S("b");
        keywords[1].addresses = QStringList{S("x.test"), S("x.test"), S("x.test")};
        QCOMPARE(research::ClusterKeywords(keywords, ClusterOptions()).clusters.size(), 2);
    }

    // The top addresses of a stored page, each once; none once the engine's last look-up was blocked
    // (its earlier page stays in the table) or for an engine without a page.
    void storedTopAddresses()
    {
        QDateTime now(QDate(2026, 3, 1), QTime(12, 0));
        CSearchResultTableData table;
        table.SetClock([&now] { return now; });
        QString page = S("<html><body><div id=\"result-stats\">About 3 results</div>");
        for (const QString& url :
             {S("https://www.shop.test/red/"), S("http://shop.test/red#x"), S("https://a.test/1")})
            page += S("<div class=\"g\"><a href=\"") + url +
                    S("\"><h3 class=\"LC20lb\">Red shoes</h3></a><div class=\"VwiC3b\">Red.</div></div>");
        table.StoreSearchPage(S("red shoes"), S("Google"), page + S("</body></html>"));
        const int row = table.FindRow(S("Keyword"), S("red shoes"));
        QCOMPARE(research::StoredTopAddresses(table, row, CSearchResultTableData::kGoogle, 10),
                 QStringList({S("shop.test/red"), S("a.test/1")}));
        QCOMPARE(research::StoredTopAddresses(table, row, CSearchResultTableData::kGoogle, 2),
                 QStringList{S("shop.test/red")});
        QVERIFY(research::StoredTopAddresses(table, row, CSearchResultTableData::kBing, 10).isEmpty());
        now = now.addSecs(60);
        table.StoreBlockedLookup(S("red shoes"), S("Google"));
        QVERIFY(research::StoredTopAddresses(table, row, CSearchResultTableData::kGoogle, 10).isEmpty());
    }

    // Of the pairs either grouping puts together within a cluster, the share both put together.
    void agreement()
    {
        const qsizetype count = 5;
        const auto grouping = [](const QList<QList<int>>& groups) {
            KeywordClusters clusters;
            for (const QList<int>& group : groups) {
                KeywordCluster cluster;
                for (const int k : group)
                    cluster.members.append(ClusterMember{k, {}});
                clusters.clusters.append(cluster);
            }
            return clusters;
        };
        const KeywordClusters together = grouping({{0, 1, 2, 3}, {4}});
        // First: 01 02 12; second: 01 23; both: 01 of the four pairs 01 02 12 23.
        const KeywordClusters first = grouping({{0, 1, 2}, {3}, {4}});
        const KeywordClusters second = grouping({{0, 1}, {2, 3}, {4}});
        const QList<std::optional<double>> agreement =
            research::ClusterAgreement(together, first, second, count);
        QCOMPARE(agreement.size(), 2);
        QCOMPARE(agreement.at(0).value(), 0.25);
        QVERIFY(!agreement.at(1).has_value());
        QCOMPARE(research::ClusterAgreement(together, first, first, count).at(0).value(), 1.0);
        // A keyword missing from a grouping (no data there) is grouped with nothing.
        const KeywordClusters partial = grouping({{0, 1, 2}});
        QCOMPARE(research::ClusterAgreement(together, first, partial, count).at(0).value(), 1.0);
        QCOMPARE(research::ClusterAgreement(together, second, grouping({}), count).at(0).value(), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestKeywordClusters)
#include "tst_keywordclusters.moc"
