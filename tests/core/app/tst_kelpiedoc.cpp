/*
 * Checks how a project document saves and opens a project, which is a folder under the data
 * directory holding a project file and three data files. The tests check the exact bytes written,
 * round trips, missing or damaged files, locks held by others, copies, and the two lifecycles:
 * Manual, and the default lifecycle that loads a project on construction and saves on destruction.
 * Helpers at the top read results back as raw bytes, as archive texts or as a whole folder, and
 * fill a document with sample data. Each test makes its own temporary profile and data folder, so
 * no state passes between tests. Documents are often scoped in braces so their destructor has run
 * before the files on disk are compared.
 */
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/KelpieDoc.h"
#include "core/app/ProjectLock.h"
#include "core/app/ProjectStore.h"
#include "core/tables/ArchiveFileSet.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"

#include <QBuffer>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one; tests that must tell them apart check existence with QFileInfo instead.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Texts of the project file, read as the archive stores them.
QStringList ProjectTexts(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    CArchiveReportList reports;
    CArchiveReader reader(file, path, reports);
    QStringList texts;
    // Reads texts until the reader reports the end, giving every text of the file in order;
    // reports raised while reading go into the local list and are dropped.
    while (!reader.AtEnd())
        texts << reader.ReadText();
    return texts;
}

// Every file of a folder and its bytes.
QMap<QString, QByteArray> FolderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden is included so names starting with a dot are compared too; only plain files are
    // listed, keyed by name, so QMap equality compares names and bytes together.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, FileBytes(dir.filePath(name)));
    return files;
}

// The id of a process that has ended.
qint64 DeadPid()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForStarted();
    // The id is taken while the process still runs, because QProcess returns 0 for processId once
    // no process is running; after waitForFinished the id belongs to no live process.
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

// Region and language are set away from the defaults a fresh project holds ("us:United States" and
// "en"), so a round trip can tell saved values from defaults; the non-ASCII entry checks that text
// encoding survives.
void FillProject(CKelpieDoc& doc)
{
    doc.m_searchResults.SetPivot(QStringLiteral("blue shoes"));
    doc.m_searchResults.SetText(0, QStringLiteral("Keyword"), QStringLiteral("blue shoes"));
    doc.m_searchResults.SetText(0, QStringLiteral("Google Data"), QStringLiteral("<html>page</html>"));
    doc.m_searchResults.SetDate(0, QStringLiteral("Google Lookup At"), 45000.5);
    doc.m_sitePopData.SetText(0, QStringLiteral("URL"), QStringLiteral("http://a.com"));
    doc.m_sitePopData.SetByte(0, QStringLiteral("PR"), 4);
    doc.m_keywordLists[0].Add(QStringLiteral("one"));
    doc.m_keywordLists[0].Add(QString::fromUtf8("zw\u00f6lf"));
    // An empty string still counts as an entry; the round trip expects list 4 to have size 1.
    doc.m_keywordLists[4].Add(QString());
    doc.m_marketRegion = QStringLiteral("de:Germany");
    doc.m_language = QStringLiteral("de");
}

} // namespace

class KelpieDocTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshProjectWritesFourFiles();
    void savedProjectReadsBackIdentically();
    void missingDataFileKeepsMember();
    // The _data slot supplies rows, and QtTest runs the slot of the same name once for each row.
    void damagedProjectOpensAsNothing_data();
    void damagedProjectOpensAsNothing();
    void shortProjectFileIsReported();
    void openingAnotherProjectSavesTheCurrent();
    void failedSaveLeavesEveryFile();
    void lockedProjectIsRefused();
    void staleLockIsTakenOver();
    void copyProjectFiles();
    void saveAsRefusesOwnName();
    void saveCopyAs();
    void lifecycleUsesTheOpenedProject();
    void brokenDefaultProjectIsReported();
    void neverModified();
    void plainSave();
};

