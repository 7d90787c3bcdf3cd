/*
 * Runs CXTListViewEx and CXTListCtrlEx against a CGenericTableData table and a TempProfile. The
 * tests cover binding with and without a column specification, saving that specification to the
 * profile and reading it back, header clicks and the header menu, bulk and word-based selection,
 * finding, deleting, copying and exporting rows, browser and search actions, cells the view
 * supplies itself, checkboxes, bar columns and header drag limits. Each test builds its own
 * profile and table, so nothing carries over between tests except the locale set once in
 * initTestCase. Small helpers fill tables and read a column's display texts or a menu's texts back
 * as string lists.
 */
#include "ScriptedFrameUi.h"
#include "TempProfile.h"
#include "core/lists/ListCommands.h"
#include "core/lists/ListModel.h"
#include "core/tables/GenericTableData.h"
#include "gui/lists/XTHeaderCtrlEx.h"
#include "gui/lists/XTListCtrlEx.h"
#include "gui/lists/XTListViewEx.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Texts of plain ASCII literals.
QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Profile section shared by several tests; lastSingleSelection and specSavedAndRestored depend on
// what an earlier view wrote under it in the same profile.
const QString kSection = QStringLiteral("Site Pop View");
// Column specification as the tests use it: comma-separated names, each optionally followed by :w
// and a width in pixels, with a trailing f marking a frozen column whose header section is Fixed;
// "#" is the row-number column.
const QString kSiteSpec = QStringLiteral("#:w70f,URL:w285,PR:w50");

// Rows of URL and PR.
void Fill(CGenericTableData& table, const QList<std::pair<const char*, int>>& rows)
{
    for (const auto& [url, pr] : rows) {
        // The current row count is the next free index, so each pair appends one row after any
        // rows the table already had.
        const int row = table.GetRowCount();
        table.SetText(row, QStringLiteral("URL"), QString::fromLatin1(url));
        // A negative PR leaves that cell unset; headerClicksSort relies on this to get an empty
        // cell in the sort.
        if (pr >= 0)
            table.SetLong(row, QStringLiteral("PR"), pr);
    }
}

// Reads display texts in view order, so after a sort the list comes back in the sorted order
// rather than table order.
QStringList Column(const CXTListBase& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.RowCount(); ++row)
        texts << list.CellDisplayText(row, column);
    return texts;
}

// Separators become "-" so the whole menu layout can be compared as one string list.
QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// A view whose rows are its own: "#" and a keyword per row.
class OwnKeywordsView : public CXTListViewEx
{
public:
    using CXTListViewEx::CXTListViewEx;
    // Supplies Keyword cells from its own list; QStringList::value gives an empty string past the
    // end, and every other name, including "#", goes to the base class, which numbers rows from 1.
    QString GetCellText(int row, int column, const QString& name) const override
    {
        if (name == QStringLiteral("Keyword"))
            return keywords.value(row);
        return CXTListViewEx::GetCellText(row, column, name);
    }
    // Filled before SetRowCount in the tests, so the rows read it as soon as they exist.
    QStringList keywords;
};

// A view that remembers what it was told.
class NoticedView : public CXTListViewEx
{
public:
    using CXTListViewEx::CXTListViewEx;
    // Records the first argument of each selection notice; bulkSelection checks that a bulk change
    // produces exactly one entry.
    QList<int> notices;

protected:
    void OnSelectionChanged(int first) override { notices << first; }
};

} // namespace

class XTListsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fixed English (US) default locale keeps number and text formatting the same on every
    // machine the tests run on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void bindWithDefaultSpec();
    void bindWithoutSpec();
    void specSavedAndRestored();
    void headerClicksSort();
    void headerMenu();
    void lastSingleSelection();
    void bulkSelection();
    void findAndSelect();
    void deleteSelected();
    void copyAndExport();
    void addressAndSearch();
    void ownerCells();
    void selectByWords();
    void listControl();
    void dragLimits();
};

