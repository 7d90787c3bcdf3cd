#include "CliRunner.h"
#include "KeywordFilterCases.h"
#include "PgTestServer.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/kwdb/DbConnection.h"
#include "core/kwdb/KeywordSchema.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/PlannerImport.h"
#include "core/kwdb/ServerAddress.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <future>

namespace {

class RecordingUi : public IKwDbUi
{
public:
    QStringList messages;
    void ShowMessage(const QString& text) override { messages.append(text); }
};

QStringList ShownKeywords(CKwDatabase& db)
{
    QStringList shown;
    for (int row = 0; row < db.DisplayedCount(); ++row)
        shown.append(db.GetQueryCellText(row, QStringLiteral("Keyword")));
    return shown;
}

// Every keyword with its values, in keyword order, as one text.
QString Contents(CKwDatabase& db)
{
    if (!db.SetQuery(kwdb::KeywordQuery::FromFilterText(QString(), QStringLiteral("Keyword"), false)))
        return QString();
    QStringList rows;
    for (int row = 0; row < db.DisplayedCount(); ++row) {
        QStringList cells;
        for (const QString& column : db.ColumnNames()) {
            if (column != QStringLiteral("SID"))
                cells.append(column + u'=' + db.GetQueryCellText(row, column));
        }
        rows.append(cells.join(u' '));
    }
    return rows.join(u'\n');
}

} // namespace

// The keyword database on a PostgreSQL server, each case against the same work on a file. One
// throwaway server (PgTestServer) serves the whole program; each case makes its own database.
class PgDatabaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void addressWithoutPassword_data();
    void addressWithoutPassword();
    void passwordNeverKeptNorShown();
    void schemasInStep();
    void filters_data();
    void filters();
    void importCountsAsTheFile();
    void failedImportKeepsNothing();
    void twoProgramsImportAtOnce();

private:
    QString NewDatabase();
    QString ServerOrFile(bool server, const TempDataDir& data);

    std::unique_ptr<PgTestServer> m_server;
    int m_databases = 0;
    QElapsedTimer m_clock;
};

void PgDatabaseTest::initTestCase()
{
    m_clock.start();
    m_server = std::make_unique<PgTestServer>();
    qInfo("PostgreSQL server %s in %lld ms", m_server->IsRunning() ? "started" : "not started",
          qlonglong(m_clock.elapsed()));
}

QString PgDatabaseTest::NewDatabase()
{
    return m_server->CreateDatabase(QStringLiteral("kw%1").arg(++m_databases));
}

QString PgDatabaseTest::ServerOrFile(bool server, const TempDataDir& data)
{
    return server ? NewDatabase() : data.filePath(QStringLiteral("k.sqlite"));
}

void PgDatabaseTest::addressWithoutPassword_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    QTest::newRow("file") << QStringLiteral("/home/me/k.sqlite") << QStringLiteral("/home/me/k.sqlite");
    QTest::newRow("no password") << QStringLiteral("postgresql://ann@db.example:5432/keywords")
                                 << QStringLiteral("postgresql://ann@db.example:5432/keywords");
    QTest::newRow("password in the user part")
        << QStringLiteral("postgresql://ann:s3cret@db.example:5432/keywords")
        << QStringLiteral("postgresql://ann@db.example:5432/keywords");
    QTest::newRow("password as a parameter")
        << QStringLiteral("postgres://db.example/keywords?password=s3cret&sslmode=require")
        << QStringLiteral("postgresql://db.example/keywords?sslmode=require");
    QTest::newRow("encoded password")
        << QStringLiteral("postgresql://ann:s%33cret@/keywords?host=%2Ftmp%2Fpg")
        << QStringLiteral("postgresql://ann@/keywords?host=%2Ftmp%2Fpg");
    QTest::newRow("environment") << QStringLiteral("postgresql://") << QStringLiteral("postgresql:///");
    QTest::newRow("unreadable") << QStringLiteral("postgresql://ann:s3cret@host/db?nosuch=1")
                                << QStringLiteral("postgresql://(unreadable address)");
}

void PgDatabaseTest::addressWithoutPassword()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QCOMPARE(kwdb::AddressWithoutPassword(address), shown);
}