// Save-as on a fresh document makes a folder named after the project, holding "<name>.dvq3" and
// the three data files, and binds the document to it.
void KelpieDocTest::freshProjectWritesFourFiles()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    // ProjectRead is expected exactly once after save-as, so the views rebuild once.
    QSignalSpy updated(&doc, &CBrickyardDoc::ProjectRead);
    QVERIFY(doc.SaveProjectAs(QStringLiteral("Fresh")));
    const QString dir = data.filePath(QStringLiteral("Fresh/"));
    QCOMPARE(QDir(dir).entryList(QDir::Files),
             (QStringList{QStringLiteral("Fresh.dvq3"), QStringLiteral("organizer.bin"),
                          QStringLiteral("seresults.bin"), QStringLiteral("sitepop.bin")}));
    // Empty data files have fixed byte images compared exactly; any change to the file layout
    // breaks these three checks.
    QCOMPARE(FileBytes(dir + QStringLiteral("organizer.bin")), QByteArray(20, '\0'));
    QCOMPARE(FileBytes(dir + QStringLiteral("seresults.bin")).toHex(), QByteArray("fffeff00000000000000"));
    QCOMPARE(FileBytes(dir + QStringLiteral("sitepop.bin")).toHex(), QByteArray("000000000000"));
    // Six texts: the magic, the data directory with a trailing slash, two empty texts, then region
    // and language.
    QCOMPARE(ProjectTexts(dir + QStringLiteral("Fresh.dvq3")),
             (QStringList{QStringLiteral("KELPIE.V.FF.01"), QString(data.path() + u'/'), QString(), QString(),
                          QStringLiteral("us:United States"), QStringLiteral("en")}));
    QCOMPARE(doc.GetProjectName(), QStringLiteral("Fresh"));
    QCOMPARE(doc.GetTitle(), QStringLiteral("Fresh"));
    QCOMPARE(doc.GetPathName(), QString(dir + QStringLiteral("Fresh.dvq3")));
    // Save-as also records the project as current in the profile and puts its path first in the
    // recent file list.
    QCOMPARE(profile.profile().Get(ProfileKeys::CurrentProject), QStringLiteral("Fresh"));
    QCOMPARE(profile.profile().GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
             doc.GetPathName());
    QCOMPARE(updated.size(), 1);
    QVERIFY(reports.Texts().isEmpty());
}

void KelpieDocTest::savedProjectReadsBackIdentically()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    QString path;
    {
        // Scoped so the first document is destroyed before the second opens the same project, and
        // the two never hold it at once.
        CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
        FillProject(doc);
        QVERIFY(doc.SaveProjectAs(QStringLiteral("Shoes")));
        path = doc.GetPathName();
    }
    // File names are appended directly to this result, so it must end with a separator.
    const QString dir = app::DirectoryOfPath(path);
    const QByteArray results = FileBytes(dir + QStringLiteral("seresults.bin"));
    const QByteArray sites = FileBytes(dir + QStringLiteral("sitepop.bin"));
    const QByteArray lists = FileBytes(dir + QStringLiteral("organizer.bin"));

    CKelpieDoc back(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    QSignalSpy read(&back, &CBrickyardDoc::ProjectRead);
    QVERIFY(back.OpenProject(QStringLiteral("Shoes")));
    QCOMPARE(read.size(), 1);
    QCOMPARE(back.m_marketRegion, QStringLiteral("de:Germany"));
    QCOMPARE(back.m_language, QStringLiteral("de"));
    // The magic read from the project file is kept on the document.
    QCOMPARE(back.m_storedMagic, QStringLiteral("KELPIE.V.FF.01"));
    QCOMPARE(back.m_searchResults.GetPivot(), QStringLiteral("blue shoes"));
    QCOMPARE(back.m_searchResults.GetText(0, QStringLiteral("Google Data")),
             QStringLiteral("<html>page</html>"));
    QCOMPARE(back.m_sitePopData.GetValue(0, QStringLiteral("PR")), CGenericData::FromByte(4));
    QCOMPARE(back.m_keywordLists[0].Entries(),
             (QStringList{QStringLiteral("one"), QString::fromUtf8("zw\u00f6lf")}));
    QCOMPARE(back.m_keywordLists[4].GetSize(), 1);
    // List 2 was never filled, yet after loading it has one snapshot.
    QCOMPARE(back.m_keywordLists[2].SnapshotCount(), 1);
    QVERIFY(reports.Texts().isEmpty());
    // Saved again, every file is the same bytes.
    QVERIFY(back.SaveDocument(path));
    QCOMPARE(FileBytes(dir + QStringLiteral("seresults.bin")), results);
    QCOMPARE(FileBytes(dir + QStringLiteral("sitepop.bin")), sites);
    QCOMPARE(FileBytes(dir + QStringLiteral("organizer.bin")), lists);
}

