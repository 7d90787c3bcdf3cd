/*
 * Drives the main window end to end through a FrameFixture. The fixture holds the frame, the
 * project document, the look-up queue, the profile and a scripted UI. Each answer, text, name,
 * folder or file the frame will ask for is queued on f.ui before the action that asks. The
 * questions, prompts, messages, file dialogs and opened URLs the frame produced are then read back
 * from the same object. Every test builds its own fixture, and Reopen replaces the frame over the
 * same profile, so what a closing frame saved can be checked in the next one. One test instead
 * builds a CMainFrame over a TempApplication's context to cover the frame without the fixture.
 */
#include "FrameFixture.h"
#include "TempApplication.h"
#include "core/app/CommandRules.h"
#include "core/app/CommandTable.h"
#include "core/app/FrameKeys.h"
#include "core/app/ResearchKeyword.h"
#include "core/settings/RecentFileList.h"
#include "gui/app/BaseKeywordModel.h"
#include "gui/app/CommandBar.h"
#include "gui/app/HelpPane.h"
#include "gui/app/TaskPanel.h"
#include "gui/keywords/KwListTabView.h"
#include "gui/keywords/KwListView.h"
#include "gui/lists/ListCtrlVisualSetupDlg.h"
#include "gui/widgets/PersistentComboBox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// One QtTest object. Each private slot is a test case, and a slot ending in _data feeds rows to
// the slot of the same name without it.
class MainFrameTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyCommandIsANumberedAction();
    void everyEnabledCommandHasAHandler();
    // Supplies one row per task panel entry, naming what the work area, help pane, region pane and
    // count pane must show after a click on it.
    void viewSwitchingShowsTopics_data();
    void viewSwitchingShowsTopics();
    void helpPaneCommands();
    void analyzeQueuesThreeLookups();
    void exitGuard();
    void exitGuardWhileAFetchRuns();
    void regionQuestion();
    void startupOptionsSkipSavedArrangement();
    void taskPanelWidthIsKept();
    void findAndFindAgain();
    void searchesAndLinksOpenTheBrowser();
    void projectCommandsAndRecentFiles();
    void droppedProjectOpens();
    void summaryReportRemembersItsFolder();
    void themeIsStored();
    void helpPaneFollowsTheTheme();
    void transientMessagesClear();
    void frameOverTheApplicationContext();
    void viewsListTabsAndTitleFollowTheView();
    void baseListColorsAndFonts();
    void aboutShowsTheBuildDate();
    void regionsAreCountries();
};

