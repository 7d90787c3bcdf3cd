/*
 * Qt Test cases for CPositionHistory, which takes snapshots in time order and returns lines
 * describing how positions changed, and for text::HostOfSite, which decides whether a host belongs
 * to a site. Built with a site, Take() returns one line per snapshot for that site; built without
 * one, it returns a line per result address plus a line for each address lost since the last
 * answer. Series are kept apart per keyword and engine, so the lines a call returns depend on the
 * earlier Take() calls for the same pair.
 */
#include "core/history/PositionHistory.h"
#include "core/text/UrlText.h"

#include <QSet>
#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// A snapshot of "red shoes" in Google on day `day`: "b" blocked, "f" failed, "0" answered without
// the site, else the site's positions (comma-separated) among other results.
HistorySnapshot Snapshot(int day, const QString& step)
{
    HistorySnapshot snapshot;
    snapshot.keyword = S("red shoes");
    snapshot.engine = S("Google");
    // The day is the day of the month; each step is one day after the last.
    snapshot.takenAt = QDateTime(QDate(2026, 1, day), QTime(10, 0), Qt::UTC);
    if (step == S("b") || step == S("f")) {
        snapshot.status = step == S("b") ? history::kStatusBlocked : history::kStatusFailed;
        return snapshot;
    }
    QSet<int> own;
    for (const QString& position : step.split(u','))
        own.insert(position.toInt());
    for (int position = 1; position <= 10; ++position) {
        const bool ours = own.contains(position);
        const QString host = ours ? S("www.shoes.test") : QStringLiteral("other%1.test").arg(position);
        // The path includes the position, so every result is a separate address.
        snapshot.results.append(HistoryResult{
            position, S("http://") + host + QStringLiteral("/p%1").arg(position), host, S("Title")});
    }
    return snapshot;
}

} // namespace

class TestPositionHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The last line of a site's history after a run of snapshots.
    void siteChanges_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("best");
        QTest::addColumn<QString>("status");
        // Position and previous are blank when 0; best is the best position seen so far; status is
        // the snapshot's status text.
        QTest::newRow("first answer ranks: new") << S("4") << S("4") << S("") << S("new") << 4 << S("ok");
        // A first answer without the site gives no change text and a best of 0.
        QTest::newRow("first answer without it") << S("0") << S("") << S("") << S("") << 0 << S("ok");
        QTest::newRow("arrives later: new") << S("0 5") << S("5") << S("") << S("new") << 5 << S("ok");
        QTest::newRow("lost") << S("3 0") << S("") << S("3") << S("lost") << 3 << S("ok");
        QTest::newRow("up") << S("7 2") << S("2") << S("7") << S("up 5") << 2 << S("ok");
        QTest::newRow("down") << S("2 6") << S("6") << S("2") << S("down 4") << 2 << S("ok");
        QTest::newRow("same") << S("3 3") << S("3") << S("3") << S("same") << 3 << S("ok");
        QTest::newRow("blocked shows no position")
            << S("3 b") << S("") << S("3") << S("") << 3 << S("blocked");
        QTest::newRow("failed shows no position") << S("3 f") << S("") << S("3") << S("") << 3 << S("failed");
        QTest::newRow("blocked between two answers is not lost")
            << S("3 b 2") << S("2") << S("3") << S("up 1") << 2 << S("ok");
        QTest::newRow("failed between two answers: same")
            << S("3 f f 3") << S("3") << S("3") << S("same") << 3 << S("ok");
        QTest::newRow("blocked first, then ranked: new")
            << S("b 4") << S("4") << S("") << S("new") << 4 << S("ok");
        // Traced: best 2, then 5, then 2 again; the best stays 2 and the change from 5 is up 3.
        QTest::newRow("best stays on a tie") << S("2 5 2") << S("2") << S("5") << S("up 3") << 2 << S("ok");
        QTest::newRow("best is the best so far")
            << S("6 2 9") << S("9") << S("2") << S("down 7") << 2 << S("ok");
        QTest::newRow("two results: the better counts")
            << S("8,3") << S("3") << S("") << S("new") << 3 << S("ok");
        // The better of 7 and 3 is 3, equal to the previous answer, so same.
        QTest::newRow("two results tie with the earlier best")
            << S("3 7,3") << S("3") << S("3") << S("same") << 3 << S("ok");
    }
    void siteChanges()
    {
        QFETCH(QString, steps);
        CPositionHistory history(S("shoes.test"));
        QList<HistoryLine> lines;
        int day = 1;
        for (const QString& step : steps.split(u' '))
            lines = history.Take(Snapshot(day++, step));
        QCOMPARE(lines.size(), 1);
        const HistoryLine& line = lines.first();
        QTEST(line.position > 0 ? QString::number(line.position) : QString(), "position");
        QTEST(line.previous > 0 ? QString::number(line.previous) : QString(), "previous");
        QTEST(line.change, "change");
        QTEST(line.best, "best");
        QTEST(line.status, "status");
        QCOMPARE(line.site, S("shoes.test"));
        // A line has a URL exactly when the site has a position.
        QCOMPARE(line.url.isEmpty(), line.position == 0);
    }

    // Keywords and engines keep series of their own.
    void seriesArePerKeywordAndEngine()
    {
        CPositionHistory history(S("shoes.test"));
        history.Take(Snapshot(1, S("5")));
        HistorySnapshot bing = Snapshot(2, S("2"));
        bing.engine = S("Bing");
        // A new engine starts its own series, so it is new even though the site ranked in Google.
        QCOMPARE(history.Take(bing).first().change, S("new"));
        HistorySnapshot other = Snapshot(2, S("2"));
        other.keyword = S("blue shoes");
        // A new keyword also starts its own series.
        QCOMPARE(history.Take(other).first().change, S("new"));
        // The Google series of red shoes resumes from day 1 at 5, giving up 3.
        QCOMPARE(history.Take(Snapshot(3, S("2"))).first().change, S("up 3"));
    }

    // Without a site: one line per result by address, then the addresses lost since the last answer.
    void eachResult()
    {
        CPositionHistory history;
        HistorySnapshot first = Snapshot(1, S("1"));
        first.results = first.results.mid(0, 3);
        history.Take(first);
        HistorySnapshot blocked = Snapshot(2, S("b"));
        // A blocked snapshot gives one status line with no URL.
        QList<HistoryLine> lines = history.Take(blocked);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().status, S("blocked"));
        QVERIFY(lines.first().url.isEmpty());

        HistorySnapshot second = first;
        second.takenAt = second.takenAt.addDays(2);
        // The address from position 3 moves to 1 and the one from 1 moves to 2, while the one from
        // 2 drops out.
        second.results = {first.results.at(2), first.results.at(0)};
        second.results[0].position = 1;
        second.results[1].position = 2;
        lines = history.Take(second);
        // Two result lines in their new order, then one line for the lost address.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).url, first.results.at(2).url);
        // The blocked snapshot is skipped, so changes are measured against the first answer.
        QCOMPARE(lines.at(0).change, S("up 2"));
        QCOMPARE(lines.at(1).change, S("down 1"));
        QCOMPARE(lines.at(1).site, S("www.shoes.test"));
        QCOMPARE(lines.at(2).url, first.results.at(1).url);
        QCOMPARE(lines.at(2).change, S("lost"));
        QCOMPARE(lines.at(2).previous, 2);
        QCOMPARE(lines.at(2).position, 0);
        // A lost line gives the address's host as its site, its previous position, and position 0.
        QCOMPARE(lines.at(2).site, first.results.at(1).host);

        HistorySnapshot empty = second;
        empty.takenAt = empty.takenAt.addDays(1);
        empty.results.clear();
        empty.status = history::kStatusNoResults;
        // The remaining two addresses are both lost, and each line carries the "no results"
        // status.
        lines = history.Take(empty);
        QCOMPARE(lines.size(), 2); // both lost
        QCOMPARE(lines.at(0).status, S("no results"));
        QCOMPARE(lines.at(0).change, S("lost"));
        lines = history.Take(empty);
        QCOMPARE(lines.size(), 1); // nothing left to lose: the status alone
        QVERIFY(lines.first().change.isEmpty());
    }

    void sites_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("belongs");
        // A host belongs to a site when it equals the site or is a subdomain of it, ignoring case.
        QTest::newRow("same") << S("shoes.test") << S("shoes.test") << true;
        QTest::newRow("subdomain") << S("www.shoes.test") << S("shoes.test") << true;
        QTest::newRow("case") << S("WWW.Shoes.test") << S("shoes.TEST") << true;
        // A host that merely ends in the site's letters, without a dot boundary, does not belong.
        QTest::newRow("suffix only") << S("redshoes.test") << S("shoes.test") << false;
        // A parent host does not belong to its subdomain.
        QTest::newRow("parent") << S("shoes.test") << S("www.shoes.test") << false;
        // An empty site matches no host.
        QTest::newRow("empty site") << S("shoes.test") << S("") << false;
    }
    void sites()
    {
        QFETCH(QString, host);
        QFETCH(QString, site);
        QTEST(text::HostOfSite(host, site), "belongs");
    }
};

QTEST_GUILESS_MAIN(TestPositionHistory)
#include "tst_positionhistory.moc"
