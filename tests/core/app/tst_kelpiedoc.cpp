#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/KelpieDoc.h"
#include "core/app/ProjectStore.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QtTest>

namespace {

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
    while (!reader.AtEnd())
        texts << reader.ReadText();
    return texts;
}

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
    void emptyProjectFileChangesNothing();
    void shortProjectFileIsReported();
    void truncatedOrganizerKeepsWhatWasRead();
    void copyProjectFiles();
    void saveAsRefusesOwnName();
    void saveCopyAs();
    void lifecycleUsesTheOpenedProject();
    void brokenDefaultProjectIsReported();
    void neverModified();
    void plainSave();
};

void KelpieDocTest::freshProjectWritesFourFiles()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    QSignalSpy updated(&doc, &CBrickyardDoc::Updated);
    QVERIFY(doc.SaveProjectAs(QStringLiteral("Fresh")));
    const QString dir = data.filePath(QStringLiteral("Fresh/"));
    QCOMPARE(QDir(dir).entryList(QDir::Files),
             (QStringList{QStringLiteral("Fresh.dvq3"), QStringLiteral("organizer.bin"),
                          QStringLiteral("seresults.bin"), QStringLiteral("sitepop.bin")}));
    QCOMPARE(FileBytes(dir + QStringLiteral("organizer.bin")), QByteArray(20, '\0'));
    QCOMPARE(FileBytes(dir + QStringLiteral("seresults.bin")).toHex(), QByteArray("fffeff00000000000000"));
    QCOMPARE(FileBytes(dir + QStringLiteral("sitepop.bin")).toHex(), QByteArray("000000000000"));
    QCOMPARE(ProjectTexts(dir + QStringLiteral("Fresh.dvq3")),
             (QStringList{QStringLiteral("KELPIE.V.FF.01"), QString(data.path() + u'/'), QString(), QString(),
                          QStringLiteral("us:United States"), QStringLiteral("en")}));
    QCOMPARE(doc.GetProjectName(), QStringLiteral("Fresh"));
    QCOMPARE(doc.GetTitle(), QStringLiteral("Fresh"));
    QCOMPARE(doc.GetPathName(), QString(dir + QStringLiteral("Fresh.dvq3")));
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
        CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
        FillProject(doc);
        QVERIFY(doc.SaveProjectAs(QStringLiteral("Shoes")));
        path = doc.GetPathName();
    }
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
    QCOMPARE(back.m_storedMagic, QStringLiteral("KELPIE.V.FF.01"));
    QCOMPARE(back.m_searchResults.GetPivot(), QStringLiteral("blue shoes"));
    QCOMPARE(back.m_searchResults.GetText(0, QStringLiteral("Google Data")),
             QStringLiteral("<html>page</html>"));
    QCOMPARE(back.m_sitePopData.GetValue(0, QStringLiteral("PR")), CGenericData::FromByte(4));
    QCOMPARE(back.m_keywordLists[0].Entries(),
             (QStringList{QStringLiteral("one"), QString::fromUtf8("zw\u00f6lf")}));
    QCOMPARE(back.m_keywordLists[4].GetSize(), 1);
    QCOMPARE(back.m_keywordLists[2].SnapshotCount(), 1);
    QVERIFY(reports.Texts().isEmpty());
    // Saved again, every file is the same bytes.
    QVERIFY(back.SaveDocument(path));
    QCOMPARE(FileBytes(dir + QStringLiteral("seresults.bin")), results);
    QCOMPARE(FileBytes(dir + QStringLiteral("sitepop.bin")), sites);
    QCOMPARE(FileBytes(dir + QStringLiteral("organizer.bin")), lists);
}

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
    QVERIFY(doc.OpenProject(QStringLiteral("Empty")));
    QCOMPARE(doc.m_sitePopData.GetText(0, QStringLiteral("URL")), QStringLiteral("http://kept.com"));
    QCOMPARE(doc.m_keywordLists[1].GetSize(), 0);
}

void KelpieDocTest::emptyProjectFileChangesNothing()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    doc.m_marketRegion = QStringLiteral("fr:France");
    const QString path = data.write(QStringLiteral("Zero/Zero.dvq3"), QByteArray());
    data.write(QStringLiteral("Zero/organizer.bin"), QByteArray::fromHex("01000000fffeff0178"));
    QVERIFY(doc.OpenDocument(path));
    QCOMPARE(doc.m_marketRegion, QStringLiteral("fr:France"));
    QCOMPARE(doc.m_keywordLists[0].GetSize(), 0);
    QCOMPARE(doc.GetProjectName(), QStringLiteral("Project Data"));
    QVERIFY(reports.Texts().isEmpty());
}

