/*
 * Tests the operations that multiply a keyword list: search-and-replace copies, misspellings,
 * match-notation forms, appended words, word recombination and raw permutations. Each slot fills a
 * CUndoStringArray through LoadedList, runs one keywords:: function with a progress object, and
 * compares the resulting entries along with what the progress object recorded (texts, percents,
 * refusals). Slots ending in _data supply rows that the slot of the same name reads with QFETCH. A
 * ScriptedProgress built with a number is used by the slots named as cancelled runs. The limit
 * slot checks that a refused operation leaves the list, its snapshots and the progress texts
 * untouched.
 */
#include "ScriptedProgress.h"
#include "core/keywords/MultiplyOperations.h"

#include <QTest>

// Registers MisspellSwitches as a metatype so it can be a QTest column type and be read back by
// QFETCH.
Q_DECLARE_METATYPE(MisspellSwitches)

namespace {

// The four flags go positionally into aggregate initialization, so the parameter order must follow
// the field order of MisspellSwitches; the rows pass exactly one true to isolate a single kind of
// misspelling.
MisspellSwitches Only(bool missing, bool swapped, bool duplicate, bool qwerty)
{
    return MisspellSwitches{missing, swapped, duplicate, qwerty};
}

} // namespace

class TestMultiplyOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only entries containing the search text get a changed copy, and every occurrence in them is
    // replaced: "red red" becomes "green green", while "blue hat" gets no copy; the originals stay
    // in front of the copies.
    void multiplyByReplaceAddsChangedCopies()
    {
        CUndoStringArray list = LoadedList(Lines("red shoes|blue hat|red red"));
        ScriptedProgress progress;
        QVERIFY(keywords::MultiplyByReplace(list, QStringLiteral("red"), QStringLiteral("green"), progress));
        QCOMPARE(list.Entries(), Lines("red shoes|blue hat|red red|green shoes|green green"));
        QCOMPARE(progress.texts, QStringList{QStringLiteral("Search && Replace...")});
        // An empty replacement text makes the call return false.
        QVERIFY(!keywords::MultiplyByReplace(list, QStringLiteral("red"), QString(), progress));
    }

    void misspell_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<MisspellSwitches>("switches");
        QTest::addColumn<QStringList>("expected");
        // With default switches every kind is produced, grouped by letter position and, within a
        // position, in the order missing, swapped, duplicate, qwerty: for 'a' that is "b", "ba",
        // "aab", then s, z, q, w; for 'b' it is "a", "abb", then v, n, g, h, with no swap because
        // no letter follows. That makes 13 forms.
        QTest::newRow("all on ab") << QStringLiteral("ab") << MisspellSwitches()
                                   << Lines("b|ba|aab|sb|zb|qb|wb|a|abb|av|an|ag|ah");
        QTest::newRow("duplicate a1")
            << QStringLiteral("a1") << Only(false, false, true, false) << Lines("aa1|a11");
        QTest::newRow("qwerty a1") << QStringLiteral("a1") << Only(false, false, false, true)
                                   << Lines("s1|z1|q1|w1");
        // The keyboard neighbours keep the letter's upper case.
        QTest::newRow("qwerty upper A")
            << QStringLiteral("A") << Only(false, false, false, true) << Lines("S|Z|Q|W");
        // Neighbours from the digit row stay digits rather than becoming letters.
        QTest::newRow("qwerty digits stay")
            << QStringLiteral("E") << Only(false, false, false, true) << Lines("W|R|S|D|3|4");
        // With every switch on, a lone punctuation mark yields no form at all.
        QTest::newRow("punctuation gives nothing")
            << QStringLiteral("-") << MisspellSwitches() << QStringList();
        // Swapping the two equal letters in "oo" still emits "book", identical to the entry, so
        // swaps are not filtered for being unchanged.
        QTest::newRow("swap keeps equal letters")
            << QStringLiteral("book") << Only(false, true, false, false) << Lines("obok|book|boko");
        // Dropping the only letter would leave an empty string, which is not emitted.
        QTest::newRow("missing never empty")
            << QStringLiteral("a") << Only(true, false, false, false) << QStringList();
        // Only the swap of 'a' with the space that follows it appears; the space itself starts no
        // swap with the 'b' after it.
        QTest::newRow("swap with a following space")
            << QStringLiteral("a b") << Only(false, true, false, false) << Lines(" ab");
        // The accented letter can be doubled but has no keyboard neighbours, so the qwerty switch
        // adds nothing.
        QTest::newRow("accented letter, no keyboard row")
            << QStringLiteral("é") << Only(false, false, true, true) << Lines("éé");
    }
    void misspell()
    {
        QFETCH(QString, entry);
        QFETCH(MisspellSwitches, switches);
        QFETCH(QStringList, expected);
        QStringList output;
        // The return value is the number of forms appended to the output list, which starts empty
        // here.
        QCOMPARE(keywords::MisspellEntry(output, entry, switches), expected.size());
        QCOMPARE(output, expected);
    }

    void addMisspellingsOnlyOriginalEntries()
    {
        CUndoStringArray list = LoadedList(Lines("ab|c"));
        ScriptedProgress progress;
        // Only the two loaded entries are misspelled; the newly added forms such as "aab" are not
        // misspelled again within the same run.
        QVERIFY(keywords::AddMisspellings(list, Only(false, false, true, false), progress));
        QCOMPARE(list.Entries(), Lines("ab|c|aab|abb|cc"));
        // The percents 0 and 50 fit a report before each of the two original entries, at index
        // times 100 divided by the entry count.
        QCOMPARE(progress.percents, (QList<int>{0, 50}));
        QCOMPARE(progress.texts, QStringList{QStringLiteral("Creating Misspelled Words...")});
    }

    void exactMatchFormsSortAndDedupe()
    {
        CUndoStringArray list = LoadedList(Lines("Red|red"));
        CNoProgress progress;
        // "Red" and "red" together with their exact forms collapse case-insensitively to two
        // entries, and sorting puts '[' before 'r'.
        QVERIFY(keywords::AddMatchForms(list, MatchNotation::Exact, progress));
        QCOMPARE(list.GetSize(), qsizetype(2));
        // The comparisons ignore case because the test does not pin which casing survives the
        // deduplication.
        QVERIFY(list.GetAt(0).compare(QStringLiteral("[red]"), Qt::CaseInsensitive) == 0);
        QVERIFY(list.GetAt(1).compare(QStringLiteral("red"), Qt::CaseInsensitive) == 0);
    }

    void phraseAndBroadForms()
    {
        CUndoStringArray list = LoadedList({QStringLiteral("[red shoes]"), QStringLiteral("blue\n")});
        CNoProgress progress;
        // The broad form of "[red shoes]" drops the brackets and is added after the sorted
        // originals.
        QVERIFY(keywords::AddMatchForms(list, MatchNotation::Broad, progress));
        // The line feed is not trimmed by the broad form, so "blue\n" stays as its own form.
        QCOMPARE(list.Entries(), (QStringList{QStringLiteral("[red shoes]"), QStringLiteral("blue\n"),
                                              QStringLiteral("red shoes")}));
        list.SetEntries({QStringLiteral("red")});
        // The phrase form wraps the entry in double quotes, and sorting places '"' before 'r'.
        QVERIFY(keywords::AddMatchForms(list, MatchNotation::Phrase, progress));
        QCOMPARE(list.Entries(), (QStringList{QStringLiteral("\"red\""), QStringLiteral("red")}));
    }

    void appendWords_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("expected");
        // At the start, entries are taken from last to first and each word is applied in the typed
        // order: B gives xB and yB before A gives xA and yA. Without replacing, the originals stay
        // in front.
        QTest::newRow("start") << Lines("A|B") << QStringLiteral("x\ny") << false << false
                               << Lines("A|B|xB|yB|xA|yA");
        // Replacing drops the original entries and keeps only the new forms.
        QTest::newRow("start replacing")
            << Lines("A|B") << QStringLiteral("x\ny") << false << true << Lines("xB|yB|xA|yA");
        // A tab separates words just as a line feed does.
        QTest::newRow("end") << Lines("A") << QStringLiteral("x\ty") << true << false << Lines("A|Ax|Ay");
        QTest::newRow("typed space is kept")
            << Lines("shoes") << QStringLiteral("cheap ") << false << true << Lines("cheap shoes");
        // No separator is added between the word and the entry, so "buy" and "shoes" run together.
        QTest::newRow("no space typed")
            << Lines("shoes") << QStringLiteral("buy") << false << true << Lines("buyshoes");
    }
    void appendWords()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, words);
        QFETCH(bool, atEnd);
        QFETCH(bool, replace);
        QFETCH(QStringList, expected);
        CUndoStringArray list = LoadedList(entries);
        ScriptedProgress progress;
        QVERIFY(keywords::AppendWords(list, words, atEnd ? TermPosition::AtEnd : TermPosition::AtStart,
                                      replace, progress));
        QCOMPARE(list.Entries(), expected);
    }

    void appendCutsLongWords()
    {
        CUndoStringArray list = LoadedList(Lines("a"));
        CNoProgress progress;
        // The 130-character word arrives cut to 120 characters after the single 'a'.
        keywords::AppendWords(list, QString(130, u'w'), TermPosition::AtEnd, true, progress);
        QCOMPARE(list.GetAt(0), QString(u'a' + QString(120, u'w')));
    }

    void cancelledReplacingAppendKeepsProcessedForms()
    {
        CUndoStringArray list = LoadedList(Lines("A|B|C"));
        // The progress stops the run after its first entry; the entries are taken from the end, so
        // only C is replaced.
        ScriptedProgress progress(1);
        QVERIFY(keywords::AppendWords(list, QStringLiteral("x"), TermPosition::AtStart, true, progress));
        // Entries that were not processed stay as they were, and the call still returns true.
        QCOMPARE(list.Entries(), Lines("A|B|xC"));
        // The partial result can still be undone, so a snapshot was taken before the run was
        // stopped.
        QVERIFY(list.CanUndo());
    }

    void recombine_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        // Entries are handled from last to first, and each one is replaced by every ordering of
        // its words: "x" yields only itself, then "a b" yields "a b" and "b a".
        QTest::newRow("last entry first") << Lines("a b|x") << Lines("x|a b|b a");
        // Three words give 3! = 6 orderings, in order of the words' original positions.
        QTest::newRow("three words") << Lines("a b c") << Lines("a b c|a c b|b a c|b c a|c a b|c b a");
        // Dots and spaces split words, leading and trailing separators are dropped, and the words
        // are rejoined with single spaces.
        QTest::newRow("separators") << Lines(" a.b ") << Lines("a b|b a");
        // Equal words are not deduplicated, so "a a" appears twice.
        QTest::newRow("repeated words") << Lines("a a") << Lines("a a|a a");
        // An entry with no words at all disappears from the list.
        QTest::newRow("no words") << Lines(" ;.|z") << Lines("z");
        // Eight words would give 40320 orderings; the entry is kept unchanged instead.
        QTest::newRow("eight words stay") << Lines("a b c d e f g h") << Lines("a b c d e f g h");
    }
    void recombine()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        CUndoStringArray list = LoadedList(entries);
        ScriptedProgress progress;
        QVERIFY(keywords::Recombine(list, progress));
        QCOMPARE(list.Entries(), expected);
        QCOMPARE(progress.texts, QStringList{QStringLiteral("Combining Words...")});
    }

    // Written as lines, recombining gives the list it leaves in memory, byte for byte.
    void writtenLinesMatchTheList_data()
    {
        // Reuses every recombine row, with the same columns, as rows of this test.
        recombine_data();
        // A 30-character word makes each ordering of a line long, so the written output spans more
        // than one block.
        const QString longWord = QString(u'w').repeated(30);
        QStringList mixed = Lines("Äpfel grün.rot|a b c d e f g h|| |x y z");
        // Six long words plus "é" make seven words, so this line alone gives 5040 orderings of
        // non-ASCII text.
        mixed.insert(
            1,
            QStringList{longWord, longWord, longWord, longWord, longWord, longWord, QStringLiteral("é")}.join(
                u' '));
        // Seven long words joined by ';' are seven words, since ';' counts as a separator.
        mixed.append(QStringList(7, longWord).join(u';'));
        CUndoStringArray list = LoadedList(mixed);
        ScriptedProgress progress;
        // The in-memory result of Recombine becomes the expected column of the extra row.
        keywords::Recombine(list, progress);
        // More than one block of output, with non-ASCII words and kept entries among them.
        QTest::newRow("several blocks") << mixed << list.Entries();
    }
    void writtenLinesMatchTheList()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        QByteArray written;
        ScriptedProgress progress;
        // WriteRecombinedLines hands its output to the callback as UTF-8 bytes and returns the
        // number of lines written; the lambda gathers all of the blocks into one buffer.
        const qsizetype lines = keywords::WriteRecombinedLines(
            entries, progress, [&written](QByteArrayView bytes) { written += bytes; });
        QCOMPARE(lines, expected.size());
        QByteArray wanted;
        // Each expected entry is encoded as UTF-8 and ended by a single line feed, with no
        // carriage return.
        for (const QString& entry : expected)
            wanted += entry.toUtf8() + '\n';
        QVERIFY(written == wanted);
    }

    void sevenWordsGive5040()
    {
        QStringList output;
        // Seven words give 7! = 5040 orderings, starting with the input order.
        QCOMPARE(keywords::Permutations(Lines("a|b|c|d|e|f|g"), output), qsizetype(5040));
        QCOMPARE(output.first(), QStringLiteral("a b c d e f g"));
        // The last ordering is the full reverse of the input.
        QCOMPARE(output.last(), QStringLiteral("g f e d c b a"));
        // An empty word list gives zero orderings.
        QCOMPARE(keywords::Permutations(QStringList(), output), qsizetype(0));
    }

    // Each operation with the smallest limit its output fits and with one entry less.
    void multiplyingStaysWithinTheLimit_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<qint64>("fits");
        // "ab" yields 13 misspellings and "c" yields 5 ("cc" plus its four neighbours x, v, d, f;
        // the missing-letter form would be empty), plus the 2 originals, for 20.
        QTest::newRow("misspell") << 0 << Lines("ab|c") << qint64(2 + 13 + 5);
        // Three entries each gain an exact form, giving 6.
        QTest::newRow("match forms") << 1 << Lines("a|b|c") << qint64(6);
        // The three words x, y, z are appended to each of the 2 entries, and the originals stay: 2
        // + 6 = 8.
        QTest::newRow("append") << 2 << Lines("a|b") << qint64(2 + 2 * 3);
        // The limit counts the 2 original entries on top of the 6 orderings of "a b c" and the 1
        // of "d", giving 9, although the finished list holds only 7.
        QTest::newRow("recombine") << 3 << Lines("a b c|d") << qint64(2 + 6 + 1);
    }
    void multiplyingStaysWithinTheLimit()
    {
        QFETCH(int, operation);
        QFETCH(QStringList, entries);
        QFETCH(qint64, fits);
        // Selects the operation by the row's number, 0 to 3, with any other value falling through
        // to Recombine.
        const auto run = [&](CUndoStringArray& list, ScriptedProgress& progress, qint64 limit) {
            switch (operation) {
            case 0:
                return keywords::AddMisspellings(list, MisspellSwitches{}, progress, limit);
            case 1:
                return keywords::AddMatchForms(list, MatchNotation::Exact, progress, limit);
            case 2:
                return keywords::AppendWords(list, u"x\ny\nz", TermPosition::AtEnd, false, progress, limit);
            default:
                return keywords::Recombine(list, progress, limit);
            }
        };
        CUndoStringArray refused = LoadedList(entries);
        ScriptedProgress progress;
        // One entry below the fitting size, the operation refuses and returns false.
        QVERIFY(!run(refused, progress, fits - 1));
        QCOMPARE(refused.Entries(), entries);
        // Refusing takes no new snapshot beyond the one LoadedList leaves.
        QCOMPARE(refused.SnapshotCount(), 1);
        QCOMPARE(progress.refusals.size(), 1);
        QVERIFY(progress.refusals.first().contains(QStringLiteral("nothing was changed")));
        // No progress text was shown, so the refusal comes before any work starts.
        QVERIFY(progress.texts.isEmpty());

        CUndoStringArray done = LoadedList(entries);
        ScriptedProgress quiet;
        // At exactly the fitting size the run goes ahead without a refusal message.
        QVERIFY(run(done, quiet, fits));
        QVERIFY(quiet.refusals.isEmpty());
        QVERIFY(done.GetSize() > entries.size());
    }

    void longLineIsRefusedForItsText()
    {
        const QString line(20000, u'k');
        CUndoStringArray list = LoadedList({line});
        ScriptedProgress progress;
        // No limit is passed, yet a 20000-character entry is refused on its length, and the list
        // keeps its single entry.
        QVERIFY(!keywords::AddMisspellings(list, MisspellSwitches{}, progress));
        QCOMPARE(list.GetSize(), qsizetype(1));
        QCOMPARE(progress.refusals.size(), 1);
        QVERIFY(progress.refusals.first().contains(QStringLiteral("characters")));
    }

    void cancelledRecombineKeepsProcessedPhrases()
    {
        CUndoStringArray list = LoadedList(Lines("a b|c d"));
        // Stopped after the first entry, which is "c d" because entries are taken from the end.
        ScriptedProgress progress(1);
        keywords::Recombine(list, progress);
        // "a b" was never reached and stays as it is, while "c d" has already been replaced by its
        // two orderings.
        QCOMPARE(list.Entries(), Lines("a b|c d|d c"));
    }
};

QTEST_GUILESS_MAIN(TestMultiplyOperations)
#include "tst_multiplyoperations.moc"