// A password given in the address connects, yet neither the profile nor a message holds it.
void PgDatabaseTest::passwordNeverKeptNorShown()
{
    REQUIRE_PG_SERVER(*m_server);
    const QString address = NewDatabase();
    const QString withPassword = QString(address).replace(QStringLiteral("postgresql://fernbrook@"),
                                                          QStringLiteral("postgresql://fernbrook:s3cret@"));
    QVERIFY(withPassword.contains(QStringLiteral("s3cret")));
    TempProfile temp;
    RecordingUi ui;
    {
        CKwDatabase db(temp.profile(), &ui);
        QVERIFY2(db.OpenDatabase(withPassword), qPrintable(ui.messages.join(u'\n')));
        QVERIFY(db.IsServer());
        QCOMPARE(db.Description(), QStringLiteral("kw%1 on this machine").arg(m_databases));
        QCOMPARE(db.KeywordCount(), 0);
        // A database that is not there: the message names the address without the password.
        const QString missing =
            QString(withPassword).replace(QStringLiteral("/kw"), QStringLiteral("/missing"));
        QVERIFY(!db.OpenDatabase(missing));
    }
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY2(ui.messages.first().contains(QStringLiteral("postgresql://fernbrook@/missing")),
             qPrintable(ui.messages.first()));
    QVERIFY(!ui.messages.first().contains(QStringLiteral("s3cret")));
    // The next start opens the remembered server; the profile file never held the password.
    CProfile& reopened = temp.reopen();
    QFile profile(temp.path());
    QVERIFY(profile.open(QIODevice::ReadOnly));
    const QByteArray stored = profile.readAll();
    QVERIFY(!stored.contains("s3cret"));
    QVERIFY2(stored.contains("postgresql://fernbrook@/kw"), stored.constData());
    CKwDatabase again(reopened);
    QVERIFY(again.EnsureOpen());
    QVERIFY(again.IsServer());
}

// Both engines describe the same columns, of the same kinds, and the same schema version, when
// made and after an import added month columns.
void PgDatabaseTest::schemasInStep()
{
    REQUIRE_PG_SERVER(*m_server);
    TempProfile temp;
    TempDataDir data;
    const QString csv = data.write(QStringLiteral("p.csv"), "Keyword,Avg. monthly searches,Competition,"
                                                            "Searches: Jan 2024,Searches: Feb 2024\n"
                                                            "red shoes,90,0.5,80,100\n");
    QList<QPair<QString, QString>> columns[2];
    for (const bool server : {false, true}) {
        CKwDatabase db(temp.profile());
        QVERIFY(db.CreateDatabase(ServerOrFile(server, data)));
        CDbConnection connection;
        connection.SetDataSource({QStringLiteral("check"), db.FilePath(), QString(), false, false});
        QVERIFY(connection.Open(false, false));
        QCOMPARE(kwdb::KeywordSchemaVersion(connection), kwdb::kKeywordSchemaVersion);
        columns[server] = kwdb::KeywordTableColumns(connection);
        QCOMPARE(columns[server].size(), 4);
        QString errors;
        QString year;
        QCOMPARE(kwdb::ImportCsvFile(db, csv, errors, year).added, 1);
        QCOMPARE(db.ColumnNames().size(), 6);
        columns[server] = kwdb::KeywordTableColumns(connection);
    }
    QCOMPARE(columns[1], columns[0]);
    QCOMPARE(columns[0].size(), 6);
    QCOMPARE(columns[0][1], (QPair<QString, QString>(QStringLiteral("Keyword"), QStringLiteral("text"))));
}

void PgDatabaseTest::filters_data()
{
    AddFilterCaseRows();
}

// The view's filter table of the file (tst_kwdatabase) against the server.
void PgDatabaseTest::filters()
{
    REQUIRE_PG_SERVER(*m_server);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    // One database for all the rows.
    static QString address;
    if (address.isEmpty()) {
        address = NewDatabase();
        TempProfile temp;
        CKwDatabase db(temp.profile());
        QVERIFY(db.CreateDatabase(address));
        QVERIFY(StoreFilterCaseKeywords(db));
    }
    TempProfile temp;
    CKwDatabase db(temp.profile());
    QVERIFY(db.OpenDatabase(address));
    QVERIFY2(db.SetQuery(FilterCaseQuery(text)), qPrintable(db.Condition()));
    QCOMPARE(ShownKeywords(db), shown);
}