void XTListsTest::bindWithDefaultSpec()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"a.com", 5}, {"b.com", 7}, {"c.com", 2}});
    // The table has a "#" value, yet column 0 still shows 1, 2, 3: the row-number column does not
    // read the table.
    table.SetText(0, QStringLiteral("#"), QStringLiteral("x"));
    CXTListViewEx view(temp.profile());
    // Attached before binding, this tester checks the model signals emitted during BindTable; the
    // second tester starts from the bound state.
    QAbstractItemModelTester tester(view.ListModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.SetProfileSection(kSection);
    // The fresh profile has nothing stored, so this default applies; PR is left out of it, which
    // is why ColumnCount is 2.
    view.SetDefaultColumnSpec(QStringLiteral("#:w70f,URL:w285"));
    view.resize(600, 300);
    view.BindTable(&table);
    QAbstractItemModelTester tableTester(view.ListModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(view.ColumnCount(), 2);
    QCOMPARE(Column(view, 0), (Strings({"1", "2", "3"})));
    QCOMPARE(Column(view, 1), (Strings({"a.com", "b.com", "c.com"})));
    QCOMPARE(view.Header()->sectionSize(0), 70);
    QCOMPARE(view.Header()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(view.Header()->sectionResizeMode(1), QHeaderView::Interactive);
    // AutoFit is on when a default specification is applied; bindWithoutSpec shows it off without
    // one.
    QVERIFY(view.Presentation().AutoFit());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.Header()->sectionSize(0), 70); // the frozen column keeps its width
    // Once shown, auto-fit gives the last column the rest of the viewport: for a viewport 580 wide
    // it becomes 580 - 70 = 510.
    QCOMPARE(view.Header()->sectionSize(1), view.viewport()->width() - 70);
    // With false, the specification carries only names, dropping widths and frozen marks.
    QCOMPARE(view.BuildColumnSpec(false), QStringLiteral("#,URL"));
}

void XTListsTest::bindWithoutSpec()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"a.com", 5}});
    CXTListViewEx view(temp.profile());
    view.BindTable(&table);
    // Without any specification, every table column appears in table order at the default width of
    // 100.
    QCOMPARE(view.BuildColumnSpec(true), QStringLiteral("URL:w100,PR:w100"));
    QVERIFY(!view.Presentation().AutoFit());
}

void XTListsTest::specSavedAndRestored()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"a.com", 5}});
    {
        CXTListViewEx view(temp.profile());
        view.SetProfileSection(QStringLiteral("Keyword Suggestion View"));
        view.SetDefaultColumnSpec(QStringLiteral("Rank:w80f,Keyword:w250"));
        view.BindTable(&table);
        QCOMPARE(view.BuildColumnSpec(true), QStringLiteral("Rank:w80f,Keyword:w250"));
        // The view is destroyed at the closing brace and saves its specification to the profile; a
        // width of zero is saved as a bare name.
        view.Header()->resizeSection(1, 0); // dragged to nothing
    }
    QCOMPARE(
        temp.reopen().GetProfileString(QStringLiteral("Keyword Suggestion View"), QStringLiteral("Columns")),
        QStringLiteral("Rank:w80f,Keyword"));
    CXTListViewEx again(temp.profile());
    again.SetProfileSection(QStringLiteral("Keyword Suggestion View"));
    again.BindTable(&table);
    // A stored entry without a width comes back at 100; the stored specification is used without
    // any default being set.
    QCOMPARE(again.BuildColumnSpec(true), QStringLiteral("Rank:w80f,Keyword:w100"));

    // A stored specification with "Altavista Links" in the middle: the frozen mark moves with its
    // column.
    temp.profile().WriteProfileString(kSection, QStringLiteral("Columns"),
                                      QStringLiteral("URL:w200,Altavista Links:w80,PR:w50f"));
    CXTListViewEx site(temp.profile());
    site.SetProfileSection(kSection);
    site.BindTable(&table);
    // The stored "Altavista Links" entry is dropped and PR moves from index 2 to 1, keeping its f
    // mark and its frozen state.
    QCOMPARE(site.BuildColumnSpec(true), QStringLiteral("URL:w200,PR:w50f"));
    QVERIFY(site.Presentation().IsFrozen(1));
}

