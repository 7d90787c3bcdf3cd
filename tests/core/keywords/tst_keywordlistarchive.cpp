/*
 * Writes keyword lists through ArchiveList into an in-memory buffer and reads them back, checking
 * the exact bytes, a round trip and how truncated or failing data is handled. Stored and Read each
 * wrap one direction. Read starts from a list that already holds one entry, so each result shows
 * what reading left in the list, together with the reports raised against the given file path.
 */
#include "FailingDevice.h"
#include "core/keywords/UndoStringArray.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"
#include "core/tables/ArchiveWriter.h"

#include <QBuffer>
#include <QTest>

namespace {

QByteArray Stored(const QStringList& entries)
{
    CUndoStringArray list;
    list.SetEntries(entries);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchiveWriter writer(buffer);
    keywords::ArchiveList(list, writer);
    return buffer.data();
}

// ok is what ArchiveList returned, entries is the list afterwards, and reports holds the texts
// collected while reading.
struct ReadResult
{
    bool ok = false;
    QStringList entries;
    QStringList reports;
};

ReadResult Read(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchiveReportList reports;
    CArchiveReader reader(buffer, QStringLiteral("/p/organizer.bin"), reports);
    CUndoStringArray list;
    // Because the list starts with this entry, it shows that every read in these tests replaces
    // the list rather than appending to it.
    list.SetEntries({QStringLiteral("replaced")});
    ReadResult result;
    result.ok = keywords::ArchiveList(list, reader);
    result.entries = list.Entries();
    result.reports = reports.Texts();
    return result;
}

} // namespace

class TestKeywordListArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedBytes()
    {
        // Pins the exact bytes of an empty list, a two-character entry and an empty entry, so any
        // change to the stored form fails here.
        QCOMPARE(Stored({}), QByteArray(4, '\0'));
        QCOMPARE(Stored({QStringLiteral("ab")}), QByteArray::fromHex("01000000"
                                                                     "fffeff02"
                                                                     "61006200"));
        QCOMPARE(Stored({QString()}), QByteArray::fromHex("01000000"
                                                          "fffeff00"));
    }

    void roundTrip()
    {
        const QStringList entries{QStringLiteral("red shoes"), QString(), QStringLiteral("Élan ✓"),
                                  QString(300, u'x'), QStringLiteral("red shoes")};
        const ReadResult result = Read(Stored(entries));
        QVERIFY(result.ok);
        QCOMPARE(result.entries, entries);
        QVERIFY(result.reports.isEmpty());
    }

    void brokenCountLeavesListEmpty()
    {
        // Two bytes are too few for the count. Reading fails, the list is left empty, and one
        // report names the file path.
        const ReadResult result = Read(QByteArray::fromHex("0100"));
        QVERIFY(!result.ok);
        QVERIFY(result.entries.isEmpty());
        QCOMPARE(result.reports,
                 QStringList{QStringLiteral("Attempted to access /p/organizer.bin past its end.")});
    }

    void brokenEntryKeepsThoseBefore()
    {
        // Cutting two bytes off the end breaks the second entry. The first entry is kept, reading
        // fails and one report is raised.
        QByteArray bytes = Stored({QStringLiteral("a"), QStringLiteral("bcd")});
        bytes.chop(2);
        const ReadResult result = Read(bytes);
        QVERIFY(!result.ok);
        QCOMPARE(result.entries, QStringList{QStringLiteral("a")});
        QCOMPARE(result.reports.size(), 1);
    }

    void hugeClaimedCountFailsCleanly()
    {
        // The claimed count exceeds the entries present, so reading fails once the data runs out
        // and keeps the one entry that was complete.
        const ReadResult result = Read(QByteArray::fromHex("ffffffff"
                                                           "fffeff0161 00"));
        QVERIFY(!result.ok);
        QCOMPARE(result.entries, QStringList{QStringLiteral("a")});
    }

    void failedWriteIsSeen()
    {
        CUndoStringArray list;
        list.SetEntries({QStringLiteral("red shoes")});
        FailingDevice device(6);
        device.open(QIODevice::WriteOnly);
        CArchiveWriter writer(device);
        keywords::ArchiveList(list, writer);
        // The write failure shows up through the writer's HasFailed.
        QVERIFY(writer.HasFailed());
    }
};

QTEST_GUILESS_MAIN(TestKeywordListArchive)
#include "tst_keywordlistarchive.moc"
