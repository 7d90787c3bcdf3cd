/*
 * Tests CUndoStringArray, a string list that keeps a bounded stack of snapshots. SaveSnapshot
 * records a copy of the current entries, and Undo restores the snapshot before the newest, so at
 * least two snapshots are needed before anything can be undone. Once the depth of 16 is reached,
 * the oldest snapshots are dropped.
 */
#include "core/keywords/UndoStringArray.h"

#include <QTest>

class TestUndoStringArray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsEmpty()
    {
        CUndoStringArray list;
        QVERIFY(list.IsEmpty());
        QCOMPARE(list.SnapshotCount(), 0);
        QCOMPARE(list.Depth(), 16);
        QVERIFY(!list.CanUndo());
        QVERIFY(!list.Undo());
        // An index past the end returns an empty string.
        QCOMPARE(list.GetAt(0), QString());
    }

    void undoReturnsToLoadedState()
    {
        CUndoStringArray list;
        list.SetEntries({QStringLiteral("loaded")});
        list.SaveSnapshot();
        for (int i = 0; i < 3; ++i) {
            list.Add(QString::number(i));
            list.SaveSnapshot();
        }
        // Undo restores the snapshot before the newest, here the state with "0" and "1" added.
        QVERIFY(list.Undo());
        QCOMPARE(list.Entries(),
                 QStringList({QStringLiteral("loaded"), QStringLiteral("0"), QStringLiteral("1")}));
        QVERIFY(list.Undo());
        QVERIFY(list.Undo());
        QCOMPARE(list.Entries(), QStringList({QStringLiteral("loaded")}));
        QVERIFY(!list.CanUndo());
        // After returning to the first snapshot, Undo fails and leaves the entries unchanged.
        QVERIFY(!list.Undo());
        QCOMPARE(list.Entries(), QStringList({QStringLiteral("loaded")}));
    }

    void onlyFifteenStepsAfterTwentyChanges()
    {
        CUndoStringArray list;
        list.SaveSnapshot();
        for (int i = 0; i < 20; ++i) {
            list.Add(QString::number(i));
            list.SaveSnapshot();
        }
        // 21 snapshots were saved (0 through 20 entries), but only the newest 16 remain, holding 5
        // to 20 entries.
        QCOMPARE(list.SnapshotCount(), 16);
        int steps = 0;
        while (list.Undo())
            ++steps;
        // 16 snapshots allow 15 steps back, ending at the snapshot with 5 entries.
        QCOMPARE(steps, 15);
        QCOMPARE(list.GetSize(), qsizetype(5));
    }

    void firstChangeWithoutSnapshotCannotBeUndone()
    {
        CUndoStringArray list;
        list.Add(QStringLiteral("a"));
        list.SaveSnapshot();
        // The Add came before the first snapshot, so there is only one snapshot and no earlier
        // state to return to.
        QVERIFY(!list.CanUndo());
    }

    void snapshotIsACopy()
    {
        CUndoStringArray list;
        list.Add(QStringLiteral("a"));
        list.SaveSnapshot();
        // Entries() returns a modifiable reference to the live list, which is changed here.
        list.Entries()[0] = QStringLiteral("changed");
        // The saved snapshot keeps the old value, so it holds its own copy of the entries.
        QCOMPARE(list.NewestSnapshot(), QStringList({QStringLiteral("a")}));
    }
};

QTEST_GUILESS_MAIN(TestUndoStringArray)
#include "tst_undostringarray.moc"
