/*
 * Qt Test GUI tests for the keyword-research views of the main frame: the engine comparison lists,
 * keyword suggestions, site popularity, own-site page, feature strips, reports and engine
 * captions. Each test builds an application, either through `TempApplication` with search hosts
 * routed to a local HTTP server that serves preset pages, or through `FrameFixture` with the
 * document filled directly so that no look-up runs. It then drives the frame through its task
 * panel, list commands and dialogs. `ScriptedFrameUi` records the clipboard, opened URLs,
 * questions and messages, and hands out queued file paths, answers and list choices in order, so
 * these queues must be filled before the command that reads them is triggered.
 * `QAbstractItemModelTester` objects stay attached to the models for the rest of a test and check
 * every change made while they live.
 */
#include "DialogAnswers.h"
#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "FrameFixture.h"
#include "RedShoes.h"
#include "TempApplication.h"
#include "core/app/CommandId.h"
#include "core/app/LookupSession.h"
#include "core/app/ResearchFailures.h"
#include "core/lists/ListCommands.h"
#include "core/reports/SummaryReport.h"
#include "core/settings/ProfileKeys.h"
#include "gui/app/BaseKeywordModel.h"
#include "gui/app/TaskPanel.h"
#include "gui/lists/ListColSetupDlg.h"
#include "gui/lists/ListCtrlVisualSetupDlg.h"
#include "gui/lists/ListFonts.h"
#include "gui/views/EngineCaption.h"
#include "gui/views/FeatureStrip.h"
#include "gui/views/KelpieView.h"
#include "gui/views/KwSuggestionView.h"
#include "gui/views/MySitePopView.h"
#include "gui/views/OwnSitePageView.h"
#include "gui/views/PageKeywordsView.h"
#include "gui/views/PageLinksView.h"
#include "gui/views/SERankCmpView.h"
#include "gui/views/SERankListCtrl.h"
#include "gui/widgets/PersistentComboBox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Wraps `QStringLiteral`, so each literal `QString` in the tests is built at compile time rather
// than converted at run time.
#define S(text) QStringLiteral(text)

namespace {

using Tester = QAbstractItemModelTester;
// In `QtTest` mode, a model that breaks the item-model contract fails the running test function
// instead of aborting the process; each tester is declared before the data changes so that it sees
// every insert and reset.
constexpr auto kQtTest = QAbstractItemModelTester::FailureReportingMode::QtTest;
using namespace redshoes;

// Reads the text of column `column` for every top-level row, in row order. An empty model yields
// an empty list, so empty views compare equal to `QStringList()`; child rows are never read.
QStringList ListTexts(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// The object names of a menu's actions and of its submenus' actions, in order.
QStringList MenuCommands(const QMenu* menu)
{
    QStringList names;
    // A submenu's own entry is not listed, only its contents, recursively. Separators are dropped,
    // so the result is the flat sequence of commands in the order a user sees them.
    for (const QAction* action : menu->actions()) {
        if (action->menu())
            names.append(MenuCommands(action->menu()));
        else if (!action->isSeparator())
            names.append(action->objectName());
    }
    return names;
}

} // namespace

// Each private slot is one test function, run in declaration order by `QTEST_MAIN`. A slot ending
// in `_data` supplies rows for the slot of the same name, which then runs once per row.
class ResearchViewsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void analyzeFillsTheListsAndSwitchesWithTheBaseKeyword();
    void lookupAndQueueSuggestions();
    void selectedHostIsMarkedInTheOtherLists();
    void sortingAComparisonList();
    void siteBoxAddsASiteAndItsFiguresArrive();
    void ownSitePageShowsPhrasesAndLinks();
    void reportWritesThePageOfTheCore();
    void pdfReportsAreWritten_data();
    void pdfReportsAreWritten();
    void failedLookupShowsOnItsRow_data();
    void failedLookupShowsOnItsRow();
    void blockedLookupShowsOnItsRowAndList();
    void lastSingleSelectionComesBack();
    void chosenColumnsAndColours();
    void featureStripsShowThePagesFeatures();
    void baseKeywordsToAKeywordList();
    void captionsElideToTheirWidth_data();
    void captionsElideToTheirWidth();
};

