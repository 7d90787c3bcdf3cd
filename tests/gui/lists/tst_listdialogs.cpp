/*
 * Tests the list view's colours-and-fonts dialog, its column setup and copy-column chooser, its
 * context menus, splitter size saving and row printing, each over its own temporary profile.
 * Dialogs that a view action opens are driven by a callback registered with OnNextDialog before
 * the action is triggered. Accepting is checked by reading back what was written to the profile,
 * and cancelling by finding nothing written. One test swaps in a dark application palette and
 * restores it afterwards. It shows that the rows are painted dark without the stored colours
 * changing.
 */
#include "DialogAnswers.h"
#include "ScriptedFrameUi.h"
#include "TempProfile.h"
#include "core/lists/ListCommands.h"
#include "core/settings/FontRecord.h"
#include "core/tables/GenericTableData.h"
#include "gui/lists/ListColSetupDlg.h"
#include "gui/lists/ListCtrlVisualSetupDlg.h"
#include "gui/lists/ListFonts.h"
#include "gui/lists/ListPrinter.h"
#include "gui/lists/XTHeaderCtrlEx.h"
#include "gui/lists/XTListViewEx.h"
#include "gui/widgets/BKSplitterWnd.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Texts of plain ASCII literals.
QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Profile section shared by the views and dialogs below; it also appears in the dialog titles.
const QString kSection = QStringLiteral("Site Pop View");
// Each entry is name:w plus width, with a trailing f marking a frozen column. In the setup dialog,
// "#:w30f" shows as width 30 with the freeze box checked.
const QString kSiteSpec =
    QStringLiteral("#:w70f,URL:w285,PR:w50,Google Links:w100,Alexa Rank:w80,Alexa Links:w100f");

// Column 1 holds the row labels, while column 0 holds the row numbers, as item(39, 0) being "40"
// shows.
QStringList PreviewColumn(const CListCtrlVisualSetupDlg& dialog)
{
    QStringList texts;
    for (int row = 0; row < dialog.Preview()->rowCount(); ++row)
        texts << dialog.Preview()->item(row, 1)->text();
    return texts;
}

// Separators become "-", so a whole menu layout can be compared as one list.
QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Row n gets "siten.com" and PR n % 10. Row 2, for example, gives "site2.com" and 2, which the
// copy test expects on the clipboard.
void FillSites(CGenericTableData& table, int rows)
{
    for (int row = 0; row < rows; ++row) {
        table.SetText(row, QStringLiteral("URL"), QStringLiteral("site%1.com").arg(row));
        table.SetLong(row, QStringLiteral("PR"), row % 10);
    }
}

} // namespace

class ListDialogsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void colorsDefaults();
    void colorsCancelAndOk();
    void colorsPreviewRows();
    void colorsFollowADarkPalette_data();
    void colorsFollowADarkPalette();
    void columnSetupFromView();
    void columnSetupDialogControls();
    void chooseColumnsToCopy();
    void contextMenu();
    void splitterSizes();
    void printing();
};

void ListDialogsTest::colorsDefaults()
{
    TempProfile temp;
    CXTListViewEx view(temp.profile()); // the stored look (here the defaults) from the start
    // Row 0 takes the odd-row colours, which matches the preview's first row being "Odd Row".
    QCOMPARE(lists::ToQColor(view.Colors()[view.RowColorsFor(0)].back), QColor(235, 235, 255));
    QCOMPARE(lists::ToQColor(view.Colors()[view.RowColorsFor(1)].back), QColor(255, 255, 255));
    QCOMPARE(lists::ToQColor(view.Colors()[view.RowColorsFor(0)].text), QColor(0, 0, 0));
    QCOMPARE(view.font().family(), QStringLiteral("Arial"));
    QCOMPARE(view.font().pixelSize(), 12);
    QCOMPARE(view.font().weight(), QFont::ExtraBold);
}

