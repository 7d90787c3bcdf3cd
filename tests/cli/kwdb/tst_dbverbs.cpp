#include "CliRunner.h"
#include "Fixtures.h"
#include "TempDataDir.h"
#include "TempProfile.h"

#include <QtTest>

namespace {

QStringList Args(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* w : words)
        list.append(QString::fromUtf8(w));
    return list;
}

} // namespace

class DbVerbsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createImportQueryDelete();
    void defaultDatabaseInDataDirectory();
    void importFolderReportsFailures();
    void sqlConditionWithPrompt();
    void createRefusesAnExistingDatabase();
    void everyVerbKeepsToDataDirectoryAndProfile();
    void importSummaryTellsAddedFromUpdated();
};

void DbVerbsTest::createImportQueryDelete()
{
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli({QStringLiteral("db"), QStringLiteral("create"), db}, temp.path()).exitCode, 0);
    const QString csv =
        data.write(QStringLiteral("a.csv"),
                   "Keyword,Avg. monthly searches,Competition\nred shoes,90,0.5\nblue shoes,300,0.25\n"
                   "men's hats,20,0.1\n");
    CliResult r = RunCli({QStringLiteral("db"), QStringLiteral("import"), csv, QStringLiteral("--db"), db},
                         temp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("File\tRead\tAdded\tUpdated\na.csv\t3\t3\t0\n"));
    r = RunCli({QStringLiteral("db"), QStringLiteral("count"), QStringLiteral("--db"), db}, temp.path());
    QCOMPARE(r.out, QStringLiteral("3\n"));
    r = RunCli({QStringLiteral("db"), QStringLiteral("columns"), QStringLiteral("--db"), db}, temp.path());
    QCOMPARE(r.out, QStringLiteral("SID\nKeyword\nAvg Search Volume\nAdvertiser Competition\n"));
    r = RunCli(Args({"db", "query", "shoes", "--sort", "volume", "--desc", "--db"}) << db, temp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("SID\tKeyword\tAvg Search Volume\tAdvertiser Competition\n"
                                   "2\tblue shoes\t300\t0.25\n1\tred shoes\t90\t0.5\n"));
    r = RunCli(Args({"db", "query", "men's", "--db"}) << db, temp.path());
    QCOMPARE(r.out.count(u'\n'), 2);
    r = RunCli(Args({"db", "query", "[Avg Search Volume] < 100", "--sql", "--sort", "keyword", "--db"}) << db,
               temp.path());
    QCOMPARE(r.out.section(u'\n', 1), QStringLiteral("3\tmen's hats\t20\t0.1\n1\tred shoes\t90\t0.5\n"));
    r = RunCli(Args({"db", "query", "[No Such] = 1", "--sql", "--db"}) << db, temp.path());
    QCOMPARE(r.exitCode, 1);
    r = RunCli(Args({"db", "delete", "RED SHOES", "nothing", "--db"}) << db, temp.path());
    QCOMPARE(r.out, QStringLiteral("1\n"));
    r = RunCli(Args({"db", "delete", "--all", "--db"}) << db, temp.path());
    QCOMPARE(r.out, QStringLiteral("2\n"));
    r = RunCli(Args({"db", "query", "--db"}) << db, temp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("SID\tKeyword\tAvg Search Volume\tAdvertiser Competition\n"));
}

void DbVerbsTest::defaultDatabaseInDataDirectory()
{
    TempProfile temp;
    TempDataDir data;
    temp.profile().Write(ProfileKeys::DataDirectory, data.path());
    temp.profile().Sync();
    const CliResult r = RunCli(Args({"db", "count"}), temp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("0\n"));
    QVERIFY(QFileInfo(data.filePath(QStringLiteral("KwDatabase.sqlite"))).isFile());
    QCOMPARE(
        RunCli(Args({"db", "count", "--db"}) << data.filePath(QStringLiteral("none.sqlite")), temp.path())
            .exitCode,
        1);
}

void DbVerbsTest::importFolderReportsFailures()
{
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli({QStringLiteral("db"), QStringLiteral("create"), db}, temp.path()).exitCode, 0);
    data.write(QStringLiteral("in/good.csv"), "Keyword,Competition\na,1\n");
    data.write(QStringLiteral("in/one.csv"), "Keyword\nb\n");
    const CliResult r = RunCli(Args({"db", "import", "--folder"})
                                   << data.filePath(QStringLiteral("in")) << QStringLiteral("--db") << db,
                               temp.path());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QStringLiteral("File\tRead\tAdded\tUpdated\ngood.csv\t1\t1\t0\none.csv\t1\t1\t0\n"));
    QCOMPARE(r.err, QStringLiteral("one.csv: Contains only one column.\n"
                                   "Imported 2 files: 2 rows read, 2 keywords added, 0 updated\n"));
    const CliResult planner =
        RunCli(Args({"db", "import", "--db"})
                   << db
                   << FixturePath(QStringLiteral(
                          "realdata/planner/planner_2014_en-ui_id-kw_utf16le_tsv_sepatu-olahraga.csv")),
               temp.path());
    QCOMPARE(planner.exitCode, 0);
    QVERIFY(planner.out.endsWith(QStringLiteral("\t20\t20\t0\n")));
}

