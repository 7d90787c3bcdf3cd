/*
 * Tests how month columns are recognised and ordered, how per-keyword monthly volumes are read
 * from a query's rows, and the CSV import job that writes on a worker thread through its own
 * database connection. The import test then reopens the window's connection to see the job's rows
 * and columns, and checks that a job aimed at a database file that does not exist finishes with
 * failure.
 */
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbImportJob.h"
#include "core/kwdb/MonthlyVolumes.h"

#include <QSignalSpy>
#include <QtTest>

// The chart's reading of month columns, and the import that runs on a worker thread.
class MonthlyVolumesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void monthOfColumn_data();
    void monthOfColumn();
    void monthColumnsInOrder();
    void volumesOfRows();
    void importJobOnItsOwnConnection();
};

void MonthlyVolumesTest::monthOfColumn_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QDate>("month");
    QTest::newRow("month") << QStringLiteral("March 2011") << QDate(2011, 3, 1);
    // The misspelling "Novemeber" is still read as November.
    QTest::newRow("misspelt") << QStringLiteral("Novemeber 2011") << QDate(2011, 11, 1);
    QTest::newRow("december") << QStringLiteral("December 2025") << QDate(2025, 12, 1);
    QTest::newRow("keyword") << QStringLiteral("Keyword") << QDate();
    QTest::newRow("volume") << QStringLiteral("Avg Search Volume") << QDate();
    QTest::newRow("no year") << QStringLiteral("March") << QDate();
    // Only a four-digit year is accepted; "March 11" gives no date.
    QTest::newRow("short year") << QStringLiteral("March 11") << QDate();
    QTest::newRow("not a month") << QStringLiteral("Volume 2011") << QDate();
}

void MonthlyVolumesTest::monthOfColumn()
{
    QFETCH(QString, column);
    QFETCH(QDate, month);
    QCOMPARE(kwdb::MonthOfColumn(column), month);
}

void MonthlyVolumesTest::monthColumnsInOrder()
{
    const QStringList columns{QStringLiteral("SID"),         QStringLiteral("Keyword"),
                              QStringLiteral("May 2025"),    QStringLiteral("December 2024"),
                              QStringLiteral("April 2025"),  QStringLiteral("Advertiser Competition"),
                              QStringLiteral("January 2025")};
    // Columns that are no month are dropped, and the months are sorted by date rather than by name
    // or position.
    QCOMPARE(kwdb::MonthColumns(columns),
             (QStringList{QStringLiteral("December 2024"), QStringLiteral("January 2025"),
                          QStringLiteral("April 2025"), QStringLiteral("May 2025")}));
}

void MonthlyVolumesTest::volumesOfRows()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("kw.sqlite"))));
    QVERIFY(db.StoreKeywordRow(QStringLiteral("red shoes"),
                               {{QStringLiteral("March 2025"), 30}, {QStringLiteral("January 2025"), 10}}));
    QVERIFY(db.StoreKeywordRow(QStringLiteral("blue shoes"), {{QStringLiteral("March 2025"), 300}}));
    QVERIFY(db.StoreKeywordRow(QStringLiteral("green shoes"), {{QStringLiteral("June 2020"), 5}}));
    // The rows are counted and the query set before reading, because ReadMonthlyVolumes takes rows
    // by their position in the current query.
    db.CountKeywords();
    QVERIFY(
        db.SetQuery(kwdb::KeywordQuery::FromSql(QStringLiteral("[Keyword] Like '%' ORDER BY [SID] ASC"))));

    // The months are those with a figure in any asked-for row, sorted by date. Each series holds
    // one value per month, with nullopt where that row has no figure.
    const kwdb::MonthlyVolumes volumes = kwdb::ReadMonthlyVolumes(db, {0, 1});
    // June 2020 has a figure only for a row not asked for: it is left out.
    QCOMPARE(volumes.months, (QList<QDate>{QDate(2025, 1, 1), QDate(2025, 3, 1)}));
    QCOMPARE(volumes.series.size(), size_t(2));
    QCOMPARE(volumes.series[0].keyword, QStringLiteral("red shoes"));
    QCOMPARE(volumes.series[0].values, (std::vector<std::optional<qint64>>{10, 30}));
    QCOMPARE(volumes.series[1].values, (std::vector<std::optional<qint64>>{std::nullopt, 300}));

    // The third argument caps the number of series; here three rows ask, but only one series comes
    // back.
    QCOMPARE(kwdb::ReadMonthlyVolumes(db, {0, 1, 2}, 1).series.size(), size_t(1));
    // No rows asked for gives no months.
    QVERIFY(kwdb::ReadMonthlyVolumes(db, {}).months.isEmpty());
}

void MonthlyVolumesTest::importJobOnItsOwnConnection()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    const QString path = data.filePath(QStringLiteral("kw.sqlite"));
    QVERIFY(db.CreateDatabase(path));
    const QString one =
        data.write(QStringLiteral("one.csv"), QByteArray("Keyword,Searches: Mar 2025\nred shoes,30\n"));
    const QString two =
        data.write(QStringLiteral("two.csv"), QByteArray("Keyword,Competition\nblue shoes,0.5\n"));
    const QString missing = data.filePath(QStringLiteral("missing.csv"));

    // The missing file sits between two readable ones, so the job must carry on past a failed
    // file.
    CKwDbImportJob job(temp.profile().FilePath(), path, {one, missing, two});
    QSignalSpy finished(&job, &CKwDbImportJob::Finished);
    QSignalSpy progress(&job, &CKwDbImportJob::Progress);
    job.Start();
    QVERIFY(job.IsRunning());
    QVERIFY(finished.wait(30000));
    QVERIFY(!job.IsRunning());
    const FolderImport result = finished.first().at(0).value<FolderImport>();
    // Argument 1 of Finished is true even though one file failed, and the failure is reported in
    // errors, named by file name only.
    QVERIFY(finished.first().at(1).toBool());
    QCOMPARE(result.total.added, 2);
    // files has one entry per input, the missing file included, while total.added counts the two
    // rows imported.
    QCOMPARE(result.files.size(), size_t(3));
    QCOMPARE(result.errors, QStringLiteral("missing.csv: Unable To Open File.\n"));
    QVERIFY(!progress.isEmpty());

    // The window's connection sees the rows and the new month column once it reads the file again.
    QVERIFY(db.OpenDatabase(path));
    QCOMPARE(db.KeywordCount(), 2);
    QVERIFY(db.ColumnNames().contains(QStringLiteral("March 2025")));

    // none.sqlite was never created, so this job finishes with argument 1 false.
    CKwDbImportJob nowhere(temp.profile().FilePath(), data.filePath(QStringLiteral("none.sqlite")), {one});
    QSignalSpy refused(&nowhere, &CKwDbImportJob::Finished);
    nowhere.Start();
    QVERIFY(refused.wait(30000));
    QVERIFY(!refused.first().at(1).toBool());
}

QTEST_MAIN(MonthlyVolumesTest)
#include "tst_monthlyvolumes.moc"