// End-to-end path through the network. "red shoes" gets the answers `ServeRedShoes` provides, with
// `kGooglePage` as the page; "blue boots" gets one Google result, a Yahoo page without results and
// an empty Bing RSS feed. The test then checks that switching the current keyword swaps every
// view's contents.
void ResearchViewsTest::analyzeFillsTheListsAndSwitchesWithTheBaseKeyword()
{
    CFixtureHttpServer server;
    ServeRedShoes(server, FixtureAnswer::Page(kGooglePage));
    server.Set(GooglePath(S("blue+boots")),
               FixtureAnswer::Page("<html><body><h3 class=\"r\"><a href=\"http://www.blue.test/\">Blue "
                                   "Boots</a></h3><div class=\"s\">Blue boots.</div></body></html>"));
    server.Set(YahooPath(S("blue+boots")), FixtureAnswer::Page("<html><body>No results</body></html>"));
    server.Set(BingPath(S("blue+boots")),
               FixtureAnswer::Page("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel></channel></rss>",
                                   "application/rss+xml"));
    TempApplication application;
    RouteHosts(application.profile(), server, kSearchHosts);
    ScriptedFrameUi ui;
    CMainFrame frame(application.context(), ui);
    frame.show();
    CSERankCmpView* comparison = frame.RankComparisonView();
    CKwSuggestionView* suggestions = frame.KelpieView()->SuggestionView();
    // The testers are attached before Analyze runs, so the row insertions of the look-ups are
    // checked as well.
    Tester suggestionTester(suggestions->model(), kQtTest);
    Tester googleTester(comparison->List(0)->model(), kQtTest);
    Tester bingTester(comparison->List(2)->model(), kQtTest);
    QCOMPARE(frame.KelpieView()->tabText(0), S("Keywords"));

    frame.TaskPanel()->KeywordBox()->setEditText(S("red shoes"));
    QTest::mouseClick(frame.TaskPanel()->AnalyzeButton(), Qt::LeftButton);
    CLookupSession& session = application.context().Session();
    // The test expects `RunLookups` to return an empty string; any text it returns shows up in the
    // failure message.
    QCOMPARE(RunLookups(session), QString());
    // Column 1 holds the host and column 0 the rank with a trailing dot. The same host appears
    // twice because two Google results come from one site.
    QCOMPARE(ListTexts(comparison->List(0)->model(), 1),
             (QStringList{S("www.shoes.test"), S("www.shoes.test"), S("www.boots.test")}));
    QCOMPARE(ListTexts(comparison->List(0)->model(), 0), (QStringList{S("1."), S("2."), S("3.")}));
    QCOMPARE(ListTexts(comparison->List(1)->model(), 1), QStringList{S("www.kids.test")});
    // Bing's list holds two rows, and Yahoo's one, from the red-shoes pages.
    QCOMPARE(comparison->List(2)->model()->rowCount(), 2);
    QVERIFY(suggestions->model()->rowCount() >= 3);
    QVERIFY(ListTexts(suggestions->model(), 1).contains(S("Red Shoes")));
    // After a successful look-up the caption reads just the engine name, with no status text.
    QCOMPARE(comparison->Caption(0)->text(), S("Google"));

    // Another keyword becomes current: all views follow it; choosing the first again brings it back.
    frame.TaskPanel()->KeywordBox()->setEditText(S("blue boots"));
    // This time `Analyze` is called directly rather than through a button click.
    frame.Analyze();
    QCOMPARE(RunLookups(session), QString());
    QCOMPARE(ListTexts(comparison->List(0)->model(), 1), QStringList{S("www.blue.test")});
    // Yahoo's page for "blue boots" says "No results", so its list is empty.
    QCOMPARE(comparison->List(1)->model()->rowCount(), 0);
    QVERIFY(!ListTexts(suggestions->model(), 1).contains(S("Red Shoes")));
    // `FindKeyword` returns the row of the keyword in the task panel; the test treats a negative
    // value as not found.
    const int redRow = frame.TaskPanel()->BaseKeywordModel()->FindKeyword(S("red shoes"));
    QVERIFY(redRow >= 0);
    // Selecting the row makes "red shoes" the pivot again. The lists and suggestions are checked
    // right afterwards, without `RunLookups`, so they must refill from the results already stored.
    frame.TaskPanel()->SelectRow(redRow);
    QCOMPARE(application.context().Document().m_searchResults.GetPivot(), S("red shoes"));
    QCOMPARE(comparison->List(0)->model()->rowCount(), 3);
    QCOMPARE(comparison->List(1)->model()->rowCount(), 1);
    QVERIFY(ListTexts(suggestions->model(), 1).contains(S("Red Shoes")));
}

// `FrameFixture` supplies the frame, document, queue and scripted UI. `FillRedShoes` puts the
// red-shoes results straight into the document, so no look-up runs until a command queues one.
void ResearchViewsTest::lookupAndQueueSuggestions()
{
    FrameFixture f;
    f.frame->show();
    FillRedShoes(f.document);
    CKwSuggestionView* view = f.frame->KelpieView()->SuggestionView();
    const QStringList words = ListTexts(view->model(), 1);
    QVERIFY(words.size() >= 3);
    // Command 1460 stays disabled while no suggestion is selected.
    QVERIFY(!view->Command(1460)->isEnabled());

    // One picked: it goes into the base keyword box; "Lookup Selected" makes it current and queues it.
    int pick = 0;
    // Skips rows equal to the base keyword, ignoring case, so the picked word differs from the
    // current pivot.
    while (words.at(pick).compare(S("red shoes"), Qt::CaseInsensitive) == 0)
        ++pick;
    const QString word = words.at(pick);
    view->SelectRow(pick);
    QCOMPARE(f.frame->TaskPanel()->KeywordBox()->currentText(), word);
    QVERIFY(view->Command(1460)->isEnabled());
    view->Command(1460)->trigger();
    QCOMPARE(f.document.m_searchResults.GetPivot(), word);
    // Three requests, one per engine list (indices 0 to 2), and the loop checks that each one is
    // for the picked word.
    QCOMPARE(f.queue.Queue().size(), 3);
    for (const LookupRequest& request : f.queue.Queue())
        QCOMPARE(request.term, word);
    // The task panel's selected row is now the new keyword.
    QCOMPARE(f.frame->TaskPanel()
                 ->BaseKeywordModel()
                 ->index(f.frame->TaskPanel()->SelectedRow())
                 .data()
                 .toString(),
             word);
    // The new keyword has no results yet: its lists are empty, its captions say it waits.
    QCOMPARE(f.frame->RankComparisonView()->List(0)->model()->rowCount(), 0);
    // Caption 2 is the third engine caption; it reports the queued state rather than a result.
    QVERIFY(f.frame->RankComparisonView()->Caption(2)->text().contains(S("waiting in the queue")));
    QCOMPARE(view->model()->rowCount(), 0);

    // "Queue For Lookup" queues without changing the current keyword; "red shoes" has fresh pages.
    f.frame->TaskPanel()->SelectRow(f.frame->TaskPanel()->BaseKeywordModel()->FindKeyword(S("red shoes")));
    QCOMPARE(f.document.m_searchResults.GetPivot(), S("red shoes"));
    // Returning to "red shoes" brings back every suggestion read at the start.
    QCOMPARE(view->model()->rowCount(), words.size());
    view->selectAll();
    // With every row selected, command 32801 queues look-ups for the suggestions.
    view->Command(32801)->trigger();
    QCOMPARE(f.document.m_searchResults.GetPivot(), S("red shoes"));
    QSet<QString> queued;
    for (const LookupRequest& request : f.queue.Queue())
        queued.insert(request.term);
    for (const QString& suggestion : words)
        QCOMPARE(queued.contains(suggestion), suggestion != S("red shoes"));
    // Stops the queued look-ups before the fixture is destroyed.
    f.queue.StopAllLookups();
}

