/*
 * Checks the db verbs of the command-line tool: create, import, count, columns, query and delete
 * on a keyword database, plus "profile set" where limits or read-only files are involved. Each
 * test builds a temporary profile and data directory, runs the CLI as a child process and reads
 * stdout, stderr and the exit code. Import prints a tab-separated table with file, rows read,
 * keywords added and keywords updated, and a summary on stderr. Two helpers lock a file against
 * writing, also for a root user, and unlock it again. Later tests cover concurrent imports into
 * one database and progress shown on a terminal.
 */
#include "CliRunner.h"
#include "Fixtures.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "TerminalRunner.h"

#include <QtTest>
#include <future>
#include <unistd.h>

namespace {

// Lets a test write literal words and then append runtime paths with <<.
QStringList Args(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* w : words)
        list.append(QString::fromUtf8(w));
    return list;
}

// Makes a file read-only, also for a test run as root (who writes past permissions): then the file
// is made immutable. False when neither holds.
bool MakeReadOnly(const QString& path)
{
    // Read-only for everyone; a non-root process is then refused writes.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (geteuid() != 0)
        return true;
    // Root ignores permission bits, so the file is also made immutable; a failing chattr returns
    // false and the caller skips the test.
    return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
}

void MakeWritable(const QString& path)
{
    // The immutable flag must be cleared first, because an immutable file can be neither changed
    // nor removed, even by root.
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    // Owner read and write, so the temporary directory can be removed afterwards.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    void folderPastTheLimitSaysSo();
    void readOnlyFilesRefuseTheWrite();
    void readOnlySettingsFileRefusesTheWrite();
    void filesThatAreNoExportFail();
    void longKeywordRowIsReported();
    void parallelImportsCountWhatTheyDid();
    void importShowsProgressWhileItRuns();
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
    // Two keywords contain shoes; sorting by volume descending puts 300 before 90.
    r = RunCli(Args({"db", "query", "shoes", "--sort", "volume", "--desc", "--db"}) << db, temp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("SID\tKeyword\tAvg Search Volume\tAdvertiser Competition\n"
                                   "2\tblue shoes\t300\t0.25\n1\tred shoes\t90\t0.5\n"));
    r = RunCli(Args({"db", "query", "men's", "--db"}) << db, temp.path());
    // A header line plus the one matching row; the apostrophe in the search term does not break
    // the query.
    QCOMPARE(r.out.count(u'\n'), 2);
    // With --sql the text is a condition on columns. Volume below 100 keeps men's hats (20) and
    // red shoes (90), sorted by keyword; section drops the header.
    r = RunCli(Args({"db", "query", "[Avg Search Volume] < 100", "--sql", "--sort", "keyword", "--db"}) << db,
               temp.path());
    QCOMPARE(r.out.section(u'\n', 1), QStringLiteral("3\tmen's hats\t20\t0.1\n1\tred shoes\t90\t0.5\n"));
    // A condition on a column that does not exist makes the query fail with 1.
    r = RunCli(Args({"db", "query", "[No Such] = 1", "--sql", "--db"}) << db, temp.path());
    QCOMPARE(r.exitCode, 1);
    // RED SHOES matches red shoes regardless of case, and "nothing" matches no keyword, so 1 row
    // is deleted.
    r = RunCli(Args({"db", "delete", "RED SHOES", "nothing", "--db"}) << db, temp.path());
    QCOMPARE(r.out, QStringLiteral("1\n"));
    r = RunCli(Args({"db", "delete", "--all", "--db"}) << db, temp.path());
    QCOMPARE(r.out, QStringLiteral("2\n"));
    r = RunCli(Args({"db", "query", "--db"}) << db, temp.path());
    QCOMPARE(r.exitCode, 0);
    // An empty database still prints the header row and exits with 0.
    QCOMPARE(r.out, QStringLiteral("SID\tKeyword\tAvg Search Volume\tAdvertiser Competition\n"));
}