// When a data file is absent, opening leaves its member as it was in memory; members whose files
// exist are replaced, so list 1 loses its unsaved entry.
void KelpieDocTest::missingDataFileKeepsMember()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    QVERIFY(doc.SaveProjectAs(QStringLiteral("Empty")));
    QFile::remove(data.filePath(QStringLiteral("Empty/sitepop.bin")));
    doc.m_sitePopData.SetText(0, QStringLiteral("URL"), QStringLiteral("http://kept.com"));
    doc.m_keywordLists[1].Add(QStringLiteral("replaced"));
    // Reopening the project that is already open is allowed and reloads it from disk.
    QVERIFY(doc.OpenProject(QStringLiteral("Empty")));
    QCOMPARE(doc.m_sitePopData.GetText(0, QStringLiteral("URL")), QStringLiteral("http://kept.com"));
    QCOMPARE(doc.m_keywordLists[1].GetSize(), 0);
}

void KelpieDocTest::damagedProjectOpensAsNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage"); // "cut" to a few bytes, "flip" bytes, "empty"
    QTest::newRow("organizer cut short") << QStringLiteral("organizer.bin") << QStringLiteral("cut");
    QTest::newRow("organizer bytes changed") << QStringLiteral("organizer.bin") << QStringLiteral("flip");
    QTest::newRow("results cut short") << QStringLiteral("seresults.bin") << QStringLiteral("cut");
    QTest::newRow("sites cut short") << QStringLiteral("sitepop.bin") << QStringLiteral("cut");
    QTest::newRow("empty project file") << QStringLiteral("Hurt.dvq3") << QStringLiteral("empty");
}

// A project that cannot be read whole opens as nothing, is named with its file in one message, and
// is never written by the document afterwards, not even by the save at the end.
void KelpieDocTest::damagedProjectOpensAsNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    TempProfile profile;
    TempDataDir data;
    // Documents built without a path argument take the data directory from the profile.
    profile.profile().Write(ProfileKeys::DataDirectory, data.path());
    CArchiveReportList reports;
    {
        CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual);
        FillProject(doc);
        // Fills list 1 so the organizer file is large before it is damaged.
        for (int i = 0; i < 1000; ++i)
            doc.m_keywordLists[1].Add(QStringLiteral("entry %1").arg(i));
        QVERIFY(doc.SaveProjectAs(QStringLiteral("Hurt")));
    }
    const QString folder = data.filePath(QStringLiteral("Hurt"));
    const QString path = QDir(folder).filePath(file);
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    if (damage == QStringLiteral("cut")) {
        // Halves the file in place.
        damaged.resize(damaged.size() / 2);
    } else if (damage == QStringLiteral("flip")) {
        // Bytes are changed in memory and written back from offset 0, so the file keeps its
        // length.
        QByteArray bytes = damaged.readAll();
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(~bytes[i]); // list A's count
        damaged.seek(0);
        damaged.write(bytes);
    } else {
        damaged.resize(0);
    }
    damaged.close();
    // Snapshot taken before the damaged project is opened, to prove later that nothing in the
    // folder was written.
    const QMap<QString, QByteArray> before = FolderBytes(folder);
    {
        // Default lifecycle: construction opens the default project "Project Data"; the entry
        // added to list 2 must be saved there before the switch, as checked at the end.
        CKelpieDoc doc(profile.profile(), reports);
        doc.m_keywordLists[2].Add(QStringLiteral("default project's"));
        // Cleared so only the report of the failed open is counted.
        reports.ClearTexts();
        QSignalSpy read(&doc, &CBrickyardDoc::ProjectRead);
        QVERIFY(!doc.OpenProject(QStringLiteral("Hurt")));
        QCOMPARE(reports.Texts().size(), 1);
        QVERIFY2(
            reports.Texts().first().startsWith(QStringLiteral("The project \"Hurt\" cannot be read whole: ") +
                                               file + QStringLiteral(" is damaged")),
            qPrintable(reports.Texts().first()));
        // ProjectRead still fires once, so views refresh with the emptied document.
        QCOMPARE(read.size(), 1); // the views show the empty document
        // Detached means bound to no project: the path is empty and a plain save asks for a name
        // instead of writing anything.
        QVERIFY(doc.IsDetached());
        QCOMPARE(doc.GetPathName(), QString());
        QCOMPARE(doc.m_searchResults.GetRowCount(), 0);
        QCOMPARE(doc.m_sitePopData.GetRowCount(), 0);
        for (const CUndoStringArray& list : doc.m_keywordLists)
            QCOMPARE(list.GetSize(), 0);
        QCOMPARE(doc.m_marketRegion, QStringLiteral("us:United States"));
        QCOMPARE(doc.DoFileSave(), CBrickyardDoc::PlainSave::NeedsSaveAs);
    }
    // Untouched after the end, and the default project got its data before the other was opened.
    QCOMPARE(FolderBytes(folder), before);
    CKelpieDoc check(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual);
    // The default project has no project file, so its data files are loaded straight from the
    // folder path, which ends with a separator.
    QVERIFY(check.LoadProjectData(data.filePath(QStringLiteral("Project Data/"))));
    QCOMPARE(check.m_keywordLists[2].Entries(), QStringList{QStringLiteral("default project's")});
}

