/*
 * Runs the command-line program against temporary profile and data folders to check five things.
 * Project writes are serialised by a lock file, and a lock left by a finished process is taken
 * over. A damaged project is refused without being rewritten, and a failed save leaves the old
 * files byte for byte. The helpers append the data folder to every argument list and run the
 * program either to completion or in the background. They also take a byte snapshot of a project
 * folder, so each test can compare it before and after. Every test first builds project P with
 * MakeProject, so list A starts with exactly two entries.
 */
#include "CliRunner.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/ProjectLock.h"
#include "core/tables/ArchiveFileSet.h"

#include <QLockFile>
#include <QProcess>
#include <QtTest>
#include <memory>

// What the command line does to a project that another process writes, that is damaged, or whose
// disk is full: it never loses work, never writes half-read data, and says why it stopped.
class ProjectSafetyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parallelWritersLoseNothing();
    void heldProjectRefusesWriters();
    void staleLockIsTakenOver();
    void damagedProjectIsLeftAlone_data();
    void damagedProjectIsLeftAlone();
    void fullDeviceKeepsOldFiles();
    void fullDiskKeepsOldFiles();
};

namespace {

// The option goes after the verb's own arguments, so every run in one test reads and writes the
// same temporary data folder.
QStringList WithData(QStringList args, const TempDataDir& data)
{
    args << QStringLiteral("--data-dir") << data.path();
    return args;
}

// A blocking run: the profile path and the stdin bytes go to RunCli unchanged.
CliResult Run(const TempProfile& profile, const TempDataDir& data, const QStringList& args,
              const QByteArray& input = QByteArray())
{
    return RunCli(WithData(args, data), profile.path(), input);
}

// A command line run started and left running.
std::unique_ptr<QProcess> Start(const TempProfile& profile, const TempDataDir& data, const QStringList& args,
                                const QByteArray& input)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The profile path goes in through the environment variable, and the rest of this process's
    // environment is kept.
    environment.insert(QStringLiteral("FERNBROOK_PROFILE"), profile.path());
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(FERNBROOK_CLI_PATH), WithData(args, data));
    process->waitForStarted();
    // Stdin is written only after the start, then closed so the list add verb sees the end of
    // input and can finish; the caller still has to wait for the process.
    process->write(input);
    process->closeWriteChannel();
    return process;
}

QStringList ListAdd(const QString& project)
{
    // Appends the lines read from stdin to list A of the given project.
    return {QStringLiteral("list"), QStringLiteral("add"), project, QStringLiteral("A")};
}

QStringList ListA(const TempProfile& profile, const TempDataDir& data, const QString& project)
{
    const CliResult shown =
        Run(profile, data, {QStringLiteral("list"), QStringLiteral("show"), project, QStringLiteral("A")});
    // Empty lines are dropped, so the trailing newline of the output adds no entry.
    return shown.out.split(u'\n', Qt::SkipEmptyParts);
}

// For a count of 20000 this gives "first keyword 0" through "first keyword 19999"; the tag tells
// whose lines they are.
QByteArray Lines(const QString& tag, int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += QStringLiteral("%1 keyword %2\n").arg(tag).arg(i).toUtf8();
    return lines;
}

// Every file of a project folder but the lock, and its bytes.
QMap<QString, QByteArray> FolderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden files are included and the lock is skipped, so a snapshot compares only saved data,
    // whoever holds the project. A file that cannot be opened is left out silently.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (name == app::kProjectLockFile)
            continue;
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

// A project "P" with two entries in list A.
void MakeProject(const TempProfile& profile, const TempDataDir& data)
{
    QCOMPARE(
        Run(profile, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("P")}).exitCode,
        0);
    QCOMPARE(Run(profile, data, ListAdd(QStringLiteral("P")), "kept one\nkept two\n").exitCode, 0);
}

// The %1 is filled with the holder's process id; a test that cannot know the id matches only the
// text before the %.
const QString kRefusal = QStringLiteral("the project is open in another process (pid %1)");

} // namespace