// A row picked in one comparison list marks the rows of the same host in the other lists without
// selecting them, and caption marks count this per list.
void ResearchViewsTest::selectedHostIsMarkedInTheOtherLists()
{
    FrameFixture f;
    f.frame->show();
    FillRedShoes(f.document);
    CSERankCmpView* view = f.frame->RankComparisonView();
    CSERankListCtrl* google = view->List(0);
    CSERankListCtrl* yahoo = view->List(1);
    CSERankListCtrl* bing = view->List(2);
    Tester tester(google->model(), kQtTest);
    // Special colours: the hosts found by another engine.
    QCOMPARE(google->RowColorsFor(0), RowColors::Special);
    QCOMPARE(google->RowColorsFor(2), RowColors::Special);
    QVERIFY(google->IsSharedRow(1));
    QVERIFY(yahoo->RowColorsFor(0) != RowColors::Special);

    // www.shoes.test picked in Google: Bing holds it (row 1, marked), Yahoo does not.
    google->selectRow(1);
    // `CaptionMark` is 1 for Google and Bing, which hold the picked host, and 0 for Yahoo, which
    // does not.
    QCOMPARE(view->CaptionMark(0), 1);
    QCOMPARE(view->CaptionMark(1), 0);
    QCOMPARE(view->CaptionMark(2), 1);
    QVERIFY(bing->IsMarkedRow(1));
    QVERIFY(!bing->IsMarkedRow(0));
    QVERIFY(!google->IsMarkedRow(0));
    QVERIFY(bing->selectionModel()->selectedRows().isEmpty()); // marked, not selected
    // The marked caption still ends in the engine name.
    QVERIFY(view->Caption(2)->text().endsWith(S("Bing")));

    // Picking the Bing row of www.boots.test marks Google's row 3.
    bing->selectRow(0);
    // Index 2 is Google's third row, shown as "3.", and row 0 loses its mark.
    QVERIFY(google->IsMarkedRow(2));
    QVERIFY(!google->IsMarkedRow(0));
    QCOMPARE(view->CaptionMark(1), 0);

    // "Open in Browser" of a comparison row.
    yahoo->selectRow(0);
    yahoo->Command(kListCmdOpenInBrowser)->trigger();
    // The opened URL is the page address of the Yahoo row, not just its host.
    QCOMPARE(f.ui.openedUrls, QStringList{S("http://www.kids.test/red-shoes")});
    // The copies of a list control: the shown columns, "," between them, no heading (the trend
    // column is empty without a history).
    google->selectAll();
    google->Command(kListCmdCopySelected)->trigger();
    // Each row ends in "\r\n". The trailing comma comes from the empty trend column, and the rank
    // keeps its dot.
    QCOMPARE(f.ui.clipboard, S("1.,www.shoes.test,\r\n2.,www.shoes.test,\r\n3.,www.boots.test,\r\n"));
    // The list's menu, as the comparison lists show it.
    std::unique_ptr<QMenu> menu(google->BuildContextMenu());
    // The exact order of the eight commands, with submenus flattened by `MenuCommands`.
    QCOMPARE(MenuCommands(menu.get()),
             (QStringList{S("command1455"), S("command1454"), S("command1456"), S("command1457"),
                          S("command1458"), S("command1452"), S("command1421"), S("command1453")}));
}

// Sorting a comparison list by a column and returning to rank order, either by the "#" column or
// by the engine's reload command.
void ResearchViewsTest::sortingAComparisonList()
{
    FrameFixture f;
    FillRedShoes(f.document);
    CSERankListCtrl* google = f.frame->RankComparisonView()->List(0);
    Tester tester(google->model(), kQtTest);
    google->SortBy(S("Host Name"), true);
    // Sorted by host, column 0 shows plain numbers 1 to 3. The dotted rank form appears only in
    // rank order, as the later check by "#" shows.
    QCOMPARE(ListTexts(google->model(), 0), (QStringList{S("1"), S("2"), S("3")}));
    QCOMPARE(ListTexts(google->model(), 1),
             (QStringList{S("www.boots.test"), S("www.shoes.test"), S("www.shoes.test")}));
    // Rows stay together: the boots row keeps its title.
    QCOMPARE(google->List().titles.first(), S("Red Boots And Shoes"));
    google->SortBy(S("Host Name"), false);
    // A descending sort puts the shoes rows first.
    QCOMPARE(ListTexts(google->model(), 1).first(), S("www.shoes.test"));
    google->SortBy(S("#"), true);
    QCOMPARE(ListTexts(google->model(), 0), (QStringList{S("1."), S("2."), S("3.")}));
    QCOMPARE(ListTexts(google->model(), 1).first(), S("www.shoes.test"));
    // The engine's reload command brings back the rank order too.
    google->SortBy(S("Host Name"), true);
    // The reload action is found by its object name among the comparison view's children.
    auto* reload = f.frame->RankComparisonView()->findChild<QAction*>(S("command32794"));
    QVERIFY(reload);
    // Reload restores rank order even though the list was sorted by host just before.
    reload->trigger();
    QCOMPARE(ListTexts(google->model(), 0), (QStringList{S("1."), S("2."), S("3.")}));
    QCOMPARE(ListTexts(google->model(), 1).first(), S("www.shoes.test"));
}

