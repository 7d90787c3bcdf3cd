/*
 * Tests the list operations against undoable lists: adding entries from text, removing by word
 * count, by term or by selection, removing duplicates, and selecting entries. Lists come from
 * LoadedList and expectations from Lines. ScriptedProgress records the texts, percentages, waits
 * and endings each operation reports, and can cancel after a set number of steps, while
 * CNoProgress is used where progress is not checked. Besides the entries, the tests check return
 * values, whether a snapshot was committed (through CanUndo and SnapshotCount), and that Undo
 * restores the list.
 */
#include "ScriptedProgress.h"
#include "core/keywords/ListOperations.h"

#include <QHash>
#include <QTest>
#include <algorithm>

// Registers both enums so they can serve as data columns for QFETCH.
Q_DECLARE_METATYPE(WordCountComparison)
Q_DECLARE_METATYPE(TermPosition)

class TestListOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addEntriesAppendsPieces()
    {
        CUndoStringArray list = LoadedList({QStringLiteral("old")});
        ScriptedProgress progress;
        const QString text = QStringLiteral("a\r\n\r\nb\n \nc");
        // Empty lines are dropped and the line holding a space is kept, each piece appended after
        // the old entry. Adding commits a snapshot, which is why Undo is possible.
        QVERIFY(keywords::AddEntriesFromText(list, text, progress));
        QCOMPARE(list.Entries(), Lines("old|a|b| |c"));
        QCOMPARE(progress.texts, QStringList{QStringLiteral("Extracting Data...")});
        // Piece start offsets 0, 5, 7, 9 of 10 characters.
        QCOMPARE(progress.percents, (QList<int>{0, 50, 70, 90}));
        QVERIFY(list.CanUndo());
    }

    // Entries that refer to the text read are the same pieces, and changing one leaves the text.
    void addedEntriesReferringToTheTextMatchCopies()
    {
        const QString text = QStringLiteral("a\r\n\r\nb\n \nc");
        CUndoStringArray list = LoadedList({QStringLiteral("old")});
        CNoProgress progress;
        // The entries are built from this text. Appending to one changes only the list, so the
        // list sees "ax" while the source text stays as it was.
        QVERIFY(keywords::AddEntriesReferringTo(list, text, progress));
        QCOMPARE(list.Entries(), Lines("old|a|b| |c"));
        QVERIFY(list.CanUndo());
        list.Entries()[1].append(u'x');
        QCOMPARE(list.GetAt(1), QStringLiteral("ax"));
        QCOMPARE(text, QStringLiteral("a\r\n\r\nb\n \nc"));
    }

    void addNothingToEmptyListDoesNotCommit()
    {
        CUndoStringArray list;
        ScriptedProgress progress;
        // With nothing to add, an empty list gives false and commits no snapshot. A list that
        // already holds an entry gives true even for empty text and commits, raising its count
        // from the loaded 1 to 2.
        QVERIFY(!keywords::AddEntriesFromText(list, QStringLiteral("\r\n"), progress));
        QCOMPARE(list.SnapshotCount(), 0);
        CUndoStringArray filled = LoadedList({QStringLiteral("x")});
        QVERIFY(keywords::AddEntriesFromText(filled, QString(), progress));
        QCOMPARE(filled.SnapshotCount(), 2);
    }

    void removeByWordCount_data()
    {
        // Each row removes the entries whose word count matches the comparison: EqualTo 1 removes
        // c and the padded d, LessThan 2 removes c, and MoreThan 2 removes d e f.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<WordCountComparison>("comparison");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("equal 1 counts the trimmed copy")
            << Lines("a b|c|  d  ") << WordCountComparison::EqualTo << 1 << Lines("a b");
        QTest::newRow("less than 2") << Lines("a b|c|d e f") << WordCountComparison::LessThan << 2
                                     << Lines("a b|d e f");
        QTest::newRow("more than 2") << Lines("a b|c|d e f") << WordCountComparison::MoreThan << 2
                                     << Lines("a b|c");
    }
    void removeByWordCount()
    {
        QFETCH(QStringList, entries);
        QFETCH(WordCountComparison, comparison);
        QFETCH(int, number);
        QFETCH(QStringList, expected);
        CUndoStringArray list = LoadedList(entries);
        CNoProgress progress;
        // In each row the call reports a change exactly when the expected list differs from the
        // input.
        QCOMPARE(keywords::RemoveByWordCount(list, comparison, number, progress), entries != expected);
        QCOMPARE(list.Entries(), expected);
    }

    void cancelKeepsDeletionsAtTheEnd()
    {
        // Entries are processed from the end: d and c are removed at 25 and 50 percent, and then
        // the progress cancels, so a and b stay although they match. The deletions made so far are
        // still committed, the progress is ended once, and Undo brings back all four.
        CUndoStringArray list = LoadedList(Lines("a|b|c|d"));
        ScriptedProgress progress(2); // cancel after the last two entries
        QVERIFY(keywords::RemoveByWordCount(list, WordCountComparison::EqualTo, 1, progress));
        QCOMPARE(list.Entries(), Lines("a|b"));
        QCOMPARE(progress.percents, (QList<int>{25, 50}));
        QCOMPARE(progress.ended, 1);
        QVERIFY(list.CanUndo());
        QVERIFY(list.Undo());
        QCOMPARE(list.Entries(), Lines("a|b|c|d"));
    }

    void removeContaining_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("terms");
        QTest::addColumn<TermPosition>("position");
        QTest::addColumn<QStringList>("expected");
        // In "ab cab" the first ab is at the start, so AtEnd leaves that entry, and InMiddle
        // removes only xaby. Several terms are split at the term delimiters, so re and bl each
        // remove an entry.
        QTest::newRow("end") << Lines("ab cab|c ab") << QStringLiteral("ab") << TermPosition::AtEnd
                             << Lines("ab cab");
        QTest::newRow("middle") << Lines("xaby|abx|xab") << QStringLiteral("ab") << TermPosition::InMiddle
                                << Lines("abx|xab");
        // Letter case is ignored, with full folding, as selecting ignores it.
        QTest::newRow("start or end")
            << Lines("ab|AB|xaby") << QStringLiteral("ab") << TermPosition::AtStartOrEnd << Lines("xaby");
        // STRASSE folds the same as Straße and matches the start of "strasse 1", while Maße does
        // not start with it.
        QTest::newRow("folded fully") << Lines("Straße|strasse 1|ab|Maße") << QStringLiteral("STRASSE")
                                      << TermPosition::AtStart << Lines("ab|Maße");
        QTest::newRow("any of several terms") << Lines("red|blue|green") << QStringLiteral("re\r\n\tbl")
                                              << TermPosition::AtStart << Lines("green");
    }
    void removeContaining()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, terms);
        QFETCH(TermPosition, position);
        QFETCH(QStringList, expected);
        CUndoStringArray list = LoadedList(entries);
        CNoProgress progress;
        keywords::RemoveContaining(list, terms, position, progress);
        QCOMPARE(list.Entries(), expected);
    }

    void removeContainingWithoutTermsDoesNothing()
    {
        CUndoStringArray list = LoadedList(Lines("a"));
        ScriptedProgress progress;
        // Text made only of delimiters yields no term, so nothing is removed, false is returned
        // and no progress text is shown.
        QVERIFY(!keywords::RemoveContaining(list, QStringLiteral("\r\n"), TermPosition::Anywhere, progress));
        QVERIFY(progress.texts.isEmpty());
    }

    void removeDuplicatesKeepsOneOfEachGroup()
    {
        // After trimming, A, a and "a " form one group and b and B another, so three entries go
        // and two remain. The progress shows the trimming and space phases and one wait.
        CUndoStringArray list = LoadedList(Lines("b|A|a |B|a"));
        ScriptedProgress progress;
        const DuplicateRemoval result = keywords::RemoveDuplicates(list, progress);
        QCOMPARE(result.removed, qsizetype(3));
        QVERIFY(result.committed);
        QCOMPARE(list.GetSize(), qsizetype(2));
        QVERIFY(keywords::EqualsNoCase(list.GetAt(0), QStringLiteral("a")));
        QVERIFY(keywords::EqualsNoCase(list.GetAt(1), QStringLiteral("b")));
        QCOMPARE(keywords::DuplicateRemovalMessage(result.removed),
                 QStringLiteral("3 duplicate entries removed."));
        QCOMPARE(progress.texts, (QStringList{QStringLiteral("Trimming Entries..."),
                                              QStringLiteral("Removing Duplicate Spaces...")}));
        QCOMPARE(progress.waits, 1);
    }

    void removeDuplicatesKeepsTheLastVariant()
    {
        // Each group keeps its last variant, and the result is ordered without regard to case. A,
        // "a " and a keep a; b and B keep B; the four spellings of red keep ReD; so six of the
        // nine entries go.
        CUndoStringArray list = LoadedList(Lines("b|A|a |B|a|RED|Red|red|ReD"));
        CNoProgress progress;
        QCOMPARE(keywords::RemoveDuplicates(list, progress).removed, qsizetype(6));
        QCOMPARE(list.Entries(), Lines("a|B|ReD"));
    }

    // A list large enough to be sorted on two threads gives the order of a small one: each group
    // keeps its last variant.
    void removeDuplicatesOfALargeListKeepsTheLastVariants()
    {
        // The 60000 words each appear in two case variants, and every fifth index adds a third
        // capitalised variant, so 132000 entries fall into 60000 groups and 72000 are removed. The
        // hash keeps the last entry seen for each lower-case key, which is the variant each group
        // must keep.
        QStringList entries;
        for (int i = 0; i < 60000; ++i) {
            const QString word = QStringLiteral("k%1 shoes").arg(59999 - i);
            if (i % 3 == 0)
                entries << word.toUpper() << word;
            else
                entries << word << word.toUpper();
        }
        for (int i = 0; i < 60000; i += 5)
            entries.append(QStringLiteral("K%1 Shoes").arg(i));
        QHash<QString, QString> lastVariant;
        for (const QString& entry : std::as_const(entries))
            lastVariant.insert(entry.toLower(), entry);
        CUndoStringArray list = LoadedList(entries);
        CNoProgress progress;
        QCOMPARE(keywords::RemoveDuplicates(list, progress).removed, qsizetype(72000));
        const QStringList& kept = list.Entries();
        for (const QString& entry : kept)
            QCOMPARE(entry, lastVariant.value(entry.toLower()));
        QVERIFY(std::is_sorted(kept.begin(), kept.end(), [](const QString& a, const QString& b) {
            return keywords::CompareNoCase(a, b) < 0;
        }));
    }

    void removeDuplicatesFoldsEveryScript()
    {
        // Three pairs that differ only in case collapse. Zebra sorts first because its folded z
        // lies below the Latin, Greek and Cyrillic letters of the others.
        CUndoStringArray list = LoadedList(Lines("Москва|école|москва|ÉCOLE|Zebra|ΑΘΗΝΑ|αθηνα"));
        CNoProgress progress;
        QCOMPARE(keywords::RemoveDuplicates(list, progress).removed, qsizetype(3));
        QCOMPARE(list.GetSize(), qsizetype(4));
        QCOMPARE(list.GetAt(0), QStringLiteral("Zebra"));
        QVERIFY(keywords::EqualsNoCase(list.GetAt(1), QStringLiteral("école")));
        QVERIFY(keywords::EqualsNoCase(list.GetAt(2), QStringLiteral("αθηνα")));
        QVERIFY(keywords::EqualsNoCase(list.GetAt(3), QStringLiteral("москва")));
    }

    void removeDuplicatesFoldsFully()
    {
        // Full folding groups Straße with strasse and STRASSE, Maße with masse, and the ligature
        // ﬁne with FINE, keeping the last entry of each group. Strase stays apart and sorts before
        // STRASSE because e lies below s.
        CUndoStringArray list = LoadedList(Lines("Straße|strasse|STRASSE|Maße|masse|ﬁne|FINE|Strase"));
        CNoProgress progress;
        QCOMPARE(keywords::RemoveDuplicates(list, progress).removed, qsizetype(4));
        QCOMPARE(list.Entries(), Lines("FINE|masse|Strase|STRASSE"));
        QVERIFY(keywords::EqualsNoCase(QStringLiteral("Straße"), QStringLiteral("STRASSE")));
        QVERIFY(!keywords::EqualsNoCase(QStringLiteral("Straße"), QStringLiteral("Strase")));
    }

    // Texts longer than what a sort key holds, or beyond the basic plane, compare in full.
    void removeDuplicatesComparesLongAndSupplementaryTexts()
    {
        const QString prefix = QStringLiteral("a long keyword phrase that goes on ");
        // The entries share a long prefix, so they differ only after it. Prefix plus B and its
        // upper-case twin plus b form a group that keeps the latter, and the two emoji entries
        // form a group that keeps X.
        CUndoStringArray list = LoadedList({prefix + u'B', prefix.toUpper() + u'b', prefix + u'a',
                                            prefix + QStringLiteral("a extra"),
                                            QStringLiteral("\U0001F600 x"), QStringLiteral("\U0001F600 X")});
        CNoProgress progress;
        QCOMPARE(keywords::RemoveDuplicates(list, progress).removed, qsizetype(2));
        QCOMPARE(list.Entries(), (QStringList{prefix + u'a', prefix + QStringLiteral("a extra"),
                                              prefix.toUpper() + u'b', QStringLiteral("\U0001F600 X")}));
    }

    void removeDuplicatesTrimsAndCollapses()
    {
        // The tab, the outer spaces, the CR LF and the doubled spaces are removed, so the first
        // entry equals RED SHOES without regard to case and one entry is removed.
        CUndoStringArray list =
            LoadedList({QStringLiteral("\t red   shoes \r\n"), QStringLiteral("RED SHOES")});
        CNoProgress progress;
        QCOMPARE(keywords::RemoveDuplicates(list, progress).removed, qsizetype(1));
        QVERIFY(keywords::EqualsNoCase(list.GetAt(0), QStringLiteral("red shoes")));
    }

    void noDuplicatesSortsWithoutCommit()
    {
        CUndoStringArray list = LoadedList(Lines("b|a"));
        CNoProgress progress;
        // With no duplicates the list is still sorted, but committed is false and the snapshot
        // count stays at the loaded 1.
        const DuplicateRemoval result = keywords::RemoveDuplicates(list, progress);
        QCOMPARE(result.removed, qsizetype(0));
        QVERIFY(!result.committed);
        QCOMPARE(keywords::DuplicateRemovalMessage(0), QStringLiteral("No duplicates found"));
        QCOMPARE(list.Entries(), Lines("a|b"));
        QCOMPARE(list.SnapshotCount(), 1);
    }

    void cancelledTrimEndsDuplicateRemovalAndCommits()
    {
        CUndoStringArray list = LoadedList(Lines(" b |a|a"));
        // Cancelling after one step stops during trimming. The first entry is already trimmed, the
        // duplicate a remains and no wait is shown, yet the change is committed and can be undone.
        ScriptedProgress progress(1);
        const DuplicateRemoval result = keywords::RemoveDuplicates(list, progress);
        QVERIFY(result.cancelled);
        QVERIFY(result.committed);
        QCOMPARE(list.Entries(), Lines("b|a|a"));
        QCOMPARE(progress.waits, 0);
        QVERIFY(list.CanUndo());
    }

    void removeSelectedAndAll()
    {
        CUndoStringArray list = LoadedList(Lines("a|b|c|d"));
        // Indices may come unordered and out of range: 3 and 1 remove d and b, and 9 is ignored.
        // An empty selection still returns true and commits, making 3 snapshots. Removing all
        // entries from an empty list returns false and adds none, leaving the count at 4.
        QVERIFY(keywords::RemoveSelected(list, {3, 1, 9}));
        QCOMPARE(list.Entries(), Lines("a|c"));
        QVERIFY(keywords::RemoveSelected(list, {}));
        QCOMPARE(list.SnapshotCount(), 3);
        QVERIFY(keywords::RemoveAllEntries(list));
        QVERIFY(list.IsEmpty());
        QVERIFY(!keywords::RemoveAllEntries(list));
        QCOMPARE(list.SnapshotCount(), 4);
    }

    void selectByWordCount()
    {
        const CUndoStringArray list = LoadedList(Lines("a b|c|  d  |e f g"));
        // Selection returns indices in list order, counts the padded d as one word and commits
        // nothing.
        QCOMPARE(keywords::SelectByWordCount(list, WordCountComparison::EqualTo, 1),
                 (QList<qsizetype>{1, 2}));
        QCOMPARE(keywords::SelectByWordCount(list, WordCountComparison::MoreThan, 1),
                 (QList<qsizetype>{0, 3}));
        QCOMPARE(list.SnapshotCount(), 1);
    }

    void selectContainingIgnoresCase()
    {
        const CUndoStringArray list = LoadedList(Lines("AB|xab|Élan|cd|МОСКВА сити"));
        // Selection ignores case: AtEnd picks AB and xab, and Élan and МОСКВА match lower-case
        // terms. The terms x and C, separated by a tab, select xab and cd.
        QCOMPARE(keywords::SelectContaining(list, QStringLiteral("ab"), TermPosition::Anywhere),
                 (QList<qsizetype>{0, 1}));
        QCOMPARE(keywords::SelectContaining(list, QStringLiteral("ab"), TermPosition::AtEnd),
                 (QList<qsizetype>{0, 1}));
        QCOMPARE(keywords::SelectContaining(list, QStringLiteral("él"), TermPosition::AtStart),
                 QList<qsizetype>{2});
        QCOMPARE(keywords::SelectContaining(list, QStringLiteral("москва"), TermPosition::AtStart),
                 QList<qsizetype>{4});
        QCOMPARE(keywords::SelectContaining(list, QStringLiteral("x\tC"), TermPosition::AtStart),
                 (QList<qsizetype>{1, 3}));
    }

    void compactionKeepsOrder()
    {
        QStringList entries = Lines("a|b|c|d|e");
        // Entries marked true are removed in place, the others keep their order, and the number
        // removed is returned.
        QCOMPARE(keywords::RemoveMarkedEntries(entries, {true, false, true, false, true}), qsizetype(3));
        QCOMPARE(entries, Lines("b|d"));
    }
};

QTEST_GUILESS_MAIN(TestListOperations)
#include "tst_listoperations.moc"