void ProjectSafetyTest::parallelWritersLoseNothing()
{
    TempProfile profile;
    TempDataDir data;
    MakeProject(profile, data);
    // This many lines makes the two runs likely to overlap, so one of them either waits for the
    // other's lock or is refused by it.
    constexpr int kLines = 20000;
    std::unique_ptr<QProcess> first =
        Start(profile, data, ListAdd(QStringLiteral("P")), Lines(QStringLiteral("first"), kLines));
    std::unique_ptr<QProcess> second =
        Start(profile, data, ListAdd(QStringLiteral("P")), Lines(QStringLiteral("second"), kLines));
    // Each run gets up to 60 seconds.
    QVERIFY(first->waitForFinished(60000));
    QVERIFY(second->waitForFinished(60000));
    const QStringList list = ListA(profile, data, QStringLiteral("P"));
    // Starts at the two entries MakeProject wrote; each writer that succeeded adds all kLines of
    // its own.
    qsizetype expected = 2;
    for (QProcess* process : {first.get(), second.get()}) {
        const QString tag = process == first.get() ? QStringLiteral("first") : QStringLiteral("second");
        const QString err = QString::fromUtf8(process->readAllStandardError());
        // Either its lines are all kept, or it refused at once and touched nothing.
        if (process->exitCode() == 0) {
            QVERIFY2(list.contains(tag + QStringLiteral(" keyword 0")), qPrintable(tag));
            QVERIFY(list.contains(tag + QStringLiteral(" keyword %1").arg(kLines - 1)));
            expected += kLines;
        } else {
            QCOMPARE(process->exitCode(), 1);
            // The other writer's process id is not known here.
            QVERIFY2(err.contains(kRefusal.section(u'%', 0, 0)), qPrintable(err));
            QVERIFY(!list.contains(tag + QStringLiteral(" keyword 0")));
        }
    }
    // At least one writer has to succeed, or the test would pass without any write at all.
    QVERIFY(expected > 2);
    // The total has to match exactly, for example 2 + 20000 + 20000 = 40002 when both writers
    // succeed.
    QCOMPARE(list.size(), expected);
}

void ProjectSafetyTest::heldProjectRefusesWriters()
{
    TempProfile profile;
    TempDataDir data;
    MakeProject(profile, data);
    const QString folder = data.filePath(QStringLiteral("P"));
    const QMap<QString, QByteArray> before = FolderBytes(folder);
    // This process holds the project, as the window does while it has it open.
    QLockFile held(QDir(folder).filePath(app::kProjectLockFile));
    // A timeout of 0 returns at once, and the lock must be free, since no other process holds P
    // yet.
    QVERIFY(held.tryLock(0));
    QElapsedTimer waited;
    waited.start();
    CliResult r = Run(profile, data, ListAdd(QStringLiteral("P")), "lost?\n");
    QCOMPARE(r.exitCode, 1);
    // The pid in the message is this test process's own, which QLockFile recorded when it took the
    // lock.
    QCOMPARE(r.err, QStringLiteral("Cannot open the project \"P\": ") +
                        kRefusal.arg(QCoreApplication::applicationPid()) + u'\n');
    QVERIFY(waited.elapsed() >= 2500); // it waited a few seconds for the holder first
    // The refused run wrote nothing: every file but the lock is byte for byte as before.
    QCOMPARE(FolderBytes(folder), before);
    // Readers are not held up.
    QCOMPARE(ListA(profile, data, QStringLiteral("P")),
             (QStringList{QStringLiteral("kept one"), QStringLiteral("kept two")}));
    // Once the lock is released, the same verb succeeds and list A grows from two entries to
    // three.
    held.unlock();
    QCOMPARE(Run(profile, data, ListAdd(QStringLiteral("P")), "after\n").exitCode, 0);
    QCOMPARE(ListA(profile, data, QStringLiteral("P")).size(), 3);
    // The command line lets go of the project when it ends.
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(app::kProjectLockFile)));
}

void ProjectSafetyTest::staleLockIsTakenOver()
{
    TempProfile profile;
    TempDataDir data;
    MakeProject(profile, data);
    // A process that has already exited gives a pid that is very unlikely to belong to a live
    // process, which makes the lock look left behind.
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    ended.waitForStarted();
    const qint64 deadPid = ended.processId();
    ended.waitForFinished();
    // The lock holds the pid, a program name and this machine's host name, one per line, so it
    // looks like one left by a command line run on this host.
    data.write(
        QStringLiteral("P/") + app::kProjectLockFile,
        QStringLiteral("%1\nfernbrook-cli\n%2\n").arg(deadPid).arg(QSysInfo::machineHostName()).toUtf8());
    const CliResult r = Run(profile, data, ListAdd(QStringLiteral("P")), "taken over\n");
    // Taking over the lock prints nothing on stderr.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    QVERIFY(ListA(profile, data, QStringLiteral("P")).contains(QStringLiteral("taken over")));
}

void ProjectSafetyTest::damagedProjectIsLeftAlone_data()
{
    // file is a name inside the project folder; damage is "cut", "flip" or, for any other word,
    // emptying the file.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::newRow("organizer cut short") << QStringLiteral("organizer.bin") << QStringLiteral("cut");
    QTest::newRow("organizer bytes changed") << QStringLiteral("organizer.bin") << QStringLiteral("flip");
    QTest::newRow("empty project file") << QStringLiteral("P.dvq3") << QStringLiteral("empty");
}