void KelpieDocTest::shortProjectFileIsReported()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    QByteArray fiveTexts;
    // Five copies of one encoded text, one fewer than the six texts a project file holds, so the
    // reader runs past the end.
    for (int i = 0; i < 5; ++i)
        fiveTexts += QByteArray::fromHex("fffeff017800");
    const QString path = data.write(QStringLiteral("Short/Short.dvq3"), fiveTexts);
    data.write(QStringLiteral("Short/organizer.bin"), QByteArray::fromHex("01000000fffeff017800"));
    // Changed before the open so the check below shows a failed open resets the document to
    // defaults instead of keeping earlier state.
    doc.m_marketRegion = QStringLiteral("fr:France");
    QVERIFY(!doc.OpenDocument(path));
    // The whole message is compared, including the reader's error naming the full path.
    QCOMPARE(
        reports.Texts(),
        QStringList{QStringLiteral("The project \"Short\" cannot be read whole: Short.dvq3 is damaged "
                                   "(Attempted to access %1 past its end.). It was not opened and its files "
                                   "are left as they are; what you do now is saved only under a project "
                                   "name you choose.")
                        .arg(path)});
    QCOMPARE(doc.m_marketRegion, QStringLiteral("us:United States"));
    QCOMPARE(doc.m_reserved1, QString());
    QCOMPARE(doc.m_keywordLists[0].GetSize(), 0);
    QCOMPARE(doc.GetPathName(), QString());
    reports.ClearTexts();
    // A missing file gets a shorter, different message naming only the path.
    QVERIFY(!doc.OpenDocument(data.filePath(QStringLiteral("none.dvq3"))));
    QCOMPARE(
        reports.Texts(),
        QStringList{QStringLiteral("%1 was not found.").arg(data.filePath(QStringLiteral("none.dvq3")))});
}

void KelpieDocTest::openingAnotherProjectSavesTheCurrent()
{
    TempProfile profile;
    TempDataDir data;
    profile.profile().Write(ProfileKeys::DataDirectory, data.path());
    CArchiveReportList reports;
    {
        CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual);
        // Two save-as calls in a row create two projects with the same empty content.
        QVERIFY(doc.SaveProjectAs(QStringLiteral("First")));
        QVERIFY(doc.SaveProjectAs(QStringLiteral("Second")));
    }
    {
        CKelpieDoc doc(profile.profile(), reports);
        QVERIFY(doc.OpenProject(QStringLiteral("First")));
        doc.m_keywordLists[0].Add(QStringLiteral("not saved yet"));
        // Opening a second project first saves the unsaved change into the one being left.
        QVERIFY(doc.OpenProject(QStringLiteral("Second")));
        QCOMPARE(doc.m_keywordLists[0].GetSize(), 0);
        // Before the end: the first project's files hold the change already.
        CKelpieDoc check(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual);
        QVERIFY(check.OpenProject(QStringLiteral("First")));
        QCOMPARE(check.m_keywordLists[0].Entries(), QStringList{QStringLiteral("not saved yet")});
    }
    QVERIFY(reports.Texts().isEmpty());
}