void KelpieDocTest::shortProjectFileIsReported()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    QByteArray fiveTexts;
    for (int i = 0; i < 5; ++i)
        fiveTexts += QByteArray::fromHex("fffeff017800");
    const QString path = data.write(QStringLiteral("Short/Short.dvq3"), fiveTexts);
    data.write(QStringLiteral("Short/organizer.bin"), QByteArray::fromHex("01000000fffeff017800"));
    QVERIFY(!doc.OpenDocument(path));
    QCOMPARE(reports.Texts(), QStringList{QStringLiteral("Attempted to access %1 past its end.").arg(path)});
    QCOMPARE(doc.m_marketRegion, QStringLiteral("us:United States"));
    QCOMPARE(doc.m_reserved1, QString());
    QCOMPARE(doc.m_keywordLists[0].GetSize(), 0);
    QCOMPARE(doc.GetPathName(), QString());
    reports.ClearTexts();
    QVERIFY(!doc.OpenDocument(data.filePath(QStringLiteral("none.dvq3"))));
    QCOMPARE(
        reports.Texts(),
        QStringList{QStringLiteral("%1 was not found.").arg(data.filePath(QStringLiteral("none.dvq3")))});
}

void KelpieDocTest::truncatedOrganizerKeepsWhatWasRead()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    doc.m_keywordLists[0].Add(QStringLiteral("first"));
    doc.m_keywordLists[0].Add(QStringLiteral("second"));
    doc.m_keywordLists[3].Add(QStringLiteral("old"));
    QVERIFY(doc.SaveProjectAs(QStringLiteral("Cut")));
    const QString organizer = data.filePath(QStringLiteral("Cut/organizer.bin"));
    QFile file(organizer);
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.resize(4 + 4 + 10 + 5); // list A: count, "first", part of "second"
    file.close();
    QVERIFY(doc.OpenProject(QStringLiteral("Cut")));
    QCOMPARE(doc.m_keywordLists[0].Entries(), QStringList{QStringLiteral("first")});
    QCOMPARE(doc.m_keywordLists[3].GetSize(), 0);
    QCOMPARE(reports.Texts().size(), 5); // A broke, B to E found the end
    QVERIFY(reports.Texts().first().endsWith(QStringLiteral("organizer.bin past its end.")));
    QCOMPARE(doc.m_keywordLists[0].SnapshotCount(), 2);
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
    QVERIFY(doc.CopyProjectFiles(data.filePath(QStringLiteral("A/A.dvq3")),
                                 data.filePath(QStringLiteral("B/B.dvq3"))));
    QCOMPARE(FileBytes(data.filePath(QStringLiteral("B/seresults.bin"))), QByteArray("results"));
    QCOMPARE(FileBytes(data.filePath(QStringLiteral("B/organizer.bin"))), QByteArray("lists"));
    QCOMPARE(FileBytes(data.filePath(QStringLiteral("B/sitepop.bin"))), QByteArray("sites B"));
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
    QVERIFY(!doc.SaveProjectAs(QStringLiteral("MINE")));
    QCOMPARE(reports.Texts(),
             QStringList{QStringLiteral(
                 "Please specify a name that is different from the currently loaded project name.")});
    QCOMPARE(doc.GetProjectName(), QStringLiteral("Mine"));
    QVERIFY(!doc.SaveProjectCopyAs(QStringLiteral("Mine")));
    QCOMPARE(reports.Texts().size(), 1);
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
    QVERIFY(QFileInfo::exists(data.filePath(QStringLiteral("Project Data/organizer.bin"))));
    {
        CKelpieDoc doc(profile.profile(), reports);
        QCOMPARE(doc.m_keywordLists[1].Entries(), QStringList{QStringLiteral("default")});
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
    QVERIFY(check.OpenProject(QStringLiteral("Project Data")) == false);
    QVERIFY(reports.Texts().size() == 1); // Project Data has no project file of its own
}

void KelpieDocTest::brokenDefaultProjectIsReported()
{
    TempProfile profile;
    TempDataDir data;
    const QString results =
        data.write(QStringLiteral("Project Data/seresults.bin"), QByteArray::fromHex("fffeff05"));
    data.write(QStringLiteral("Project Data/organizer.bin"), QByteArray::fromHex("01000000fffeff017800"));
    profile.profile().Write(ProfileKeys::DataDirectory, data.path());
    CArchiveReportList reports;
    {
        CKelpieDoc doc(profile.profile(), reports);
        QCOMPARE(reports.Texts(),
                 QStringList{QStringLiteral("Attempted to access %1 past its end.").arg(results)});
        QCOMPARE(doc.m_keywordLists[0].GetSize(), 0);
    }
    // The save at the end writes good files.
    CKelpieDoc again(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual);
    QCOMPARE(FileBytes(results).toHex(), QByteArray("fffeff00000000000000"));
}

void KelpieDocTest::neverModified()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    doc.SetModifiedFlag(true);
    QVERIFY(!doc.IsModified());
}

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

QTEST_GUILESS_MAIN(KelpieDocTest)
#include "tst_kelpiedoc.moc"