// Looks up an action for every id in the command table; a missing one fails with its number, then
// a few texts, shortcuts and enabled states are spot-checked.
void MainFrameTest::everyCommandIsANumberedAction()
{
    FrameFixture f;
    for (const CommandText& entry : app::CommandTable()) {
        QAction* action = f.action(entry.id);
        // The message is the numeric id, so a failure names the command without an action.
        QVERIFY2(action, qPrintable(QString::number(entry.id)));
    }
    // Text and tool tip are checked on one command to show both come from the table entry.
    QCOMPARE(f.action(kCmdStopAll)->text(), QStringLiteral("Stop All"));
    QCOMPARE(f.action(kCmdStopAll)->toolTip(), QStringLiteral("Stop all lookups"));
    QCOMPARE(f.action(kCmdFind)->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    QCOMPARE(f.action(kCmdNew)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    // Rules in an empty project: nothing to find, no base keyword; the database view is there.
    QVERIFY(!f.action(kCmdFind)->isEnabled());
    QVERIFY(!f.action(kCmdSearchGoogle)->isEnabled());
    QVERIFY(f.action(kCmdKeywordDatabase)->isEnabled());
    // Delete All depends on the database holding rows, and a fresh fixture's database has none.
    QVERIFY(!f.action(kCmdDbDeleteAll)->isEnabled()); // an empty database
    QVERIFY(!f.action(kCmdStopAll)->isEnabled());
    QVERIFY(f.action(kCmdAbout)->isEnabled());
    // The tabs of the command bar and the quick access bar as shipped.
    QTabBar* tabs = f.frame->CommandBar()->Tabs();
    // Four tabs are expected; the tab at index 1 is the database tab.
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Kw Database"));
    QCOMPARE(f.frame->CommandBar()->QuickAccessCommands(), app::DefaultQuickAccessCommands());
}

// A command's handler is bound where its action is made: an enabled action that opens no menu
// runs one, in the research view and in the keyword lists.
void MainFrameTest::everyEnabledCommandHasAHandler()
{
    FrameFixture f;
    // Gives the first keyword list an entry so commands that need list contents can become enabled
    // in the keyword list view.
    f.document.m_keywordLists[0].SetEntries({QStringLiteral("red shoes")});
    // The list was edited directly, so its change signal is raised by hand for the frame to see
    // it.
    Q_EMIT f.document.KeywordListChanged(0);
    QStringList unbound;
    for (const WorkView view : {WorkView::Research, WorkView::KeywordLists}) {
        f.frame->ShowView(view);
        // Enabled states are recomputed after each view switch, so each pass sees that view's own
        // set of enabled commands.
        f.frame->UpdateCommandStates();
        for (const CommandText& entry : app::CommandTable()) {
            const QAction* action = f.action(entry.id);
            // An unbound command enabled in both views is appended once per view.
            if (action->isEnabled() && !action->menu() && !f.frame->IsCommandBound(entry.id))
                unbound.append(QString::number(entry.id));
        }
    }
    // With two views a command can be listed twice; removing duplicates keeps the failure message
    // to one id each.
    unbound.removeDuplicates();
    QVERIFY2(unbound.isEmpty(), qPrintable(unbound.join(u' ')));
}

void MainFrameTest::viewSwitchingShowsTopics_data()
{
    // Text of the task panel entry to click, found by exact match.
    QTest::addColumn<QString>("entry");
    // Accessible name of the widget the work area must show; an empty caption means the keyword
    // list tab view, which is checked by type instead.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    // Whether the region pane is visible for that view.
    QTest::addColumn<bool>("regionPane");
    // Text of the count pane; an empty string means the pane must be hidden.
    QTest::addColumn<QString>("total");
    QTest::newRow("research") << QStringLiteral("Competition Research")
                              << QStringLiteral("Competition Research")
                              << QStringLiteral("Help Not Available for this Topic") << true << QString();
    // A keyword list shows its entries where the database shows its totals.
    QTest::newRow("manager") << QStringLiteral("Kw Manager") << QString() // the keyword list tabs
                             << QStringLiteral("Keyword Manager - Basics") << false
                             << QStringLiteral("Entries: 0");
    // The database view is the list of the (new, empty) database, with its counts.
    QTest::newRow("database") << QStringLiteral("Kw Database") << QStringLiteral("Keyword Database")
                              << QStringLiteral("Create Your Own Local Keyword Database") << false
                              << QStringLiteral("Total: 0");
    // The site popularity view has a caption but no count, so its total is empty and the pane
    // stays hidden.
    QTest::newRow("site pop") << QStringLiteral("Site/Link Pop") << QStringLiteral("Site/Link Popularity")
                              << QStringLiteral("Web Visibility / Site Link Popularity") << false
                              << QString();
}

void MainFrameTest::viewSwitchingShowsTopics()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    QFETCH(bool, regionPane);
    QFETCH(QString, total);
    FrameFixture f;
    // The frame is shown so isVisible and the item geometry used for the click hold real values.
    f.frame->show();
    QListWidget* entries = f.frame->TaskPanel()->Entries();
    // value(0) yields null when no item matches, which the next check turns into a failure.
    QListWidgetItem* item = entries->findItems(entry, Qt::MatchExactly).value(0);
    QVERIFY(item);
    // Clicks the item's centre in viewport coordinates, taking the same path as a user rather than
    // calling ShowTaskEntry.
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualItemRect(item).center());
    QWidget* shown = f.frame->WorkArea()->currentWidget();
    // The keyword list view has no caption to compare, so the widget's type is checked.
    if (caption.isEmpty())
        QVERIFY(qobject_cast<CKwListTabView*>(shown));
    else
        QCOMPARE(shown->accessibleName(), caption);
    // Only the database view must hold the table named kwDatabaseList.
    if (entry == QStringLiteral("Kw Database"))
        QVERIFY(shown->findChild<QTableView*>(QStringLiteral("kwDatabaseList")));
    // On failure the whole help text is printed to show which topic was loaded.
    QVERIFY2(f.frame->HelpView()->toPlainText().contains(heading),
             qPrintable(f.frame->HelpView()->toPlainText()));
    QCOMPARE(f.frame->RegionPane()->isVisible(), regionPane);
    // A view with nothing to count shows no count panes (no "Total: NA").
    QLabel* totalPane = f.frame->findChild<QLabel*>(QStringLiteral("pane2230"));
    // Both text and visibility are compared, so an empty total also proves the pane is hidden.
    QCOMPARE(totalPane->text(), total);
    QCOMPARE(totalPane->isVisible(), !total.isEmpty());
}

// Shows that the toggle command flips the help pane from either state, while hide and view set it
// outright.
void MainFrameTest::helpPaneCommands()
{
    FrameFixture f;
    f.frame->show();
    QDockWidget* pane = f.frame->findChild<QDockWidget*>(QStringLiteral("pane407"));
    QVERIFY(pane);
    QVERIFY(!pane->isVisible()); // hidden at start
    // Selects the keyword manager entry so the help pane's topic is that view's, checked by its
    // text once shown.
    f.frame->ShowTaskEntry(QStringLiteral("Kw Manager"));
    f.action(kCmdToggleHelp)->trigger();
    QVERIFY(pane->isVisible());
    QVERIFY(f.frame->HelpView()->toPlainText().contains(QStringLiteral("My Keyword List-A")));
    f.action(kCmdHideHelp)->trigger();
    QVERIFY(!pane->isVisible());
    f.action(kCmdViewHelp)->trigger();
    QVERIFY(pane->isVisible());
    f.action(kCmdToggleHelp)->trigger();
    QVERIFY(!pane->isVisible());
}