void XTListsTest::headerClicksSort()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"b.com", 5}, {"c.com", -1}, {"a.com", 9}});
    CXTListViewEx view(temp.profile());
    view.SetDefaultColumnSpec(kSiteSpec);
    view.BindTable(&table);
    QSignalSpy sorted(&view, &CXTListBase::sorted);
    // The first click on PR orders 9, 5 and then the unset cell, while the header indicator
    // reports AscendingOrder.
    Q_EMIT view.Header()->sectionClicked(2);
    QCOMPARE(Column(view, 2), (Strings({"9", "5", ""})));
    QCOMPARE(view.Header()->sortIndicatorSection(), 2);
    QCOMPARE(view.Header()->sortIndicatorOrder(), Qt::AscendingOrder);
    Q_EMIT view.Header()->sectionClicked(2);
    QCOMPARE(Column(view, 2), (Strings({"", "5", "9"})));
    Q_EMIT view.Header()->sectionClicked(2);
    QCOMPARE(Column(view, 2), (Strings({"9", "5", ""}))); // twice: the first direction again
    // Sorting by URL moves table rows, but the row-number column still reads 1, 2, 3 because it
    // numbers view positions.
    Q_EMIT view.Header()->sectionClicked(1);
    QCOMPARE(Column(view, 1), (Strings({"a.com", "b.com", "c.com"})));
    QCOMPARE(Column(view, 0), (Strings({"1", "2", "3"})));
    // Each of the four header clicks emits sorted exactly once.
    QCOMPARE(sorted.count(), 4);
    // Refreshing from the document clears the sort indicator.
    view.UpdateFromDocument();
    QVERIFY(!view.Header()->isSortIndicatorShown());
}

void XTListsTest::headerMenu()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"b.com", 5}, {"a.com", 9}});
    CXTListViewEx view(temp.profile());
    view.SetDefaultColumnSpec(kSiteSpec);
    view.resize(500, 200);
    view.BindTable(&table);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A point 5 pixels inside the URL section, so the menu is built for column 1.
    const QPoint onUrl(view.Header()->sectionViewportPosition(1) + 5, 5);
    // The caller owns the returned menu; unique_ptr deletes it, and each reset below replaces it
    // with a freshly built one.
    std::unique_ptr<QMenu> menu(view.Header()->BuildContextMenu(onUrl));
    QVERIFY(menu);
    QCOMPARE(MenuTexts(*menu), (Strings({"Sort Ascending", "Sort Descending", "-", "Alignment"})));
    // Triggering command9325 sorts URL into a.com, b.com.
    menu->findChild<QAction*>(QStringLiteral("command9325"))->trigger();
    QCOMPARE(Column(view, 1), (Strings({"a.com", "b.com"})));
    // The menu is rebuilt because check states are set when it is built, not updated while it
    // lives.
    menu.reset(view.Header()->BuildContextMenu(onUrl));
    QAction* ascending = menu->findChild<QAction*>(QStringLiteral("command9325"));
    QVERIFY(ascending->isChecked());
    QVERIFY(!menu->findChild<QAction*>(QStringLiteral("command9326"))->isChecked());
    QSignalSpy sorted(&view, &CXTListBase::sorted);
    ascending->trigger(); // already sorted that way: nothing happens
    QCOMPARE(sorted.count(), 0);
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("command9327"))->isChecked());
    // Triggering command9329 sets column 1 to right alignment, and the next menu shows that action
    // checked.
    menu->findChild<QAction*>(QStringLiteral("command9329"))->trigger();
    QCOMPARE(view.ListModel()->ColumnAlignment(1), Qt::AlignRight);
    menu.reset(view.Header()->BuildContextMenu(onUrl));
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("command9329"))->isChecked());

    // Turning on the columns item appends "Columns..." as the last entry.
    view.Header()->SetColumnsItemShown(true);
    menu.reset(view.Header()->BuildContextMenu(onUrl));
    QCOMPARE(MenuTexts(*menu).last(), QStringLiteral("Columns..."));
    QVERIFY(!view.Header()->BuildContextMenu(QPoint(490, 5))); // no column there
}

void XTListsTest::lastSingleSelection()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
    {
        CXTListViewEx view(temp.profile());
        view.SetProfileSection(kSection);
        view.BindTable(&table);
        // SelectRow adds to the selection rather than replacing it; bulkSelection relies on the
        // same behaviour.
        view.SelectRow(2);
        view.SelectRow(3); // two rows keep the last single selection
    }
    CXTListViewEx view(temp.profile());
    view.SetProfileSection(kSection);
    view.BindTable(&table);
    // InitialUpdate restores the row saved under the section, which is row 2, the last row
    // selected on its own.
    view.InitialUpdate();
    QCOMPARE(view.SelectedRows(), QList<int>{2});
}

