/*
 * Drives the keyword-list part of the main frame through Qt Test: the five list tabs and their
 * table models, the keyword dialogs and the profile values they remember, each keyword command
 * checked against the core operation it wraps, progress and cancellation, undo, export, copy,
 * paste, import and the status bar panes. KwFrame, built on FrameFixture, opens the keyword lists
 * view and binds the first list view; its setList replaces a document list, takes a snapshot and
 * emits KeywordListChanged so views refresh. Dialogs that a command opens are answered by fillers
 * registered through WhenShown before the action is triggered. File names, questions, list choices
 * and clipboard text pass through queues and fields on the frame's UI object (f.ui). Dialog tests
 * use a TempProfile so a value written on accept can be read back by a second dialog.
 */
#include "DialogAnswers.h"
#include "FrameFixture.h"
#include "core/app/CommandId.h"
#include "core/keywords/CleanOperations.h"
#include "core/keywords/KeywordCommands.h"
#include "core/keywords/ListOperations.h"
#include "core/keywords/MultiplyOperations.h"
#include "core/keywords/SortAndExport.h"
#include "core/settings/ProfileKeys.h"
#include "gui/keywords/FindAndReplaceDlg.h"
#include "gui/keywords/KeywordTaskRunner.h"
#include "gui/keywords/KwListTabView.h"
#include "gui/keywords/KwListView.h"
#include "gui/keywords/MisspellGenDlg.h"
#include "gui/keywords/MultiCharEntryDlg.h"
#include "gui/keywords/MultiRowEntryDlg.h"
#include "gui/keywords/NumberSelectDlg.h"
#include "gui/keywords/SingleRowEntryDlg.h"
#include "gui/widgets/MenuListDlg.h"
#include "gui/widgets/PersistentComboBox.h"
#include "gui/widgets/ProgressDlg.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using DialogFiller = std::function<void(QDialog*)>;
// Registers the std::function filler with Qt's meta-type system, which
// QTest::addColumn<DialogFiller> and QFETCH need to store it in a data row and read it back.
Q_DECLARE_METATYPE(DialogFiller)