// A site typed into the site box is added once, selected, and filled with figures from the XML
// served at "/data".
void ResearchViewsTest::siteBoxAddsASiteAndItsFiguresArrive()
{
    CFixtureHttpServer server;
    server.Set(S("/data"),
               FixtureAnswer::Page(FixtureBytes(S("realdata/alexa/alexa_2015-09_slocourts.net_ranked.xml")),
                                   "text/xml"));
    TempApplication application;
    // The Alexa service no longer answers; its look-ups are off unless asked for.
    application.profile().Write(ProfileKeys::DeadServiceLookups, 1);
    // Only "/data" has an answer set on the server; the other routed hosts are listed so that
    // their figure look-ups reach it too.
    RouteHosts(application.profile(), server,
               {S("data.alexa.com"), S("toolbarqueries.google.com"), S("www.google.com"), S("www.bing.com"),
                S("blekko.com"), S("www.altavista.com")});
    ScriptedFrameUi ui;
    CMainFrame frame(application.context(), ui);
    frame.show();
    frame.ShowTaskEntry(S("Site/Link Pop"));
    CMySitePopView* view = frame.SitePopView();
    Tester tester(view->model(), kQtTest);
    frame.SiteBox()->setText(S("  slocourts.net "));
    QTest::keyClick(frame.SiteBox(), Qt::Key_Return);
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->SelectedRows(), QList<int>{0});
    QCOMPARE(view->SelectedUrl(), S("http://slocourts.net"));
    QVERIFY(!application.context().Queue().Queue().isEmpty());
    application.context().Session().RunUntilIdle(); // the other figures' hosts answer 404
    const int rank = view->FindColumn(S("Alexa Rank"));
    // The Alexa rank parsed from the XML answer; column 0 holds the row number "1".
    QCOMPARE(view->model()->index(0, rank).data().toString(), S("832124"));
    QCOMPARE(view->model()->index(0, 0).data().toString(), S("1"));
    // The same site again adds no row.
    QTest::keyClick(frame.SiteBox(), Qt::Key_Return);
    QCOMPARE(view->model()->rowCount(), 1);
}

// Selecting a single site shows its stored page keywords and links; clearing the selection empties
// both lists.
void ResearchViewsTest::ownSitePageShowsPhrasesAndLinks()
{
    FrameFixture f;
    f.frame->show();
    CSitePopData& sites = f.document.m_sitePopData;
    sites.FindOrAddSite(S("http://www.shoes.test"));
    sites.FindOrAddSite(S("http://www.kids.test"));
    sites.StorePageResult(S("http://www.shoes.test"),
                          S("<html><body><a href=\"#\">Top</a> <a href=\"http://www.kids.test\">Kids</a> "
                            "<a href=\"/sale\">Sale</a></body></html>"),
                          S("HTTP/1.1 200 OK"));
    // The first keyword line is "Shoes"; the list nevertheless shows "Red Shoes" first, with ranks
    // 1 and 2 in column 0, matching the three-digit prefixes.
    sites.StorePageKeywords(S("http://www.shoes.test"), S("002*Shoes\n001*Red Shoes\n->Red shoes. Shoes."));
    // The data was changed directly, so the views refresh only on this signal.
    Q_EMIT f.document.SitesChanged();
    f.frame->ShowTaskEntry(S("Site/Link Pop"));
    CMySitePopView* view = f.frame->SitePopView();
    COwnSitePageView* page = f.frame->OwnSitePageView();
    Tester keywordTester(page->KeywordList()->model(), kQtTest);
    Tester linkTester(page->LinkList()->model(), kQtTest);
    view->SelectRow(0);
    QCOMPARE(sites.GetPivot(), S("http://www.shoes.test"));
    QCOMPARE(ListTexts(page->KeywordList()->model(), 1), (QStringList{S("Red Shoes"), S("Shoes")}));
    QCOMPARE(ListTexts(page->KeywordList()->model(), 0), (QStringList{S("1"), S("2")}));
    CPageLinksView* links = page->LinkList();
    const int checked = links->FindColumn(S("Checked?"));
    // The three links in page order: "#", the external kids site and the relative "/sale".
    QCOMPARE(ListTexts(links->model(), checked), (QStringList{S("U"), S("Y [Ext]"), S("N")}));
    // The link's resolved address opens.
    links->SelectRow(1);
    // Row 1 is the external link; the opened address is its resolved URL.
    links->Action(kListCmdOpenInBrowser)->trigger();
    QCOMPARE(f.ui.openedUrls, QStringList{S("http://www.kids.test")});
    // No single selection: the page view empties.
    view->clearSelection();
    // Both lists of the page view empty when no single site is selected.
    QCOMPARE(page->KeywordList()->model()->rowCount(), 0);
    QCOMPARE(links->RowCount(), 0);

    // "Only Web Page URL" asks for the page of each selected site.
    view->SelectRow(1);
    // Command 2245 queues one request per selected site; the request type and term are checked
    // below.
    view->Command(2245)->trigger();
    QCOMPARE(f.queue.Queue().size(), 1);
    QCOMPARE(f.queue.Queue().first().type, S("URL_NOHCW"));
    QCOMPARE(f.queue.Queue().first().term, S("http://www.kids.test"));
}