void KelpieDocTest::failedSaveLeavesEveryFile()
{
    // The test needs the device that fails every write with "No space left on device".
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no full device here");
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    FillProject(doc);
    QVERIFY(doc.SaveProjectAs(QStringLiteral("Full")));
    const QString folder = data.filePath(QStringLiteral("Full"));
    const QMap<QString, QByteArray> before = FolderBytes(folder);
    // The last file of the save meets a full disk.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"),
                        CArchiveFileSet::SidePath(QDir(folder).filePath(QStringLiteral("organizer.bin")))));
    doc.m_keywordLists[0].Add(QStringLiteral("lost with the disk"));
    // The language change would alter the project file, so an unchanged folder at the end shows no
    // file took new bytes when one write failed.
    doc.m_language = QStringLiteral("fr");
    QCOMPARE(doc.DoFileSave(), CBrickyardDoc::PlainSave::Failed);
    // SaveError holds the system's error text, and the single report ends with it.
    QCOMPARE(doc.SaveError(), QStringLiteral("No space left on device"));
    QCOMPARE(reports.Texts().size(), 1);
    QVERIFY(reports.Texts().first().endsWith(QStringLiteral(": No space left on device")));
    // The link is removed first so the folder comparison sees only the project's own files.
    QFile::remove(CArchiveFileSet::SidePath(QDir(folder).filePath(QStringLiteral("organizer.bin"))));
    QCOMPARE(FolderBytes(folder), before);
}

void KelpieDocTest::lockedProjectIsRefused()
{
    TempProfile profile;
    TempDataDir data;
    profile.profile().Write(ProfileKeys::DataDirectory, data.path());
    CArchiveReportList reports;
    {
        CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual);
        doc.m_keywordLists[0].Add(QStringLiteral("held"));
        QVERIFY(doc.SaveProjectAs(QStringLiteral("Held")));
    }
    // Another holder of the project (here this process itself, through another lock).
    QLockFile other(data.filePath(QStringLiteral("Held/") + app::kProjectLockFile));
    QVERIFY(other.tryLock(0));
    CKelpieDoc doc(profile.profile(), reports);
    doc.m_keywordLists[0].Add(QStringLiteral("mine"));
    // ProjectLocked carries the project name and a reason naming the holder's pid.
    QSignalSpy locked(&doc, &CBrickyardDoc::ProjectLocked);
    QVERIFY(!doc.OpenProject(QStringLiteral("Held")));
    QCOMPARE(locked.size(), 1);
    QCOMPARE(locked.first().at(0).toString(), QStringLiteral("Held"));
    QCOMPARE(locked.first().at(1).toString(),
             QStringLiteral("the project is open in another process (pid %1)")
                 .arg(QCoreApplication::applicationPid()));
    // The document stays as it was.
    QCOMPARE(doc.GetProjectName(), QStringLiteral("Project Data"));
    QCOMPARE(doc.m_keywordLists[0].Entries(), QStringList{QStringLiteral("mine")});
    // Copying into a locked project is refused in the same way and leaves the project name
    // unchanged.
    QVERIFY(!doc.SaveProjectCopyAs(QStringLiteral("Held")));
    QCOMPARE(doc.GetProjectName(), QStringLiteral("Project Data"));
    // Once let go, the project opens.
    other.unlock();
    // Once unlocked, the open succeeds and the saved "held" replaces the unsaved "mine".
    QVERIFY(doc.OpenProject(QStringLiteral("Held")));
    QCOMPARE(doc.m_keywordLists[0].Entries(), QStringList{QStringLiteral("held")});
    // The lock file stays on disk while the document holds the project.
    QVERIFY(QFileInfo::exists(data.filePath(QStringLiteral("Held/") + app::kProjectLockFile)));
}

void KelpieDocTest::staleLockIsTakenOver()
{
    TempProfile profile;
    TempDataDir data;
    profile.profile().Write(ProfileKeys::DataDirectory, data.path());
    CArchiveReportList reports;
    {
        CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual);
        QVERIFY(doc.SaveProjectAs(QStringLiteral("Left")));
    }
    // The lock of a process that ended without letting go.
    const QString lockPath = data.filePath(QStringLiteral("Left/") + app::kProjectLockFile);
    // Written in QLockFile's layout of pid, application name and host name on separate lines; with
    // this machine's host name, the lock is judged by whether its pid is alive.
    data.write(
        QStringLiteral("Left/") + app::kProjectLockFile,
        QStringLiteral("%1\nfernbrook-cli\n%2\n").arg(DeadPid()).arg(QSysInfo::machineHostName()).toUtf8());
    CKelpieDoc doc(profile.profile(), reports);
    QVERIFY(doc.OpenProject(QStringLiteral("Left")));
    // The lock now names this process, so the stale lock was replaced, not merely ignored.
    QVERIFY(FileBytes(lockPath).startsWith(
        QByteArray(QByteArray::number(QCoreApplication::applicationPid()) + '\n')));
}

