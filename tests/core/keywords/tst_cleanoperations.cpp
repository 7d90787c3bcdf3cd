/*
 * Tests the keyword cleaning operations. Most slots load entries into a CUndoStringArray through
 * LoadedList, which leaves one snapshot as a loaded project would have. They then run one
 * keywords:: operation with a progress object and check the resulting entries, the progress text
 * reported and whether an undo step was added. Data-driven slots pair a _data table with a slot
 * that fetches its columns. The pure string helpers CollapseRuns and ChangeCaseOf are checked
 * directly, without a list.
 */
#include "ScriptedProgress.h"
#include "core/keywords/CleanOperations.h"

#include <QTest>

// These declarations let QTest::addColumn and QFETCH carry the TermPosition and CaseMode enums in
// data rows; the rows will not compile without them.
Q_DECLARE_METATYPE(TermPosition)
Q_DECLARE_METATYPE(CaseMode)

class TestCleanOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removeCharacters_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<TermPosition>("position");
        QTest::addColumn<QString>("expected");
        const QString x = QStringLiteral("x");
        // Worked cases on "xxaxbxx" with the set "x": InMiddle drops only the x between a and b,
        // giving "xxabxx". AtStartOrEnd strips the leading and trailing runs, giving "axb".
        // Anywhere leaves "ab".
        const QString sample = QStringLiteral("xxaxbxx");
        QTest::newRow("middle") << sample << x << TermPosition::InMiddle << QStringLiteral("xxabxx");
        QTest::newRow("start or end") << sample << x << TermPosition::AtStartOrEnd << QStringLiteral("axb");
        QTest::newRow("anywhere") << sample << x << TermPosition::Anywhere << QStringLiteral("ab");
        QTest::newRow("start") << sample << x << TermPosition::AtStart << QStringLiteral("axbxx");
        QTest::newRow("end") << sample << x << TermPosition::AtEnd << QStringLiteral("xxaxb");
        // An entry made only of set characters has no middle, so InMiddle keeps it whole, while
        // Anywhere empties it.
        QTest::newRow("middle: only set characters")
            << QStringLiteral("xxx") << x << TermPosition::InMiddle << QStringLiteral("xxx");
        QTest::newRow("anywhere: only set characters")
            << QStringLiteral("xxx") << x << TermPosition::Anywhere << QString();
        // Only the characters in the set go, so the spaces next to the removed digits stay,
        // including the trailing one.
        QTest::newRow("digits anywhere") << QStringLiteral("mp3 player 2010") << QStringLiteral("0123456789")
                                         << TermPosition::Anywhere << QStringLiteral("mp player ");
        QTest::newRow("case matters")
            << QStringLiteral("Aa") << QStringLiteral("a") << TermPosition::Anywhere << QStringLiteral("A");
        // Tab, CR and LF are ordinary members of the set, so they are stripped from both edges
        // like any other character.
        QTest::newRow("tab cr lf") << QStringLiteral("\ta\r\n") << QStringLiteral("\t\r\n")
                                   << TermPosition::AtStartOrEnd << QStringLiteral("a");
    }
    void removeCharacters()
    {
        QFETCH(QString, entry);
        QFETCH(QString, characters);
        QFETCH(TermPosition, position);
        QFETCH(QString, expected);
        // The second entry contains none of the rows' set characters, so it checks that entries
        // without a match are left as they are.
        CUndoStringArray list = LoadedList({entry, QStringLiteral("untouched")});
        ScriptedProgress progress;
        QVERIFY(keywords::RemoveCharacters(list, characters, position, progress));
        QCOMPARE(list.Entries(), (QStringList{expected, QStringLiteral("untouched")}));
        QCOMPARE(progress.texts, QStringList{QStringLiteral("Removing Characters...")});
        // The operation adds its own snapshot on top of the loaded one, which is what makes undo
        // possible here.
        QVERIFY(list.CanUndo());
    }

    void removeCharactersRefusesLongSets()
    {
        CUndoStringArray list = LoadedList({QStringLiteral("abc")});
        CNoProgress progress;
        // A set of 1000 characters is refused and returns false, while 999 is accepted; the
        // accepted call removes only the 'a' from "abc".
        QVERIFY(!keywords::RemoveCharacters(list, QString(1000, u'a'), TermPosition::Anywhere, progress));
        QVERIFY(keywords::RemoveCharacters(list, QString(999, u'a'), TermPosition::Anywhere, progress));
        QCOMPARE(list.GetAt(0), QStringLiteral("bc"));
    }

    void removeSubstrings_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("substrings");
        QTest::addColumn<TermPosition>("position");
        QTest::addColumn<QString>("expected");
        const QString ab = QStringLiteral("ab");
        // AtStart removes the substring again and again while the entry still starts with it:
        // "abab x" loses both copies and becomes " x".
        QTest::newRow("start repeats")
            << QStringLiteral("abab x") << ab << TermPosition::AtStart << QStringLiteral(" x");
        QTest::newRow("start with space") << QStringLiteral("the the end") << QStringLiteral("the ")
                                          << TermPosition::AtStart << QStringLiteral("end");
        // The first occurrence decides: here the first "ab" is at the start, not the end, so
        // nothing is removed even though the entry also ends with "ab".
        QTest::newRow("end: first occurrence decides")
            << QStringLiteral("ab x ab") << ab << TermPosition::AtEnd << QStringLiteral("ab x ab");
        QTest::newRow("end") << QStringLiteral("x ab") << ab << TermPosition::AtEnd << QStringLiteral("x ");
        QTest::newRow("middle") << QStringLiteral("xabyabz") << ab << TermPosition::InMiddle
                                << QStringLiteral("xyz");
        // Copies that touch either edge are never middle copies, so both are kept.
        QTest::newRow("middle: at both ends")
            << QStringLiteral("abxab") << ab << TermPosition::InMiddle << QStringLiteral("abxab");
        // Removing the inner "ab" of "xaabby" joins 'a' and 'b' into a new "ab", which is found
        // again and removed, leaving "xy".
        QTest::newRow("middle: joined copy found again")
            << QStringLiteral("xaabby") << ab << TermPosition::InMiddle << QStringLiteral("xy");
        // The first inner copy goes, giving "xab". The remaining copy now touches the end, so the
        // search stops there.
        QTest::newRow("middle: stops at a copy at the end")
            << QStringLiteral("xabab") << ab << TermPosition::InMiddle << QStringLiteral("xab");
        // Anywhere removes each non-overlapping copy once, at 1 and 5 in "aabb ab", and does not
        // rescan. The 'a' and 'b' it joins therefore stay as "ab ".
        QTest::newRow("anywhere: non-overlapping, once")
            << QStringLiteral("aabb ab") << ab << TermPosition::Anywhere << QStringLiteral("ab ");
        QTest::newRow("start or end")
            << QStringLiteral("ab x ab") << ab << TermPosition::AtStartOrEnd << QStringLiteral(" x ");
        // Several substrings are separated by CR LF and applied in their order: first "cheap "
        // goes, then "red ".
        QTest::newRow("several in order")
            << QStringLiteral("cheap red shoes") << QStringLiteral("cheap \r\nred ") << TermPosition::AtStart
            << QStringLiteral("shoes");
        QTest::newRow("whole entry") << ab << ab << TermPosition::AtStart << QString();
    }
    void removeSubstrings()
    {
        QFETCH(QString, entry);
        QFETCH(QString, substrings);
        QFETCH(TermPosition, position);
        QFETCH(QString, expected);
        CUndoStringArray list = LoadedList({entry});
        CNoProgress progress;
        QVERIFY(keywords::RemoveSubstrings(list, substrings, position, progress));
        QCOMPARE(list.GetAt(0), expected);
    }

    void collapse_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("spacesOnly");
        QTest::addColumn<QString>("expected");
        // Without spacesOnly, every run of one repeated character shrinks to one character. Case
        // counts, so "Aa" stays as it is.
        QTest::newRow("book") << QStringLiteral("book") << false << QStringLiteral("bok");
        QTest::newRow("Book") << QStringLiteral("Book") << false << QStringLiteral("Bok");
        QTest::newRow("aaa") << QStringLiteral("aaa") << false << QStringLiteral("a");
        QTest::newRow("Aa") << QStringLiteral("Aa") << false << QStringLiteral("Aa");
        QTest::newRow("spaces") << QStringLiteral("  red   shoes ") << true << QStringLiteral(" red shoes ");
        // With spacesOnly, only runs of plain spaces shrink; a run of tabs is kept.
        QTest::newRow("tabs stay") << QStringLiteral("a\t\tb  c") << true << QStringLiteral("a\t\tb c");
        QTest::newRow("letters stay") << QStringLiteral("book") << true << QStringLiteral("book");
        // A run that starts within the first 256 characters becomes one character however long it
        // is; runs that start later are kept unchanged.
        QTest::newRow("run of 300") << QString(QString(300, u'a') + QStringLiteral("  b")) << false
                                    << QStringLiteral("a  b");
        // The x run starts at 0 and the "aaaa" run starts at 254. Both start below 256, so both
        // shrink, giving "xa". In the next row the spaces start at 250 and shrink for the same
        // reason.
        QTest::newRow("run across 256")
            << QString(QString(254, u'x') + QStringLiteral("aaaa")) << false << QStringLiteral("xa");
        QTest::newRow("spaces across 256") << QString(QString(250, u'x') + QString(20, u' ') + u'y') << true
                                           << QString(QString(250, u'x') + QStringLiteral(" y"));
        // Here the "aa" run starts at position 256, so it is kept unchanged.
        QTest::newRow("run after 256")
            << QString(QString(256, u'x') + QStringLiteral("aa")) << false << QStringLiteral("xaa");
    }
    void collapse()
    {
        QFETCH(QString, entry);
        QFETCH(bool, spacesOnly);
        QFETCH(QString, expected);
        QCOMPARE(keywords::CollapseRuns(entry, spacesOnly), expected);
    }

    void collapseCommands()
    {
        CUndoStringArray list = LoadedList({QStringLiteral("book  shop")});
        ScriptedProgress progress;
        // The two commands each report their own progress text, in the order they are called. The
        // second works on the first one's result: "book shop" becomes "bok shop".
        QVERIFY(keywords::CollapseSpaces(list, progress));
        QCOMPARE(list.GetAt(0), QStringLiteral("book shop"));
        QVERIFY(keywords::CollapseRepeatedChars(list, progress));
        QCOMPARE(list.GetAt(0), QStringLiteral("bok shop"));
        QCOMPARE(progress.texts, (QStringList{QStringLiteral("Removing Duplicate Spaces..."),
                                              QStringLiteral("Removing Duplicate Characters...")}));
    }

    void replace_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every occurrence") << QStringLiteral("colourful colour") << QStringLiteral("colour")
                                          << QStringLiteral("color") << QStringLiteral("colorful color");
        // Each original occurrence is replaced once, and inserted text is not searched again. So
        // "aa" with a→aa gives "aaaa" and does not grow without end.
        QTest::newRow("no endless growth")
            << QStringLiteral("aa") << QStringLiteral("a") << QStringLiteral("aa") << QStringLiteral("aaaa");
        QTest::newRow("case matters") << QStringLiteral("Colour") << QStringLiteral("colour")
                                      << QStringLiteral("color") << QStringLiteral("Colour");
    }
    void replace()
    {
        QFETCH(QString, entry);
        QFETCH(QString, find);
        QFETCH(QString, with);
        QFETCH(QString, expected);
        CUndoStringArray list = LoadedList({entry});
        CNoProgress progress;
        QVERIFY(keywords::ReplaceInEntries(list, find, with, progress));
        QCOMPARE(list.GetAt(0), expected);
    }

    void replaceNeedsBothTexts()
    {
        CUndoStringArray list = LoadedList({QStringLiteral("a")});
        CNoProgress progress;
        // An empty search text or an empty replacement is refused before any change, so the list
        // keeps only its loaded snapshot.
        QVERIFY(!keywords::ReplaceInEntries(list, QStringLiteral("a"), QString(), progress));
        QVERIFY(!keywords::ReplaceInEntries(list, QString(), QStringLiteral("b"), progress));
        QCOMPARE(list.SnapshotCount(), 1);
    }

    void changeCase_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<CaseMode>("mode");
        QTest::addColumn<QString>("expected");
        // FirstLetter uppercases the first letter of each word and lowercases the rest. The double
        // space between words is kept.
        QTest::newRow("first letter")
            << QStringLiteral("RED  shoes") << CaseMode::FirstLetter << QStringLiteral("Red  Shoes");
        QTest::newRow("leading space")
            << QStringLiteral(" red") << CaseMode::FirstLetter << QStringLiteral(" Red");
        QTest::newRow("accented first letter")
            << QStringLiteral("élan ÉCOLE") << CaseMode::FirstLetter << QStringLiteral("Élan École");
        QTest::newRow("cyrillic first letter")
            << QStringLiteral("москва ГОРОД") << CaseMode::FirstLetter << QStringLiteral("Москва Город");
        // Only a space starts a new word: after the hyphen and after the tab the letters stay
        // lowercase.
        QTest::newRow("hyphen and tab")
            << QStringLiteral("new-york\tcity") << CaseMode::FirstLetter << QStringLiteral("New-york\tcity");
        QTest::newRow("lower") << QStringLiteral("RED Élan") << CaseMode::Lower << QStringLiteral("red élan");
        QTest::newRow("upper") << QStringLiteral("red élan") << CaseMode::Upper << QStringLiteral("RED ÉLAN");
        QTest::newRow("upper school")
            << QStringLiteral("école") << CaseMode::Upper << QStringLiteral("ÉCOLE");
        QTest::newRow("lower greek and cyrillic")
            << QStringLiteral("ΑΘΗΝΑ МОСКВА") << CaseMode::Lower << QStringLiteral("αθηνα москва");
        // Words starting past 256 characters are left alone: "bC" keeps both its lowercase b and
        // its uppercase C.
        QTest::newRow("first letter past 256")
            << QString(QString(256, u'a') + QStringLiteral(" bC")) << CaseMode::FirstLetter
            << QString(QStringLiteral("A") + QString(255, u'a') + QStringLiteral(" bC"));
    }
    void changeCase()
    {
        QFETCH(QString, entry);
        QFETCH(CaseMode, mode);
        QFETCH(QString, expected);
        QCOMPARE(keywords::ChangeCaseOf(entry, mode), expected);
    }

    void wrapAndBroadMatch()
    {
        CUndoStringArray list = LoadedList({QStringLiteral("red shoes"), QStringLiteral(" ; ")});
        CNoProgress progress;
        QVERIFY(keywords::WrapEntries(list, keywords::kPhraseWrapper, progress));
        // Wrapping first drops the spaces and semicolons around an entry, so " ; " becomes an
        // empty pair of quotes.
        QCOMPARE(list.Entries(), (QStringList{QStringLiteral("\"red shoes\""), QStringLiteral("\"\"")}));
        // An existing quote wrapper is replaced rather than nested: "\"red shoes\"" becomes "[red
        // shoes]".
        QVERIFY(keywords::WrapEntries(list, keywords::kExactWrapper, progress));
        QCOMPARE(list.Entries(), (QStringList{QStringLiteral("[red shoes]"), QStringLiteral("[]")}));
        QVERIFY(keywords::TrimEntries(list, keywords::kBroadMatchSet, progress));
        QCOMPARE(list.Entries(), (QStringList{QStringLiteral("red shoes"), QString()}));
        // Loaded snapshot plus one per each of the three operations gives four.
        QCOMPARE(list.SnapshotCount(), 4);
    }

    void broadMatchKeepsOuterSpaces()
    {
        // Trimming works only from the edges, and the outer spaces are not in the broad-match set
        // here, so the brackets and semicolon inside them survive.
        CUndoStringArray list = LoadedList({QStringLiteral(" [red shoes]; ")});
        CNoProgress progress;
        keywords::TrimEntries(list, keywords::kBroadMatchSet, progress);
        QCOMPARE(list.GetAt(0), QStringLiteral(" [red shoes]; "));
        list.SetEntries({QStringLiteral("\"[red shoes]\"")});
        // Quotes and brackets are both in the set and are stripped from the edges one after the
        // other, so nested wrappers go together.
        keywords::TrimEntries(list, keywords::kBroadMatchSet, progress);
        QCOMPARE(list.GetAt(0), QStringLiteral("red shoes"));
    }

    void wrapKeepsLongEntriesWhole()
    {
        // Wrapping has no 256-character limit: a 300-character entry is wrapped whole.
        const QString entry(300, u'a');
        CUndoStringArray list = LoadedList({entry});
        CNoProgress progress;
        keywords::WrapEntries(list, keywords::kExactWrapper, progress);
        QCOMPARE(list.GetAt(0), QString(u'[' + entry + u']'));
    }

    void cancelCommitsRewrittenEntries()
    {
        CUndoStringArray list = LoadedList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // ScriptedProgress(1) reports a cancel once one percent has been recorded. The entry
        // already rewritten is kept, the rest stay unchanged, the call still returns true, and the
        // change can be undone.
        ScriptedProgress progress(1);
        QVERIFY(keywords::ChangeCase(list, CaseMode::Upper, progress));
        QCOMPARE(list.Entries(),
                 (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
        QVERIFY(list.CanUndo());
    }

    void emptyListDoesNothing()
    {
        // With no entries, both operations return false and take no snapshot.
        CUndoStringArray list;
        CNoProgress progress;
        QVERIFY(!keywords::ChangeCase(list, CaseMode::Lower, progress));
        QVERIFY(!keywords::RemoveSubstrings(list, QStringLiteral("a"), TermPosition::Anywhere, progress));
        QCOMPARE(list.SnapshotCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCleanOperations)
#include "tst_cleanoperations.moc"