void DbVerbsTest::defaultDatabaseInDataDirectory()
{
    TempProfile temp;
    TempDataDir data;
    temp.profile().Write(ProfileKeys::DataDirectory, data.path());
    temp.profile().Sync();
    // Without --db, count uses KwDatabase.sqlite in the profile's data directory and creates it
    // there when it is missing.
    const CliResult r = RunCli(Args({"db", "count"}), temp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("0\n"));
    QVERIFY(QFileInfo(data.filePath(QStringLiteral("KwDatabase.sqlite"))).isFile());
    // An explicit --db path that does not exist is not created; count fails with 1.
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
    // A file with only the keyword column still imports its row, but the warning about it makes
    // the whole run exit with 1.
    data.write(QStringLiteral("in/one.csv"), "Keyword\nb\n");
    const CliResult r = RunCli(Args({"db", "import", "--folder"})
                                   << data.filePath(QStringLiteral("in")) << QStringLiteral("--db") << db,
                               temp.path());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QStringLiteral("File\tRead\tAdded\tUpdated\ngood.csv\t1\t1\t0\none.csv\t1\t1\t0\n"));
    QCOMPARE(r.err, QStringLiteral("one.csv: Contains only one column.\n"
                                   "Imported 2 files: 2 rows read, 2 keywords added, 0 updated\n"));
    // A UTF-16LE, tab-separated planner export; its table row ends with 20 rows read, 20 added and
    // 0 updated.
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
    // The {UITEXT:…} part prompts on stderr with its label and takes the answer from stdin. ban
    // then makes the condition match banana only.
    const CliResult r =
        RunCli(Args({"db", "query", "[Keyword] Like '{UITEXT:Start|First letters}%'", "--sql", "--db"}) << db,
               temp.path(), "ban\n");
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.contains(QStringLiteral("Start: First letters")));
    // The empty cell is the search volume, which this CSV does not have.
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
    // --replace overwrites the existing file with an empty database.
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
    // Opening the file directly confirms the verbs above wrote into the store folder.
    QCOMPARE(
        RunCli(Args({"db", "count", "--db"}) << dir + QStringLiteral("/KwDatabase.sqlite"), temp.path()).out,
        QStringLiteral("1\n"));
    QCOMPARE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
    // The database that was used is also recorded in the profile.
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
    // Of 8899 rows, 7497 add new keywords and the other 1402 repeat a keyword and update it.
    QCOMPARE(r.out.section(u'\n', 1), QFileInfo(file).fileName() + QStringLiteral("\t8899\t7497\t1402\n"));
    QCOMPARE(r.err, QStringLiteral("Imported 1 file: 8899 rows read, 7497 keywords added, 1402 updated\n"));
}

void DbVerbsTest::folderPastTheLimitSaysSo()
{
    TempProfile temp;
    // A limit of 1 keyword is reached as soon as the first file is imported.
    temp.profile().Write(ProfileKeys::KeywordImportLimit, 1);
    temp.profile().Sync();
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli(Args({"db", "create"}) << db, temp.path()).exitCode, 0);
    data.write(QStringLiteral("in/a.csv"), "Keyword,Competition\na,1\nb,1\n");
    data.write(QStringLiteral("in/b.csv"), "Keyword,Competition\nc,1\n");
    data.write(QStringLiteral("in/c.csv"), "Keyword,Competition\nd,1\n");
    const CliResult r = RunCli(Args({"db", "import", "--folder"})
                                   << data.filePath(QStringLiteral("in")) << QStringLiteral("--db") << db,
                               temp.path());
    QCOMPARE(r.exitCode, 1);
    // a.csv imports both its keywords even though the limit is 1; once the database holds 2, b.csv
    // and c.csv import nothing.
    QCOMPARE(r.out,
             QStringLiteral("File\tRead\tAdded\tUpdated\na.csv\t2\t2\t0\nb.csv\t0\t0\t0\nc.csv\t0\t0\t0\n"));
    QVERIFY2(
        r.err.contains(QStringLiteral("b.csv: Not imported. Keyword Size Limit Reached: the database holds 2 "
                                      "keywords, more than the Keyword Import Limit of 1.")),
        qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("c.csv: Not imported.")), qPrintable(r.err));
    // A file given by name is refused before it starts, with the way to change the limit.
    const CliResult single = RunCli(
        Args({"db", "import", "--db"}) << db << data.filePath(QStringLiteral("in/b.csv")), temp.path());
    QCOMPARE(single.exitCode, 1);
    QVERIFY2(single.err.contains(QStringLiteral("profile set Settings \"Keyword Import Limit\"")),
             qPrintable(single.err));
    // The command line honours a raised limit.
    QCOMPARE(RunCli(Args({"profile", "set", "Settings", "Keyword Import Limit", "100", "--int"}), temp.path())
                 .exitCode,
             0);
    QCOMPARE(
        RunCli(Args({"db", "import", "--db"}) << db << data.filePath(QStringLiteral("in/b.csv")), temp.path())
            .exitCode,
        0);
}