namespace {

// Hands the filler to WhenShown for the base QDialog type, so one filler can answer whichever
// dialog a command opens; each filler casts the dialog itself and fails through QVERIFY when the
// type is not the one it expects.
void WhenAnyShown(const DialogFiller& fill)
{
    WhenShown<QDialog>(fill);
}

// Builds a QStringList from UTF-8 literals, so expected and starting entries can be written as
// short brace lists.
QStringList Entries(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Test fixture that starts with the keyword lists view shown and with view pointing at the table
// of the first tab.
struct KwFrame : FrameFixture
{
    KwFrame()
    {
        frame->ShowView(WorkView::KeywordLists);
        view = frame->KeywordLists()->ListView(0);
    }
    // Returns the document's list itself, not a copy, so tests can change it directly or compare
    // its entries after a command.
    CUndoStringArray& list(int index = 0) { return document.m_keywordLists[index]; }
    // Sets the entries and then saves a snapshot, so the loaded state becomes the oldest undo
    // state and undo starts disabled. The signal lets bound views rebuild their rows; without it
    // the model keeps its old row count, as modelAnswersOnlyForItsRows shows.
    void setList(const QStringList& entries, int index = 0)
    {
        list(index).SetEntries(entries);
        list(index).SaveSnapshot();
        Q_EMIT document.KeywordListChanged(index);
    }
    CKwListView* view = nullptr;
};

// Builds the bytes an export is expected to write: two byte-order-mark bytes, then each UTF-16
// code unit of the text copied as it sits in memory, two bytes per unit. For "a\tb\t" that is the
// two marker bytes followed by 8 bytes.
QByteArray Utf16File(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data fills the rows that the slot of
// the same name then runs once per row.
class KwManagerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fiveTabsBoundToTheDocument();
    void modelAnswersOnlyForItsRows();
    void headerClickSorts();
    void numberSelectionRemembered();
    void multiRowPresetsAndLocks();
    void findAndReplaceRemembered();
    void misspellSwitchesRemembered();
    void characterRemovalPresets();
    void singleRowEntryKeepsOpen();
    void menuListDoubleClick();
    void commandMatchesCoreOperation_data();
    void commandMatchesCoreOperation();
    void cancelledDialogChangesNothing();
    void cancelKeepsWhatWasDone();
    void progressWindowShowsAndCancels();
    void undoRestoresTheList();
    void duplicatesReportTheirCount();
    void exportWritesTheDescribedFiles_data();
    void exportWritesTheDescribedFiles();
    void emptyListAsksForNoFile();
    void copyToAnotherListAndUndoThere();
    void pasteAndUndoFollowTheirRules();
    void importRemembersItsFolder();
    void baseKeywordsCopiedToAList();
    void statusBarCountsTheShownList();
    void importedUtf8FileShowsItsText();
};

void KwManagerTest::fiveTabsBoundToTheDocument()
{
    KwFrame f;
    CKwListTabView* tabs = f.frame->KeywordLists();
    QCOMPARE(tabs->count(), 5);
    QCOMPARE(tabs->tabText(0), QStringLiteral("My Keyword List-A"));
    QCOMPARE(tabs->tabText(4), QStringLiteral("My Keyword List-E"));
    // Fills the third list (index 2) only, to show that the third tab's view reads that document
    // list and not the first one.
    f.setList(Entries({"red shoes", "blue shoes"}), 2);
    CKwListView* third = tabs->ListView(2);
    QCOMPARE(third->GetList(), &f.list(2));
    // GetListAt reaches any of the five lists by index; index 5 is past the last tab and yields
    // null.
    QCOMPARE(third->GetListAt(4), &f.list(4));
    QVERIFY(!third->GetListAt(5));
    QCOMPARE(third->model()->rowCount(), 2);
    QCOMPARE(third->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Keyword"));
    // Column 0 shows a one-based row number, so the second row shows "2", while column 1 holds the
    // keyword text.
    QCOMPARE(third->model()->index(1, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(third->model()->index(1, 1).data().toString(), QStringLiteral("blue shoes"));
    QCOMPARE(third->columnWidth(0), 100);
    QCOMPARE(third->columnWidth(1), 420);
    // A view built without being placed in the tab view has no list bound, which exercises the
    // command path with no list present.
    CKwListView unbound(f.document, f.profile(), f.ui, QStringLiteral("My Keyword List-Z"));
    QVERIFY(!unbound.GetList());
    QVERIFY(unbound.OnCommand(kCmdKwRemoveAll)); // a keyword command, done without a list
}

void KwManagerTest::modelAnswersOnlyForItsRows()
{
    KwFrame f;
    // The tester watches every signal of the model from here on and fails the test through QtTest
    // if rows, indexes or data ever disagree, so each later change also checks the model's
    // consistency.
    QAbstractItemModelTester tester(f.view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    f.setList(Entries({"a", "b", "c"}));
    QCOMPARE(f.view->model()->rowCount(), 3);
    f.list().Add(QStringLiteral("d"));
    QCOMPARE(f.view->model()->rowCount(), 3); // until told
    f.view->Refresh();
    QCOMPARE(f.view->model()->rowCount(), 4);
    // SetEntries on the list alone does not reach the view; Refresh pulls the new entries, so row
    // 0 then shows the first new entry.
    f.list().SetEntries(Entries({"x", "y", "z", "w"}));
    f.view->Refresh();
    QCOMPARE(f.view->model()->index(0, 1).data().toString(), QStringLiteral("x"));
    f.list().RemoveAll();
    f.view->Refresh();
    QCOMPARE(f.view->model()->rowCount(), 0);
}

void KwManagerTest::headerClickSorts()
{
    KwFrame f;
    // Mixed case and different word counts are chosen so the text sort shows whether case is
    // ignored: "A" sorts before "b".
    f.setList(Entries({"b", "cheap red shoes", "A", "red shoes"}));
    QHeaderView* header = f.view->horizontalHeader();
    Q_EMIT header->sectionClicked(1);
    QCOMPARE(f.list().Entries(), Entries({"A", "b", "cheap red shoes", "red shoes"}));
    // A second click on the same header reverses the order and flips the header's sort indicator
    // to descending.
    Q_EMIT header->sectionClicked(1);
    QCOMPARE(f.list().Entries(), Entries({"red shoes", "cheap red shoes", "b", "A"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Clicking the number column reorders by another rule; only the last two entries are checked,
    // leaving the order of the two one-word entries open, and here the two-word entry comes before
    // the three-word one.
    Q_EMIT header->sectionClicked(0);
    QCOMPARE(f.list().Entries().mid(2), Entries({"red shoes", "cheap red shoes"}));
    QVERIFY(!f.list().CanUndo()); // sorting takes no snapshot
}

void KwManagerTest::numberSelectionRemembered()
{
    TempProfile temp;
    // The profile holds the number box's index, not the number: the stored 9 shows as "10", and
    // choosing index 3 below yields Number() 4.
    temp.profile().Write(ProfileKeys::KwNumber, 9);
    {
        CNumberSelectDlg dialog(temp.profile());
        dialog.show();
        QCOMPARE(dialog.NumberBox()->currentText(), QStringLiteral("10"));
        QCOMPARE(dialog.ComparisonBox()->count(), 3);
        dialog.ComparisonBox()->setCurrentIndex(2);
        dialog.NumberBox()->setCurrentIndex(3);
        dialog.accept();
        // Comparison box index 2 maps to MoreThan.
        QCOMPARE(dialog.Comparison(), WordCountComparison::MoreThan);
        QCOMPARE(dialog.Number(), 4);
    }
    CNumberSelectDlg again(temp.profile());
    // Settings are changed before show(), and the checks below see them applied: the preset picks
    // "Equal To", locks the box, and on accept the preset index 1 is written as the remembered
    // comparison.
    again.Settings().comparisonPreset = 1;
    again.Settings().title = QStringLiteral("Select keywords on word count");
    again.show();
    QCOMPARE(again.windowTitle(), QStringLiteral("Select keywords on word count"));
    QCOMPARE(again.NumberBox()->currentText(), QStringLiteral("4"));
    QCOMPARE(again.ComparisonBox()->currentText(), QStringLiteral("Equal To")); // preset, locked
    QVERIFY(!again.ComparisonBox()->isEnabled());
    again.accept();
    QCOMPARE(temp.profile().Get(ProfileKeys::KwCompareMode), 1);
}

void KwManagerTest::multiRowPresetsAndLocks()
{
    TempProfile temp;
    // The stored position 3 is past the two-item box that kStartOrEndFree gives, and the box then
    // shows its first item, "Word At Start", still enabled.
    temp.profile().Write(ProfileKeys::KwWordPosition, 3);
    {
        CMultiRowEntryDlg dialog(temp.profile());
        dialog.Settings().positionPreset = CMultiRowEntrySettings::kStartOrEndFree;
        dialog.show();
        QCOMPARE(dialog.PositionBox()->count(), 2);
        QCOMPARE(dialog.PositionBox()->currentText(), QStringLiteral("Word At Start"));
        QVERIFY(dialog.PositionBox()->isEnabled());
        dialog.reject();
    }
    {
        CMultiRowEntryDlg dialog(temp.profile());
        dialog.Settings().positionPreset = 1;
        dialog.show();
        QVERIFY(!dialog.PositionBox()->isEnabled());
        dialog.Edit()->setPlainText(QStringLiteral("ab\ncd"));
        dialog.accept();
        QCOMPARE(dialog.Text(), QStringLiteral("ab\ncd"));
        // Accepting with a position preset writes that preset to the profile, so the next dialog
        // without a preset shows index 1, "Word At End".
        QCOMPARE(temp.profile().Get(ProfileKeys::KwWordPosition), 1); // the preset is now the choice
    }
    {
        CMultiRowEntryDlg dialog(temp.profile());
        dialog.show();
        QCOMPARE(dialog.PositionBox()->currentText(), QStringLiteral("Word At End"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Multiple Row Entry"));
    }
    CMultiRowEntryDlg readOnly(temp.profile());
    // Read-only mode hides OK, relabels Cancel as "Close", locks the text and, with hidePosition,
    // hides the position box, leaving a text viewer.
    readOnly.Settings().readOnly = true;
    readOnly.Settings().hidePosition = true;
    readOnly.Settings().text = QStringLiteral("text");
    readOnly.show();
    QVERIFY(!readOnly.OkButton()->isVisible());
    QCOMPARE(readOnly.CancelButton()->text(), QStringLiteral("Close"));
    QVERIFY(readOnly.Edit()->isReadOnly());
    QVERIFY(!readOnly.PositionBox()->isVisible());
}

void KwManagerTest::findAndReplaceRemembered()
{
    TempProfile temp;
    {
        CFindAndReplaceDlg dialog(temp.profile());
        dialog.FindBox()->setEditText(QStringLiteral("colour"));
        dialog.ReplaceBox()->setEditText(QStringLiteral("color"));
        // Accepting writes both texts to the profile and adds the find text to the find box's
        // history, which the next dialog loads.
        dialog.accept();
    }
    CFindAndReplaceDlg again(temp.profile());
    QCOMPARE(again.FindBox()->currentText(), QStringLiteral("colour"));
    QCOMPARE(again.ReplaceBox()->currentText(), QStringLiteral("color"));
    QCOMPARE(again.FindBox()->History().Entries(), QStringList{QStringLiteral("colour")});
    QCOMPARE(temp.profile().Get(ProfileKeys::KwReplaceWith), QStringLiteral("color"));
}

void KwManagerTest::misspellSwitchesRemembered()
{
    TempProfile temp;
    {
        CMisspellGenDlg dialog(temp.profile());
        QVERIFY(dialog.QwertyBox()->isChecked()); // all on at first
        // Only two switches are cleared; the second dialog shows those two off and the others
        // still on, and an unchecked switch is stored as 0.
        dialog.QwertyBox()->setChecked(false);
        dialog.SwappedBox()->setChecked(false);
        dialog.accept();
    }
    CMisspellGenDlg again(temp.profile());
    QVERIFY(!again.QwertyBox()->isChecked());
    QVERIFY(!again.SwappedBox()->isChecked());
    QVERIFY(again.MissingBox()->isChecked());
    QVERIFY(again.DuplicateBox()->isChecked());
    QCOMPARE(temp.profile().Get(ProfileKeys::KwQwertyErrors), 0);
}

void KwManagerTest::characterRemovalPresets()
{
    TempProfile temp;
    {
        CMultiCharEntryDlg dialog(temp.profile());
        // Position preset 4 locks the position box at "At Start or End" and is stored as
        // KwCharPosition 4 on accept.
        dialog.Settings().positionPreset = 4;
        dialog.show();
        QCOMPARE(dialog.PresetBox()->currentText(), QStringLiteral("Special Characters"));
        QCOMPARE(dialog.CharactersBox()->currentText().size(), 32);
        QVERIFY(!dialog.PositionBox()->isEnabled());
        QCOMPARE(dialog.PositionBox()->currentText(), QStringLiteral("At Start or End"));
        // Typing after the preset's 32 characters makes the text differ from the preset, and the
        // preset box switches itself to "Custom"; its index, 6, is what gets remembered.
        QTest::keyClick(dialog.CharactersBox()->lineEdit(), Qt::Key_End);
        QTest::keyClicks(dialog.CharactersBox()->lineEdit(), QStringLiteral("x"));
        QCOMPARE(dialog.PresetBox()->currentText(), QStringLiteral("Custom"));
        dialog.accept();
        QCOMPARE(temp.profile().Get(ProfileKeys::KwPreselectChar), 6);
        QCOMPARE(temp.profile().Get(ProfileKeys::KwCharPosition), 4);
    }
    CMultiCharEntryDlg dialog(temp.profile());
    dialog.show();
    QCOMPARE(dialog.PresetBox()->currentText(), QStringLiteral("Custom"));
    // The new dialog restores "Custom" and fills the characters from history, which still ends
    // with the typed x.
    QVERIFY(dialog.CharactersBox()->currentText().endsWith(u'x')); // from the history
    dialog.PresetBox()->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand to make the
    // dialog load preset 1's characters.
    Q_EMIT dialog.PresetBox()->activated(1);
    QCOMPARE(dialog.CharactersBox()->currentText(), QStringLiteral("0123456789"));
    dialog.CharactersBox()->setEditText(QStringLiteral("ab"));
    dialog.CrBox()->setChecked(true);
    dialog.LfBox()->setChecked(true);
    dialog.accept();
    // The CR and LF boxes append a carriage return and a line feed to the typed characters: "ab"
    // becomes "ab\r\n", and the LF choice is stored as 1.
    QCOMPARE(dialog.Result(), QStringLiteral("ab\r\n"));
    QCOMPARE(temp.profile().Get(ProfileKeys::KwAddLfChar), 1);
}

void KwManagerTest::singleRowEntryKeepsOpen()
{
    TempProfile temp;
    {
        CSingleRowEntryDlg dialog(temp.profile(), QStringLiteral("Project Name"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Project Name"));
        dialog.show();
        // A value of only spaces counts as nothing typed, so accept leaves the dialog open; the
        // next value is trimmed before it is returned.
        dialog.SetValue(QStringLiteral("   "));
        dialog.accept();
        QVERIFY(dialog.isVisible()); // nothing typed: stays
        dialog.SetValue(QStringLiteral(" garden "));
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Value(), QStringLiteral("garden"));
    }
    CSingleRowEntryDlg dialog(temp.profile(), QStringLiteral("Project Name"));
    // The accepted "garden" was kept in the value history, so a new dialog with the same title
    // starts with one history item.
    QCOMPARE(dialog.ValueBox()->count(), 1);
    dialog.show();
    // "<clear>" empties the history instead of being accepted: the dialog stays open and the box
    // count drops to 0.
    dialog.SetValue(QStringLiteral("<clear>"));
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.ValueBox()->count(), 0);
    // Without a title argument the dialog uses its default title.
    CSingleRowEntryDlg untitled(temp.profile());
    QCOMPARE(untitled.windowTitle(), QStringLiteral("Enter the name"));
}

void KwManagerTest::menuListDoubleClick()
{
    TempProfile temp;
    CMenuListDlg dialog(temp.profile(), keywords::KeywordListNames());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Copy to another list"));
    QCOMPARE(dialog.List()->currentRow(), 0);
    dialog.show();
    QListWidgetItem* item = dialog.List()->item(3);
    dialog.List()->setCurrentItem(item);
    // setCurrentItem does not emit itemDoubleClicked, so the signal is sent by hand; a double
    // click accepts the dialog and returns the clicked row as the selection.
    Q_EMIT dialog.List()->itemDoubleClicked(item);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Selection(), 3);
}

void KwManagerTest::commandMatchesCoreOperation_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<DialogFiller>("fill");
    QTest::addColumn<QStringList>("expected");

    // Filler for the multi-row entry dialog: types the text, picks a position only when one is
    // given (default -1 keeps the dialog's choice) and accepts.
    auto multiRow = [](const QString& text, int position = -1) -> DialogFiller {
        return [text, position](QDialog* dialog) {
            auto* entry = qobject_cast<CMultiRowEntryDlg*>(dialog);
            QVERIFY(entry);
            entry->Edit()->setPlainText(text);
            if (position >= 0)
                entry->PositionBox()->setCurrentIndex(position);
            entry->accept();
        };
    };
    // Filler for the number dialog. The comparison is set only when its box is enabled, because
    // commands that fix the comparison lock the box; number index n means the number n + 1.
    auto numbers = [](int comparison, int numberIndex) -> DialogFiller {
        return [=](QDialog* dialog) {
            auto* select = qobject_cast<CNumberSelectDlg*>(dialog);
            QVERIFY(select);
            if (select->ComparisonBox()->isEnabled())
                select->ComparisonBox()->setCurrentIndex(comparison);
            select->NumberBox()->setCurrentIndex(numberIndex);
            select->accept();
        };
    };
    // Filler for the find-and-replace dialog that types both texts and accepts.
    auto replace = [](const QString& find, const QString& with) -> DialogFiller {
        return [=](QDialog* dialog) {
            auto* replacing = qobject_cast<CFindAndReplaceDlg*>(dialog);
            QVERIFY(replacing);
            replacing->FindBox()->setEditText(find);
            replacing->ReplaceBox()->setEditText(with);
            replacing->accept();
        };
    };
    // An empty filler marks rows whose command opens no dialog; the test then registers nothing.
    const DialogFiller none;
    const QStringList shoes = Entries({"red shoes", "cheap red shoes", "shoes", "  blue  shoes  "});

    CUndoStringArray core;
    CNoProgress quiet;
    // Computes a row's expected entries at data time by running the core operation on a scratch
    // list with a progress sink that reports nothing. The one scratch list is reused; SetEntries
    // resets it before each operation, so rows do not leak into one another.
    auto expect = [&](const QStringList& entries, const std::function<void(CUndoStringArray&)>& operation) {
        core.SetEntries(entries);
        operation(core);
        return core.Entries();
    };

    QTest::newRow("add") << int(kCmdKwAdd) << Entries({"a"}) << multiRow(QStringLiteral("b\r\n\r\n c\nd"))
                         << expect(Entries({"a"}), [&](CUndoStringArray& l) {
                                keywords::AddEntriesFromText(l, u"b\r\n\r\n c\nd", quiet);
                            });
    QTest::newRow("delete equal to 1 word")
        << int(kCmdKwRemoveEqualTo) << shoes << numbers(0, 0) << expect(shoes, [&](CUndoStringArray& l) {
               keywords::RemoveByWordCount(l, WordCountComparison::EqualTo, 1, quiet);
           });
    // numbers(2, 1) picks comparison index 2, MoreThan, and number index 1, the number 2, matching
    // the core call.
    QTest::newRow("delete by length, more than 2")
        << int(kCmdKwRemoveByLength) << shoes << numbers(2, 1) << expect(shoes, [&](CUndoStringArray& l) {
               keywords::RemoveByWordCount(l, WordCountComparison::MoreThan, 2, quiet);
           });
    QTest::newRow("delete containing at end")
        << int(kCmdKwRemoveAtEnd) << Entries({"ab cab", "c ab", "ab"}) << multiRow(QStringLiteral("ab"))
        << expect(Entries({"ab cab", "c ab", "ab"}), [&](CUndoStringArray& l) {
               keywords::RemoveContaining(l, u"ab", TermPosition::AtEnd, quiet);
           });
    // Position index 2 picks the middle placement, so only "xaby" has "ab" with text on both
    // sides.
    QTest::newRow("delete containing, chosen in middle")
        << int(kCmdKwRemoveContaining) << Entries({"xaby", "abx", "xab"}) << multiRow(QStringLiteral("ab"), 2)
        << expect(Entries({"xaby", "abx", "xab"}), [&](CUndoStringArray& l) {
               keywords::RemoveContaining(l, u"ab", TermPosition::InMiddle, quiet);
           });
    QTest::newRow("substrings at start")
        << int(kCmdKwSubstringsAtStart) << Entries({"the the end", "theme"})
        << multiRow(QStringLiteral("the "))
        << expect(Entries({"the the end", "theme"}), [&](CUndoStringArray& l) {
               keywords::RemoveSubstrings(l, u"the ", TermPosition::AtStart, quiet);
           });
    QTest::newRow("find and replace")
        << int(kCmdKwFindAndReplace) << Entries({"colourful colour", "grey"})
        << replace(QStringLiteral("colour"), QStringLiteral("color"))
        << expect(Entries({"colourful colour", "grey"}), [&](CUndoStringArray& l) {
               keywords::ReplaceInEntries(l, QStringLiteral("colour"), QStringLiteral("color"), quiet);
           });
    QTest::newRow("multiply by replace")
        << int(kCmdKwMultiplyReplace) << Entries({"red shoes", "grey"})
        << replace(QStringLiteral("red"), QStringLiteral("blue"))
        << expect(Entries({"red shoes", "grey"}), [&](CUndoStringArray& l) {
               keywords::MultiplyByReplace(l, QStringLiteral("red"), QStringLiteral("blue"), quiet);
           });
    QTest::newRow("first letter") << int(kCmdKwFirstLetter) << Entries({"RED  shoes", "new-york"}) << none
                                  << expect(Entries({"RED  shoes", "new-york"}), [&](CUndoStringArray& l) {
                                         keywords::ChangeCase(l, CaseMode::FirstLetter, quiet);
                                     });
    // Rows from here give expected entries literally: an entry of only a space, a semicolon and a
    // space wraps to "[]", so those characters are dropped before wrapping.
    QTest::newRow("exact match wrap")
        << int(kCmdKwGoogleWrap) << Entries({"red shoes", " ; "}) << none << Entries({"[red shoes]", "[]"});
    QTest::newRow("broad match") << int(kCmdKwBroadMatch) << Entries({"[red shoes]", "\"a\""}) << none
                                 << Entries({"red shoes", "a"});
    QTest::newRow("exact match multiply") << int(kCmdKwMultiplyGoogle) << Entries({"Red", "red"}) << none
                                          << expect(Entries({"Red", "red"}), [&](CUndoStringArray& l) {
                                                 keywords::AddMatchForms(l, MatchNotation::Exact, quiet);
                                             });
    QTest::newRow("append at start, replacing")
        << int(kCmdKwModifyAppendAtStart) << Entries({"shoes"}) << multiRow(QStringLiteral("cheap "))
        << Entries({"cheap shoes"});
    // A "Multiply" command keeps the originals and appends new forms; they come from the last
    // entry first, so "B" yields "Bx" and "By" before "A" yields "Ax" and "Ay".
    QTest::newRow("append at end") << int(kCmdKwMultiplyAppendAtEnd) << Entries({"A", "B"})
                                   << multiRow(QStringLiteral("x\ny"))
                                   << Entries({"A", "B", "Bx", "By", "Ax", "Ay"});
    // Recombining a two-word entry adds its reversed order, and the result starts with the
    // one-word entry: "x", "a b", "b a".
    QTest::newRow("recombine") << int(kCmdKwRecombine) << Entries({"a b", "x"}) << none
                               << Entries({"x", "a b", "b a"});
    QTest::newRow("sort descending") << int(kCmdKwSortDescending) << Entries({"b", "A", "c"}) << none
                                     << Entries({"c", "b", "A"});
    QTest::newRow("word count sort") << int(kCmdKwWordCountAscending)
                                     << Entries({"cheap red shoes", "red shoes"}) << none
                                     << Entries({"red shoes", "cheap red shoes"});
    QTest::newRow("repeated spaces") << int(kCmdKwRepeatedSpaces) << Entries({"a   b", "c"}) << none
                                     << Entries({"a b", "c"});
}

void KwManagerTest::commandMatchesCoreOperation()
{
    QFETCH(int, command);
    QFETCH(QStringList, entries);
    QFETCH(DialogFiller, fill);
    QFETCH(QStringList, expected);
    KwFrame f;
    f.setList(entries);
    // The filler is registered before the trigger because the dialog opens and has to be answered
    // during trigger().
    if (fill)
        WhenAnyShown(fill);
    QVERIFY(f.action(command)->isEnabled());
    f.action(command)->trigger();
    QCOMPARE(f.list().Entries(), expected);
    // The row count check shows the command also refreshed the view, not only the document list.
    QCOMPARE(f.view->model()->rowCount(), expected.size());
}

void KwManagerTest::cancelledDialogChangesNothing()
{
    KwFrame f;
    f.setList(Entries({"a b", "c"}));
    // Rejecting the number dialog must leave the list and its undo history untouched.
    WhenShown<CNumberSelectDlg>([](CNumberSelectDlg* dialog) { dialog->reject(); });
    f.action(kCmdKwRemoveLessThan)->trigger();
    QCOMPARE(f.list().Entries(), Entries({"a b", "c"}));
    QVERIFY(!f.list().CanUndo());
    // This command asks a question instead of opening a dialog; the queued No answers it, exactly
    // one question is asked, and a No changes nothing.
    f.ui.answers.enqueue(IFrameUi::Answer::No);
    f.action(kCmdKwRepeatedChars)->trigger();
    QCOMPARE(f.ui.questions.size(), 1);
    QCOMPARE(f.list().Entries(), Entries({"a b", "c"}));
}

void KwManagerTest::cancelKeepsWhatWasDone()
{
    KwFrame f;
    f.setList(Entries({"a", "b c", "d", "e"}));
    // The user cancels while the first entry is worked on: deletions walk from the end, so the
    // last entry has gone and the rest stays; the result is committed.
    connect(f.view->TaskRunner(), &CKeywordTaskRunner::Started, this,
            [](CProgressDlg* window) { window->CancelButton()->click(); });
    // Index 0 is the number 1, so without the cancel every one-word entry would go.
    WhenShown<CNumberSelectDlg>([](CNumberSelectDlg* dialog) {
        dialog->NumberBox()->setCurrentIndex(0);
        dialog->accept();
    });
    f.action(kCmdKwRemoveEqualTo)->trigger();
    QCOMPARE(f.list().Entries(), Entries({"a", "b c", "d"}));
    // The partial result counts as a change and gets an undo state, and undo brings back the
    // deleted last entry.
    QVERIFY(f.list().CanUndo());
    f.action(kCmdKwUndo)->trigger();
    QCOMPARE(f.list().Entries(), Entries({"a", "b c", "d", "e"}));
}

void KwManagerTest::progressWindowShowsAndCancels()
{
    QWidget owner;
    owner.show();
    // The runner is tested alone, owned by a plain shown widget, so no frame or list is involved.
    CKeywordTaskRunner runner(&owner);
    CProgressDlg* shown = nullptr;
    connect(&runner, &CKeywordTaskRunner::Started, this, [&shown](CProgressDlg* window) { shown = window; });
    // Clicks Cancel once the window shows a percentage.
    QString text;
    QString title;
    // Polls every 10 ms for the window and clicks Cancel only after the label has left "0%", so
    // the cancel comes after at least one step has shown a percentage.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (shown && shown->isVisible() && shown->PercentLabel()->text() != QStringLiteral("0%")) {
            text = shown->TextLabel()->text();
            title = shown->windowTitle();
            shown->CancelButton()->click();
        }
    });
    poll.start();
    int steps = 0;
    // Run returns only after the task ends, and the outcome records that it ended through Cancel.
    const CKeywordTaskRunner::Outcome outcome = runner.Run([&](CKeywordProgress& progress) {
        // A doubled ampersand in the title comes out as a single "&" in the window's text label.
        CProgressScope scope(progress, QStringLiteral("Search && Replace..."));
        // Each step passes a percentage from 1 to 100, looping: steps 1 to 99 give 2 to 100 and
        // step 100 gives 1. Step returns false once Cancel has been clicked, which ends the loop.
        while (progress.Step(++steps % 100 + 1))
            QThread::usleep(50);
    });
    QVERIFY(outcome.cancelled);
    QVERIFY(steps > 0);
    QCOMPARE(text, QStringLiteral("Search & Replace..."));
    QCOMPARE(title, QStringLiteral("Fernbrook"));
}

void KwManagerTest::undoRestoresTheList()
{
    KwFrame f;
    f.setList(Entries({"b", "a"}));
    QVERIFY(!f.action(kCmdKwUndo)->isEnabled()); // the loaded state is the oldest
    // The clipboard lives on the fake UI; UpdateCommandStates has to run after setting it, or
    // Paste stays disabled as it was for the empty clipboard.
    f.ui.clipboard = QStringLiteral("c\r\nd");
    f.frame->UpdateCommandStates();
    f.action(kCmdKwPaste)->trigger();
    f.action(kCmdKwLowercase)->trigger();
    f.action(kCmdKwSortDescending)->trigger(); // commits without a snapshot
    QCOMPARE(f.list().Entries(), Entries({"d", "c", "b", "a"}));
    QVERIFY(f.action(kCmdKwUndo)->isEnabled());
    QCOMPARE(f.action(kCmdKwUndo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    f.action(kCmdKwUndo)->trigger(); // back to before the case change, which undoes the sort too
    // Paste gave b, a, c, d and the case change left these entries as they were, so the states on
    // the stack are the loaded list and the list just before the case change.
    QCOMPARE(f.list().Entries(), Entries({"b", "a", "c", "d"}));
    f.action(kCmdKwUndo)->trigger();
    QCOMPARE(f.list().Entries(), Entries({"b", "a"}));
    QVERIFY(!f.action(kCmdKwUndo)->isEnabled());
    QCOMPARE(f.view->model()->rowCount(), 2);
}

void KwManagerTest::duplicatesReportTheirCount()
{
    KwFrame f;
    // Three of five are found as duplicates, so the comparison ignores case and the trailing space
    // of "a ".
    f.setList(Entries({"b", "A", "a ", "B", "a"}));
    f.action(kCmdKwRemoveDuplicates)->trigger();
    QCOMPARE(f.list().GetSize(), 2);
    QCOMPARE(f.ui.messages.last(), QStringLiteral("3 duplicate entries removed."));
    f.setList(Entries({"b", "a"}));
    f.action(kCmdKwRemoveDuplicates)->trigger();
    QCOMPARE(f.ui.messages.last(), QStringLiteral("No duplicates found"));
    // With nothing removed the list still comes back in ascending order, and the view shows it as
    // stored.
    QCOMPARE(f.list().Entries(), Entries({"a", "b"}));
    QCOMPARE(f.view->model()->index(0, 1).data().toString(), QStringLiteral("a")); // shown as it is
}

void KwManagerTest::exportWritesTheDescribedFiles_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("selectFirstTwo");
    QTest::addColumn<QString>("text");
    QTest::newRow("all, lines") << int(kCmdKwExportAll) << false << QStringLiteral("a\r\nb\r\nc\r\n");
    // The all-entries CSV form separates with a comma and a space, while the selected-entries form
    // below uses a bare comma; each form also ends with its separator.
    QTest::newRow("all, csv") << int(kCmdKwExportAllCsv) << false << QStringLiteral("a, b, c, ");
    QTest::newRow("all, tabs") << int(kCmdKwExportAllTab) << false << QStringLiteral("a\tb\tc\t");
    QTest::newRow("selected, lines") << int(kCmdKwExportSelected) << true << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("selected, csv") << int(kCmdKwExportSelectedCsv) << true << QStringLiteral("a,b,");
    QTest::newRow("selected, tabs") << int(kCmdKwExportSelectedTab) << true << QStringLiteral("a\tb\t");
}

void KwManagerTest::exportWritesTheDescribedFiles()
{
    QFETCH(int, command);
    QFETCH(bool, selectFirstTwo);
    QFETCH(QString, text);
    KwFrame f;
    f.setList(Entries({"a", "b", "c"}));
    if (selectFirstTwo)
        f.view->SelectIndices({0, 1});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.txt"));
    // The queued path answers the save dialog; the fake UI records each file dialog's title, and a
    // save title starts with "Save File Name @ ".
    f.ui.files.enqueue(path);
    QVERIFY(f.action(command)->isEnabled());
    f.action(command)->trigger();
    QVERIFY(f.ui.fileDialogs.value(0).startsWith(QStringLiteral("Save File Name @ ")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Utf16File(text));
}

void KwManagerTest::emptyListAsksForNoFile()
{
    KwFrame f;
    // With an empty list the export actions are disabled; RunCommand is then called directly past
    // the disabled action and still opens no file dialog and leaves the clipboard empty.
    QVERIFY(!f.action(kCmdKwExportAll)->isEnabled());
    f.frame->RunCommand(kCmdKwExportAllCsv);
    f.frame->RunCommand(kCmdKwCopyAll);
    QVERIFY(f.ui.fileDialogs.isEmpty());
    QVERIFY(f.ui.clipboard.isEmpty());
    f.setList(Entries({"a", "b"}));
    f.action(kCmdKwCopyAllCsv)->trigger();
    QCOMPARE(f.ui.clipboard, QStringLiteral("a, b, "));
    // Copy writes the lines each ending in CR LF, unlike the CSV form above.
    f.action(kCmdKwCopy)->trigger();
    QCOMPARE(f.ui.clipboard, QStringLiteral("a\r\nb\r\n"));
}

void KwManagerTest::copyToAnotherListAndUndoThere()
{
    KwFrame f;
    f.setList(Entries({"x"}), 2);
    f.setList(Entries({"a", "b", "c"}));
    // The indices are given out of order; the copy still appends "a" then "c", in list order.
    f.view->SelectIndices({2, 0});
    WhenShown<CMenuListDlg>([](CMenuListDlg* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Export to another list"));
        // Row 0 is this list itself, and choosing it leaves the target list unchanged.
        dialog->List()->setCurrentRow(0); // the list itself: nothing happens
        dialog->accept();
    });
    f.action(kCmdKwExportSelectedToList)->trigger();
    QCOMPARE(f.list(2).Entries(), Entries({"x"}));
    WhenShown<CMenuListDlg>([](CMenuListDlg* dialog) {
        dialog->List()->setCurrentRow(2);
        dialog->accept();
    });
    f.action(kCmdKwExportSelectedToList)->trigger();
    // The copied entries are appended after the target's existing "x", and the target's view shows
    // all three rows.
    QCOMPARE(f.list(2).Entries(), Entries({"x", "a", "c"}));
    CKwListView* third = f.frame->KeywordLists()->ListView(2);
    QCOMPARE(third->model()->rowCount(), 3);
    // Undo works on the list of the current tab, so switching to the target tab undoes the copy
    // there while the source list keeps its entries.
    f.frame->KeywordLists()->setCurrentIndex(2);
    QVERIFY(f.action(kCmdKwUndo)->isEnabled());
    f.action(kCmdKwUndo)->trigger();
    QCOMPARE(f.list(2).Entries(), Entries({"x"}));
    QCOMPARE(f.list(0).Entries(), Entries({"a", "b", "c"}));
}

void KwManagerTest::pasteAndUndoFollowTheirRules()
{
    KwFrame f;
    // Nothing has been placed on the fake clipboard yet, so after the update Paste is disabled.
    f.frame->UpdateCommandStates();
    QVERIFY(!f.action(kCmdKwPaste)->isEnabled()); // empty clipboard
    f.ui.clipboard = QStringLiteral("a");
    f.frame->UpdateCommandStates();
    QVERIFY(f.action(kCmdKwPaste)->isEnabled());
    QVERIFY(f.action(kCmdKwAdd)->isEnabled());
    // With no rows selected, copying the selection is disabled even though the list view is shown.
    QVERIFY(!f.action(kCmdKwCopySelected)->isEnabled());
    f.frame->ShowView(WorkView::Research); // keyword commands need a keyword list shown
    QVERIFY(!f.action(kCmdKwAdd)->isEnabled());
}

void KwManagerTest::importRemembersItsFolder()
{
    KwFrame f;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("keywords.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("garden tools\r\ngarden shed\r\n");
    file.close();
    f.ui.files.enqueue(path);
    f.action(kCmdKwImport)->trigger();
    QCOMPARE(f.list().Entries(), Entries({"garden tools", "garden shed"}));
    // The file queue is now empty, which answers the open dialog as cancelled.
    f.action(kCmdKwImport)->trigger(); // cancelled: nothing changes
    // The second dialog's title ends with the folder of the first import plus a slash, so the last
    // import folder is remembered.
    QCOMPARE(f.ui.fileDialogs.value(1), QStringLiteral("Import Keywords From @ ") + folder.path() + u'/');
    QCOMPARE(f.list().GetSize(), 2);
}

void KwManagerTest::baseKeywordsCopiedToAList()
{
    KwFrame f;
    // Two research keywords are added so the copy command has base keywords to put in a list.
    f.frame->ResearchKeyword(QStringLiteral("garden tools"), QStringLiteral("all"), false, true);
    f.frame->ResearchKeyword(QStringLiteral("garden shed"), QStringLiteral("all"), false, true);
    QVERIFY(f.action(kCmdCopyAllKeywords)->isEnabled());
    // The queued 1 answers the list choice with the second list, which receives both keywords and
    // whose view shows them.
    f.ui.listChoices.enqueue(1);
    f.action(kCmdCopyAllKeywords)->trigger();
    QCOMPARE(f.list(1).GetSize(), 2);
    QCOMPARE(f.frame->KeywordLists()->ListView(1)->model()->rowCount(), 2);
}

void KwManagerTest::statusBarCountsTheShownList()
{
    KwFrame f;
    f.frame->show();
    // Status bar panes are found by object name, "pane" followed by the pane id.
    const auto pane = [&f](int id) { return f.frame->findChild<QLabel*>(QStringLiteral("pane%1").arg(id)); };
    // The pasted text uses bare line feeds and ends with one, and yields three entries, not four.
    f.ui.clipboard = QStringLiteral("garden tools\ngarden shed\ngarden hose\n");
    f.frame->UpdateCommandStates();
    f.action(kCmdKwPaste)->trigger();
    QCOMPARE(pane(kPaneTotal)->text(), QStringLiteral("Entries: 3"));
    QCOMPARE(pane(kPaneDisplay)->text(), QStringLiteral("Selected: 0"));
    f.view->selectRow(0);
    // Adds row 2 to the selection of row 0 so the selected count is 2.
    f.view->selectionModel()->select(f.view->model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(pane(kPaneDisplay)->text(), QStringLiteral("Selected: 2"));
    // Another tab: its own count.
    f.frame->KeywordLists()->setCurrentIndex(1);
    QCOMPARE(pane(kPaneTotal)->text(), QStringLiteral("Entries: 0"));
    QVERIFY(pane(kPaneTotal)->isVisible());
    // Leaving the keyword lists view hides both keyword panes.
    f.frame->ShowView(WorkView::Research);
    QVERIFY(!pane(kPaneTotal)->isVisible());
    QVERIFY(!pane(kPaneDisplay)->isVisible());
}

void KwManagerTest::importedUtf8FileShowsItsText()
{
    // A user imports a UTF-8 file with a byte-order mark into the second list through the
    // keyword manager's Import command, then reads the list.
    KwFrame f;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("keywords.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are written as they stand, with no text conversion, so the import must detect the
    // encoding from the file itself.
    file.write("\xEF\xBB\xBFna\xC3\xAFve\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\nplain\r\n");
    file.close();
    // Import fills the list of the current tab, so switching to tab 1 first sends the entries
    // there and leaves list 0 empty.
    f.frame->KeywordLists()->setCurrentIndex(1);
    f.ui.files.enqueue(path);
    f.action(kCmdKwImport)->trigger();
    const QAbstractItemModel* shown = f.frame->KeywordLists()->ListView(1)->model();
    QCOMPARE(shown->rowCount(), 3);
    QCOMPARE(shown->index(0, 1).data().toString(), QStringLiteral("na\u00EFve"));
    QCOMPARE(shown->index(1, 1).data().toString(), QStringLiteral("\u65E5\u672C"));
    QCOMPARE(shown->index(2, 1).data().toString(), QStringLiteral("plain"));
    QCOMPARE(f.frame->KeywordLists()->ListView(0)->model()->rowCount(), 0);
}

// Creates the application object that the widgets need and runs every test slot.
QTEST_MAIN(KwManagerTest)
#include "tst_kwmanager.moc"