// Types a keyword, presses Analyze, and follows the queue, the base keyword list, the status panes
// and the enabled commands through repeats, a second keyword, Stop All and the delete commands.
void MainFrameTest::analyzeQueuesThreeLookups()
{
    FrameFixture f;
    f.frame->show();
    CTaskPanel* panel = f.frame->TaskPanel();
    // The tester watches the base keyword model for the rest of the test and fails through QtTest
    // when its rows or signals become inconsistent.
    QAbstractItemModelTester tester(panel->BaseKeywordModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Keys go to the combo box's line edit, as typing would.
    QTest::keyClicks(panel->KeywordBox()->lineEdit(), QStringLiteral("blue widgets"));
    QTest::mouseClick(panel->AnalyzeButton(), Qt::LeftButton);

    // One look-up per search engine: three requests for one keyword.
    QCOMPARE(f.queue.Queue().size(), 3);
    QStringList types;
    for (const LookupRequest& request : f.queue.Queue()) {
        QCOMPARE(request.term, QStringLiteral("blue widgets"));
        types.append(request.type);
    }
    // The queue keeps the order Google, Yahoo, Bing.
    QCOMPARE(types, (QStringList{QStringLiteral("Google"), QStringLiteral("Yahoo"), QStringLiteral("Bing")}));
    // The document's results now pivot on the analysed keyword.
    QCOMPARE(f.document.m_searchResults.GetPivot(), QStringLiteral("blue widgets"));
    QCOMPARE(panel->BaseKeywordModel()->rowCount(), 1);
    QCOMPARE(panel->SelectedRow(), 0);
    // The busy bar shows while requests wait, even with none running yet.
    QVERIFY(f.frame->findChild<QProgressBar*>(QStringLiteral("busyIndicator"))->isVisible());
    QCOMPARE(f.frame->findChild<QLabel*>(QStringLiteral("queuePane"))->text(),
             QStringLiteral("Look-ups: 0 running, 3 queued"));
    QVERIFY(f.action(kCmdStopAll)->isEnabled());
    QVERIFY(f.action(kCmdFind)->isEnabled());
    QVERIFY(f.action(kCmdSearchGoogle)->isEnabled());
    // The typed keyword joined the box's history in the profile.
    QCOMPARE(f.profile().GetProfileString(QStringLiteral("Base Keyword List"), QStringLiteral("1")),
             QStringLiteral("blue widgets"));

    // Analyze again: the look-ups are queued already, the list keeps one row.
    QTest::mouseClick(panel->AnalyzeButton(), Qt::LeftButton);
    // Analysing the same keyword again adds no requests: the count stays three.
    QCOMPARE(f.queue.Queue().size(), 3);
    QCOMPARE(panel->BaseKeywordModel()->rowCount(), 1);

    // A second keyword goes on top; "Stop All" empties the queue.
    panel->KeywordBox()->setEditText(QStringLiteral("red widgets"));
    QTest::mouseClick(panel->AnalyzeButton(), Qt::LeftButton);
    // The new keyword is inserted at row 0, above the first one.
    QCOMPARE(panel->BaseKeywordModel()->rowCount(), 2);
    QCOMPARE(panel->BaseKeywordModel()->index(0).data().toString(), QStringLiteral("red widgets"));
    // Stop All empties the queue and hides the busy bar.
    f.action(kCmdStopAll)->trigger();
    QVERIFY(f.queue.Queue().isEmpty());
    QVERIFY(!f.frame->findChild<QProgressBar*>(QStringLiteral("busyIndicator"))->isVisible());

    // Delete the selected one, then all after Yes.
    f.action(kCmdDeleteSelectedBaseKeywords)->trigger();
    QCOMPARE(panel->BaseKeywordModel()->rowCount(), 1);
    // A No answer keeps every row, so the count stays at one.
    f.ui.answers.enqueue(IFrameUi::Answer::No);
    f.action(kCmdDeleteAllBaseKeywords)->trigger();
    QCOMPARE(panel->BaseKeywordModel()->rowCount(), 1);
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    f.action(kCmdDeleteAllBaseKeywords)->trigger();
    QCOMPARE(panel->BaseKeywordModel()->rowCount(), 0);
    // Two questions: one per Delete All; deleting the selected row asks none.
    QCOMPARE(f.ui.questions.size(), 2);
    // With no base keyword left, Find is disabled again.
    QVERIFY(!f.action(kCmdFind)->isEnabled());
}

void MainFrameTest::exitGuard()
{
    FrameFixture f;
    f.frame->show();
    f.frame->TaskPanel()->KeywordBox()->setEditText(QStringLiteral("garden tools"));
    // Queues three look-ups so closing meets pending work.
    f.frame->Analyze();
    // Closing asks whether to stop the look-ups and quit; keeping them keeps the window.
    QVERIFY(!f.frame->close());
    // With no answer queued the question is still asked and the window stays, with the queue
    // untouched.
    QCOMPARE(f.ui.questions, QStringList{app::kStopLookupsToExit});
    QCOMPARE(f.queue.Queue().size(), 3);
    // A Yes to the same question empties the queue and lets the close go through.
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    QVERIFY(f.frame->close());
    QVERIFY(f.queue.Queue().isEmpty());
    // The second close asked again, giving two questions in total.
    QCOMPARE(f.ui.questions.size(), 2);
    // Quitting this way shows no message.
    QVERIFY(f.ui.messages.isEmpty());
    // Closing saved the arrangement.
    QVERIFY(!f.profile().Get(FrameKeys::CommandBars).isEmpty());
    QVERIFY(!f.profile().Get(FrameKeys::PaneLayout).isEmpty());
}

// Shows that a running fetch alone, with an empty queue, makes the frame ask before exit.
void MainFrameTest::exitGuardWhileAFetchRuns()
{
    FrameFixture f;
    f.frame->show();
    // Marks the queue as running with nothing queued.
    f.queue.SetRunning(true);
    // A fetch that runs with nothing queued can be stopped.
    f.frame->UpdateCommandStates();
    QVERIFY(f.action(kCmdStopAll)->isEnabled());
    // Exit asks, gets no answer and leaves the window open.
    f.action(kCmdExit)->trigger();
    QVERIFY(f.frame->isVisible());
    QCOMPARE(f.ui.questions.size(), 1);
    // Once nothing runs, Exit closes without a question: the count stays one.
    f.queue.SetRunning(false);
    f.action(kCmdExit)->trigger();
    QVERIFY(!f.frame->isVisible());
    QCOMPARE(f.ui.questions.size(), 1);
}

void MainFrameTest::regionQuestion()
{
    FrameFixture f;
    f.frame->show();
    QMenu* gallery = f.frame->RegionMenu();
    // The region menu holds 22 actions, with the US one checked at start.
    QCOMPARE(gallery->actions().size(), 22);
    QVERIFY(gallery->findChild<QAction*>(QStringLiteral("region_us"))->isChecked());
    // An empty project changes without a question.
    gallery->findChild<QAction*>(QStringLiteral("region_uk"))->trigger();
    QVERIFY(f.ui.questions.isEmpty());
    // The document stores a region as its code, a colon and more text; the region pane shows the
    // code only.
    QVERIFY(f.document.m_marketRegion.startsWith(QStringLiteral("uk:")));
    QCOMPARE(f.frame->RegionPane()->text(), QStringLiteral("uk"));

    f.frame->TaskPanel()->KeywordBox()->setEditText(QStringLiteral("garden tools"));
    // After Analyze the project holds results, so changing region now needs a question.
    f.frame->Analyze();
    // A No keeps the document on uk and puts the check back on the uk action.
    f.ui.answers.enqueue(IFrameUi::Answer::No);
    gallery->findChild<QAction*>(QStringLiteral("region_de"))->trigger();
    QCOMPARE(f.ui.questions, QStringList{app::kRegionChangeQuestion});
    QVERIFY(f.document.m_marketRegion.startsWith(QStringLiteral("uk:")));
    QVERIFY(gallery->findChild<QAction*>(QStringLiteral("region_uk"))->isChecked());
    // A Yes applies the change: the document and the pane move to de.
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    gallery->findChild<QAction*>(QStringLiteral("region_de"))->trigger();
    QVERIFY(f.document.m_marketRegion.startsWith(QStringLiteral("de:")));
    QCOMPARE(f.frame->RegionPane()->text(), QStringLiteral("de"));
}

void MainFrameTest::startupOptionsSkipSavedArrangement()
{
    FrameFixture f;
    f.frame->show();
    QDockWidget* pane = f.frame->HelpPane();
    // Changes the tab, the help pane's dock area and the quick access bar, all of which closing
    // saves.
    f.frame->CommandBar()->Tabs()->setCurrentIndex(2);
    f.frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
    f.frame->CommandBar()->SetQuickAccessCommands({kCmdAbout});

    // A plain reopen restores all three changes.
    f.Reopen();
    QCOMPARE(f.frame->CommandBar()->Tabs()->currentIndex(), 2);
    QCOMPARE(f.frame->dockWidgetArea(f.frame->HelpPane()), Qt::LeftDockWidgetArea);
    QCOMPARE(f.frame->CommandBar()->QuickAccessCommands(), QList<int>{kCmdAbout});

    // With /cbso the tab and quick access bar return to their defaults while the dock layout is
    // kept.
    f.Reopen(app::ParseStartupOptions({QStringLiteral("/cbso")}));
    QCOMPARE(f.frame->CommandBar()->Tabs()->currentIndex(), 0);
    QCOMPARE(f.frame->CommandBar()->QuickAccessCommands(), app::DefaultQuickAccessCommands());
    QCOMPARE(f.frame->dockWidgetArea(f.frame->HelpPane()), Qt::LeftDockWidgetArea);

    // With -pso the help pane returns to the right dock area.
    f.Reopen(app::ParseStartupOptions({QStringLiteral("-pso")}));
    QCOMPARE(f.frame->dockWidgetArea(f.frame->HelpPane()), Qt::RightDockWidgetArea);
    // Closing saved the built-in arrangement again.
    f.Reopen();
    QCOMPARE(f.frame->dockWidgetArea(f.frame->HelpPane()), Qt::RightDockWidgetArea);
    QCOMPARE(f.frame->CommandBar()->QuickAccessCommands(), app::DefaultQuickAccessCommands());
}

void MainFrameTest::taskPanelWidthIsKept()
{
    FrameFixture f;
    f.frame->show();
    // Waits until the window is exposed so the splitter has laid out real sizes.
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    auto* splitter = f.frame->findChild<QSplitter*>(QStringLiteral("workAreaSplitter"));
    QVERIFY(splitter);
    // An empty profile gives 235 pixels, unless the panel cannot be that narrow.
    QCOMPARE(splitter->sizes().first(), qMax(235, splitter->widget(0)->minimumSizeHint().width()));
    // The first part gets 330 pixels and the second the rest of the width less the handle.
    splitter->setSizes({330, splitter->width() - 330 - splitter->handleWidth()});
    // Closing the frame writes the first width to the profile.
    f.Reopen();
    QCOMPARE(f.profile().GetProfileInt(QStringLiteral("Splitter-Column"), QStringLiteral("Width"), 0), 330);
    // The new frame is shown and exposed again before its splitter sizes mean anything.
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    // The splitter is looked up again because the old one belonged to the frame that was closed.
    splitter = f.frame->findChild<QSplitter*>(QStringLiteral("workAreaSplitter"));
    QCOMPARE(splitter->sizes().first(), 330);
}

void MainFrameTest::findAndFindAgain()
{
    FrameFixture f;
    f.frame->show();
    f.frame->TaskPanel()->KeywordBox()->setEditText(QStringLiteral("garden tools"));
    f.frame->Analyze();
    // The text for Find's prompt is queued before the command asks for it.
    f.ui.texts.enqueue(QStringLiteral("tools"));
    f.action(kCmdFind)->trigger();
    // One prompt, with the fixed title and question.
    QCOMPARE(f.ui.textPrompts, QStringList{QStringLiteral(
                                   "Find Text: Please type in the text to find within the display list.")});
    QCOMPARE(f.frame->FindText(), QStringLiteral("tools"));
    f.action(kCmdFindAgain)->trigger(); // reuses the text without asking
    QCOMPARE(f.ui.textPrompts.size(), 1);
    // Nothing is queued this time, so the prompt is cancelled and the earlier text is kept.
    f.action(kCmdFind)->trigger(); // cancelled: the text stays
    QCOMPARE(f.ui.textPrompts.size(), 2);
    QCOMPARE(f.frame->FindText(), QStringLiteral("tools"));
}

void MainFrameTest::searchesAndLinksOpenTheBrowser()
{
    FrameFixture f;
    f.frame->show();
    // With no base keyword, searching opens nothing.
    f.action(kCmdSearchGoogle)->trigger(); // no selection: nothing
    QVERIFY(f.ui.openedUrls.isEmpty());
    f.frame->TaskPanel()->KeywordBox()->setEditText(QStringLiteral("garden tools"));
    f.frame->Analyze();
    f.action(kCmdSearchGoogle)->trigger();
    f.action(kCmdSearchBing)->trigger();
    f.action(kCmdHomePage)->trigger();
    f.action(kCmdKnowledgeBase)->trigger();
    f.action(kCmdGoogleKwt)->trigger();
    // Five URLs, in the order the commands ran.
    QCOMPARE(f.ui.openedUrls.size(), 5);
    QVERIFY(f.ui.openedUrls.at(0).contains(QStringLiteral("google.com/search?")));
    // The keyword is form-encoded in the query, its space becoming a plus.
    QVERIFY(f.ui.openedUrls.at(0).contains(QStringLiteral("garden+tools")));
    QVERIFY(f.ui.openedUrls.at(1).contains(QStringLiteral("bing.com")));
    QVERIFY(f.ui.openedUrls.at(2).contains(QStringLiteral("&page=home&")));
    QVERIFY(f.ui.openedUrls.at(3).contains(QStringLiteral("&page=docs&")));
    QCOMPARE(f.ui.openedUrls.at(4), QStringLiteral("https://ads.google.com/ko/KeywordPlanner/Home"));
    // Opening the planner makes it the command behind the database entry.
    QCOMPARE(f.frame->DbViewCommand(), int(kCmdGoogleKwt));
    QVERIFY(f.ui.messages.isEmpty());
    // "Kw Database" now runs the planner command again; without the browser it is a view.
    f.frame->ShowTaskEntry(QStringLiteral("Kw Database"));
    QCOMPARE(f.ui.openedUrls.size(), 6);
    // With the browser setting off, the entry shows the planner view without opening a URL: the
    // count stays six.
    f.profile().Write(ProfileKeys::OpenGoogleKwtInBrowser, 0);
    f.frame->ShowTaskEntry(QStringLiteral("Kw Database"));
    QCOMPARE(f.ui.openedUrls.size(), 6);
    QCOMPARE(f.frame->CurrentView(), WorkView::KeywordPlanner);
}

// Walks new, save, save copy as, open and recent file commands, including a recent entry whose
// file is removed, then setting the data store path.
void MainFrameTest::projectCommandsAndRecentFiles()
{
    FrameFixture f;
    f.frame->show();
    f.frame->TaskPanel()->KeywordBox()->setEditText(QStringLiteral("lawn mowers"));
    f.frame->Analyze();
    f.document.m_keywordLists[0].Add(QStringLiteral("hedge"));
    // Queued look-ups are stopped before the new project, so no question interrupts it.
    f.action(kCmdStopAll)->trigger();
    // The new project's name is queued for its save dialog.
    f.ui.saveNames.enqueue(QStringLiteral("Garden"));
    f.action(kCmdNewProject)->trigger();
    QCOMPARE(f.document.GetProjectName(), QStringLiteral("Garden"));
    // A new project is empty: nothing of the project before comes with it.
    QCOMPARE(f.document.m_searchResults.GetRowCount(), 0);
    QCOMPARE(f.frame->TaskPanel()->BaseKeywordModel()->rowCount(), 0);
    QCOMPARE(f.document.m_keywordLists[0].GetSize(), 0);
    QCOMPARE(f.frame->KeywordLists()->ListView(0)->model()->rowCount(), 0);
    f.frame->TaskPanel()->KeywordBox()->setEditText(QStringLiteral("garden tools"));
    f.frame->Analyze();
    f.action(kCmdStopAll)->trigger();
    // Saving records the project path in the recent file list.
    f.action(kCmdSave)->trigger();
    const QStringList recent = settings::LoadRecentFiles(f.profile());
    QCOMPARE(recent.size(), 1);
    // The file sits in a folder named after the project and carries the project's name.
    QVERIFY(recent.first().endsWith(QStringLiteral("Garden/Garden.dvq3")));
    // The first recent file action is shown and carries the path as its data.
    QAction* first = f.action(kCmdRecentFile1);
    QVERIFY(first->isVisible());
    QCOMPARE(first->data().toString(), recent.first());

    f.ui.saveNames.enqueue(QStringLiteral("Shed"));
    // Save copy as renames the open project to Shed.
    f.action(kCmdSaveProjectCopyAs)->trigger();
    QCOMPARE(f.document.GetProjectName(), QStringLiteral("Shed"));
    QVERIFY(f.ui.listedProjects.isEmpty()); // the open project is never listed
    // "Save As" is the command that copies.
    QCOMPARE(f.document.m_searchResults.GetText(0, QStringLiteral("Keyword")),
             QStringLiteral("garden tools"));

    // The first field names the project to open; the second is left empty.
    f.ui.projectsToOpen.enqueue({QStringLiteral("Garden"), QString()});
    f.action(kCmdOpenProject)->trigger();
    QCOMPARE(f.document.GetProjectName(), QStringLiteral("Garden"));
    // Only Garden is listed, because the open project is Shed.
    QCOMPARE(f.ui.listedProjects, QStringList{QStringLiteral("Garden")});
    // The saved Garden project comes back with its one result row.
    QCOMPARE(f.document.m_searchResults.GetRowCount(), 1);

    f.action(kCmdRecentFile1 + 1)->trigger(); // "Shed", second most recent
    QCOMPARE(f.document.GetProjectName(), QStringLiteral("Shed"));
    // An entry whose file is gone is reported and dropped.
    QVERIFY(QFile::remove(settings::LoadRecentFiles(f.profile()).at(1)));
    // The stale entry is reported once, dropped from the list and its action hidden, while Shed
    // stays open.
    f.action(kCmdRecentFile1 + 1)->trigger();
    QCOMPARE(f.document.GetProjectName(), QStringLiteral("Shed"));
    QCOMPARE(settings::LoadRecentFiles(f.profile()).size(), 1);
    QVERIFY(!f.action(kCmdRecentFile1 + 1)->isVisible());
    QCOMPARE(f.reports.Texts().size(), 1);
    // The title begins with either of two names, and either one passes.
    QVERIFY(f.frame->windowTitle().startsWith(QStringLiteral("KW Database")) ||
            f.frame->windowTitle().startsWith(QStringLiteral("Shed")));

    // The data store path: Yes, then a folder.
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    f.ui.folders.enqueue(f.data.filePath(QStringLiteral("store")));
    f.action(kCmdSetDataStorePath)->trigger();
    // The chosen folder is stored with a trailing slash added.
    QCOMPARE(f.profile().Get(ProfileKeys::DataDirectory), f.data.filePath(QStringLiteral("store/")));
    QCOMPARE(f.ui.messages.size(), 1);
}

void MainFrameTest::droppedProjectOpens()
{
    FrameFixture f;
    f.frame->show();
    // The project is saved as Dropped to record its path, then as Other so the drop must switch
    // projects.
    QVERIFY(f.document.SaveProjectAs(QStringLiteral("Dropped")));
    const QString path = f.document.GetPathName();
    QVERIFY(f.document.SaveProjectAs(QStringLiteral("Other")));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // A drag carrying a project file's URL is accepted on entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.frame.get(), &enter);
    QVERIFY(enter.isAccepted());
    // The drop itself opens the project at that path.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.frame.get(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(f.document.GetProjectName(), QStringLiteral("Dropped"));
}

void MainFrameTest::summaryReportRemembersItsFolder()
{
    FrameFixture f;
    f.frame->show();
    // The report is disabled until there are results to report on.
    QVERIFY(!f.action(kCmdSummaryReportHtml)->isEnabled());
    f.frame->TaskPanel()->KeywordBox()->setEditText(QStringLiteral("garden tools"));
    f.frame->Analyze();
    QVERIFY(f.action(kCmdSummaryReportHtml)->isEnabled());
    // The first time, the dialog starts in the user's documents, not the program's folder.
    f.action(kCmdSummaryReportHtml)->trigger();
    // Each recorded file dialog reads as its title, " @ " and its starting folder.
    QCOMPARE(f.ui.fileDialogs.last(),
             QStringLiteral("Save File Name @ ") +
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/');
    const QString path = f.data.filePath(QStringLiteral("reports/garden.htm"));
    QDir().mkpath(f.data.filePath(QStringLiteral("reports")));
    // The answer for the second dialog is queued here, so this run writes the report.
    f.ui.files.enqueue(path);
    f.action(kCmdSummaryReportHtml)->trigger();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The report's lines end in CR LF.
    QVERIFY(written.readAll().contains("<h3>Keyword: garden tools</h3>\r\n"));
    // The profile keeps the folder with a *.htm pattern under the htm key.
    QCOMPARE(f.profile().GetProfileString(QStringLiteral("File Path"), QStringLiteral("htm")),
             f.data.filePath(QStringLiteral("reports/*.htm")));
    // No file is queued, so this dialog is cancelled after opening in the stored folder.
    f.action(kCmdSummaryReportHtml)->trigger(); // cancelled: starts in the remembered folder
    QCOMPARE(f.ui.fileDialogs.last(),
             QStringLiteral("Save File Name @ ") + f.data.filePath(QStringLiteral("reports/")));
}

void MainFrameTest::themeIsStored()
{
    FrameFixture f;
    // A fresh profile gives the silver theme.
    QCOMPARE(f.frame->ThemeCommand(), int(kCmdThemeSilver));
    f.action(kCmdThemeBlack)->trigger();
    // The profile stores the theme as its command id.
    QCOMPARE(f.profile().Get(ProfileKeys::VisualTheme), int(kCmdThemeBlack));
    QVERIFY(f.action(kCmdThemeBlack)->isChecked());
    f.Reopen();
    QCOMPARE(f.frame->ThemeCommand(), int(kCmdThemeBlack));
    // After a reopen the stored dark theme is applied to the application palette: window lightness
    // below 100.
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
    // The application palette outlives the fixture, so the light theme is set back for the tests
    // that follow.
    f.action(kCmdThemeSilver)->trigger();
}

void MainFrameTest::helpPaneFollowsTheTheme()
{
    FrameFixture f;
    f.frame->show();
    f.action(kCmdViewHelp)->trigger();
    // Samples every fourth pixel in each direction of the grabbed help page.
    const auto lightness = [&f] {
        // The mean lightness of the page as it is painted.
        const QImage page = f.frame->HelpView()->viewport()->grab().toImage();
        qint64 sum = 0;
        for (int y = 0; y < page.height(); y += 4) {
            for (int x = 0; x < page.width(); x += 4)
                sum += page.pixelColor(x, y).lightness();
        }
        // The divisor counts the sampled pixels: a height of 10 samples rows 0, 4 and 8, and (10 +
        // 3) / 4 gives 3.
        return sum / (((page.height() + 3) / 4) * ((page.width() + 3) / 4));
    };
    QVERIFY(lightness() > 180);
    f.action(kCmdThemeBlack)->trigger();
    // The failure message prints the measured lightness.
    QVERIFY2(lightness() < 90, qPrintable(QString::number(lightness())));
    f.action(kCmdThemeSilver)->trigger();
    QVERIFY(lightness() > 180);
}

void MainFrameTest::transientMessagesClear()
{
    FrameFixture f;
    f.frame->show();
    QStatusBar* bar = f.frame->statusBar();
    // A look-up's state goes when nothing runs any more.
    f.queue.SetRunning(true);
    // The queue's signals are raised by hand to stand for a running fetch.
    Q_EMIT f.queue.BusyChanged(true);
    Q_EMIT f.queue.LookupStatus(QStringLiteral("Http Connection Wait"));
    QCOMPARE(bar->currentMessage(), QStringLiteral("Http Connection Wait"));
    f.queue.SetRunning(false);
    Q_EMIT f.queue.BusyChanged(false);
    // Once busy ends, the look-up status is cleared from the status bar.
    QCOMPARE(bar->currentMessage(), QString());
    // A status tip goes after a while, even when no empty tip follows it.
    QStatusTipEvent tip(QStringLiteral("Application menu"));
    QCoreApplication::sendEvent(f.frame.get(), &tip);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Application menu"));
    // Polls until the tip clears, allowing the transient time plus two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(bar->currentMessage(), QString(), CBrickyardFrame::kTransientMessageMs + 2000);
}

void MainFrameTest::frameOverTheApplicationContext()
{
    // Uses a real application context instead of the fixture's parts.
    TempApplication application;
    LookupTiming quiet = LookupTiming::Product();
    // An hour per tick keeps the three queued requests in the queue for the whole test.
    quiet.tickMs = 3600 * 1000; // nothing is fetched
    application.context().SetLookupTiming(quiet);
    ScriptedFrameUi ui;
    CMainFrame frame(application.context(), ui);
    frame.TaskPanel()->KeywordBox()->setEditText(QStringLiteral("blue widgets"));
    frame.Analyze();
    QCOMPARE(application.context().Queue().Queue().size(), 3);
    // With look-ups queued and no answer, the close is refused.
    QVERIFY(!frame.close());
    // Stopping through the context's queue lets the next close go through.
    application.context().Queue().StopAllLookups();
    QVERIFY(frame.close());
}

void MainFrameTest::viewsListTabsAndTitleFollowTheView()
{
    FrameFixture f;
    f.frame->show();
    QListWidget* entries = f.frame->TaskPanel()->Entries();
    const QTabBar* tabs = f.frame->CommandBar()->Tabs();
    // Collects the highlighted entry, the current tab's text and the window title for one
    // comparison.
    const auto shown = [&] {
        return QStringList{entries->currentItem() ? entries->currentItem()->text() : QString(),
                           tabs->tabText(tabs->currentIndex()), f.frame->windowTitle()};
    };
    // The program starts on the database view (and the tab of the saved arrangement).
    QCOMPARE(entries->currentItem()->text(), QStringLiteral("Kw Database"));
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Project Data - Keyword Database - Fernbrook"));
    // The arrow keys in the views list change the view with the highlight.
    entries->setFocus();
    // Down from the database entry goes to site popularity, so that entry comes next in the list.
    QTest::keyClick(entries, Qt::Key_Down);
    QCOMPARE(f.frame->CurrentView(), WorkView::SitePop);
    QCOMPARE(shown(), (QStringList{QStringLiteral("Site/Link Pop"), QStringLiteral("Site/Link Pop"),
                                   QStringLiteral("Project Data - Site/Link Popularity - Fernbrook")}));
    // Home jumps to the first entry, research, whose tab text is shorter than its entry.
    QTest::keyClick(entries, Qt::Key_Home);
    QCOMPARE(f.frame->CurrentView(), WorkView::Research);
    QCOMPARE(shown(), (QStringList{QStringLiteral("Competition Research"), QStringLiteral("Research"),
                                   QStringLiteral("Project Data - Competition Research - Fernbrook")}));
    QTest::keyClick(entries, Qt::Key_Down);
    QCOMPARE(f.frame->CurrentView(), WorkView::KeywordLists);
    QCOMPARE(shown().mid(0, 2), (QStringList{QStringLiteral("Kw Manager"), QStringLiteral("Kw Manager")}));

    // The planner opens in the browser: the view shown, and so its entry, stay.
    f.action(kCmdGoogleKwt)->trigger();
    QCOMPARE(f.ui.openedUrls.size(), 1);
    // Moving onto the planner entry with Down opens the URL again, and the highlight stays on the
    // keyword manager.
    QTest::keyClick(entries, Qt::Key_Down);
    QCOMPARE(f.ui.openedUrls.size(), 2);
    QCOMPARE(f.frame->CurrentView(), WorkView::KeywordLists);
    QCOMPARE(shown().mid(0, 2), (QStringList{QStringLiteral("Kw Manager"), QStringLiteral("Kw Manager")}));

    // A project read renames the window.
    f.ui.saveNames.enqueue(QStringLiteral("Garden"));
    // The title is the project name, the view's caption and a fixed last part.
    f.action(kCmdNewProject)->trigger();
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Garden - Keyword Manager - Fernbrook"));
}

void MainFrameTest::baseListColorsAndFonts()
{
    FrameFixture f;
    f.frame->show();
    f.frame->TaskPanel()->KeywordBox()->setEditText(QStringLiteral("garden tools"));
    f.frame->Analyze();
    QAction* command = f.action(kCmdBaseListColorsAndFonts);
    QVERIFY(command->isEnabled());
    // The colour given to odd rows, checked on row 0 later.
    const QColor green(200, 240, 200);
    QString title;
    // The timer fires inside the dialog's event loop once trigger has opened it modally, then sets
    // colour and font and accepts.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CListCtrlVisualSetupDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        dialog->SetColor(CListCtrlVisualSetupDlg::BackOdd, green);
        QFont font(QStringLiteral("Courier"));
        font.setPointSize(15);
        dialog->SetFont(font);
        dialog->accept();
    });
    command->trigger();
    // The dialog's title names the base keyword view.
    QCOMPARE(title, QStringLiteral("Colors & Fonts (Base Keyword View)"));
    const auto check = [&] {
        const CTaskPanel* panel = f.frame->TaskPanel();
        QCOMPARE(panel->BaseKeywordModel()->index(0).data(Qt::BackgroundRole).value<QColor>(), green);
        QCOMPARE(panel->BaseKeywordList()->font().family(), QStringLiteral("Courier"));
    };
    check();
    // The next start keeps the look.
    f.Reopen();
    f.frame->TaskPanel()->KeywordBox()->setEditText(QStringLiteral("garden tools"));
    f.frame->Analyze();
    check();
}