void XTListsTest::bulkSelection()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    NoticedView view(temp.profile());
    view.BindTable(&table);
    view.SelectRow(1);
    view.SelectRow(3);
    view.notices.clear();
    // Inverting {1, 3} among five rows selects {0, 2, 4} and returns 3.
    QCOMPARE(view.InvertSelection(), 3);
    QCOMPARE(view.SelectedRows(), (QList<int>{0, 2, 4}));
    QCOMPARE(view.notices, QList<int>{0}); // one notice for the whole change
    view.notices.clear();
    view.SelectAllRows();
    QCOMPARE(view.SelectedCount(), 5);
    QCOMPARE(view.notices, QList<int>{0});
    view.UnselectAllRows();
    QCOMPARE(view.FirstSelectedRow(), -1);
    // With nothing selected, copying the selection is disabled while copying all rows stays
    // enabled.
    QVERIFY(!view.Action(kListCmdCopySelected)->isEnabled());
    QVERIFY(view.Action(kListCmdCopyAll)->isEnabled());
    view.SelectRow(4);
    // The column name matches regardless of case ("url" finds URL); with one row selected, the
    // optional holds its value.
    QCOMPARE(view.GetSelectedValue(QStringLiteral("url")).value_or(QString()), QStringLiteral("e"));
    view.SelectRow(0);
    // With two rows selected there is no single value, so the optional is empty.
    QVERIFY(!view.GetSelectedValue(QStringLiteral("URL")));
    // Each selected row, in row order, gives its named values joined by commas; the unknown column
    // Missing is skipped.
    QCOMPARE(view.GetSelectedValues(QStringLiteral("URL,Missing,PR")), (Strings({"a,1", "e,5"})));
    QCOMPARE(view.GetAllValues(QStringLiteral("PR")), (Strings({"1", "2", "3", "4", "5"})));
}

void XTListsTest::findAndSelect()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"shed.com", 1}, {"garden.com", 2}, {"my-garden.org", 3}, {"GARDEN", 4}, {"x", 5}});
    CXTListViewEx view(temp.profile());
    view.BindTable(&table);
    // Row 3 "GARDEN" equals the text apart from case, and it wins over rows 1 and 2 that only
    // contain it.
    QVERIFY(view.FindAndSelect(0, QStringLiteral("garden")));
    QCOMPARE(view.SelectedRows(), QList<int>{3}); // an exact match (case ignored) wins
    // The search starts after the selected row 3: row 4 "x" fails, then it wraps to row 0
    // "shed.com" and row 1 "garden.com", which contains "arden.".
    QVERIFY(view.FindAndSelect(0, QStringLiteral("arden.")));
    QCOMPARE(view.SelectedRows(), QList<int>{1}); // wrapped round from after row 3
    // Starting after row 1, row 2 "my-garden.org" contains "ARDEN." once case is ignored.
    QVERIFY(view.FindAndSelect(0, QStringLiteral("ARDEN.")));
    QCOMPARE(view.SelectedRows(), QList<int>{2}); // a view ignores case in containing matches
    QVERIFY(!view.FindAndSelect(0, QStringLiteral("none")));
    QCOMPARE(view.SelectedRows(), QList<int>{2});

    // The control is set up with URL as its only column, and its containing match is
    // case-sensitive: "ARDEN." fails where "arden." succeeds.
    CXTListCtrlEx control(temp.profile());
    control.SetUp(&table, QStringLiteral("URL"));
    QVERIFY(!control.FindAndSelect(0, QStringLiteral("ARDEN.")));
    QVERIFY(control.FindAndSelect(0, QStringLiteral("arden.")));
}

void XTListsTest::deleteSelected()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"r0", 0}, {"r1", 1}, {"r2", 2}, {"r3", 3}, {"r4", 4}});
    CXTListViewEx view(temp.profile());
    view.BindTable(&table);
    QSignalSpy deleted(&view, &CXTListViewEx::rowsDeleted);
    view.SelectRow(1);
    view.SelectRow(3);
    // Without a specification column 0 is URL, so removing rows 1 and 3 from the table leaves r0,
    // r2, r4.
    view.Action(kListCmdDeleteSelected)->trigger();
    QCOMPARE(Column(view, 0), (Strings({"r0", "r2", "r4"})));
    QCOMPARE(deleted.count(), 1);
    // One rowsDeleted signal carries the number of removed rows, here 2, and the selection is
    // cleared afterwards.
    QCOMPARE(deleted.first().first().toInt(), 2);
    QCOMPARE(view.SelectedCount(), 0);

    CXTListViewEx unbound(temp.profile());
    unbound.SetRowCount(3);
    unbound.SelectRow(0);
    // A view with rows but no bound table deletes nothing and reports 0.
    QCOMPARE(unbound.DeleteSelectedRows(), 0);
}