void ListDialogsTest::colorsCancelAndOk()
{
    TempProfile temp;
    CXTListViewEx view(temp.profile());
    view.SetProfileSection(kSection);
    // Colours must be enabled for the command to exist; contextMenu shows the entry disappearing
    // when they are disabled.
    view.SetColorsDisabled(false);
    OnNextDialog<CListCtrlVisualSetupDlg>([](CListCtrlVisualSetupDlg& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Colors & Fonts (Site Pop View)"));
        dialog.SetColor(CListCtrlVisualSetupDlg::BackOdd, QColor(10, 20, 30));
        dialog.reject();
    });
    view.Action(kListCmdColorsAndFonts)->trigger();
    // Cancelling writes nothing and leaves the view's colours as they were.
    QVERIFY(!temp.profile().HasValue(kSection, QStringLiteral("Row Back Odd")));
    QCOMPARE(lists::ToQColor(view.Colors()[RowColors::Odd].back), QColor(235, 235, 255));

    OnNextDialog<CListCtrlVisualSetupDlg>([](CListCtrlVisualSetupDlg& dialog) {
        dialog.SetColor(CListCtrlVisualSetupDlg::BackOdd, QColor(10, 20, 30));
        dialog.SetColor(CListCtrlVisualSetupDlg::TextOdd, QColor(200, 0, 0));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(16);
        font.setWeight(QFont::Normal);
        dialog.SetFont(font);
        // The preview takes the new colour at once, before the dialog is accepted.
        QCOMPARE(dialog.Preview()->item(0, 1)->background().color(), QColor(10, 20, 30));
        dialog.accept();
    });
    view.Action(kListCmdColorsAndFonts)->trigger();
    CProfile& profile = temp.profile();
    // Colours are stored as blue << 16 | green << 8 | red, so (10, 20, 30) becomes 0x1E140A and
    // the text colour (200, 0, 0) becomes 0x0000C8 under "Font Color".
    QCOMPARE(profile.GetProfileInt(kSection, QStringLiteral("Row Back Odd"), 0), 0x1E140A);
    QCOMPARE(profile.GetProfileInt(kSection, QStringLiteral("Font Color"), 0), 0x0000C8);
    const FontRecord font = settings::ReadFontRecord(profile, kSection);
    QCOMPARE(font.faceName, QStringLiteral("DejaVu Sans"));
    // A pixel size of 16 is stored as height -16, and QFont::Normal as weight 400.
    QCOMPARE(font.height, -16);
    QCOMPARE(font.weight, 400);
    QCOMPARE(lists::ToQColor(view.Colors()[RowColors::Odd].back), QColor(10, 20, 30)); // reloaded at once
}

void ListDialogsTest::colorsPreviewRows()
{
    TempProfile temp;
    CListCtrlVisualSetupDlg plain(temp.profile(), kSection, false);
    // 40 preview rows, numbered 1 to 40 in column 0.
    QCOMPARE(plain.Preview()->rowCount(), 40);
    // Since the first row is odd, even indices are odd rows: index 7 is "Even Row" and index 8 is
    // "Odd Row".
    QCOMPARE(PreviewColumn(plain).mid(7, 4), (Strings({"Even Row", "Odd Row", "Even Row", "Odd Row"})));
    QCOMPARE(PreviewColumn(plain).first(), QStringLiteral("Odd Row"));
    QCOMPARE(plain.Preview()->item(39, 0)->text(), QStringLiteral("40"));
    QVERIFY(!plain.SpecialGroup()->isEnabled());
    CListCtrlVisualSetupDlg special(temp.profile(), kSection, true);
    // With special rows on, indices 7 to 10 show "Special Row". Index 8 then takes the special
    // background (255, 235, 235).
    QCOMPARE(PreviewColumn(special).mid(7, 4), QStringList(4, QStringLiteral("Special Row")));
    QCOMPARE(PreviewColumn(special).first(), QStringLiteral("Odd Row"));
    QCOMPARE(special.Preview()->item(8, 1)->background().color(), QColor(255, 235, 235));
    QVERIFY(special.SpecialGroup()->isEnabled());
}

void ListDialogsTest::colorsFollowADarkPalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("ownOddBack"); // -1: the default colours
    QTest::addColumn<bool>("darkRows");
    QTest::newRow("light, defaults") << false << -1 << false;
    QTest::newRow("dark, defaults") << true << -1 << true;
    // Own light colour (250, 250, 200) for odd rows only. The expected result shows rows 1 and 8
    // staying light as well, so once the section holds an own colour no row is darkened.
    QTest::newRow("dark, own colours") << true << int(lists::RgbToColorValue(250, 250, 200)) << false;
}