// The HTML summary report command must write exactly what the report functions produce for the
// same document and profile.
void ResearchViewsTest::reportWritesThePageOfTheCore()
{
    FrameFixture f;
    f.frame->show();
    FillRedShoes(f.document);
    f.frame->TaskPanel()->SelectRow(0);
    QVERIFY(f.action(kCmdSummaryReportHtml)->isEnabled());
    const QString path = f.data.filePath(S("red-shoes.htm"));
    const QString expectedPath = f.data.filePath(S("expected.htm"));
    // The expected file is built by calling the report functions directly; the command's output
    // must match it byte for byte.
    QVERIFY(reports::WriteSummaryReport(
        expectedPath,
        reports::BuildSummaryReport(reports::GatherReportInput(f.document.m_searchResults, f.profile()),
                                    reports::ReportStyleSheet())));
    // The queued path answers the save dialog and `Yes` answers the question that follows; the
    // question must name the path, and the file then opens as a local-file URL.
    f.ui.files.enqueue(path);
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    f.action(kCmdSummaryReportHtml)->trigger();
    QFile written(path);
    QFile expected(expectedPath);
    QVERIFY(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QCOMPARE(bytes, expected.readAll());
    // A spot check that the report lists the suggestion "Red Shoes".
    QVERIFY(bytes.contains("<li class=\"li-words-odd\">Red Shoes</li>"));
    QCOMPARE(f.ui.questions.size(), 1);
    QVERIFY(f.ui.questions.first().contains(path));
    QCOMPARE(f.ui.openedUrls, QStringList{QUrl::fromLocalFile(path).toString()});
}

void ResearchViewsTest::pdfReportsAreWritten_data()
{
    // Command IDs are stored as plain ints in the data table and fetched as `int` below.
    QTest::addColumn<int>("command");
    QTest::newRow("summary") << int(kCmdSummaryReportPdf);
    QTest::newRow("top sites") << int(kCmdTopSitesPdf);
    QTest::newRow("top urls") << int(kCmdTopUrlsPdf);
}

void ResearchViewsTest::pdfReportsAreWritten()
{
    QFETCH(int, command);
    FrameFixture f;
    f.frame->show();
    FillRedShoes(f.document);
    f.frame->TaskPanel()->SelectRow(0);
    // The command is enabled only once a keyword row is selected.
    QVERIFY(f.action(command)->isEnabled());
    const QString path = f.data.filePath(S("red-shoes.pdf"));
    f.ui.files.enqueue(path);
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    f.action(command)->trigger();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The PDF header and end-of-file markers, plus at least one page object.
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QVERIFY(bytes.contains("/Type /Page"));
    // A successful write shows no messages; its one question leads to opening the file.
    QCOMPARE(f.ui.messages, QStringList());
    QCOMPARE(f.ui.questions.size(), 1);
    QCOMPARE(f.ui.openedUrls, QStringList{QUrl::fromLocalFile(path).toString()});

    // A file that cannot be written is said so, and nothing opens.
    f.ui.files.enqueue(f.data.filePath(S("missing/folder/report.pdf")));
    f.action(command)->trigger();
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.messages.first().startsWith(S("Unable to write the file")));
    // Nothing new opens; the one URL is still the one from the first run.
    QCOMPARE(f.ui.openedUrls.size(), 1);
}

void ResearchViewsTest::failedLookupShowsOnItsRow_data()
{
    // A status of 0 selects a reset connection instead of an HTTP status.
    QTest::addColumn<int>("status"); // 0: the connection is reset
    QTest::newRow("connection reset") << 0;
    QTest::newRow("server error") << 500;
}

void ResearchViewsTest::failedLookupShowsOnItsRow()
{
    QFETCH(int, status);
    CFixtureHttpServer server;
    // Every red-shoes look-up gets this failing answer to start with; the Google path is given a
    // real page further down.
    ServeRedShoes(server, status == 0 ? FixtureAnswer::OfKind(FixtureAnswer::Kind::Reset)
                                      : FixtureAnswer::Status(status));
    TempApplication application;
    RouteHosts(application.profile(), server, kSearchHosts);
    ScriptedFrameUi ui;
    CMainFrame frame(application.context(), ui);
    frame.show();
    // Lets the shown window settle at its size before the width is recorded for the later
    // comparison.
    QCoreApplication::processEvents();
    const int width = frame.width();
    frame.TaskPanel()->KeywordBox()->setEditText(S("red shoes"));
    frame.Analyze();
    // `RunUntilIdle` is expected to return false when a look-up failed.
    QVERIFY(!application.context().Session().RunUntilIdle());
    // The error text is elided in the caption, whole in its tooltip; the window keeps its width.
    QCoreApplication::processEvents();
    QCOMPARE(frame.width(), width);
    // Failure text is kept per keyword and engine.
    const QString failure = frame.Failures().Failure(S("red shoes"), S("Google"));
    QVERIFY(frame.RankComparisonView()->Caption(0)->toolTip().contains(failure));
    // The caption must be no wider than its list, so long error text is elided rather than
    // widening the window.
    QVERIFY(frame.RankComparisonView()->Caption(0)->width() <= frame.RankComparisonView()->List(0)->width());
    const QModelIndex row = frame.TaskPanel()->BaseKeywordModel()->index(0);
    QCOMPARE(row.data().toString(), S("red shoes"));
    // A failed keyword row gets an icon, and its tooltip names the failing engine.
    QVERIFY(!row.data(Qt::DecorationRole).isNull());
    QVERIFY(row.data(Qt::ToolTipRole).toString().contains(S("Google: ")));
    // This check uses different capitalization from the stored keyword and is expected to pass.
    QVERIFY(frame.Failures().HasFailure(S("Red Shoes")));
    CSERankCmpView* comparison = frame.RankComparisonView();
    QVERIFY(comparison->Caption(0)->text().contains(S("look-up failed")));
    QVERIFY(!comparison->Caption(1)->text().contains(S("failed")));
    // The engines that answered fill their lists and the suggestions; the failed one says so.
    QCOMPARE(comparison->List(0)->RowCount(), 0);
    QVERIFY(comparison->List(0)->EmptyText().contains(S("failed")));
    QCOMPARE(ListTexts(comparison->List(1)->model(), 1), QStringList{S("www.kids.test")});
    QCOMPARE(comparison->List(2)->RowCount(), 2);
    // Bing's row 0 is plain Odd while Google's list is empty; once Google answers, the same row
    // turns Special further down.
    QCOMPARE(comparison->List(2)->RowColorsFor(0), RowColors::Odd); // no other list holds it
    QVERIFY(ListTexts(frame.KelpieView()->SuggestionView()->model(), 1).contains(S("Red Shoes")));

    // Looked up again with an answer: the mark goes.
    server.Set(GooglePath(S("red+shoes")), FixtureAnswer::Page(kGooglePage));
    // Counts are reset before each new round of look-ups.
    application.context().Session().ResetCounts();
    frame.RunCommand(kCmdLookupBaseKeywordAgain);
    QCOMPARE(RunLookups(application.context().Session()), QString());
    QVERIFY(frame.TaskPanel()->BaseKeywordModel()->index(0).data(Qt::DecorationRole).isNull());
    QCOMPARE(comparison->Caption(0)->text(), S("Google"));
    QCOMPARE(comparison->List(0)->RowCount(), 3);
    QCOMPARE(comparison->List(2)->RowColorsFor(0), RowColors::Special);

    // Failing again, the page read before stays: the list is marked as not up to date.
    server.Set(GooglePath(S("red+shoes")), FixtureAnswer::OfKind(FixtureAnswer::Kind::Reset));
    application.context().Session().ResetCounts();
    frame.RunCommand(kCmdLookupBaseKeywordAgain);
    QVERIFY(!application.context().Session().RunUntilIdle());
    // The three rows from the earlier success stay in place after the new failure.
    QCOMPARE(comparison->List(0)->RowCount(), 3);
    QVERIFY(comparison->Caption(0)->text().contains(S("incomplete")));
    QVERIFY(comparison->Caption(0)->toolTip().contains(S("failed")));
}

