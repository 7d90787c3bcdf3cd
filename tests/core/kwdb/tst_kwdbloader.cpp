/*
 * Tests the loader that counts a keyword query and then hands out its rows in blocks, checked
 * through QSignalSpy on its Counted, BlockLoaded and Failed signals. Each Load returns a
 * generation number, and each signal carries the generation of the query it answers in argument 0.
 * A later Load supersedes an earlier one, and Fetch asks for a further block of a given
 * generation. The spies are waited on because results arrive asynchronously.
 */
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbLoader.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A database of n keywords "keyword N" with the volume N.
QString MakeDatabase(TempProfile& temp, TempDataDir& data, int n)
{
    // The keyword text of row i carries i, so a filter on the text selects a predictable set of
    // volumes and SIDs.
    const QString path = data.filePath(QStringLiteral("k.sqlite"));
    CKwDatabase db(temp.profile());
    db.CreateDatabase(path);
    // All n rows go in one batch, so the 20000-row database is built in a single commit.
    db.BeginBatch();
    for (int i = 0; i < n; ++i)
        db.StoreKeywordRow(QStringLiteral("keyword %1").arg(i), {{QStringLiteral("Avg Search Volume"), i}});
    db.CommitBatch();
    return path;
}

kwdb::KeywordSelect Select(const QString& text, const QString& sort = {}, bool descending = false)
{
    // Goes through the same filter-text path as the query box, so the tests exercise the real
    // pattern and order building.
    return kwdb::BuildKeywordSelect(kwdb::KeywordQuery::FromFilterText(text, sort, descending));
}

} // namespace

class KwDbLoaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countsThenBlocks();
    void newLoadCancelsTheOld();
    void badConditionFails();
};

void KwDbLoaderTest::countsThenBlocks()
{
    TempProfile temp;
    TempDataDir data;
    const QString path = MakeDatabase(temp, data, 250);
    CKwDbLoader loader;
    QSignalSpy counted(&loader, &CKwDbLoader::Counted);
    QSignalSpy blocks(&loader, &CKwDbLoader::BlockLoaded);
    const quint64 generation =
        loader.Load(path, Select(QStringLiteral("keyword 1%"), QStringLiteral("SID"), true));
    QVERIFY(counted.wait(10000));
    // Argument 1 of Counted holds the column names and argument 2 the matching keys.
    QCOMPARE(counted.first().at(0).toULongLong(), generation);
    const KeywordKeys keys = counted.first().at(2).value<KeywordKeys>();
    QCOMPARE(keys->size(), size_t(111)); // 1, 10-19, 100-199
    QVERIFY(counted.first().at(1).toStringList().contains(QStringLiteral("Keyword")));
    // The first block comes by itself, in the query's order.
    QTRY_COMPARE(blocks.size(), 1);
    // Argument 1 of BlockLoaded is the block index and argument 2 its rows; column 1 of a row
    // holds the keyword text.
    QCOMPARE(blocks.first().at(1).toLongLong(), 0);
    const QList<QVariantList> rows = blocks.first().at(2).value<QList<QVariantList>>();
    QCOMPARE(rows.size(), CKwDbLoader::kBlockRows);
    // The highest SID among the matches is keyword 199, so it opens the descending order.
    QCOMPARE(rows.first().at(1).toString(), QStringLiteral("keyword 199"));
    loader.Fetch(generation, 1);
    QTRY_COMPARE(blocks.size(), 2);
    const QList<QVariantList> rest = blocks.last().at(2).value<QList<QVariantList>>();
    // Block 1 holds what is left after the first kBlockRows rows, 11 rows ending with keyword 1,
    // the match with the lowest SID.
    QCOMPARE(rest.size(), 11);
    QCOMPARE(rest.last().at(1).toString(), QStringLiteral("keyword 1"));
}

// A filter typed while the one before is still being counted: only the new one reports.
void KwDbLoaderTest::newLoadCancelsTheOld()
{
    TempProfile temp;
    TempDataDir data;
    // 20000 rows make the first, unsorted-prefix count slow enough to still be running when the
    // second Load arrives.
    const QString path = MakeDatabase(temp, data, 20000);
    CKwDbLoader loader;
    QSignalSpy counted(&loader, &CKwDbLoader::Counted);
    QSignalSpy blocks(&loader, &CKwDbLoader::BlockLoaded);
    const quint64 old = loader.Load(path, Select(QStringLiteral("keyword"), QStringLiteral("Keyword")));
    // "keyword 1234%" matches keyword 1234 and 12340 to 12349, which is 11 rows; 123400 and up are
    // past 19999.
    const quint64 current = loader.Load(path, Select(QStringLiteral("keyword 1234%")));
    QVERIFY(counted.wait(10000));
    QTRY_COMPARE(blocks.size(), 1);
    // The pause leaves time for any late signal from the superseded load to arrive before the
    // counts are checked.
    QTest::qWait(100);
    QCOMPARE(counted.size(), 1);
    QCOMPARE(counted.first().at(0).toULongLong(), current);
    QVERIFY(old != current);
    QCOMPARE(counted.first().at(2).value<KeywordKeys>()->size(), size_t(11));
    // A fetch for the old generation is never answered.
    loader.Fetch(old, 0);
    QTest::qWait(100);
    QCOMPARE(blocks.size(), 1);
}

void KwDbLoaderTest::badConditionFails()
{
    TempProfile temp;
    TempDataDir data;
    const QString path = MakeDatabase(temp, data, 10);
    CKwDbLoader loader;
    QSignalSpy failed(&loader, &CKwDbLoader::Failed);
    // "[ab" is filter text, so its bracket is escaped into a LIKE pattern rather than failing;
    // this load is superseded at once by the next one.
    const quint64 generation = loader.Load(path, Select(QStringLiteral("[ab")));
    Q_UNUSED(generation);
    const quint64 bad = loader.Load(
        path, kwdb::BuildKeywordSelect(kwdb::KeywordQuery::FromSql(QStringLiteral("[No Such] = 1"))));
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().at(0).toULongLong(), bad);
}

QTEST_GUILESS_MAIN(KwDbLoaderTest)
#include "tst_kwdbloader.moc"
