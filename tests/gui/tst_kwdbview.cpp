/*
 * Drives the keyword database view through the main window's commands and checks the result
 * against what the core alone makes of the same CSV files. DbFrame shows the window with the
 * database view in front and answers its dialogs from the scripted UI's queues, which must be
 * filled before a command is triggered. CoreDb imports the same files into a database of its own
 * and runs the same filter texts as queries, and its keyword lists are the expected rows. The view
 * loads rows in the background, so checks follow either the ImportFinished signal or WaitForRows.
 */
#include "Fixtures.h"
#include "FrameFixture.h"
#include "core/app/CommandId.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbViewRules.h"
#include "core/kwdb/MonthlyVolumes.h"
#include "core/kwdb/PlannerImport.h"
#include "core/lists/ListModel.h"
#include "gui/kwdb/GoogleKwDbView.h"
#include "gui/kwdb/KwDatabasePane.h"
#include "gui/kwdb/KwDbChart.h"
#include "gui/widgets/WidgetFrameUi.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// A large planner export, used where many rows are needed; the cases check for more than 1000 and
// more than 5000 rows.
const QString kBigExport =
    QStringLiteral("realdata/planner/planner_2024_en-ui_en-kw_utf16le_tsv_keyword-stats-no-preamble.csv");
// A planner export with monthly columns, twelve months from October 2020 to September 2021 as the
// chart case checks.
const QString kMonthlyExport = QStringLiteral(
    "realdata/planner/planner_2021-11_en-ui_es-kw_utf16le_tsv_keyword-stats-monthly-concepts.csv");

// The text a keyword cell shows while its block is not yet read; WaitForRows waits until no row
// shows it.
const QString kNotLoaded = QStringLiteral("\u2026");

// The database window over its own data directory, shown, with the database view in front.
struct DbFrame : FrameFixture
{
    DbFrame()
    {
        frame->resize(1100, 700);
        frame->show();
        frame->RunCommand(kCmdKeywordDatabase);
        // The tester is created only after the database command has shown the view, so it watches
        // that view's model and checks every change to it for the life of the fixture.
        tester = std::make_unique<QAbstractItemModelTester>(
            view()->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    CGoogleKwDbView* view() const { return frame->DatabasePane()->View(); }
    // Reads the text of the status pane label whose object name is "pane" followed by the id, such
    // as "Total: 0".
    QString pane(int id) const { return frame->findChild<QLabel*>(QStringLiteral("pane%1").arg(id))->text(); }
    // Imports the files through "Import CSV" and waits for the worker.
    bool Import(const QStringList& paths)
    {
        // The spy exists before the trigger, so a finish emitted during the trigger itself is
        // already counted and the wait of up to 60 seconds is skipped.
        QSignalSpy finished(view(), &CGoogleCSVDbView::ImportFinished);
        ui.fileLists.enqueue(paths);
        action(kCmdDbImportCsv)->trigger();
        return finished.count() > 0 || finished.wait(60000);
    }
    QStringList ShownKeywords() const
    {
        QStringList keywords;
        // The keyword column is found by its heading, not by a fixed index.
        const int column = view()->Model()->FindColumn(QStringLiteral("Keyword"));
        for (int row = 0; row < view()->Model()->rowCount(); ++row)
            keywords.append(view()->Model()->index(row, column).data().toString());
        return keywords;
    }
    void Filter(const QString& text)
    {
        frame->FilterBox()->setEditText(text);
        // Typing alone does not apply the filter; the refresh command does, and the wait then lets
        // the new rows arrive.
        action(kCmdDbRefresh)->trigger();
        WaitForRows();
    }
    // The loader's rows: counted, and every row read (reading a row asks for its block).
    void WaitForRows() const
    {
        // First the loader must finish counting rows; only then can every row be read.
        QTRY_VERIFY_WITH_TIMEOUT(!view()->IsLoading(), 30000);
        const auto allRead = [this] {
            const int column = view()->Model()->FindColumn(QStringLiteral("Keyword"));
            bool all = true;
            for (int row = 0; row < view()->Model()->rowCount(); ++row)
                all = view()->Model()->index(row, column).data().toString() != kNotLoaded && all;
            return all;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allRead(), 30000);
    }

    std::unique_ptr<QAbstractItemModelTester> tester;
};

// What the core alone makes of the same files: a database of its own, filled and filtered.
struct CoreDb
{
    explicit CoreDb(const QStringList& files)
    {
        // The core database is a separate file in its own temporary folder, so it never shares
        // data with the window's database.
        db.CreateDatabase(data.filePath(QStringLiteral("core.sqlite")));
        for (const QString& file : files) {
            QString errors;
            QString year;
            // Import errors and the year are not checked here; importShowsTotals checks that the
            // core found keywords at all.
            kwdb::ImportCsvFile(db, file, errors, year);
        }
    }
    QStringList Keywords(const QString& filterText, const QString& sort = QStringLiteral("None"))
    {
        // The query is built from the filter text and the chosen sort column, then read back one
        // keyword cell per displayed row.
        db.SetQuery(kwdb::KeywordQuery::FromFilterText(filterText, kwdb::SortColumnFor(sort), false));
        QStringList keywords;
        for (int row = 0; row < db.DisplayedCount(); ++row)
            keywords.append(db.GetQueryCellText(row, QStringLiteral("Keyword")));
        return keywords;
    }
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db{temp.profile()};
};

} // namespace

class KwDbViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importShowsTotals_data();
    void importShowsTotals();
    void importOfManyFilesAndErrors();
    void filterShowsTheCoreQuery_data();
    void filterShowsTheCoreQuery();
    void unfilteredRowsInImportOrder();
    void promptOfAQueryTemplate();
    void newFilterCancelsTheRunningOne();
    void sortByHeaderAndSortList();
    void copyToKeywordList();
    void chartPointsAreTheMonthCells();
    void newDatabaseAsksFirst();
    void deleteSelectedAndAll();
    void deleteQuestionsDefaultToNo();
    void scrollingReadsOnlyVisibleBlocks();
    void columnsShowTheirHeadingsAndNumbers();
    void chartAxisAndLegendFit();
};

