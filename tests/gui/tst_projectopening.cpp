/*
 * Tests opening projects through the main window's Open command against project folders saved in a
 * temporary data directory. ProgramRun builds an automatic-lifecycle document, the lookup queue,
 * site lookups, keyword database and a shown main window over them; open() queues the dialog's
 * answer and triggers the command, and quit() tears the window down before the document.
 * SaveProject and StoredListA write and read projects through separate manual-lifecycle documents
 * outside the run, and FolderBytes snapshots a project folder so a test can prove nothing on disk
 * changed.
 */
#include "FrameFixture.h"
#include "core/app/CommandId.h"
#include "core/app/ProjectLock.h"

#include <QLockFile>
#include <QtTest>

// The user's way through opening projects: the window's document saves and loads as in a real run
// (the default project loaded at the start, the open project saved when the program ends), the
// projects are opened through the Open command and its dialog, and the files are checked on disk.
class ProjectOpeningTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openingAnotherKeepsUnsavedChanges();
    void damagedProjectIsLeftUntouched_data();
    void damagedProjectIsLeftUntouched();
    void projectHeldByTheCommandLineIsNotOpened();
};

namespace {

// A run of the program: one window over a document of the automatic lifecycle.
struct ProgramRun
{
    // Members are built in declaration order, so the document exists before sitePop takes its
    // pointer; the frame is made last, in the body.
    ProgramRun(CProfile& profile, const QString& dataDirectory, IArchiveReporter& reports)
        : document(std::make_unique<CKelpieDoc>(profile, reports, CKelpieDoc::Lifecycle::Automatic,
                                                dataDirectory)),
          queue(profile), sitePop(profile, queue, document.get()), database(profile)
    {
        // The data directory is set on the database before the frame is built over it.
        database.SetDataDirectory(dataDirectory);
        frame =
            std::make_unique<CMainFrame>(profile, *document, queue, sitePop, database, ui, StartupOptions());
        frame->show();
    }
    QAction* action(int command) const
    {
        // Actions are found by object name, "command" followed by the id, so id 7 looks up
        // "command7"; findChild returns null when no action has that name.
        return frame->findChild<QAction*>(QStringLiteral("command%1").arg(command));
    }
    // Opens a project through the Open command, the user choosing it in the project dialog.
    void open(const QString& name)
    {
        // The answer is queued before the trigger, so the scripted dialog has it ready when the
        // command asks; the second field is left empty.
        ui.projectsToOpen.enqueue({name, QString()});
        action(kCmdOpenProject)->trigger();
    }
    // The user quits: the window closes and the document saves at the end.
    void quit()
    {
        frame->close();
        // The frame goes first because it was built holding a reference to *document.
        frame.reset();
        document.reset();
    }

    std::unique_ptr<CKelpieDoc> document;
    IdleLookupQueue queue;
    CSitePopLookups sitePop;
    CKwDatabase database;
    ScriptedFrameUi ui;
    std::unique_ptr<CMainFrame> frame;
};

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, so it compares equal to an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QByteArray> FolderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden files are included, so a hidden file written into the folder also changes the
    // snapshot.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, FileBytes(dir.filePath(name)));
    return files;
}

// A project saved as the command line or an earlier run leaves it.
void SaveProject(CProfile& profile, const QString& dataDirectory, const QString& name,
                 const QStringList& listA)
{
    CArchiveReportList reports;
    CKelpieDoc doc(profile, reports, CKelpieDoc::Lifecycle::Manual, dataDirectory);
    // Only list A and the current keyword are set; for "First" the keyword is "First shoes".
    doc.m_keywordLists[0].SetEntries(listA);
    doc.m_searchResults.SetCurrentKeyword(name + QStringLiteral(" shoes"));
    QVERIFY(doc.SaveProjectAs(name));
}

QStringList StoredListA(CProfile& profile, const QString& dataDirectory, const QString& name)
{
    CArchiveReportList reports;
    // A fresh manual-lifecycle document reads the project as it is on disk, apart from the run's
    // own document.
    CKelpieDoc doc(profile, reports, CKelpieDoc::Lifecycle::Manual, dataDirectory);
    doc.OpenProject(name);
    return doc.m_keywordLists[0].Entries();
}

} // namespace

void ProjectOpeningTest::openingAnotherKeepsUnsavedChanges()
{
    TempProfile temp;
    TempDataDir data;
    SaveProject(temp.profile(), data.path(), QStringLiteral("First"), {QStringLiteral("one")});
    SaveProject(temp.profile(), data.path(), QStringLiteral("Second"), {QStringLiteral("two")});
    CArchiveReportList reports;
    ProgramRun run(temp.profile(), data.path(), reports);
    run.open(QStringLiteral("First"));
    QCOMPARE(run.document->GetProjectName(), QStringLiteral("First"));
    // A change the research document never asks to save.
    run.document->m_keywordLists[0].Add(QStringLiteral("added before opening another"));
    // Opening Second must first store First's unsaved addition, which the stored list A of First
    // then shows.
    run.open(QStringLiteral("Second"));
    QCOMPARE(run.document->GetProjectName(), QStringLiteral("Second"));
    QCOMPARE(StoredListA(temp.profile(), data.path(), QStringLiteral("First")),
             (QStringList{QStringLiteral("one"), QStringLiteral("added before opening another")}));
    run.quit();
    QVERIFY(reports.Texts().isEmpty());
    // Second had no changes, so the save at quit leaves its list A as written.
    QCOMPARE(StoredListA(temp.profile(), data.path(), QStringLiteral("Second")),
             QStringList{QStringLiteral("two")});
}

