/*
 * Checks that CArchiveFileSet puts a group of archive files in place together. Each Write fills a
 * side copy next to its target, and only Commit replaces the targets. When one Write fails, Commit
 * refuses, every target keeps its old bytes, and the side copies already written are removed.
 */
#include "TempDataDir.h"
#include "core/tables/ArchiveFileSet.h"
#include "core/tables/ArchiveWriter.h"

#include <QtTest>

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::function<void(CArchiveWriter&)> Text(const QString& text)
{
    // The text is captured by value, so the returned callback stays usable after the caller's
    // string is gone.
    return [text](CArchiveWriter& archive) { archive.WriteText(text); };
}

} // namespace

// A save of several files puts all of them in place or none.
class ArchiveFileSetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyFileIsPutInPlace();
    void failedFileLeavesEveryOldFile_data();
    void failedFileLeavesEveryOldFile();
};

void ArchiveFileSetTest::everyFileIsPutInPlace()
{
    TempDataDir data;
    const QString a = data.write(QStringLiteral("p/a.bin"), "old a");
    const QString b = data.filePath(QStringLiteral("p/b.bin"));
    {
        // The set lives in its own block, so every check after it sees the files once the set is
        // destroyed.
        CArchiveFileSet save;
        QVERIFY(save.Write(a, Text(QStringLiteral("new a"))));
        QVERIFY(save.Write(b, Text(QStringLiteral("new b"))));
        // Nothing is in place before the commit.
        QCOMPARE(FileBytes(a), QByteArray("old a"));
        QVERIFY(!QFileInfo::exists(b));
        QVERIFY(save.Commit());
        QVERIFY(save.Error().isEmpty());
    }
    // 3 marker bytes, 1 length byte, and 5 characters of two bytes each.
    QCOMPARE(FileBytes(a).size(), 3 + 1 + 10);
    QCOMPARE(FileBytes(b).size(), 3 + 1 + 10);
    // Only the two targets remain, so no side copy is left behind.
    QCOMPARE(QDir(data.filePath(QStringLiteral("p"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("a.bin"), QStringLiteral("b.bin")}));
}

// /dev/full can be opened but fails every write for lack of space. A folder at the side path
// cannot be opened as a file at all, so no exact cause is checked for that row.
void ArchiveFileSetTest::failedFileLeavesEveryOldFile_data()
{
    QTest::addColumn<QString>("blocker"); // what stands where the last file's side copy goes
    QTest::addColumn<QString>("cause");
    QTest::newRow("full device") << QStringLiteral("/dev/full") << QStringLiteral("No space left on device");
    QTest::newRow("not creatable") << QString() << QString();
}

void ArchiveFileSetTest::failedFileLeavesEveryOldFile()
{
    QFETCH(QString, blocker);
    QFETCH(QString, cause);
    // Platforms without /dev/full skip that row.
    if (!blocker.isEmpty() && !QFileInfo(blocker).exists())
        QSKIP("no such device here");
    TempDataDir data;
    const QString a = data.write(QStringLiteral("p/a.bin"), "old a");
    const QString b = data.write(QStringLiteral("p/b.bin"), "old b");
    const QString c = data.write(QStringLiteral("p/c.bin"), "old c");
    // The side copy of c writes to a full device, or cannot be created at all (a folder is there).
    if (blocker.isEmpty())
        QVERIFY(QDir().mkpath(CArchiveFileSet::SidePath(c)));
    else
        QVERIFY(QFile::link(blocker, CArchiveFileSet::SidePath(c)));
    {
        CArchiveFileSet save;
        QVERIFY(save.Write(a, Text(QStringLiteral("new a"))));
        QVERIFY(save.Write(b, Text(QString(100000, u'b'))));
        QVERIFY(!save.Write(c, Text(QStringLiteral("new c"))));
        QVERIFY(!save.Error().isEmpty());
        if (!cause.isEmpty())
            QCOMPARE(save.Error(), cause);
        // After a failed Write, Commit must refuse and put nothing in place.
        QVERIFY(!save.Commit());
    }
    QCOMPARE(FileBytes(a), QByteArray("old a"));
    QCOMPARE(FileBytes(b), QByteArray("old b"));
    QCOMPARE(FileBytes(c), QByteArray("old c"));
    // The side copies of a and b are gone.
    QVERIFY(!QFileInfo::exists(CArchiveFileSet::SidePath(a)));
    QVERIFY(!QFileInfo::exists(CArchiveFileSet::SidePath(b)));
}

QTEST_GUILESS_MAIN(ArchiveFileSetTest)
#include "tst_archivefileset.moc"