void KwDbViewTest::importShowsTotals_data()
{
    QTest::addColumn<QString>("file");
    // One data row per CSV file in the planner fixtures, in name order, each row named after its
    // file.
    for (const QString& name : QDir(FixturePath(QStringLiteral("realdata/planner")))
                                   .entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << FixturePath(QStringLiteral("realdata/planner/") + name);
}

void KwDbViewTest::importShowsTotals()
{
    QFETCH(QString, file);
    CoreDb core({file});
    QVERIFY(core.db.KeywordCount() > 0);
    DbFrame f;
    // Before any import the new database has no keywords.
    QCOMPARE(f.pane(kPaneTotal), QStringLiteral("Total: 0"));
    QVERIFY(f.Import({file}));
    QCOMPARE(f.pane(kPaneTotal), QStringLiteral("Total: %1").arg(core.db.KeywordCount()));
    QCOMPARE(f.pane(kPaneDisplay), QStringLiteral("Display: %1").arg(core.db.KeywordCount()));
    QCOMPARE(f.view()->Model()->rowCount(), core.db.KeywordCount());
    // Unfiltered, the window shows the same keywords in the same order as the core's unfiltered
    // query.
    QCOMPARE(f.ShownKeywords(), core.Keywords(QString()));
    // The summary of what the import did.
    QVERIFY(!f.ui.messages.isEmpty());
    QVERIFY2(f.ui.messages.last().contains(QStringLiteral("%1 keywords added").arg(core.db.KeywordCount())),
             qPrintable(f.ui.messages.last()));
    QVERIFY(f.action(kCmdDbImportCsv)->isEnabled());
}

void KwDbViewTest::importOfManyFilesAndErrors()
{
    DbFrame f;
    // one.csv has only a Keyword column, which the error list reports, yet its two rows are still
    // read.
    const QString one =
        f.data.write(QStringLiteral("in/one.csv"), QByteArray("Keyword\nred shoes\nblue shoes\n"));
    const QString two =
        f.data.write(QStringLiteral("in/two.csv"), QByteArray("Keyword,Avg Search Volume\nred shoes,10\n"));
    // The summary traces as follows: 3 rows are read (2 from one.csv, 1 from two.csv); red and
    // blue shoes are added, so 2 are added; then two.csv's red shoes counts as 1 updated.
    QVERIFY(f.Import({one, two}));
    QCOMPARE(f.pane(kPaneTotal), QStringLiteral("Total: 2"));
    QCOMPARE(f.ui.textLists.size(), 1);
    QVERIFY(f.ui.textLists.first().contains(QStringLiteral("Import failed for one or more files")));
    QVERIFY(f.ui.textLists.first().contains(QStringLiteral("one.csv: Contains only one column.")));
    QCOMPARE(f.ui.messages.last(),
             QStringLiteral("2 of 2 files imported: 3 rows read, 2 keywords added, 1 updated."));

    // A whole folder: its CSV files, by name.
    f.ui.folders.enqueue(f.data.filePath(QStringLiteral("in")));
    QSignalSpy finished(f.view(), &CGoogleCSVDbView::ImportFinished);
    f.action(kCmdDbImportFolder)->trigger();
    QVERIFY(finished.wait(60000));
    QCOMPARE(f.ui.messages.last(),
             QStringLiteral("2 of 2 files imported: 3 rows read, 0 keywords added, 1 updated."));
}

void KwDbViewTest::filterShowsTheCoreQuery_data()
{
    QTest::addColumn<QString>("text");
    // The rows cover the filter syntax: a plain word, a "%" prefix, "|" for or, "+" for and, an
    // apostrophe, brackets, empty text, and a text that matches nothing.
    QTest::newRow("anywhere") << QStringLiteral("game");
    QTest::newRow("begins with") << QStringLiteral("a%");
    QTest::newRow("or") << QStringLiteral("ai|game");
    QTest::newRow("and") << QStringLiteral("ai+game");
    QTest::newRow("apostrophe") << QStringLiteral("'s");
    QTest::newRow("brackets") << QStringLiteral("[a]");
    QTest::newRow("empty") << QString();
    QTest::newRow("none") << QStringLiteral("no such keyword anywhere");
}

void KwDbViewTest::filterShowsTheCoreQuery()
{
    QFETCH(QString, text);
    const QString file = FixturePath(kBigExport);
    CoreDb core({file});
    DbFrame f;
    QVERIFY(f.Import({file}));
    f.Filter(text);
    const QStringList expected = core.Keywords(text);
    QCOMPARE(f.ShownKeywords(), expected);
    QCOMPARE(f.pane(kPaneDisplay), QStringLiteral("Display: %1").arg(expected.size()));
    QCOMPARE(f.pane(kPaneTotal), QStringLiteral("Total: %1").arg(core.db.KeywordCount()));
    if (!text.isEmpty())
        QCOMPARE(f.frame->FilterBox()->itemText(0), text.trimmed()); // the box's history
}

void KwDbViewTest::unfilteredRowsInImportOrder()
{
    const QString file = FixturePath(kBigExport);
    CoreDb core({file});
    // The core's "Original Order" sort gives import order, which is checked to be unsorted so the
    // comparisons below cannot pass just because both sides sort alphabetically.
    const QStringList imported = core.Keywords(QString(), QStringLiteral("Original Order"));
    QVERIFY(imported.size() > 1000);
    QVERIFY(!std::is_sorted(imported.begin(), imported.end()));
    DbFrame f;
    QVERIFY(f.Import({file}));
    QCOMPARE(f.ShownKeywords(), imported);
    // Refreshing with an empty filter keeps import order.
    f.Filter(QString());
    QCOMPARE(f.ShownKeywords(), imported);
}

void KwDbViewTest::promptOfAQueryTemplate()
{
    const QString file = FixturePath(kBigExport);
    CoreDb core({file});
    DbFrame f;
    QVERIFY(f.Import({file}));
    // The queued text answers the prompt that the template raises, so the query becomes "game".
    f.ui.texts.enqueue(QStringLiteral("game"));
    // (A "|" in the box means OR, so the prompt takes the default title.)
    f.Filter(QStringLiteral("{UITEXT:Type a word}"));
    // The prompt title is the template's text after the colon, shown after "SQL Query: ".
    QCOMPARE(f.ui.textPrompts, QStringList{QStringLiteral("SQL Query: Type a word")});
    QCOMPARE(f.ShownKeywords(), core.Keywords(QStringLiteral("game")));
}

// A filter typed while the one before is still being counted: the old one is dropped, never
// shown, and the new one's rows and counts are.
void KwDbViewTest::newFilterCancelsTheRunningOne()
{
    const QString file = FixturePath(kBigExport);
    CoreDb core({file});
    DbFrame f;
    QVERIFY(f.Import({file}));
    // Loaded is counted from here, so the single emission checked below belongs to the "game"
    // filter, and the dropped "a" query never emits it.
    QSignalSpy loaded(f.view(), &CGoogleCSVDbView::Loaded);
    f.frame->FilterBox()->setEditText(QStringLiteral("a"));
    f.action(kCmdDbRefresh)->trigger();
    // The "a" query must still be counting when "game" is applied, or the case would not test
    // cancelling.
    QVERIFY(f.view()->IsLoading());
    f.Filter(QStringLiteral("game"));
    QCOMPARE(loaded.size(), 1);
    const QStringList expected = core.Keywords(QStringLiteral("game"));
    QCOMPARE(f.ShownKeywords(), expected);
    QCOMPARE(f.pane(kPaneDisplay), QStringLiteral("Display: %1").arg(expected.size()));
}

void KwDbViewTest::sortByHeaderAndSortList()
{
    DbFrame f;
    QVERIFY(f.Import({FixturePath(kBigExport)}));
    CListModel* model = f.view()->Model();
    // The column is looked up by its heading and must exist, at a position after the first.
    const int volume = model->FindColumn(QStringLiteral("Avg Search Volume"));
    QVERIFY(volume > 0);
    const auto volumes = [&] {
        QList<qlonglong> values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->index(row, volume).data(lists::RawValueRole).toLongLong());
        return values;
    };
    // Emitting the header's click signal sorts by that column: the first click sorts ascending,
    // the second descending, and each reloads the rows.
    f.view()->horizontalHeader()->sectionClicked(volume);
    f.WaitForRows();
    QList<qlonglong> values = volumes();
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QCOMPARE(values.size(), f.view()->Model()->rowCount());
    f.view()->horizontalHeader()->sectionClicked(volume);
    f.WaitForRows();
    values = volumes();
    QVERIFY(std::is_sorted(values.rbegin(), values.rend()));
    // Requiring first > last rules out a column where every value is equal, which would pass both
    // order checks.
    QVERIFY(values.first() > values.last());

    // The query group: a sort entry with the descending flag, applied by the refresh.
    f.frame->SortList()->setCurrentText(QStringLiteral("Avg Search Volume"));
    QVERIFY(f.action(kCmdDbSortDescending)->isEnabled());
    f.action(kCmdDbSortDescending)->trigger();
    QVERIFY(f.frame->DbSortDescending());
    // The descending flag is written to the profile as soon as the command runs.
    QCOMPARE(f.profile().Get(ProfileKeys::GoogleKwdSortDesc), 1);
    f.Filter(QStringLiteral("ai"));
    values = volumes();
    QVERIFY(!values.isEmpty());
    QVERIFY(std::is_sorted(values.rbegin(), values.rend()));
    // The chosen sort column is stored in the profile as this number after the refresh.
    QCOMPARE(f.profile().Get(ProfileKeys::GoogleKwdSort), 3);
    f.frame->SortList()->setCurrentText(QStringLiteral("None"));
    QVERIFY(!f.action(kCmdDbSortDescending)->isEnabled());
}