void ResearchViewsTest::blockedLookupShowsOnItsRowAndList()
{
    CFixtureHttpServer server;
    // A page with this text is treated as a blocked look-up rather than as a page of results.
    ServeRedShoes(server, FixtureAnswer::Page("<html><body>Our systems have detected unusual traffic from "
                                              "your computer network.</body></html>"));
    TempApplication application;
    RouteHosts(application.profile(), server, kSearchHosts);
    ScriptedFrameUi ui;
    CMainFrame frame(application.context(), ui);
    frame.show();
    frame.TaskPanel()->KeywordBox()->setEditText(S("red shoes"));
    frame.Analyze();
    // The return value is not checked here; the blocked state is read from the document instead.
    application.context().Session().RunUntilIdle();
    QVERIFY(application.context().Document().m_searchResults.IsLookupBlocked(S("red shoes"), S("Google")));
    const QModelIndex row = frame.TaskPanel()->BaseKeywordModel()->index(0);
    QCOMPARE(row.data().toString(), S("red shoes"));
    QVERIFY(!row.data(Qt::DecorationRole).isNull());
    QVERIFY(row.data(Qt::ToolTipRole).toString().contains(S("Google: blocked")));
    CSERankCmpView* comparison = frame.RankComparisonView();
    QVERIFY(comparison->Caption(0)->text().contains(S("blocked")));
    QVERIFY(!comparison->Caption(2)->text().contains(S("blocked")));
    QVERIFY(comparison->List(0)->EmptyText().contains(S("blocked")));
    QCOMPARE(comparison->List(2)->RowCount(), 2);

    // A site's link count whose last look-up was blocked reads "blocked"; the other engines' stay.
    CSitePopData& sites = application.context().Document().m_sitePopData;
    const QString site = S("http://www.shoes.test");
    // Both engines get link counts, then the Google look-up is flagged as blocked; only the Google
    // cell reads "blocked".
    sites.StoreLinkCount(site, S("Google"), 120);
    sites.StoreLinkCount(site, S("Bing"), 80);
    const int siteRow = sites.FindRow(S("URL"), site);
    sites.SetDate(siteRow, S("Google Checked At"), 46000.5); // counted a while ago
    sites.StoreBlockedLookup(site, S("Google"));
    // The site data changed directly, so the view refreshes only on this signal.
    Q_EMIT application.context().Document().SitesChanged();
    CMySitePopView* view = frame.SitePopView();
    QCOMPARE(view->CellDisplayText(siteRow, view->FindColumn(S("Google Links"))), S("blocked"));
    // The Bing column is looked up only after this spec names it, with a width for each listed
    // column.
    view->ApplyColumnSpec(S("URL:w200,Bing Links:w80"));
    QCOMPARE(view->CellDisplayText(siteRow, view->FindColumn(S("Bing Links"))), S("80"));
}

// Remembered single selections are restored when the frame is built, without showing it.
void ResearchViewsTest::lastSingleSelectionComesBack()
{
    TempApplication application;
    CKelpieDoc& document = application.context().Document();
    FillRedShoes(document);
    for (const QString& site : {S("http://www.shoes.test"), S("http://www.kids.test")})
        document.m_sitePopData.FindOrAddSite(site);
    CProfile& profile = application.profile();
    const QString key = S("Last Single Selection");
    // The profile is written before `CMainFrame` is constructed, because the frame reads it at
    // construction.
    profile.WriteProfileInt(S("Keyword Suggestion View"), key, 2);
    profile.WriteProfileInt(S("Site Pop View"), key, 1);
    ScriptedFrameUi ui;
    CMainFrame frame(application.context(), ui);
    CKwSuggestionView* suggestions = frame.KelpieView()->SuggestionView();
    // The suggestion view comes back with row 2 selected.
    QCOMPARE(suggestions->SelectedRows(), QList<int>{2});
    // The box keeps the user's keyword; only a pick of the user's own puts a suggestion there.
    QCOMPARE(frame.TaskPanel()->KeywordBox()->currentText(), S("red shoes"));
    // The own-site view's selection made its site current.
    QCOMPARE(frame.SitePopView()->SelectedRows(), QList<int>{1});
    QCOMPARE(document.m_sitePopData.GetPivot(), S("http://www.kids.test"));
    // A single row picked is the one remembered.
    suggestions->UnselectAllRows();
    suggestions->SelectRow(1);
    // Picking a new single row replaces the remembered value, now 1.
    QCOMPARE(profile.GetProfileInt(S("Keyword Suggestion View"), key, -1), 1);
}