void KelpieDocTest::copyProjectFiles()
{
    TempDataDir data;
    TempProfile profile;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    data.write(QStringLiteral("A/seresults.bin"), "results");
    data.write(QStringLiteral("A/organizer.bin"), "lists");
    data.write(QStringLiteral("A/sitepop.bin"), "sites A");
    data.write(QStringLiteral("B/sitepop.bin"), "sites B");
    data.write(QStringLiteral("B/organizer.bin"), "old lists");
    // Results and organizer files are copied over the target's, so "old lists" is replaced, while
    // the target's sitepop.bin keeps its own bytes.
    QVERIFY(doc.CopyProjectFiles(data.filePath(QStringLiteral("A/A.dvq3")),
                                 data.filePath(QStringLiteral("B/B.dvq3"))));
    QCOMPARE(FileBytes(data.filePath(QStringLiteral("B/seresults.bin"))), QByteArray("results"));
    QCOMPARE(FileBytes(data.filePath(QStringLiteral("B/organizer.bin"))), QByteArray("lists"));
    QCOMPARE(FileBytes(data.filePath(QStringLiteral("B/sitepop.bin"))), QByteArray("sites B"));
    // A source folder that does not exist fails the copy and leaves the target's files as they
    // were.
    QVERIFY(!doc.CopyProjectFiles(data.filePath(QStringLiteral("C/C.dvq3")),
                                  data.filePath(QStringLiteral("B/B.dvq3"))));
    QCOMPARE(FileBytes(data.filePath(QStringLiteral("B/seresults.bin"))), QByteArray("results"));
    QVERIFY(!doc.CopyProjectFiles(QStringLiteral("nodir"), data.filePath(QStringLiteral("B/B.dvq3"))));
}

void KelpieDocTest::saveAsRefusesOwnName()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    QVERIFY(doc.SaveProjectAs(QStringLiteral("Mine")));
    // Names are compared without regard to case, so "MINE" counts as the open project.
    QVERIFY(!doc.SaveProjectAs(QStringLiteral("MINE")));
    QCOMPARE(reports.Texts(),
             QStringList{QStringLiteral(
                 "Please specify a name that is different from the currently loaded project name.")});
    QCOMPARE(doc.GetProjectName(), QStringLiteral("Mine"));
    // Refused as well, but adding no second report.
    QVERIFY(!doc.SaveProjectCopyAs(QStringLiteral("Mine")));
    QCOMPARE(reports.Texts().size(), 1);
    // An empty name is refused.
    QVERIFY(!doc.SaveProjectAs(QString()));
}

