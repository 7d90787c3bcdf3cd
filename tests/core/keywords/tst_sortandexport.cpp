/*
 * Tests sorting a keyword list in place, exporting entries as joined text, and copying entries
 * from one list to another. Sorting works on a CUndoStringArray by text, word count or length in
 * either direction and takes no snapshot of its own. Export puts the separator after every entry,
 * the last one included, and selected rows come out in row order whatever order they were picked
 * in. Copies append to the target as undoable steps.
 */
#include "ScriptedProgress.h"
#include "core/keywords/SortAndExport.h"

#include <QTest>

class TestSortAndExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortByText()
    {
        CUndoStringArray list = LoadedList(Lines("b|A|c"));
        CNoProgress progress;
        QVERIFY(keywords::SortEntries(list, SortKind::Text, true, progress));
        QCOMPARE(list.Entries(), Lines("A|b|c"));
        QVERIFY(keywords::SortEntries(list, SortKind::Text, false, progress));
        QCOMPARE(list.Entries(), Lines("c|b|A"));
    }

    void sortByWordCountAndLength()
    {
        CUndoStringArray list = LoadedList(Lines("cheap red shoes|red shoes|shoes"));
        CNoProgress progress;
        // Ascending by word count: one, two, then three words.
        keywords::SortEntries(list, SortKind::WordCount, true, progress);
        QCOMPARE(list.Entries(), Lines("shoes|red shoes|cheap red shoes"));
        // Descending by length, which here gives the same order as the word count.
        keywords::SortEntries(list, SortKind::Length, false, progress);
        QCOMPARE(list.Entries(), Lines("cheap red shoes|red shoes|shoes"));
    }

    void lengthCountsTo256()
    {
        // Both long entries are over 256 characters; the test checks only that "x" sorts first and
        // that nothing is lost, leaving the order of the long pair open.
        const QString longer(300, u'b');
        const QString shorter(257, u'a');
        CUndoStringArray list = LoadedList({longer, QStringLiteral("x"), shorter});
        CNoProgress progress;
        keywords::SortEntries(list, SortKind::Length, true, progress);
        QCOMPARE(list.GetAt(0), QStringLiteral("x"));
        QCOMPARE(list.GetSize(), qsizetype(3));
    }

    void sortTakesNoSnapshotAndUndoUndoesIt()
    {
        CUndoStringArray list = LoadedList(Lines("b|a"));
        list.Add(QStringLiteral("c"));
        // Snapshots now hold "b|a" from loading and "b|a|c" after the Add.
        list.SaveSnapshot();
        CNoProgress progress;
        keywords::SortEntries(list, SortKind::Text, true, progress);
        // The sort added no snapshot, so there are still two.
        QCOMPARE(list.SnapshotCount(), 2);
        QVERIFY(list.Undo());
        // One Undo goes back to the loaded "b|a", discarding both the sort and the earlier Add.
        QCOMPARE(list.Entries(), Lines("b|a"));
    }

    void joinEntries()
    {
        ScriptedProgress progress;
        // The separator follows each entry, including the last, so two entries produce a trailing
        // ", ".
        QCOMPARE(keywords::ExportAllText(Lines("a|b"), ExportFormat::CommaSeparated, progress),
                 QStringLiteral("a, b, "));
        QCOMPARE(progress.texts, QStringList{QStringLiteral("Converting List...")});
        // The percents 0 and 50 are one report per entry for the two entries.
        QCOMPARE(progress.percents, (QList<int>{0, 50}));
        CNoProgress none;
        // The Lines format ends each entry with a carriage return and a line feed.
        QCOMPARE(keywords::ExportAllText(Lines("a|b"), ExportFormat::Lines, none),
                 QStringLiteral("a\r\nb\r\n"));
        QCOMPARE(keywords::ExportAllText(Lines("a|b"), ExportFormat::TabSeparated, none),
                 QStringLiteral("a\tb\t"));
        ScriptedProgress unseen;
        // An empty list gives an empty string and shows no progress text.
        QCOMPARE(keywords::JoinEntries(QStringList(), QStringLiteral(","), unseen), QString());
        QVERIFY(unseen.texts.isEmpty());
    }

    void cancelledJoinKeepsTextSoFar()
    {
        // The progress stops the join after two entries, and the text built so far is returned
        // instead of being thrown away.
        ScriptedProgress progress(2);
        QCOMPARE(keywords::JoinEntries(Lines("a|b|c"), QStringLiteral(", "), progress),
                 QStringLiteral("a, b, "));
    }

    void selectedTextsInRowOrder()
    {
        const QStringList entries = Lines("a|b|c");
        // Rows 2 and 0 come out as a then c. The comma format for a selection has no space after
        // the comma, unlike ExportAllText.
        QCOMPARE(keywords::ExportSelectedText(entries, {2, 0}, ExportFormat::CommaSeparated),
                 QStringLiteral("a,c,"));
        QCOMPARE(keywords::ExportSelectedText(entries, {1}, ExportFormat::Lines), QStringLiteral("b\r\n"));
        // An empty selection gives an empty string.
        QCOMPARE(keywords::ExportSelectedText(entries, {}, ExportFormat::TabSeparated), QString());
    }

    void copyToAnotherList()
    {
        const CUndoStringArray source = LoadedList(Lines("a|b|c"));
        CUndoStringArray target = LoadedList(Lines("x"));
        // Copies append to the target in row order after its existing entries.
        QVERIFY(keywords::CopySelectedToList(source, {2, 0}, target));
        QCOMPARE(target.Entries(), Lines("x|a|c"));
        QVERIFY(keywords::CopyAllToList(source, target));
        QCOMPARE(target.Entries(), Lines("x|a|c|a|b|c"));
        // Each copy is its own undo step, so two Undos bring the target back to "x".
        QVERIFY(target.Undo());
        QVERIFY(target.Undo());
        QCOMPARE(target.Entries(), Lines("x"));
        CUndoStringArray& same = target;
        // Copying a list onto itself is refused.
        QVERIFY(!keywords::CopyAllToList(target, same));
    }
};

QTEST_GUILESS_MAIN(TestSortAndExport)
#include "tst_sortandexport.moc"