// The default row colours are light; under a dark palette the rows are painted dark, without
// changing what is stored.
void ListDialogsTest::colorsFollowADarkPalette()
{
    QFETCH(bool, dark);
    QFETCH(int, ownOddBack);
    QFETCH(bool, darkRows);
    TempProfile temp;
    if (ownOddBack >= 0)
        temp.profile().WriteProfileInt(kSection, QStringLiteral("Row Back Odd"), ownOddBack);
    // The palette is application-wide, so it is saved here and put back before the stored colours
    // are read.
    const QPalette before = QApplication::palette();
    if (dark) {
        QPalette palette = before;
        palette.setColor(QPalette::Base, QColor(30, 30, 30));
        palette.setColor(QPalette::Text, QColor(230, 230, 230));
        QApplication::setPalette(palette);
    }
    {
        CListCtrlVisualSetupDlg dialog(temp.profile(), kSection, true);
        for (const int row : {0, 1, 8}) {
            const QTableWidgetItem* item = dialog.Preview()->item(row, 1);
            // Lightness below 128 counts as dark. When the rows are dark, their text must be
            // light.
            QCOMPARE(item->background().color().lightness() < 128, darkRows);
            QCOMPARE(item->foreground().color().lightness() >= 128, darkRows);
        }
        // Accepting here does not write the darkened colours shown; the checks at the end find
        // only the defaults or the own colour stored.
        dialog.accept();
    }
    {
        // One colour changed: the other rows keep the colours they were shown in.
        CListCtrlVisualSetupDlg dialog(temp.profile(), kSection, false);
        dialog.SetColor(CListCtrlVisualSetupDlg::BackOdd, QColor(40, 40, 90));
        // Row 1 is even and untouched by the change, so it keeps the shade it was shown in.
        QCOMPARE(dialog.Preview()->item(1, 1)->background().color().lightness() < 128, darkRows);
        dialog.reject();
    }
    QApplication::setPalette(before);
    const ListColors stored = lists::ReadListColors(temp.profile(), kSection);
    // Whatever the palette, the stored odd background is the own colour if one was written and the
    // default otherwise, and even rows keep their defaults.
    QCOMPARE(stored[RowColors::Odd].back,
             ownOddBack >= 0 ? quint32(ownOddBack) : ListColors{}[RowColors::Odd].back);
    QCOMPARE(stored[RowColors::Even], ListColors{}[RowColors::Even]);
}

void ListDialogsTest::columnSetupFromView()
{
    TempProfile temp;
    CGenericTableData table;
    FillSites(table, 3);
    CXTListViewEx view(temp.profile());
    view.SetProfileSection(kSection);
    view.SetDefaultColumnSpec(kSiteSpec);
    view.SetAvailableColumnSpec(kSiteSpec);
    view.BindTable(&table);
    OnNextDialog<CListColSetupDlg>([](CListColSetupDlg& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Setup Columns [Site Pop View]"));
        QVERIFY(dialog.WidthEdit()->isVisibleTo(&dialog));
        // Item 0 is "#", so URL is item 1.
        QListWidgetItem* url = dialog.List()->item(1);
        QCOMPARE(url->text(), QStringLiteral("URL"));
        url->setCheckState(Qt::Unchecked);
        dialog.accept();
    });
    view.Action(kListCmdColumnSetup)->trigger();
    // Unchecking URL drops only its entry; the others keep their order, widths and freeze marks.
    const QString stored = QStringLiteral("#:w70f,PR:w50,Google Links:w100,Alexa Rank:w80,Alexa Links:w100f");
    QCOMPARE(temp.profile().GetProfileString(kSection, QStringLiteral("Columns")), stored);
    QCOMPARE(view.BuildColumnSpec(true), stored);
    QCOMPARE(view.FindColumn(QStringLiteral("URL")), -1);
    // The dialog remembers its placement in a section of its own, apart from the list's section.
    QVERIFY(temp.profile().HasValue(QStringLiteral("ListColumnSetupDlg"), QStringLiteral("Placement")));

    OnNextDialog<CListColSetupDlg>([](CListColSetupDlg& dialog) { dialog.reject(); });
    view.ShowColumnSetup();
    QCOMPARE(view.BuildColumnSpec(true), stored);
}