void KelpieDocTest::saveCopyAs()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    FillProject(doc);
    QVERIFY(doc.SaveProjectAs(QStringLiteral("Source")));
    doc.m_keywordLists[2].Add(QStringLiteral("not saved yet"));
    QVERIFY(doc.SaveProjectCopyAs(QStringLiteral("Target")));
    QVERIFY(reports.Texts().isEmpty());
    // After copy-as, the document is bound to the copy: name and path both point at "Target".
    QCOMPARE(doc.GetProjectName(), QStringLiteral("Target"));
    QCOMPARE(doc.GetPathName(), data.filePath(QStringLiteral("Target/Target.dvq3")));
    // The copy holds the current data, the change not yet saved included.
    CKelpieDoc copy(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    QVERIFY(copy.OpenProject(QStringLiteral("Target")));
    QCOMPARE(copy.m_keywordLists[2].Entries(), QStringList{QStringLiteral("not saved yet")});
    QCOMPARE(copy.m_sitePopData.GetRowCount(), 1);
    QCOMPARE(copy.m_searchResults.GetPivot(), QStringLiteral("blue shoes"));
    // The source is untouched.
    CKelpieDoc source(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    QVERIFY(source.OpenProject(QStringLiteral("Source")));
    QCOMPARE(source.m_keywordLists[2].GetSize(), 0);
}

void KelpieDocTest::lifecycleUsesTheOpenedProject()
{
    TempProfile profile;
    TempDataDir data;
    profile.profile().Write(ProfileKeys::DataDirectory, data.path());
    CArchiveReportList reports;
    {
        CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual);
        doc.m_keywordLists[0].Add(QStringLiteral("in other"));
        QVERIFY(doc.SaveProjectAs(QStringLiteral("Other")));
    }
    {
        // The default project is created, loaded and saved at the end.
        CKelpieDoc doc(profile.profile(), reports);
        QVERIFY(QFileInfo(data.filePath(QStringLiteral("Project Data"))).isDir());
        doc.m_keywordLists[1].Add(QStringLiteral("default"));
    }
    // The destructor saved the default project's data.
    QVERIFY(QFileInfo::exists(data.filePath(QStringLiteral("Project Data/organizer.bin"))));
    {
        CKelpieDoc doc(profile.profile(), reports);
        QCOMPARE(doc.m_keywordLists[1].Entries(), QStringList{QStringLiteral("default")});
        // Opening by path switches project and records it as current in the profile.
        QVERIFY(doc.OpenDocument(data.filePath(QStringLiteral("Other/Other.dvq3"))));
        QCOMPARE(doc.GetProjectName(), QStringLiteral("Other"));
        QCOMPARE(profile.profile().Get(ProfileKeys::CurrentProject), QStringLiteral("Other"));
        doc.m_keywordLists[0].Add(QStringLiteral("added later"));
    }
    // The automatic save went into the opened project, not into the default one.
    CKelpieDoc check(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual);
    QVERIFY(check.OpenProject(QStringLiteral("Other")));
    QCOMPARE(check.m_keywordLists[0].Entries(),
             (QStringList{QStringLiteral("in other"), QStringLiteral("added later")}));
    // "Project Data" has no project file, so opening it by name fails, and that failure gives the
    // only report of the test.
    QVERIFY(check.OpenProject(QStringLiteral("Project Data")) == false);
    QVERIFY(reports.Texts().size() == 1); // Project Data has no project file of its own
}

void KelpieDocTest::brokenDefaultProjectIsReported()
{
    TempProfile profile;
    TempDataDir data;
    // data.write returns the full path, which the expected message names.
    const QString results =
        data.write(QStringLiteral("Project Data/seresults.bin"), QByteArray::fromHex("fffeff05"));
    data.write(QStringLiteral("Project Data/organizer.bin"), QByteArray::fromHex("01000000fffeff017800"));
    profile.profile().Write(ProfileKeys::DataDirectory, data.path());
    CArchiveReportList reports;
    {
        CKelpieDoc doc(profile.profile(), reports);
        // The damage is reported once, during construction.
        QCOMPARE(reports.Texts().size(), 1);
        QVERIFY(reports.Texts().first().startsWith(
            QStringLiteral("The project \"Project Data\" cannot be read whole: seresults.bin is damaged "
                           "(Attempted to access %1 past its end.)")
                .arg(results)));
        QCOMPARE(doc.m_keywordLists[0].GetSize(), 0);
        // Detached, so the entry typed next is not saved on destruction and the damaged files stay
        // as they are.
        QVERIFY(doc.IsDetached());
        doc.m_keywordLists[0].Add(QStringLiteral("typed later"));
    }
    // Nothing half-read (or typed later) is saved over the damaged files.
    QCOMPARE(FileBytes(results).toHex(), QByteArray("fffeff05"));
    QCOMPARE(FileBytes(data.filePath(QStringLiteral("Project Data/organizer.bin"))).toHex(),
             QByteArray("01000000fffeff017800"));
}

// SetModifiedFlag(true) does not make the document report itself modified.
void KelpieDocTest::neverModified()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    doc.SetModifiedFlag(true);
    QVERIFY(!doc.IsModified());
}

// A plain save needs a name first; once the project has one, a plain save writes the project file
// again, with the new language as its last text.
void KelpieDocTest::plainSave()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    QCOMPARE(doc.DoFileSave(), CBrickyardDoc::PlainSave::NeedsSaveAs);
    QVERIFY(doc.SaveProjectAs(QStringLiteral("Plain")));
    doc.m_language = QStringLiteral("fr");
    QCOMPARE(doc.DoFileSave(), CBrickyardDoc::PlainSave::Saved);
    QCOMPARE(ProjectTexts(doc.GetPathName()).last(), QStringLiteral("fr"));
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(KelpieDocTest)
#include "tst_kelpiedoc.moc"
