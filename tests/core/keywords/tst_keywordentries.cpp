#include "core/keywords/KeywordEntries.h"
#include "core/keywords/ListOperations.h"
#include "core/keywords/SortAndExport.h"
#include "core/keywords/UndoStringArray.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"
#include "core/tables/ArchiveWriter.h"

#include <QBuffer>
#include <QTest>
#include <algorithm>

namespace {

// Entries that pass the block size, with texts of every kind the compact form keeps apart.
QStringList ManyEntries(int count)
{
    const QStringList kinds = {QStringLiteral("red shoes"), QStringLiteral("naïve café"),
                               QStringLiteral("обувь красная"), QStringLiteral("😀 shoes"), QString()};
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries.append(kinds.at(i % kinds.size()) + QString::number(i % 7));
    return entries;
}

CUndoStringArray ListOf(const QStringList& entries)
{
    CUndoStringArray list;
    for (const QString& entry : entries)
        list.Add(entry);
    list.SaveSnapshot();
    return list;
}

} // namespace

class TestKeywordEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operationsKeepTextsExactly_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty texts") << QStringList{QString(), QStringLiteral("a"), QString()};
        QTest::newRow("latin-1") << QStringList{QStringLiteral("Red Shoes"), QStringLiteral("naïve café"),
                                                QStringLiteral("b"), QStringLiteral("a")};
        // A wide text after an odd number of bytes, a pair and a lone surrogate.
        QTest::newRow("wide after odd")
            << QStringList{QStringLiteral("abc"), QStringLiteral("обувь"), QStringLiteral("x😀"),
                           QString(QChar(0xD800)) + u'x', QStringLiteral("обувь")};
        QTest::newRow("several blocks") << ManyEntries(int(CKeywordEntries::BlockEntries) * 2 + 300);
    }

    void operationsKeepTextsExactly()
    {
        QFETCH(QStringList, entries);
        CUndoStringArray list = ListOf(entries);
        QCOMPARE(list.GetSize(), entries.size());
        QCOMPARE(list.Entries(), entries);
        QCOMPARE(list.NewestSnapshot(), entries);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QCOMPARE(list.GetAt(i), entries.at(i));
            QCOMPARE(list.Stored().LengthAt(i), entries.at(i).size());
        }

        // Removing every third entry keeps the others in order; undo gives back the list exactly.
        QList<qsizetype> third;
        QStringList kept;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (i % 3 == 0)
                third.append(i);
            else
                kept.append(entries.at(i));
        }
        QVERIFY(keywords::RemoveSelected(list, third));
        QCOMPARE(list.Entries(), kept);
        QVERIFY(list.Undo());
        QCOMPARE(list.Entries(), entries);

        CNoProgress progress;
        QVERIFY(keywords::SortEntries(list, SortKind::Text, true, progress));
        QStringList sorted = list.Entries();
        QStringList expected = entries;
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(sorted, expected);
        list.SaveSnapshot(); // sorting leaves the snapshot to its caller
        QVERIFY(list.Undo());
        QCOMPARE(list.Entries(), entries);

        // Without duplicates the sorted list is left to its caller to commit.
        if (!keywords::RemoveDuplicates(list, progress).committed)
            list.SaveSnapshot();
        QVERIFY(list.Undo());
        QCOMPARE(list.Entries(), entries);

        // Stored and read back, the texts are the same.
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        CArchiveWriter writer(buffer);
        keywords::ArchiveList(list, writer);
        buffer.seek(0);
        CArchiveReportList reports;
        CArchiveReader reader(buffer, QStringLiteral("/p/organizer.bin"), reports);
        CUndoStringArray back;
        QVERIFY(keywords::ArchiveList(back, reader));
        QCOMPARE(back.Entries(), entries);
    }

    void copiesShareBlocksUntilChanged()
    {
        const QStringList entries = ManyEntries(int(CKeywordEntries::BlockEntries) * 3 + 10);
        CUndoStringArray list = ListOf(entries);
        const CKeywordEntries before = list.Stored();
        const CUndoStringArray copy = list;
        QCOMPARE(copy.Stored().SharedBlocks(before), 4);

        // Appending changes only the last block; the snapshot keeps its own.
        list.Add(QStringLiteral("one more"));
        list.SaveSnapshot();
        QCOMPARE(list.Stored().SharedBlocks(before), 3);
        QCOMPARE(copy.Entries(), entries);

        // An entry changed in place: its block is new, the blocks after it are shared again.
        list.Entries()[1] = QStringLiteral("changed");
        list.SaveSnapshot();
        QCOMPARE(list.Stored().SharedBlocks(before), 2);
        QCOMPARE(list.GetAt(1), QStringLiteral("changed"));
        QVERIFY(list.Undo());
        QCOMPARE(list.GetSize(), entries.size() + 1);
        QCOMPARE(list.GetAt(1), entries.at(1));
        QVERIFY(list.Undo());
        QCOMPARE(list.Entries(), entries);
        QCOMPARE(copy.Entries(), entries);
    }

    void snapshotsDoNotCopyTheList()
    {
        // Two more snapshots of a grown list hold only the blocks that changed.
        CUndoStringArray list = ListOf(ManyEntries(20000));
        const CKeywordEntries first = list.Stored();
        CNoProgress progress;
        QVERIFY(keywords::AddEntriesFromText(list, QStringLiteral("a\nb"), progress));
        QVERIFY(keywords::AddEntriesFromText(list, QStringLiteral("c"), progress));
        const CKeywordEntries& now = list.Stored();
        const qsizetype blocks = (20000 + CKeywordEntries::BlockEntries - 1) / CKeywordEntries::BlockEntries;
        QCOMPARE(now.SharedBlocks(first), blocks - 1);
        // An entry costs its Latin-1 or UTF-16 text and four bytes, whatever string headers cost.
        qsizetype textBytes = 0;
        for (qsizetype i = 0; i < now.size(); ++i) {
            const QString entry = now.at(i);
            textBytes += entry.size() * (QString::fromLatin1(entry.toLatin1()) == entry ? 1 : 2) + 5;
        }
        QVERIFY2(now.StorageBytes() < textBytes * 5 / 4,
                 qPrintable(QStringLiteral("%1 bytes for %2").arg(now.StorageBytes()).arg(textBytes)));
    }
};

QTEST_GUILESS_MAIN(TestKeywordEntries)
#include "tst_keywordentries.moc"