void ProjectOpeningTest::damagedProjectIsLeftUntouched_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::newRow("organizer cut short") << QStringLiteral("organizer.bin") << QStringLiteral("cut");
    QTest::newRow("bytes changed") << QStringLiteral("organizer.bin") << QStringLiteral("flip");
    QTest::newRow("empty project file") << QStringLiteral("Hurt.dvq3") << QStringLiteral("empty");
}

void ProjectOpeningTest::damagedProjectIsLeftUntouched()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    TempProfile temp;
    TempDataDir data;
    QStringList entries;
    // A thousand entries make the saved files large, so cutting one to a third still leaves a
    // partial file.
    for (int i = 0; i < 1000; ++i)
        entries << QStringLiteral("entry %1").arg(i);
    SaveProject(temp.profile(), data.path(), QStringLiteral("Hurt"), entries);
    const QString folder = data.filePath(QStringLiteral("Hurt"));
    QFile damaged(QDir(folder).filePath(file));
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    // "cut" keeps a third of the bytes, e.g. 3000 becomes 1000; "flip" overwrites the first four
    // bytes; any other damage empties the file.
    if (damage == QStringLiteral("cut"))
        damaged.resize(damaged.size() / 3);
    else if (damage == QStringLiteral("flip"))
        damaged.write(QByteArray::fromHex("17ff00ff")); // list A's count, far beyond the file
    else
        damaged.resize(0);
    damaged.close();
    // The snapshot is taken after the damage and before the program runs, so it is the baseline
    // every later check compares against.
    const QMap<QString, QByteArray> before = FolderBytes(folder);

    CArchiveReportList reports;
    ProgramRun run(temp.profile(), data.path(), reports);
    run.open(QStringLiteral("Hurt"));
    // Exactly one report, naming the damaged file.
    QCOMPARE(reports.Texts().size(), 1);
    QVERIFY2(
        reports.Texts().first().startsWith(QStringLiteral("The project \"Hurt\" cannot be read whole: ") +
                                           file + QStringLiteral(" is damaged")),
        qPrintable(reports.Texts().first()));
    // None of the damaged project is loaded: every keyword list is empty.
    for (const CUndoStringArray& list : run.document->m_keywordLists)
        QCOMPARE(list.GetSize(), 0);
    // Saving asks for a name of the user's choice; no answer saves nothing.
    run.action(kCmdSave)->trigger();
    // The save went unanswered, so the folder is byte for byte as before.
    QCOMPARE(FolderBytes(folder), before);
    run.document->m_keywordLists[1].Add(QStringLiteral("typed afterwards"));
    run.quit();
    // Even with a later change, the save at quit leaves the damaged project's files alone.
    QCOMPARE(FolderBytes(folder), before);
}

void ProjectOpeningTest::projectHeldByTheCommandLineIsNotOpened()
{
    TempProfile temp;
    TempDataDir data;
    SaveProject(temp.profile(), data.path(), QStringLiteral("Busy"), {QStringLiteral("busy")});
    QLockFile commandLine(data.filePath(QStringLiteral("Busy/") + app::kProjectLockFile));
    // tryLock(0) returns at once; the lock is held by this test's own process, which is why the
    // expected message carries this process's pid.
    QVERIFY(commandLine.tryLock(0));
    CArchiveReportList reports;
    ProgramRun run(temp.profile(), data.path(), reports);
    run.document->m_keywordLists[0].Add(QStringLiteral("default project's"));
    run.open(QStringLiteral("Busy"));
    QCOMPARE(run.ui.messages,
             QStringList{
                 QStringLiteral("The project \"Busy\" cannot be opened here: the project is open in another "
                                "process (pid %1). It opens once that process has finished with it.")
                     .arg(QCoreApplication::applicationPid())});
    // The refused open keeps the default project and its unsaved entry.
    QCOMPARE(run.document->GetProjectName(), QStringLiteral("Project Data"));
    QCOMPARE(run.document->m_keywordLists[0].Entries(), QStringList{QStringLiteral("default project's")});
    commandLine.unlock();
    // Once the lock is released the same open succeeds and loads Busy's saved list.
    run.open(QStringLiteral("Busy"));
    QCOMPARE(run.document->GetProjectName(), QStringLiteral("Busy"));
    QCOMPARE(run.document->m_keywordLists[0].Entries(), QStringList{QStringLiteral("busy")});
    run.quit();
    QVERIFY(reports.Texts().isEmpty());
}

QTEST_MAIN(ProjectOpeningTest)
#include "tst_projectopening.moc"