void ProjectSafetyTest::damagedProjectIsLeftAlone()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    TempProfile profile;
    TempDataDir data;
    MakeProject(profile, data);
    const QString folder = data.filePath(QStringLiteral("P"));
    QFile damaged(QDir(folder).filePath(file));
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    if (damage == QStringLiteral("cut")) {
        // Drops the last three bytes.
        damaged.resize(damaged.size() - 3);
    } else if (damage == QStringLiteral("flip")) {
        // The file was just opened, so these four bytes replace the first four.
        damaged.write(QByteArray(4, '\xff')); // list A's count
    } else {
        damaged.resize(0);
    }
    damaged.close();
    // The snapshot is taken after the damage, so the check is that the command line writes nothing
    // more, not that it repairs the file.
    const QMap<QString, QByteArray> before = FolderBytes(folder);
    // A writing verb and a reading verb must both refuse the project.
    for (const QStringList& verb :
         {ListAdd(QStringLiteral("P")),
          QStringList{QStringLiteral("project"), QStringLiteral("show"), QStringLiteral("P")}}) {
        const CliResult r = Run(profile, data, verb, "more\n");
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("The project \"P\" cannot be read whole: ") + file +
                                QStringLiteral(" is damaged")),
                 qPrintable(r.err));
        // The detailed reason comes first, and the message ends with the general open failure.
        QVERIFY(r.err.endsWith(QStringLiteral("Cannot open the project \"P\"\n")));
    }
    QCOMPARE(FolderBytes(folder), before);
}

void ProjectSafetyTest::fullDeviceKeepsOldFiles()
{
    // Every write to /dev/full fails with no space left on the device.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no full device here");
    TempProfile profile;
    TempDataDir data;
    MakeProject(profile, data);
    const QString folder = data.filePath(QStringLiteral("P"));
    const QMap<QString, QByteArray> before = FolderBytes(folder);
    // The path SidePath gives for organizer.bin is made a symbolic link to /dev/full, so the
    // save's write there fails with no space left.
    const QString side = CArchiveFileSet::SidePath(QDir(folder).filePath(QStringLiteral("organizer.bin")));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), side));
    const CliResult r = Run(profile, data, ListAdd(QStringLiteral("P")), "lost with the disk\n");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(
        r.err.endsWith(QStringLiteral("Cannot save the project \"P\": No space left on device; its files "
                                      "are left as they were\n")),
        qPrintable(r.err));
    // The link is removed before the snapshot, so only the project's own files are compared.
    QFile::remove(side);
    QCOMPARE(FolderBytes(folder), before);
}

void ProjectSafetyTest::fullDiskKeepsOldFiles()
{
    TempProfile profile;
    TempDataDir data;
    // The mount point lies inside the temporary data folder.
    const QString mount = data.filePath(QStringLiteral("small-disk"));
    QDir().mkpath(mount);
    QProcess mounting;
    mounting.start(QStringLiteral("mount"),
                   {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=1m"), QStringLiteral("tmpfs"), mount});
    // Skips when mount cannot run, ends abnormally or returns an error.
    if (!mounting.waitForFinished() || mounting.exitStatus() != QProcess::NormalExit ||
        mounting.exitCode() != 0)
        QSKIP("no small tmpfs can be mounted here (needs root)");
    // Declared after data, so the guard unmounts before TempDataDir removes its folder, on every
    // way out of the test, including a failed check.
    const auto unmount = qScopeGuard([&mount] { QProcess::execute(QStringLiteral("umount"), {mount}); });
    // This test passes the option itself, because its data folder is the mount and not
    // data.path().
    const QStringList onDisk{QStringLiteral("--data-dir"), mount};
    QCOMPARE(
        RunCli(QStringList{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("P")} + onDisk,
               profile.path())
            .exitCode,
        0);
    // One hundred lines fit easily on the 1 MB disk.
    QCOMPARE(RunCli(ListAdd(QStringLiteral("P")) + onDisk, profile.path(), Lines(QStringLiteral("kept"), 100))
                 .exitCode,
             0);
    const QString folder = QDir(mount).filePath(QStringLiteral("P"));
    const QMap<QString, QByteArray> before = FolderBytes(folder);
    // About 2 MB as stored text: more than the disk holds.
    const CliResult r = RunCli(ListAdd(QStringLiteral("P")) + onDisk, profile.path(),
                               Lines(QStringLiteral("too many"), 40000));
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("No space left on device")), qPrintable(r.err));
    QCOMPARE(FolderBytes(folder), before);
    // Only the four project files remain: nothing partly written is left beside them.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

QTEST_GUILESS_MAIN(ProjectSafetyTest)
#include "tst_projectsafety.moc"