void DbVerbsTest::readOnlyFilesRefuseTheWrite()
{
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli(Args({"db", "create"}) << db, temp.path()).exitCode, 0);
    const QString csv = data.write(QStringLiteral("a.csv"), "Keyword,Competition\na,1\nb,1\n");
    QCOMPARE(RunCli(Args({"db", "import", "--db"}) << db << csv, temp.path()).exitCode, 0);
    const QString more = data.write(QStringLiteral("more.csv"), "Keyword,Competition\nc,1\n");
    // Skipped rather than failed when the file cannot be locked, such as when chattr fails under
    // root.
    if (!MakeReadOnly(db))
        QSKIP("the database file cannot be made read-only here");
    const CliResult imported = RunCli(Args({"db", "import", "--db"}) << db << more, temp.path());
    const CliResult deleted = RunCli(Args({"db", "delete", "a", "--db"}) << db, temp.path());
    const CliResult all = RunCli(Args({"db", "delete", "--all", "--db"}) << db, temp.path());
    // Unlocked before the checks, because a failing QCOMPARE returns at once and would leave the
    // file locked.
    MakeWritable(db);
    QCOMPARE(imported.exitCode, 1);
    QVERIFY2(imported.err.contains(
                 QStringLiteral("more.csv: Unable To Save The Keywords: attempt to write a readonly "
                                "database")),
             qPrintable(imported.err));
    QCOMPARE(deleted.exitCode, 1);
    QVERIFY2(deleted.err.contains(QStringLiteral("readonly")), qPrintable(deleted.err));
    QCOMPARE(all.exitCode, 1);
    // None of the refused writes changed the database: it still holds 2 keywords.
    QCOMPARE(RunCli(Args({"db", "count", "--db"}) << db, temp.path()).out, QStringLiteral("2\n"));
}

void DbVerbsTest::readOnlySettingsFileRefusesTheWrite()
{
    TempProfile temp;
    temp.profile().Write(ProfileKeys::ResultPageLimit, 5);
    temp.profile().Sync();
    // temp.path() is the settings file itself; it is locked after 5 has been written.
    if (!MakeReadOnly(temp.path()))
        QSKIP("the settings file cannot be made read-only here");
    const CliResult set =
        RunCli(Args({"profile", "set", "Settings", "Result Page Limit", "7", "--int"}), temp.path());
    MakeWritable(temp.path());
    QCOMPARE(set.exitCode, 1);
    QVERIFY2(set.err.contains(QStringLiteral("The setting was not written")), qPrintable(set.err));
    // A fresh read of the file still gives 5, so the failed set left nothing behind.
    QCOMPARE(temp.reopen().Get(ProfileKeys::ResultPageLimit), 5);
}

void DbVerbsTest::filesThatAreNoExportFail()
{
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli(Args({"db", "create"}) << db, temp.path()).exitCode, 0);
    const QString empty = data.write(QStringLiteral("empty.csv"), QByteArray());
    const QString plain = data.write(QStringLiteral("plain.csv"), "red shoes,10\nblue shoes,20\n");
    const QString cr =
        data.write(QStringLiteral("cr.csv"), "Keyword,Competition\rred shoes,0.5\rblue shoes,0.1\r");
    // Both files are refused in one run: one for being empty, one for having no header row.
    CliResult r = RunCli(Args({"db", "import", "--db"}) << db << empty << plain, temp.path());
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("empty.csv: Not imported: the file is empty.")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("plain.csv: Not imported: no keyword planner export")),
             qPrintable(r.err));
    // A file with CR-only line breaks imports both of its rows.
    r = RunCli(Args({"db", "import", "--db"}) << db << cr, temp.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.section(u'\n', 1), QStringLiteral("cr.csv\t2\t2\t0\n"));
}