void XTListsTest::copyAndExport()
{
    TempProfile temp;
    ScriptedFrameUi ui;
    CGenericTableData table;
    Fill(table, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    CXTListViewEx view(temp.profile());
    // ScriptedFrameUi records clipboard text, file dialogs and opened URLs, and answers dialogs
    // from its queue.
    view.SetFrameUi(&ui);
    view.SetDefaultColumnSpec(kSiteSpec);
    view.BindTable(&table);
    view.SelectRow(4);
    view.SelectRow(1);
    // Rows are copied in row order, 1 then 4, whatever the order they were selected in; cells are
    // tab-separated, lines end in CRLF, and row numbers are included.
    view.Action(kListCmdCopySelected)->trigger();
    QCOMPARE(ui.clipboard, QStringLiteral("2\tb\t2\r\n5\te\t5\r\n"));
    view.CopyAllRows(QStringLiteral("PR"));
    QCOMPARE(ui.clipboard, QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    // The queued path answers the save dialog that ExportRows opens.
    ui.files.enqueue(path);
    table.RemoveRows({3, 4});
    // After rows are removed from the table the view's row count must be reset, or it would still
    // list five rows.
    view.ResetRowCount();
    // A value containing a comma shows that the export quotes such fields.
    table.SetText(0, QStringLiteral("URL"), QStringLiteral("a,1"));
    // With true, the file begins with a line of the column names, as the expected text shows.
    view.ExportRows(QStringLiteral("URL,PR"), true);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The export starts with the UTF-16 little-endian byte order mark FF FE.
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    // The two mark bytes are skipped and the remaining bytes are read as UTF-16 units, two bytes
    // each.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    QCOMPARE(text, QStringLiteral("URL,PR\r\n\"a,1\",1\r\nb,2\r\nc,3\r\n"));
    QCOMPARE(ui.fileDialogs.size(), 1);
    QVERIFY(ui.fileDialogs.first().startsWith(QStringLiteral("Save File Name")));

    // Without a table the shown texts are copied, with the list's quoting.
    OwnKeywordsView own(temp.profile());
    own.SetFrameUi(&ui);
    own.ApplyColumnSpec(QStringLiteral("#:w30f,Keyword:w200"));
    own.keywords = QStringList{QStringLiteral("garden, tools"), QString()};
    own.SetRowCount(2);
    // A single column is copied unquoted even with a comma inside, and the empty keyword gives an
    // empty line.
    own.CopyAllRows(QStringLiteral("Keyword"));
    QCOMPARE(ui.clipboard, QStringLiteral("garden, tools\r\n\r\n"));
    own.SelectRow(0);
    // With two columns, cells are joined by commas and the cell that contains a comma is quoted.
    own.CopySelectedRows(QStringLiteral("#,Keyword"));
    QCOMPARE(ui.clipboard, QStringLiteral("1,\"garden, tools\"\r\n"));
}

void XTListsTest::addressAndSearch()
{
    TempProfile temp;
    ScriptedFrameUi ui;
    CGenericTableData table;
    // SetText on new row indexes creates the rows; each row fills only some columns.
    table.SetText(0, QStringLiteral("Host Name"), QStringLiteral("a.b"));
    table.SetText(1, QStringLiteral("Host Name"), QStringLiteral("ab.c"));
    table.SetText(2, QStringLiteral("URL"), QStringLiteral("https://secure.example/"));
    table.SetText(2, QStringLiteral("Keyword"), QStringLiteral("garden tools"));
    CXTListViewEx view(temp.profile());
    view.SetFrameUi(&ui);
    view.SetDefaultColumnSpec(QStringLiteral("Host Name,Keyword"));
    view.BindTable(&table);
    view.SelectRow(0);
    QVERIFY(!view.Action(kListCmdOpenInBrowser)->isEnabled()); // three characters are no address
    view.UnselectAllRows();
    view.SelectRow(1);
    QVERIFY(view.Action(kListCmdOpenInBrowser)->isEnabled());
    view.Action(kListCmdOpenInBrowser)->trigger();
    QCOMPARE(ui.openedUrls, QStringList{QStringLiteral("http://ab.c")});
    // Searching is disabled for row 1, which has no Keyword.
    QVERIFY(!view.Action(kListCmdSearchGoogle)->isEnabled());
    view.UnselectAllRows();
    view.SelectRow(2);
    // Row 2 has no Host Name, so its URL column is used, although URL is not shown, and the https
    // address is opened unchanged.
    view.Action(kListCmdOpenInBrowser)->trigger();
    QCOMPARE(ui.openedUrls.last(), QStringLiteral("https://secure.example/"));
    QVERIFY(view.Action(kListCmdSearchGoogle)->isEnabled());
    view.Action(kListCmdSearchGoogle)->trigger();
    // Spaces in the keyword become + in the search query.
    QVERIFY(ui.openedUrls.last().startsWith(
        QStringLiteral("http://www.google.com/search?q=garden+tools&num=100")));
    view.SelectRow(1);
    QVERIFY(!view.Action(kListCmdSearchBing)->isEnabled()); // two rows selected
}

void XTListsTest::ownerCells()
{
    TempProfile temp;
    OwnKeywordsView view(temp.profile());
    QAbstractItemModelTester tester(view.ListModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The specification is applied without any table; the cells come from the override.
    view.ApplyColumnSpec(QStringLiteral("#:w30f,Keyword:w200"));
    view.keywords = QStringList{QStringLiteral("b"), QStringLiteral("a")};
    view.SetRowCount(2);
    QCOMPARE(Column(view, 0), (Strings({"1", "2"})));
    QCOMPARE(Column(view, 1), (Strings({"b", "a"})));
    // RawValueRole returns what GetCellText supplied.
    QCOMPARE(view.ListModel()->data(view.ListModel()->index(1, 1), lists::RawValueRole).toString(),
             QStringLiteral("a"));
    // Zero rows empties the model, and the model tester checks the removal.
    view.SetRowCount(0);
    QCOMPARE(view.RowCount(), 0);
    QVERIFY(!view.BuildContextMenu()); // no rows, no menu
}

void XTListsTest::selectByWords()
{
    TempProfile temp;
    OwnKeywordsView view(temp.profile());
    view.ApplyColumnSpec(QStringLiteral("#,Keyword"));
    view.keywords = QStringList{QStringLiteral("garden"), QStringLiteral("Garden Tools"),
                                QStringLiteral("big garden shed"), QStringLiteral("tools for gardens")};
    view.SetRowCount(4);
    // Each selecting call replaces the whole selection and returns how many rows it selected; the
    // expected lists show the full result each time.
    QCOMPARE(view.SelectByWordCount(2, 0), 1);
    QCOMPARE(view.SelectedRows(), QList<int>{0});
    QCOMPARE(view.SelectByWordCount(2, 2), 2);
    QCOMPARE(view.SelectedRows(), (QList<int>{2, 3}));
    QCOMPARE(view.SelectByWordCount(2, 7), 0);
    // Matching ignores case: the upper-case GARDEN still selects rows whose keywords are written
    // in lower or mixed case.
    QCOMPARE(view.SelectContaining({QStringLiteral("GARDEN")}, 0), 2);
    QCOMPARE(view.SelectedRows(), (QList<int>{0, 1}));
    QCOMPARE(view.SelectContaining({QStringLiteral("garden")}, 2), 2);
    QCOMPARE(view.SelectedRows(), (QList<int>{2, 3}));
    QCOMPARE(view.SelectContaining({QStringLiteral("shed"), QStringLiteral("tools")}, 1), 2);
    QCOMPARE(view.SelectedRows(), (QList<int>{1, 2}));
    QCOMPARE(view.SelectContaining({QStringLiteral("tools")}, 3), 2);
}

void XTListsTest::listControl()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"a.com", 37}, {"b.com", 101}, {"c.com", 0}});
    // The "# Check" value of row 1 later appears as its checkbox state.
    table.SetByte(1, QStringLiteral("# Check"), 1);
    {
        CXTListCtrlEx control(temp.profile());
        QAbstractItemModelTester tester(control.ListModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        control.SetProfileSection(QString());
        control.SetUp(&table);
        // With an empty section and no specification, every table column appears at width 100, "#
        // Check" included.
        QCOMPARE(control.BuildColumnSpec(true), QStringLiteral("URL:w100,PR:w100,# Check:w100"));
    }
    CXTListCtrlEx control(temp.profile());
    QSignalSpy commands(&control, &CXTListCtrlEx::selectionChangeCommand);
    control.SetProfileSection(QStringLiteral("Google"));
    control.SetDefaultColumnSpec(QStringLiteral("#:w30f,URL:w250"));
    control.SetShowCheckboxes(true);
    control.SetUp(&table);
    QCOMPARE(control.BuildColumnSpec(true), QStringLiteral("#:w30f,URL:w250"));
    QVERIFY(control.Presentation().AutoFit());
    // A list control has a minimum column width of 50, which dragLimits also checks.
    QCOMPARE(control.Presentation().MinimumColumnWidth(), 50);
    const QAbstractItemModel* model = control.ListModel();
    QCOMPARE(model->data(model->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    control.resize(400, 200);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    // A click on the checkbox of the first row ticks it in the table.
    const QRect cell = control.visualRect(model->index(0, 0));
    // A click 8 pixels from the left of row 0's first cell hits its checkbox, and the control
    // writes 1 into the table.
    QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 8, cell.center().y()));
    QCOMPARE(table.GetValue(0, QStringLiteral("# Check")).GetInteger(), 1);

    control.ApplyColumnSpec(QStringLiteral("URL:w150,PR:w200"));
    // The lower-case name still matches PR: 37 is drawn as 37 bar characters, 101 stays as text
    // and 0 is empty.
    control.SetBarColumns({QStringLiteral("pr")});
    QCOMPARE(Column(control, 1), (QStringList{QString(37, u'|'), QStringLiteral("101"), QString()}));
    // Each later selection change emits selectionChangeCommand carrying this id.
    control.SetSelectionChangeCommand(4242);
    control.SelectRow(2);
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.first().first().toInt(), 4242);
    Q_EMIT control.Header()->sectionClicked(1); // column 1 counts as sorted ascending: descending
    QCOMPARE(Column(control, 0), (Strings({"c.com", "a.com", "b.com"})));
    // Clicking URL keeps the direction from the previous click, giving c.com, b.com, a.com.
    Q_EMIT control.Header()->sectionClicked(0); // another column keeps the direction
    QCOMPARE(Column(control, 0), (Strings({"c.com", "b.com", "a.com"})));
}