// Above each engine's list, a badge with a count for each feature of its page; the tooltip lists
// the items, and a feature that a tracked site owns says so. An engine without features shows none.
void ResearchViewsTest::featureStripsShowThePagesFeatures()
{
    // The shared explanation applies to the whole test.
    FrameFixture f;
    f.frame->show();
    // The own site is tracked before the page is stored, so the feature it owns can name it.
    f.document.m_sitePopData.FindOrAddSite(S("http://www.own-site.test"));
    FillRedShoes(f.document);
    CSearchResultTableData& results = f.document.m_searchResults;
    // The stored page replaces Google's red-shoes page, and `ResultsChanged` makes the views
    // reread it.
    results.StoreSearchPage(S("red shoes"), S("Google"),
                            QString::fromUtf8(FixtureBytes(S("features/google-2026.html"))));
    Q_EMIT f.document.ResultsChanged();
    CSERankCmpView* view = f.frame->RankComparisonView();
    QStringList badges;
    for (QToolButton* badge : view->Features(0)->Badges())
        badges.append(badge->objectName() + u' ' + badge->text());
    // Each badge is its object name plus its count. Two counts carry an asterisk; the tooltip of
    // the first of them, at index 2, names the tracked site that owns it.
    QCOMPARE(badges, (QStringList{S("feature_ad_top 2"), S("feature_featured_snippet 1"),
                                  S("feature_ai_overview 2*"), S("feature_people_also_ask 2"),
                                  S("feature_local_pack 2"), S("feature_video 1"), S("feature_ad_bottom 1"),
                                  S("feature_related_searches 3"), S("feature_knowledge_panel 1*")}));
    QVERIFY(!view->Features(0)->isHidden());
    // Badge 3 is the people-also-ask badge; its tooltip lists the questions separated by `<br>`.
    const QString questions = view->Features(0)->Badges().at(3)->toolTip();
    QVERIFY2(questions.contains(S("Are red shoes in style in 2026?<br>What colour goes with red shoes?")),
             qPrintable(questions));
    QVERIFY(view->Features(0)->Badges().at(2)->toolTip().contains(S("owned by www.own-site.test")));
    // Yahoo's strip has no badges and stays hidden.
    QVERIFY(view->Features(1)->isHidden());
    QVERIFY(view->Features(1)->Badges().isEmpty());
    // Another keyword without features empties the strip.
    FillRedShoes(f.document);
    QVERIFY(view->Features(0)->isHidden());
}

// The column chooser copies only the kept columns, cancelling copies nothing, and the colour
// dialog changes the colours of the engine's own list.
void ResearchViewsTest::chosenColumnsAndColours()
{
    FrameFixture f;
    f.frame->show();
    FillRedShoes(f.document);
    CKwSuggestionView* view = f.frame->KelpieView()->SuggestionView();
    std::unique_ptr<QMenu> menu(view->BuildContextMenu());
    const QStringList commands = MenuCommands(menu.get());
    // The first six commands are checked in order; the rest are only checked for presence.
    QCOMPARE(commands.mid(0, 6), (QStringList{S("command1455"), S("command1454"), S("command2240"),
                                              S("command2241"), S("command1466"), S("command1465")}));
    QVERIFY(commands.contains(S("command1421")));
    QVERIFY(commands.contains(S("command1452")));

    // "Select Columns & Selected Rows...": only the keyword column is kept.
    OnNextDialog<CListColSetupDlg>([](CListColSetupDlg& dialog) {
        QCOMPARE(dialog.windowTitle(), S("Select Columns To Copy [Keyword Suggestion View]"));
        dialog.List()->item(0)->setCheckState(Qt::Unchecked); // "Rank"
        dialog.List()->item(2)->setCheckState(Qt::Unchecked); // "Source"
        dialog.accept();
    });
    view->UnselectAllRows();
    // One row is selected so that the copy covers a single line.
    view->SelectRow(1);
    view->Command(kListCmdChooseAndCopySelected)->trigger();
    // With only the keyword column kept, the clipboard holds one keyword followed by "\r\n";
    // `Keywords(true)` is expected to give that row's keyword first.
    QCOMPARE(f.ui.clipboard, view->Keywords(true).constFirst() + S("\r\n"));
    // Cancelled: nothing copied.
    f.ui.clipboard.clear();
    // Rejecting the dialog must leave the cleared clipboard empty.
    OnNextDialog<CListColSetupDlg>([](CListColSetupDlg& dialog) { dialog.reject(); });
    view->Command(kListCmdChooseAndCopyAll)->trigger();
    QVERIFY(f.ui.clipboard.isEmpty());

    // The comparison list's colours are those of its engine's section, special pair included.
    OnNextDialog<CListCtrlVisualSetupDlg>([](CListCtrlVisualSetupDlg& dialog) {
        QCOMPARE(dialog.windowTitle(), S("Colors & Fonts (Yahoo)"));
        // Only the odd-row background is changed; after `accept`, Yahoo's Odd colours must carry
        // it.
        dialog.SetColor(CListCtrlVisualSetupDlg::BackOdd, QColor(10, 20, 30));
        dialog.accept();
    });
    CSERankListCtrl* yahoo = f.frame->RankComparisonView()->List(1);
    yahoo->Command(kListCmdColorsAndFonts)->trigger();
    QCOMPARE(lists::ToQColor(yahoo->Colors()[RowColors::Odd].back), QColor(10, 20, 30));
}