void ListDialogsTest::columnSetupDialogControls()
{
    TempProfile temp;
    CListColSetupDlg::Options options;
    options.section = QStringLiteral("Google");
    options.currentSpec = QStringLiteral("#:w30f,Host Name:w250");
    options.availableSpec = QStringLiteral("#:w30f,Host Name:w250,URL:w250,Title:w250,Snippet:w250");
    CListColSetupDlg dialog(temp.profile(), options);
    // The list shows every entry of availableSpec, five here, and not only those of currentSpec.
    QCOMPARE(dialog.List()->count(), 5);
    // The first entry starts selected, showing its width and the freeze mark from "f".
    QCOMPARE(dialog.WidthEdit()->text(), QStringLiteral("30"));
    QVERIFY(dialog.FreezeBox()->isChecked());
    // At the top, Up does nothing.
    dialog.UpButton()->click(); // the first line stays
    QCOMPARE(dialog.List()->item(0)->text(), QStringLiteral("#"));
    // Title is not in currentSpec, so it starts unchecked and checking it adds it to the result.
    dialog.List()->setCurrentRow(3); // Title
    dialog.List()->item(3)->setCheckState(Qt::Checked);
    // A newly checked entry takes its width from availableSpec.
    QCOMPARE(dialog.WidthEdit()->text(), QStringLiteral("250"));
    dialog.WidthEdit()->setText(QStringLiteral("180"));
    // Selection, check state and the edited width 180 all move up with the entry.
    dialog.UpButton()->click();
    QCOMPARE(dialog.List()->currentRow(), 2);
    QCOMPARE(dialog.List()->item(2)->text(), QStringLiteral("Title"));
    QCOMPARE(dialog.List()->item(2)->checkState(), Qt::Checked);
    dialog.List()->setCurrentRow(4);
    dialog.DownButton()->click(); // the last line stays
    dialog.accept();
    // The result lists only checked entries in list order, here "#", Host Name and Title; the
    // edited width is kept and no freeze mark is added.
    QCOMPARE(dialog.Result(), QStringLiteral("#:w30f,Host Name:w250,Title:w180"));
}

void ListDialogsTest::chooseColumnsToCopy()
{
    TempProfile temp;
    ScriptedFrameUi ui;
    CGenericTableData table;
    FillSites(table, 3);
    CXTListViewEx view(temp.profile());
    view.SetFrameUi(&ui);
    view.SetProfileSection(kSection);
    view.SetDefaultColumnSpec(QStringLiteral("#:w70f,URL:w285,PR:w50"));
    view.BindTable(&table);
    // Without an available column spec there is nothing to choose, so no dialog opens and the call
    // returns false.
    QVERIFY(!view.ChooseColumns()); // no available columns: no choice
    view.SetAvailableColumnSpec(kSiteSpec);
    OnNextDialog<CListColSetupDlg>([](CListColSetupDlg& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Columns To Copy [Site Pop View]"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("prompt"))->text(),
                 QStringLiteral("Please select the columns you want to copy."));
        // In copy mode the width and freeze controls are hidden.
        QVERIFY(!dialog.WidthEdit()->isVisibleTo(&dialog));
        QVERIFY(!dialog.FreezeBox()->isVisibleTo(&dialog));
        dialog.List()->item(0)->setCheckState(Qt::Unchecked); // "#"
        dialog.accept();
    });
    view.SelectRow(2);
    view.Action(kListCmdChooseAndCopySelected)->trigger();
    // Only URL and PR of the selected row are copied, separated by a tab and ending in CRLF.
    QCOMPARE(ui.clipboard, QStringLiteral("site2.com\t2\r\n"));
    OnNextDialog<CListColSetupDlg>([](CListColSetupDlg& dialog) { dialog.reject(); });
    // Cancelling must leave the clipboard as the previous copy set it.
    view.Action(kListCmdChooseAndCopyAll)->trigger();
    QCOMPARE(ui.clipboard, QStringLiteral("site2.com\t2\r\n")); // cancel copies nothing
}