void KwDbViewTest::copyToKeywordList()
{
    DbFrame f;
    QVERIFY(f.Import({FixturePath(kBigExport)}));
    CGoogleKwDbView* view = f.view();
    // Nothing is selected yet, so the command is disabled.
    QVERIFY(!f.action(kCmdDbSelectedToMyKeywords)->isEnabled());
    view->selectRow(2);
    // Select combined with Rows adds row 5 to the selection and keeps row 2.
    view->selectionModel()->select(view->Model()->index(5, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(f.action(kCmdDbSelectedToMyKeywords)->isEnabled());
    // These are the keywords of rows 2 and 5, which the copy must put into list C.
    const QStringList expected = view->KeywordsOf({2, 5});
    QCOMPARE(expected.size(), 2);

    // Choice 2 picks list C, the third of the five entries the dialog offers.
    f.ui.listChoices.enqueue(2);
    f.action(kCmdDbSelectedToMyKeywords)->trigger();
    QCOMPARE(f.ui.listDialogs,
             QStringList{QStringLiteral("Export to another list: Please select the list to copy to.")});
    QCOMPARE(f.ui.listEntries.size(), 5);
    QCOMPARE(f.ui.listEntries.at(2), QStringLiteral("My Keyword List-C"));
    CUndoStringArray& list = f.document.m_keywordLists[2];
    QCOMPARE(list.Entries(), expected);
    QVERIFY(f.document.m_keywordLists[0].IsEmpty());
    QVERIFY(list.CanUndo());
    // The whole copy is undone in one step, leaving list C empty again.
    QVERIFY(list.Undo());
    QVERIFY(list.IsEmpty());

    // Cancelling the choice changes no list.
    f.action(kCmdDbAllToMyKeywords)->trigger();
    // All five lists, list C included after its undo, must still be empty.
    for (const CUndoStringArray& any : f.document.m_keywordLists)
        QVERIFY(any.IsEmpty());
}

void KwDbViewTest::chartPointsAreTheMonthCells()
{
    DbFrame f;
    QVERIFY(f.Import({FixturePath(kMonthlyExport)}));
    CGoogleKwDbView* view = f.view();
    // Only the month headings are taken from the database columns; this export has twelve of them.
    const QStringList months = kwdb::MonthColumns(f.database.ColumnNames());
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.first(), QStringLiteral("October 2020"));
    QCOMPARE(months.last(), QStringLiteral("September 2021"));
    // Three rows with monthly figures (not every keyword of the export has them) and one without.
    QList<qint64> rows;
    // The scan stops at three rows and keeps only rows whose first month cell holds a figure.
    for (int row = 0; row < view->Model()->rowCount() && rows.size() < 3; ++row) {
        if (!f.database.GetQueryCell(row, months.first()).isNull())
            rows.append(row);
    }
    QCOMPARE(rows.size(), 3);
    view->clearSelection();
    for (const qint64 row : rows)
        view->selectionModel()->select(view->Model()->index(int(row), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The chart is rebuilt from the current selection only when UpdateChart is called.
    f.frame->DatabasePane()->UpdateChart();
    const kwdb::MonthlyVolumes& volumes = f.frame->DatabasePane()->Chart()->Volumes();
    QCOMPARE(volumes.series.size(), size_t(3));
    QCOMPARE(volumes.months.size(), 12);
    int points = 0;
    for (size_t s = 0; s < volumes.series.size(); ++s) {
        QCOMPARE(volumes.series[s].keyword,
                 f.database.GetQueryCellText(rows[int(s)], QStringLiteral("Keyword")));
        QCOMPARE(volumes.series[s].values.size(), size_t(volumes.months.size()));
        for (int m = 0; m < volumes.months.size(); ++m) {
            // Each month's date is formatted in the C locale to give its column name, so
            // 2020-10-01 becomes "October 2020", and each chart value is matched against its own
            // database cell.
            const QString column = QLocale::c().toString(volumes.months[m], QStringLiteral("MMMM yyyy"));
            const QVariant cell = f.database.GetQueryCell(rows[int(s)], column);
            // A null cell must give an empty point; a cell with a figure must give the same number
            // and counts toward the points found.
            if (cell.isNull()) {
                QVERIFY(!volumes.series[s].values[size_t(m)]);
            } else {
                QCOMPARE(*volumes.series[s].values[size_t(m)], cell.toLongLong());
                ++points;
            }
        }
    }
    QVERIFY(points > 0);

    // More than ten selected: the first ten are drawn.
    view->selectAll();
    f.frame->DatabasePane()->UpdateChart();
    QCOMPARE(f.frame->DatabasePane()->Chart()->Volumes().series.size(), size_t(10));

    const QString png = f.data.filePath(QStringLiteral("chart.png"));
    // The queued file name answers the save dialog; the saved PNG must load and be at least 800
    // pixels wide.
    f.ui.files.enqueue(png);
    f.frame->DatabasePane()->SaveChartButton()->click();
    QImage saved(png);
    QVERIFY(!saved.isNull());
    QVERIFY(saved.width() >= 800);
}

void KwDbViewTest::newDatabaseAsksFirst()
{
    DbFrame f;
    QVERIFY(f.Import({FixturePath(kMonthlyExport)}));
    const QString before = f.database.FilePath();
    // Answering No keeps the open database, so its path is unchanged.
    f.ui.answers.enqueue(IFrameUi::Answer::No);
    f.action(kCmdDbNew)->trigger();
    QCOMPARE(
        f.ui.questions.last(),
        QStringLiteral("A database is currently open.\n\nDo you wish to close it and create a new one?"));
    QCOMPARE(f.database.FilePath(), before);

    const QString path = f.data.filePath(QStringLiteral("fresh.sqlite"));
    // Answering Yes goes on to the file dialog, which gets the new path, and the result is an
    // empty database.
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    f.ui.files.enqueue(path);
    f.action(kCmdDbNew)->trigger();
    QCOMPARE(f.database.FilePath(), path);
    QCOMPARE(f.pane(kPaneTotal), QStringLiteral("Total: 0"));
    QCOMPARE(f.view()->Model()->rowCount(), 0);

    // Opening the first one again.
    f.ui.files.enqueue(before);
    // Reopening the first database brings its rows back.
    f.action(kCmdDbOpen)->trigger();
    QVERIFY(f.view()->Model()->rowCount() > 0);
    // A file that does not exist is not opened, and the window shows an error message.
    f.ui.files.enqueue(f.data.filePath(QStringLiteral("missing.sqlite")));
    f.action(kCmdDbOpen)->trigger();
    QCOMPARE(f.ui.messages.last(), QStringLiteral("Unable to open Database"));
}

void KwDbViewTest::deleteSelectedAndAll()
{
    DbFrame f;
    QVERIFY(f.Import({FixturePath(kMonthlyExport)}));
    const int total = f.database.KeywordCount();
    const QStringList gone = f.view()->KeywordsOf({0, 1});
    f.view()->selectRow(0);
    f.view()->selectionModel()->select(f.view()->Model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The list's menu: the database commands among the list's own.
    const std::unique_ptr<QMenu> menu(f.view()->BuildContextMenu());
    QCOMPARE(menu->objectName(), QStringLiteral("menu155"));
    const QMenu* exportMenu = menu->findChild<QMenu*>(QStringLiteral("exportMenu"));
    QVERIFY(exportMenu);
    QCOMPARE(exportMenu->actions().last()->text(), QStringLiteral("To Competition Wizard"));
    // In this view the "To Competition Wizard" entry at the end of the export menu is disabled.
    QVERIFY(!exportMenu->actions().last()->isEnabled());
    QVERIFY(menu->actions().contains(f.action(kCmdDbDeleteSelected)));

    // More than one row: asked first, naming the count, with No as the default.
    f.ui.answers.enqueue(IFrameUi::Answer::No);
    // The first answer is No, so nothing is deleted; defaultNoQuestions records questions whose
    // default button is No.
    f.action(kCmdDbDeleteSelected)->trigger();
    const QString deleteTwo =
        QStringLiteral("This will delete the 2 selected keywords from the Database.\n\nAre you sure?");
    QCOMPARE(f.ui.defaultNoQuestions, QStringList{deleteTwo});
    QCOMPARE(f.database.KeywordCount(), total);
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    f.action(kCmdDbDeleteSelected)->trigger();
    QCOMPARE(f.pane(kPaneTotal), QStringLiteral("Total: %1").arg(total - 2));
    for (const QString& keyword : gone)
        QVERIFY(!f.ShownKeywords().contains(keyword));

    f.ui.answers.enqueue(IFrameUi::Answer::No);
    f.action(kCmdDbDeleteAll)->trigger();
    // Deleting everything also asks first, with No as the default.
    QCOMPARE(f.ui.questions.last(),
             QStringLiteral("This will delete the entire keyword list in the Database.\n\nAre you sure?"));
    QCOMPARE(f.ui.defaultNoQuestions.last(), f.ui.questions.last());
    QCOMPARE(f.database.KeywordCount(), total - 2);
    // One row goes without a question.
    const QString single = f.view()->KeywordsOf({0}).constFirst();
    f.view()->selectRow(0);
    f.action(kCmdDbDeleteSelected)->trigger();
    QCOMPARE(f.database.KeywordCount(), total - 3);
    QVERIFY(!f.ShownKeywords().contains(single));
    QCOMPARE(f.ui.questions.size(), 3);
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    f.action(kCmdDbDeleteAll)->trigger();
    QCOMPARE(f.pane(kPaneTotal), QStringLiteral("Total: 0"));
    // Once the database is empty, Delete All is disabled.
    QVERIFY(!f.action(kCmdDbDeleteAll)->isEnabled());
}

void KwDbViewTest::deleteQuestionsDefaultToNo()
{
    // The window's own message box: Enter on it answers No.
    TempProfile profile;
    // This case uses the real widget UI rather than the scripted one, so a real message box opens.
    CWidgetFrameUi ui(profile.profile());
    QString defaultButton;
    // The zero-delay timer fires inside the message box's modal event loop, started by
    // AskDefaultNo; it records the default button and presses Return.
    QTimer::singleShot(0, [&defaultButton] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(ui.AskDefaultNo(QStringLiteral("Delete?")), IFrameUi::Answer::No);
    // The "&" mnemonic markers are removed before comparing the button text.
    QCOMPARE(defaultButton.remove(u'&'), QStringLiteral("No"));
}

void KwDbViewTest::scrollingReadsOnlyVisibleBlocks()
{
    DbFrame f;
    QVERIFY(f.Import({FixturePath(kBigExport)}));
    CGoogleKwDbView* view = f.view();
    // More than 5000 rows means more than 50 blocks of a hundred.
    QVERIFY(view->Model()->rowCount() > 5000);
    QCoreApplication::processEvents();
    // BlocksRead counts the blocks the query has fetched so far.
    const auto blocks = [&] { return f.database.Query()->BlocksRead(); };
    // Grabbing paints the view, which reads the cells of the visible rows only.
    view->grab();
    const qint64 first = blocks();
    QVERIFY(first >= 1);
    QVERIFY(first <= 2);
    // The scroll bar jumps to the middle, then the end, then a quarter of the way down, each
    // followed by one paint.
    for (const double position : {0.5, 1.0, 0.25}) {
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(int(bar->maximum() * position));
        const qint64 before = blocks();
        view->grab();
        // A screen of rows spans at most two blocks of a hundred.
        QVERIFY2(blocks() - before <= 2, qPrintable(QString::number(blocks() - before)));
    }
    // After four paints only a small share of blocks has been read; with 6000 rows, 6000/100/4 =
    // 15, so fewer than 15 of the 60 blocks.
    QVERIFY(blocks() < view->Model()->rowCount() / 100 / 4);
}

void KwDbViewTest::columnsShowTheirHeadingsAndNumbers()
{
    DbFrame f;
    QVERIFY(f.Import({FixturePath(kBigExport)}));
    CGoogleKwDbView* view = f.view();
    QCoreApplication::processEvents();
    QHeaderView* header = view->horizontalHeader();
    // Every column shows its whole heading; "#" its largest number.
    for (int column = 0; column < view->ColumnCount(); ++column)
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(view->ColumnName(column)));
    const int number = view->FindColumn(QStringLiteral("#"));
    // The "#" column must fit the largest row number, which equals the row count, plus 16 pixels.
    QVERIFY(view->columnWidth(number) >=
            view->fontMetrics().horizontalAdvance(QString::number(view->Model()->rowCount())) + 16);
    // The keyword column takes the rest: every column is in sight.
    int total = 0;
    for (int column = 0; column < view->ColumnCount(); ++column)
        total += view->columnWidth(column);
    // The sum of all column widths fits the viewport, so no horizontal scrolling is needed.
    QVERIFY2(total <= view->viewport()->width(), qPrintable(QString::number(total)));
}

void KwDbViewTest::chartAxisAndLegendFit()
{
    // The chart is tested on its own, without a database or window.
    CKwDbChart chart;
    kwdb::MonthlyVolumes volumes;
    volumes.months = {QDate(2024, 1, 1), QDate(2024, 2, 1)};
    for (int i = 0; i < 10; ++i)
        volumes.series.push_back({QStringLiteral("keyword %1").arg(i), {qint64(1000 * i), qint64(12000)}});
    chart.SetVolumes(volumes, 10);
    // One notation on the axis: "2.5k" up to "12.5k", never "5,000" beside "10k".
    const QStringList labels = chart.AxisLabels();
    QCOMPARE(labels.first(), QStringLiteral("0"));
    for (const QString& label : labels.mid(1))
        QVERIFY2(label.endsWith(u'k') && !label.contains(u','), qPrintable(labels.join(u' ')));
    // The legend keeps to the height it has: the last row tells how many more there are.
    const QStringList legend = chart.LegendTexts(100, 16);
    // In this check each legend row takes 18 pixels, so 100 pixels give 100/18 = 5 texts.
    QCOMPARE(legend.size(), 100 / 18);
    // The last of those five is the summary: 10 - 5 + 1 = 6 more, after four keywords shown by
    // name.
    QCOMPARE(legend.last(), QStringLiteral("+ %1 more").arg(10 - legend.size() + 1));
    // 400 pixels are enough for all ten keywords without a summary row.
    QCOMPARE(chart.LegendTexts(400, 16).size(), 10);
}

QTEST_MAIN(KwDbViewTest)
#include "tst_kwdbview.moc"