void DbVerbsTest::sqlConditionWithPrompt()
{
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    RunCli({QStringLiteral("db"), QStringLiteral("create"), db}, temp.path());
    const QString csv = data.write(QStringLiteral("a.csv"), "Keyword,Competition\napple,1\nbanana,1\n");
    RunCli(Args({"db", "import", "--db"}) << db << csv, temp.path());
    const CliResult r =
        RunCli(Args({"db", "query", "[Keyword] Like '{UITEXT:Start|First letters}%'", "--sql", "--db"}) << db,
               temp.path(), "ban\n");
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.contains(QStringLiteral("Start: First letters")));
    QCOMPARE(r.out.section(u'\n', 1), QStringLiteral("2\tbanana\t\t1\n"));
}

void DbVerbsTest::createRefusesAnExistingDatabase()
{
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli(Args({"db", "create"}) << db, temp.path()).exitCode, 0);
    const QString csv = data.write(QStringLiteral("a.csv"), "Keyword,Competition\na,1\nb,1\n");
    QCOMPARE(RunCli(Args({"db", "import", "--db"}) << db << csv, temp.path()).exitCode, 0);
    CliResult r = RunCli(Args({"db", "create"}) << db, temp.path());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, db + QStringLiteral(" already exists.\n"));
    QCOMPARE(RunCli(Args({"db", "count", "--db"}) << db, temp.path()).out, QStringLiteral("2\n"));
    r = RunCli(Args({"db", "create", "--replace"}) << db, temp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(RunCli(Args({"db", "count", "--db"}) << db, temp.path()).out, QStringLiteral("0\n"));
}

void DbVerbsTest::everyVerbKeepsToDataDirectoryAndProfile()
{
    // A home of its own, so that a write to the documents folder would show.
    TempDataDir home;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home.filePath(QStringLiteral("Documents")));
    TempProfile temp;
    TempDataDir data;
    const QString dir = data.filePath(QStringLiteral("store"));
    const QString csv = data.write(QStringLiteral("a.csv"), "Keyword,Competition\nred,1\nblue,1\n");
    const auto run = [&](QStringList args) {
        // --profile after the verb, --data-dir anywhere after it.
        return RunCli(args << QStringLiteral("--data-dir") << dir << QStringLiteral("--profile")
                           << temp.path(),
                      QString(), QByteArray(), environment);
    };
    QCOMPARE(run(Args({"db", "create"})).exitCode, 0);
    QVERIFY(QFileInfo(dir + QStringLiteral("/KwDatabase.sqlite")).isFile());
    QCOMPARE(run(Args({"db", "import"}) << csv).exitCode, 0);
    QCOMPARE(run(Args({"db", "count"})).out, QStringLiteral("2\n"));
    QCOMPARE(run(Args({"db", "columns"})).out.count(u'\n'), 4);
    QCOMPARE(run(Args({"db", "query", "red"})).out.count(u'\n'), 2);
    QCOMPARE(run(Args({"db", "delete", "blue"})).out, QStringLiteral("1\n"));
    QCOMPARE(
        RunCli(Args({"db", "count", "--db"}) << dir + QStringLiteral("/KwDatabase.sqlite"), temp.path()).out,
        QStringLiteral("1\n"));
    QCOMPARE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
    QCOMPARE(temp.reopen().Get(ProfileKeys::LastKeywordDatabase), dir + QStringLiteral("/KwDatabase.sqlite"));
}

void DbVerbsTest::importSummaryTellsAddedFromUpdated()
{
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli(Args({"db", "create"}) << db, temp.path()).exitCode, 0);
    const QString file = FixturePath(QStringLiteral(
        "realdata/planner/planner_2024_en-ui_en-kw_utf16le_tsv_keyword-stats-no-preamble.csv"));
    const CliResult r = RunCli(Args({"db", "import", "--db"}) << db << file, temp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.section(u'\n', 1), QFileInfo(file).fileName() + QStringLiteral("\t8899\t7497\t1402\n"));
    QCOMPARE(r.err, QStringLiteral("Imported 1 file: 8899 rows read, 7497 keywords added, 1402 updated\n"));
}

QTEST_GUILESS_MAIN(DbVerbsTest)
#include "tst_dbverbs.moc"