void ListDialogsTest::contextMenu()
{
    TempProfile temp;
    CGenericTableData table;
    FillSites(table, 2);
    CXTListViewEx view(temp.profile());
    view.BindTable(&table);
    std::unique_ptr<QMenu> menu(view.BuildContextMenu());
    // "&&" is Qt's escape for a literal ampersand in action text. With no own actions and no
    // available spec, only the colours entry remains.
    QCOMPARE(MenuTexts(*menu), (Strings({"Colors && Fonts..."})));
    QAction own(QStringLiteral("Look Up Again"));
    view.SetContextMenuActions({&own});
    view.SetAvailableColumnSpec(kSiteSpec);
    menu.reset(view.BuildContextMenu());
    // Own actions come first, then a separator, then the built-in entries. Setup Columns appears
    // once an available spec is set.
    QCOMPARE(MenuTexts(*menu), (Strings({"Look Up Again", "-", "Colors && Fonts...", "Setup Columns..."})));
    view.SetColorsDisabled(true);
    menu.reset(view.BuildContextMenu());
    QCOMPARE(MenuTexts(*menu), (Strings({"Look Up Again", "-", "Setup Columns..."})));
    // The header builds its own menu for the clicked point; its last entry opens column setup.
    std::unique_ptr<QMenu> headerMenu(view.Header()->BuildContextMenu(QPoint(80, 5)));
    QCOMPARE(MenuTexts(*headerMenu).last(), QStringLiteral("Columns..."));
}

void ListDialogsTest::splitterSizes()
{
    TempProfile temp;
    {
        // The unnamed splitter is saved under "Splitter-Column" with a width, and the named
        // vertical one under "ThreeWaySplitter-Row" with a height.
        CBKSplitterWnd outer(temp.profile(), Qt::Horizontal);
        outer.addWidget(new QWidget);
        auto* inner = new CBKSplitterWnd(temp.profile(), Qt::Vertical);
        inner->SetName(QStringLiteral("ThreeWaySplitter"));
        inner->addWidget(new QWidget);
        inner->addWidget(new QWidget);
        outer.addWidget(inner);
        outer.resize(900, 700);
        outer.RestoreLayout();
        inner->RestoreLayout();
        outer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outer));
        // Sizes used when the profile holds nothing yet.
        QCOMPARE(outer.FirstPaneSize(), 235); // empty profile
        QCOMPARE(inner->FirstPaneSize(), 250);
        outer.setSizes({300, 596});
        // Leaving the scope destroys both splitters; the reads after reopen show that their first
        // pane sizes were written by then.
        inner->setSizes({400, 296});
    }
    // Reopening reads the profile from storage again, so the values checked below must have been
    // saved, not just held in memory.
    CProfile& profile = temp.reopen();
    QCOMPARE(profile.GetProfileInt(QStringLiteral("Splitter-Column"), QStringLiteral("Width"), 0), 300);
    QCOMPARE(profile.GetProfileInt(QStringLiteral("ThreeWaySplitter-Row"), QStringLiteral("Height"), 0), 400);
    CBKSplitterWnd again(profile, Qt::Horizontal);
    again.addWidget(new QWidget);
    again.addWidget(new QWidget);
    again.resize(900, 700);
    again.RestoreLayout();
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // The stored 300 replaces the default of 235.
    QCOMPARE(again.FirstPaneSize(), 300);
}

void ListDialogsTest::printing()
{
    TempProfile temp;
    CGenericTableData table;
    // 150 rows, enough to need more than one page.
    FillSites(table, 150);
    CXTListViewEx view(temp.profile());
    view.SetDefaultColumnSpec(QStringLiteral("#:w70f,URL:w285,PR:w50"));
    view.BindTable(&table);
    view.resize(500, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("rows.pdf")));
    const int pages = lists::PrintListRows(view, printer, QStringLiteral("Garden Project"));
    QVERIFY(pages >= 2);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("rows.pdf"))).size() > 0);

    CXTListViewEx empty(temp.profile());
    QPrinter unused(QPrinter::HighResolution);
    unused.setOutputFormat(QPrinter::PdfFormat);
    unused.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
    // A view with no table prints zero pages and creates no file at all.
    QCOMPARE(lists::PrintListRows(empty, unused, QString()), 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));
}

QTEST_MAIN(ListDialogsTest)
#include "tst_listdialogs.moc"
