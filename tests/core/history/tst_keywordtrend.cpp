/*
 * Qt Test cases for CKeywordTrend, which turns one keyword's snapshots into per-engine position
 * series for a site with a change mark, and for CHistoryStore::LatestSnapshots, which supplies
 * them. Snapshot() builds a ten-result page from a short step code, so each data row reads as a
 * sequence of days. Take() adds snapshots one at a time, while Read() loads them from a store;
 * both feed the same Trend, SnapshotCount and TopHost queries.
 */
#include "core/history/HistoryStore.h"
#include "core/history/KeywordTrend.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// A snapshot of "red shoes" in an engine on day `day`: "b" blocked, "f" failed, "0" answered
// without the site, else the site's positions (comma-separated) among other results.
HistorySnapshot Snapshot(const QString& engine, int day, const QString& step)
{
    HistorySnapshot snapshot;
    snapshot.keyword = S("red shoes");
    snapshot.engine = engine;
    snapshot.region = S("us:United States");
    // Day 0 is the first day, and each later step is one day on.
    snapshot.takenAt = QDateTime(QDate(2026, 1, 1).addDays(day), QTime(10, 0), Qt::UTC);
    if (step == S("b") || step == S("f")) {
        // Blocked and failed snapshots carry no results.
        snapshot.status = step == S("b") ? history::kStatusBlocked : history::kStatusFailed;
        return snapshot;
    }
    QSet<int> own;
    // The step "0" inserts position 0, which matches none of the positions 1 to 10, so the site is
    // absent from that page.
    for (const QString& position : step.split(u','))
        own.insert(position.toInt());
    for (int position = 1; position <= 10; ++position) {
        const QString host =
            own.contains(position) ? S("www.shoes.test") : QStringLiteral("other%1.test").arg(position);
        snapshot.results.append(HistoryResult{position, S("http://") + host + S("/p"), host, S("Title")});
    }
    return snapshot;
}

} // namespace

class TestKeywordTrend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A site's points and change after a run of Google snapshots.
    void trendOfASite_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("mark");
        QTest::newRow("one answer: no change yet") << S("4") << S("4") << S("");
        QTest::newRow("up") << S("7 2") << S("7 2") << S("\u25B25");
        QTest::newRow("down") << S("2 6") << S("2 6") << S("\u25BC4");
        QTest::newRow("same") << S("3 3") << S("3 3") << S("=");
        QTest::newRow("new") << S("0 5") << S("x 5") << S("new");
        QTest::newRow("lost") << S("3 0") << S("3 x") << S("lost");
        // The better of positions 2 and 5 counts, so 6 to 2 is up 4.
        QTest::newRow("best of two addresses") << S("6 2,5") << S("6 2") << S("\u25B24");
        QTest::newRow("blocked between two answers is a gap, not lost")
            << S("3 b 5") << S("3 - 5") << S("\u25BC2");
        QTest::newRow("latest blocked: the change of the last two answers")
            << S("4 2 f") << S("4 2 -") << S("\u25B22");
        QTest::newRow("only blocked") << S("b b") << S("- -") << S("");
    }
    void trendOfASite()
    {
        QFETCH(QString, steps);
        QFETCH(QString, points);
        QFETCH(QString, mark);
        CKeywordTrend trend;
        int day = 0;
        for (const QString& step : steps.split(u' '))
            trend.Take(Snapshot(S("Google"), day++, step));
        const SiteTrend site = trend.Trend(0, S("WWW.Shoes.test"));
        QCOMPARE(site.Text(), points);
        QCOMPARE(site.ChangeMark(), mark);
        // Another engine knows nothing of it.
        QCOMPARE(trend.Trend(2, S("www.shoes.test")), SiteTrend());
    }

    // The store gives each engine's latest snapshots, in time order, with their results' hosts.
    void latestSnapshotsPerEngine()
    {
        QTemporaryDir dir;
        CHistoryStore store;
        QVERIFY(store.Open(dir.filePath(CHistoryStore::FileName())));
        // Google snapshots on each of days 0 to 39, and Bing ones on days 0, 10, 20 and 30, the
        // one on day 20 blocked.
        for (int day = 0; day < 40; ++day) {
            QVERIFY(store.Append(Snapshot(S("Google"), day, QString::number(1 + day % 9))));
            if (day % 10 == 0)
                QVERIFY(store.Append(Snapshot(S("Bing"), day, day == 20 ? S("b") : S("3"))));
        }
        // A snapshot of another keyword is left out.
        HistorySnapshot other = Snapshot(S("Google"), 41, S("1"));
        other.keyword = S("blue shoes");
        QVERIFY(store.Append(other));
        QList<HistorySnapshot> read;
        QVERIFY(
            store.LatestSnapshots(S("red shoes"), 30, [&read](const HistorySnapshot& s) { read.append(s); }));
        QCOMPARE(read.size(), 30 + 4);
        QCOMPARE(read.first().takenAt.date(), QDate(2026, 1, 1)); // Bing's first
        QCOMPARE(read.at(1).engine, S("Google"));
        // On day 10 the Bing snapshot comes first and the Google one follows.
        QCOMPARE(read.at(1).takenAt.date(), QDate(2026, 1, 1).addDays(10));
        QCOMPARE(read.last().takenAt.date(), QDate(2026, 1, 1).addDays(39));
        QCOMPARE(read.last().results.size(), 10);
        QCOMPARE(read.last().results.at(3).host, S("www.shoes.test")); // day 39: position 1 + 39 % 9 = 4

        const CKeywordTrend trend = CKeywordTrend::Read(store, S("red shoes"));
        // Index 0 counts the Google snapshots and index 2 the Bing ones; index 1 has none here.
        QCOMPARE(trend.SnapshotCount(0), 30);
        QCOMPARE(trend.SnapshotCount(1), 0);
        QCOMPARE(trend.SnapshotCount(2), 4);
        // The Bing series reads 3, 3, the blocked day, then 3.
        QCOMPARE(trend.Trend(2, S("www.shoes.test")).Text(), S("3 3 - 3"));
        // Every Bing page built here has other1.test at position 1.
        QCOMPARE(trend.TopHost(2), S("other1.test"));
    }
};

QTEST_MAIN(TestKeywordTrend)
#include "tst_keywordtrend.moc"