void DbVerbsTest::longKeywordRowIsReported()
{
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli(Args({"db", "create"}) << db, temp.path()).exitCode, 0);
    // The third line of the file, counting the header, holds a keyword of 5000000 characters, far
    // past the 255 allowed.
    const QString csv =
        data.write(QStringLiteral("long.csv"), "Keyword,Competition\nred shoes,0.5\n" +
                                                   QByteArray(5000000, 'k') + ",0.2\nblue shoes,0.1\n");
    const CliResult r = RunCli(Args({"db", "import", "--db"}) << db << csv, temp.path());
    QCOMPARE(r.exitCode, 1);
    // All 3 rows are read, but only the 2 normal ones are added.
    QCOMPARE(r.out.section(u'\n', 1), QStringLiteral("long.csv\t3\t2\t0\n"));
    QVERIFY2(r.err.contains(
                 QStringLiteral("long.csv: 1 row refused, with values a keyword planner cannot write (line "
                                "3: a keyword of 5000000 characters (at most 255))")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("2 keywords added, 0 updated, 1 refused")), qPrintable(r.err));
}

void DbVerbsTest::parallelImportsCountWhatTheyDid()
{
    // Three imports of one export into one database at once: every count is what its own process
    // did, and together they added each keyword once.
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli(Args({"db", "create"}) << db, temp.path()).exitCode, 0);
    const QString file = FixturePath(QStringLiteral(
        "realdata/planner/planner_2024_en-ui_en-kw_utf16le_tsv_keyword-stats-no-preamble.csv"));
    // Three child processes import the same 8899-row file into one database at the same time.
    std::vector<std::future<CliResult>> runs;
    for (int i = 0; i < 3; ++i)
        runs.push_back(std::async(std::launch::async, [&] {
            return RunCli(Args({"db", "import", "--db"}) << db << file, temp.path());
        }));
    int added = 0;
    for (auto& run : runs) {
        const CliResult r = run.get();
        QCOMPARE(r.exitCode, 0);
        const QStringList cells = r.out.section(u'\n', 1, 1).split(u'\t');
        QCOMPARE(cells.size(), 4);
        QCOMPARE(cells.at(1), QStringLiteral("8899"));
        const int rowAdded = cells.at(2).toInt();
        const int rowUpdated = cells.at(3).toInt();
        QVERIFY2(rowAdded >= 0 && rowUpdated >= 0, qPrintable(r.out));
        // Five rows carry no figures: they add a keyword once and change nothing after.
        QVERIFY2(rowAdded + rowUpdated == 8899 || rowAdded + rowUpdated == 8894, qPrintable(r.out));
        added += rowAdded;
    }
    // 7497 is the file's count of distinct keywords, so the processes' added counts sum to it only
    // if each keyword was added once.
    QCOMPARE(added, 7497);
    QCOMPARE(RunCli(Args({"db", "count", "--db"}) << db, temp.path()).out, QStringLiteral("7497\n"));
}

// On a terminal the files' import tells its progress as it goes, not once it is over.
void DbVerbsTest::importShowsProgressWhileItRuns()
{
    TempProfile temp;
    TempDataDir data;
    const QString db = data.filePath(QStringLiteral("k.sqlite"));
    QCOMPARE(RunCli(Args({"db", "create"}) << db, temp.path()).exitCode, 0);
    const QString file = FixturePath(QStringLiteral(
        "realdata/planner/planner_2024_en-ui_en-kw_utf16le_tsv_keyword-stats-no-preamble.csv"));
    const QString name = QFileInfo(file).fileName();
    QString whileRunning;
    // The same file three times. whileRunning receives what the terminal showed before the process
    // ended.
    const CliResult r = RunCliOnTerminal(Args({"db", "import", "--db"}) << db << file << file << file,
                                         temp.path(), &whileRunning);
    QCOMPARE(r.exitCode, 0);
    // The first progress line starts with a carriage return, so it overwrites itself in place, and
    // shows 0% with the file name.
    QVERIFY2(whileRunning.startsWith(QStringLiteral("\rdb import: 0% (") + name + u')'), qPrintable(r.err));
    // The summary follows once the progress line is gone.
    QVERIFY2(r.err.contains(QStringLiteral("\rImported 3 files: 26697 rows read, 7497 keywords added, ")),
             qPrintable(r.err));
    // The name appears once per table row, in one row for each of the three files.
    QCOMPARE(r.out.count(name), 3);
}

QTEST_GUILESS_MAIN(DbVerbsTest)
#include "tst_dbverbs.moc"