// Base keywords copied into keyword list 2 are appended after its existing entries, and one undo
// removes the whole copy.
void ResearchViewsTest::baseKeywordsToAKeywordList()
{
    FrameFixture f;
    f.frame->show();
    for (const QString& keyword : {S("red shoes"), S("blue boots"), S("green hats")}) {
        f.frame->TaskPanel()->KeywordBox()->setEditText(keyword);
        f.frame->Analyze();
    }
    // List 2 already holds "red shoes", so the copy adds a duplicate, which is kept.
    f.document.m_keywordLists.at(2).Add(S("red shoes"));
    QVERIFY(f.action(kCmdCopySelectedKeywords)->isEnabled());
    // The scripted UI picks list index 2 in the list dialog, whose prompt is recorded in
    // `listDialogs`.
    f.ui.listChoices.enqueue(2);
    f.action(kCmdCopyAllKeywords)->trigger();
    QCOMPARE(f.ui.listDialogs, QStringList{S("Export to another list: Please select the list to copy to.")});
    // The three keywords follow the existing entry, in the order the command copies them.
    QCOMPARE(f.document.m_keywordLists.at(2).Entries(),
             (QStringList{S("red shoes"), S("green hats"), S("blue boots"), S("red shoes")}));
    // A single `Undo` takes back all three added entries.
    QVERIFY(f.document.m_keywordLists.at(2).Undo());
    QCOMPARE(f.document.m_keywordLists.at(2).Entries(), QStringList{S("red shoes")});
    // Cancelled: nothing copied.
    f.action(kCmdCopySelectedKeywords)->trigger();
    QCOMPARE(f.document.m_keywordLists.at(2).GetSize(), 1);
    // Stops the look-ups queued by the three Analyze calls.
    f.action(kCmdStopAll)->trigger();
}

void ResearchViewsTest::captionsElideToTheirWidth_data()
{
    QTest::addColumn<QString>("lead");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("elided");
    // A lead with a coloured check mark and three status spans, long enough to overflow 230 pixels
    // in bold.
    const QString queued = S("<span style='color:#2e9e4e'>&#10004;</span> Yahoo <span "
                             "style='font-weight:normal'>- waiting in the queue</span> <span "
                             "style='color:#c07000'>- blocked</span> <span style='color:#c07000'>- "
                             "incomplete</span>");
    const QString failed = S("Google <span style='color:#d04040'>- look-up failed:</span>");
    const QString error = S("Error: Failed to connect to www.google.com port 443 after 30000 ms: Couldn't "
                            "connect to server");
    // A third of a 1,024 pixel window, less the task panel, is about 230 pixels.
    QTest::newRow("short lead") << S("Bing") << QString() << 230 << false;
    QTest::newRow("long lead") << queued << QString() << 230 << true;
    QTest::newRow("long lead, wide") << queued << QString() << 1000 << false;
    QTest::newRow("error tail") << failed << error << 230 << true;
    // At 120 pixels even the lead alone overflows, so the cut falls inside the lead.
    QTest::newRow("lead alone is too long") << queued << error << 120 << true;
}

// A caption shows what fits of its whole text, ending in an ellipsis; the tooltip holds it all.
void ResearchViewsTest::captionsElideToTheirWidth()
{
    QFETCH(QString, lead);
    QFETCH(QString, tail);
    QFETCH(int, width);
    QFETCH(bool, elided);
    QWidget window;
    auto* caption = new CEngineCaption(&window);
    // Six pixels of margin on each side leave `width` minus 12 for the text. The bold font set
    // here is the one the test measures with below.
    caption->setContentsMargins(6, 0, 6, 0);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    // Lead, tail, the tail's colour and a note that the tooltip appends after a newline.
    caption->SetParts(lead, tail, S("#d04040"), S("The look-up failed."));
    // Not laid out yet: the whole text.
    QVERIFY(caption->text().startsWith(lead));
    const QString whole = caption->WholeText();
    QVERIFY(whole.contains(QTextDocumentFragment::fromHtml(lead).toPlainText()));
    QVERIFY(whole.endsWith(tail));

    // The width comes from the data row; the window must be exposed before the caption's elided
    // text is read.
    caption->setGeometry(0, 0, width, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The shown text is converted from HTML to plain text before it is measured against the
    // contents rect.
    const QString shown = QTextDocumentFragment::fromHtml(caption->text()).toPlainText();
    QVERIFY2(QFontMetrics(bold).horizontalAdvance(shown) <= caption->contentsRect().width(),
             qPrintable(shown));
    // U+2026 is the ellipsis character; it appears only when the text was cut.
    QCOMPARE(shown.endsWith(QChar(0x2026)), elided);
    if (elided) {
        // Without its ellipsis, the shown text must be a prefix of the whole text, and at least
        // one character must remain before the ellipsis.
        QVERIFY2(whole.startsWith(shown.chopped(1)), qPrintable(shown));
        QVERIFY(shown.size() > 1);
    } else {
        QCOMPARE(shown, whole);
    }
    // The tooltip is always the whole text, then a newline, then the note.
    QCOMPARE(caption->toolTip(), whole + S("\nThe look-up failed."));

    // Wide enough again, the whole text comes back.
    caption->resize(2000, 24);
    QCOMPARE(QTextDocumentFragment::fromHtml(caption->text()).toPlainText(), whole);
}

// Runs every test slot in a `QApplication`. The moc include is needed because the `Q_OBJECT` class
// is defined in this `.cpp` file.
QTEST_MAIN(ResearchViewsTest)
#include "tst_researchviews.moc"
