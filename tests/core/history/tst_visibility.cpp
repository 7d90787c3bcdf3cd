#include "core/history/Visibility.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// A snapshot in which the own site stands at `position` (0: not at all) among ten results.
HistorySnapshot Snapshot(const QString& keyword, const QString& engine, QDateTime at, int position,
                         const QString& status = history::kStatusOk)
{
    HistorySnapshot snapshot;
    snapshot.keyword = keyword;
    snapshot.engine = engine;
    snapshot.takenAt = at;
    snapshot.status = status;
    if (!history::IsAnswered(status))
        return snapshot;
    for (int p = 1; p <= 10; ++p) {
        const QString host = p == position ? S("www.own.test") : QStringLiteral("r%1.test").arg(p);
        snapshot.results.append(HistoryResult{p, S("http://") + host + S("/"), host, S("T")});
    }
    return snapshot;
}

} // namespace

class TestVisibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtinTable()
    {
        const CCtrTable table = CCtrTable::Builtin();
        QVERIFY(table.Size() >= 10);
        QVERIFY(table.At(1) > table.At(2));
        for (int p = 2; p <= table.Size(); ++p)
            QVERIFY(table.At(p) <= table.At(p - 1));
        QCOMPARE(table.At(0), 0.0);
        QCOMPARE(table.At(table.Size() + 1), 0.0);
    }

    void tableRefusesBrokenLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("comments and blank lines") << S("# c\n\n1\t0.5\n2\t0.25\n") << true;
        QTest::newRow("a gap") << S("1\t0.5\n3\t0.2\n") << false;
        QTest::newRow("not a number") << S("1\thalf\n") << false;
        QTest::newRow("over one") << S("1\t1.5\n") << false;
        QTest::newRow("spaces instead of a tab") << S("1 0.5\n") << false;
    }
    void tableRefusesBrokenLines()
    {
        QFETCH(QString, text);
        CCtrTable table;
        QTEST(table.Read(text), "ok");
        QCOMPARE(table.Size() > 0, table.Read(text));
    }

    // Three keywords by hand, with the table 1: 0.5, 2: 0.25, 3: 0.1:
    //   red shoes   volume 1000, position 1  -> 1000 x 0.5  = 500
    //   blue shoes  volume 3000, position 3  -> 3000 x 0.1  = 300
    //   green shoes volume 1000, not ranked  -> 0
    //   possible: 5000 x 0.5 = 2500; visibility 800 / 2500 = 0.32
    // "pink shoes" has no volume: counted apart. On the second day Bing blocks "blue shoes".
    void threeKeywords()
    {
        CCtrTable table;
        QVERIFY(table.Read(S("1\t0.5\n2\t0.25\n3\t0.1\n")));
        const QHash<QString, qint64> volumes{
            {S("red shoes"), 1000}, {S("blue shoes"), 3000}, {S("green shoes"), 1000}};
        CVisibility visibility(S("own.test"), volumes, table);
        const QDateTime day1(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
        const QDateTime day2 = day1.addDays(1);
        // An earlier look-up the same day is replaced by the later one.
        visibility.Take(Snapshot(S("Red Shoes"), S("Google"), day1, 3));
        visibility.Take(Snapshot(S("Red Shoes"), S("Google"), day1.addSecs(60), 1));
        visibility.Take(Snapshot(S("blue shoes"), S("Google"), day1, 3));
        visibility.Take(Snapshot(S("green shoes"), S("Google"), day1, 0));
        visibility.Take(Snapshot(S("pink shoes"), S("Google"), day1, 1));
        visibility.Take(Snapshot(S("red shoes"), S("Bing"), day2, 2));
        visibility.Take(Snapshot(S("blue shoes"), S("Bing"), day2, 0, history::kStatusBlocked));
        visibility.Take(Snapshot(S("blue shoes"), S("Google"), day2, 2));

        const QList<VisibilityRow> rows = visibility.Rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).date, QDate(2026, 1, 5));
        QCOMPARE(rows.at(0).engine, S("Google"));
        QCOMPARE(rows.at(0).visibility, 0.32);
        QCOMPARE(rows.at(0).keywords, 3);
        QCOMPARE(rows.at(0).withoutVolume, 1);
        QCOMPARE(rows.at(0).unanswered, 0);
        // Day two: Google before Bing. Google: blue shoes at 2: 3000 x 0.25 / 3000 x 0.5 = 0.5.
        QCOMPARE(rows.at(1).engine, S("Google"));
        QCOMPARE(rows.at(1).visibility, 0.5);
        // Bing: red shoes at 2 = 0.5; the blocked keyword is neither in the sums nor lost.
        QCOMPARE(rows.at(2).engine, S("Bing"));
        QCOMPARE(rows.at(2).visibility, 0.5);
        QCOMPARE(rows.at(2).keywords, 1);
        QCOMPARE(rows.at(2).unanswered, 1);
        QCOMPARE(visibility.KeywordsWithoutVolume(), QStringList{S("pink shoes")});
    }
};

QTEST_GUILESS_MAIN(TestVisibility)
#include "tst_visibility.moc"