// A planner import stores the same rows and counts the same on both, a keyword repeated in the
// file (in another letter case), a value left empty and a second import included.
void PgDatabaseTest::importCountsAsTheFile()
{
    REQUIRE_PG_SERVER(*m_server);
    TempProfile temp;
    TempDataDir data;
    const QString first =
        data.write(QStringLiteral("a.csv"), "Keyword,Avg. monthly searches,Competition,Searches: Jan 2024\n"
                                            "red shoes,90,0.5,80\n"
                                            "Blue Shoes,30,0.1,0\n"
                                            "RED SHOES,,0.25,70\n"
                                            "green hat,,,1\n"
                                            "tab\\back,1,0.3,2\n");
    const QString second =
        data.write(QStringLiteral("b.csv"), "Keyword,Avg. monthly searches,Searches: Feb 2024\n"
                                            "blue shoes,35,5\n"
                                            "new one,1,2\n");
    QList<int> counts[2];
    QString contents[2];
    for (const bool server : {false, true}) {
        CKwDatabase db(temp.profile());
        QVERIFY(db.CreateDatabase(ServerOrFile(server, data)));
        QString errors;
        QString year = QStringLiteral("2024");
        for (const QString& path : {first, second, first}) {
            const ImportCounts c = kwdb::ImportCsvFile(db, path, errors, year);
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
            counts[server] << c.read << c.added << c.updated;
        }
        counts[server] << db.KeywordCount();
        contents[server] = Contents(db);
    }
    QCOMPARE(counts[1], counts[0]);
    QCOMPARE(counts[0], (QList<int>{5, 4, 1, 2, 1, 1, 5, 0, 5, 5}));
    QCOMPARE(contents[1], contents[0]);
    QVERIFY2(contents[0].contains(
                 QStringLiteral("Keyword=red shoes Avg Search Volume=90 Advertiser Competition=0.25")),
             qPrintable(contents[0]));
}

// The server refuses one row of an import (here by a rule of its administrator's): nothing of the
// file is kept, its staging table included, and the connection goes on working.
void PgDatabaseTest::failedImportKeepsNothing()
{
    REQUIRE_PG_SERVER(*m_server);
    TempProfile temp;
    TempDataDir data;
    const QString address = NewDatabase();
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(address));
    QVERIFY(db.StoreKeywordRow(QStringLiteral("kept"), {}));
    QVERIFY(m_server->Execute(
        QStringLiteral("kw%1").arg(m_databases),
        QStringLiteral("ALTER TABLE \"Keywords\" ADD CHECK (\"Avg Search Volume\" < 1000)")));
    const QString path = data.write(QStringLiteral("bad.csv"),
                                    "Keyword,Avg. monthly searches\nred shoes,90\nblue shoes,5000\n");
    QString errors;
    QString year;
    const ImportCounts counts = kwdb::ImportCsvFile(db, path, errors, year);
    QVERIFY2(errors.contains(QStringLiteral("Unable To Save The Keywords")), qPrintable(errors));
    QCOMPARE(counts.added, 0);
    QCOMPARE(db.CountKeywords(), 1);
    QVERIFY(db.StoreKeywordRow(QStringLiteral("after"), {}));
    QCOMPARE(kwdb::ImportCsvFile(
                 db, data.write(QStringLiteral("good.csv"), "Keyword,Avg. monthly searches\nred shoes,90\n"),
                 errors, year)
                 .added,
             1);
    QCOMPARE(db.CountKeywords(), 3);
}

// Two programs import overlapping files into one server database at once: no row is lost, and
// the keywords each says it added add up to the keywords stored.
void PgDatabaseTest::twoProgramsImportAtOnce()
{
    REQUIRE_PG_SERVER(*m_server);
    TempDataDir data;
    TempProfile profiles[2];
    const QString address = NewDatabase();
    {
        CKwDatabase db(profiles[0].profile());
        QVERIFY(db.CreateDatabase(address));
    }
    constexpr int kRows = 20000;
    QString files[2];
    for (int f = 0; f < 2; ++f) {
        // Half of each file is the other's too, in the opposite order.
        QByteArray bytes = "Keyword,Avg. monthly searches,Searches: Jan 2024\n";
        for (int i = 0; i < kRows; ++i) {
            const int n = f == 0 ? i : 2 * kRows - kRows / 2 - 1 - i;
            bytes += "keyword " + QByteArray::number(n) + ',' + QByteArray::number(n) + ",1\n";
        }
        files[f] = data.write(QStringLiteral("f%1.csv").arg(f), bytes);
    }
    auto run = [&](int f) {
        return RunCli(
            {QStringLiteral("db"), QStringLiteral("import"), files[f], QStringLiteral("--db"), address},
            profiles[f].path());
    };
    auto one = std::async(std::launch::async, run, 0);
    auto two = std::async(std::launch::async, run, 1);
    const CliResult results[2] = {one.get(), two.get()};
    int added = 0;
    int updated = 0;
    for (const CliResult& r : results) {
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QStringList fields = r.out.trimmed().split(u'\n').last().split(u'\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[1].toInt(), kRows);
        added += fields[2].toInt();
        updated += fields[3].toInt();
    }
    const int distinct = kRows + kRows / 2;
    QCOMPARE(added, distinct);
    QCOMPARE(updated, 2 * kRows - distinct);
    const CliResult count = RunCli(
        {QStringLiteral("db"), QStringLiteral("count"), QStringLiteral("--db"), address}, profiles[0].path());
    QCOMPARE(count.out.trimmed(), QString::number(distinct));
}

QTEST_GUILESS_MAIN(PgDatabaseTest)
#include "tst_pgdatabase.moc"