// Drags the right divider of a header section to x.
void DragDivider(QHeaderView* header, int column, int x)
{
    // The last pixel of the section is where the press lands to catch the header's resize handle.
    const int divider = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    QWidget* target = header->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(divider, y), target->mapToGlobal(QPointF(divider, y)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The move event carries LeftButton among the held buttons, so the header handles it as a drag
    // in progress.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), target->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, y), target->mapToGlobal(QPointF(x, y)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void XTListsTest::dragLimits()
{
    TempProfile temp;
    CGenericTableData table;
    Fill(table, {{"a.com", 1}});
    CXTListCtrlEx control(temp.profile());
    // SetUp's second argument supplies the specification here in place of a default.
    control.SetUp(&table, QStringLiteral("#:w30f,URL:w100,PR:w100,Title:w100"));
    control.resize(600, 200);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QCOMPARE(control.Header()->sectionSize(0), 30); // the program may set less than the minimum
    // A drag to 10 pixels from URL's left edge stops at the 50-pixel minimum.
    DragDivider(control.Header(), 1, control.Header()->sectionViewportPosition(1) + 10);
    QCOMPARE(control.Header()->sectionSize(1), 50); // a drag stops at the minimum
    // A drag to 150 pixels from PR's left edge widens it beyond its 100.
    DragDivider(control.Header(), 2, control.Header()->sectionViewportPosition(2) + 150);
    QVERIFY(control.Header()->sectionSize(2) > 100);
    DragDivider(control.Header(), 0, 100); // a frozen column keeps its width
    QCOMPARE(control.Header()->sectionSize(0), 30);

    CXTListViewEx view(temp.profile());
    view.SetDefaultColumnSpec(QStringLiteral("URL:w100,PR:w100,Title:w100"));
    view.BindTable(&table);
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Dragging the first divider to x 3 gives a width below the control's 50.
    DragDivider(view.Header(), 0, 3);
    QVERIFY(view.Header()->sectionSize(0) < 10); // a list view has no minimum
}

QTEST_MAIN(XTListsTest)
#include "tst_xtlists.moc"