void MainFrameTest::aboutShowsTheBuildDate()
{
    FrameFixture f;
    f.frame->show();
    QString version;
    // Reads the version label from the modal About box, then closes it.
    QTimer::singleShot(0, [&version] {
        QWidget* about = QApplication::activeModalWidget();
        QVERIFY(about);
        version = about->findChild<QLabel*>(QStringLiteral("versionLink"))->text();
        about->close();
    });
    f.action(kCmdAbout)->trigger();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Build Date: (\\d{4}-\\d{2}-\\d{2})<")).match(version);
    QVERIFY2(match.hasMatch(), qPrintable(version));
    // The day this program was built: the day its file was written, or the one before it (a build
    // that ran over midnight).
    const QDate built = QDate::fromString(match.captured(1), Qt::ISODate);
    // The file's time is taken in UTC before its date is compared.
    const QDate written = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toUTC().date();
    QVERIFY2(built == written || built == written.addDays(-1), qPrintable(match.captured(1)));
}

void MainFrameTest::regionsAreCountries()
{
    FrameFixture f;
    f.frame->show();
    QAction* poland = f.frame->RegionMenu()->findChild<QAction*>(QStringLiteral("region_pl"));
    QCOMPARE(poland->text(), QStringLiteral("Poland"));
    // A project that holds the older caption of the region still has it chosen.
    f.document.m_marketRegion = QStringLiteral("pl:Polish");
    f.ui.saveNames.enqueue(QStringLiteral("Warsaw"));
    // Saving a copy keeps the stored value unchanged, and the Poland action stays checked.
    f.action(kCmdSaveProjectCopyAs)->trigger();
    QCOMPARE(f.document.m_marketRegion, QStringLiteral("pl:Polish"));
    QVERIFY(poland->isChecked());
    // The region command's tool tip shows the current caption.
    QCOMPARE(f.action(kCmdMarketRegion)->toolTip(), QStringLiteral("Market Region: Poland"));
}

// Generates a main that creates the application and runs every test slot.
QTEST_MAIN(MainFrameTest)
#include "tst_mainframe.moc"
