/*
 * Walks the main window, its views, menus and dialogs in the light and the dark theme, checking
 * that each is visible. In the light pass it also checks that Tab order covers every reachable
 * control, and it optionally saves screenshots. The tour and the three real-data tests each build
 * a window and fill it with data: planner CSV fixtures, recorded pages served by a local HTTP
 * fixture, or a history rig's project. Each then loops over the two theme commands, setting
 * m_theme first, because Shot uses it to name files and to decide whether to walk tabs.
 * settingsWrittenOnOk and projectDialogs test dialog behaviour directly: Cancel versus OK in the
 * settings dialog, and name checks, overwrite questions and sorting in the project dialogs.
 */
#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "FrameFixture.h"
#include "HistoryRig.h"
#include "TabOrderWalk.h"
#include "TempApplication.h"
#include "core/app/CommandId.h"
#include "core/app/LookupSession.h"
#include "core/app/ProjectHistory.h"
#include "core/history/RunLedger.h"
#include "core/settings/ProfileKeys.h"
#include "core/tables/GenericTableData.h"
#include "core/text/StoredClock.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/BaseKeywordModel.h"
#include "gui/app/CommandBar.h"
#include "gui/app/QuickAccessDialog.h"
#include "gui/app/SettingsDialog.h"
#include "gui/app/TaskPanel.h"
#include "gui/keywords/FindAndReplaceDlg.h"
#include "gui/keywords/KwListTabView.h"
#include "gui/keywords/KwListView.h"
#include "gui/keywords/MisspellGenDlg.h"
#include "gui/keywords/MultiCharEntryDlg.h"
#include "gui/keywords/MultiRowEntryDlg.h"
#include "gui/keywords/NumberSelectDlg.h"
#include "gui/keywords/ReadOnlyEditView.h"
#include "gui/keywords/SingleRowEntryDlg.h"
#include "gui/kwdb/GoogleKwDbView.h"
#include "gui/kwdb/KwDatabasePane.h"
#include "gui/kwdb/KwDbChart.h"
#include "gui/lists/ListColSetupDlg.h"
#include "gui/lists/ListCtrlVisualSetupDlg.h"
#include "gui/lists/XTListViewEx.h"
#include "gui/views/HistoryChart.h"
#include "gui/views/MySitePopView.h"
#include "gui/views/OverTimeView.h"
#include "gui/views/OwnSitePageView.h"
#include "gui/views/PageLinksView.h"
#include "gui/views/PositionHistoryView.h"
#include "gui/views/SERankCmpView.h"
#include "gui/views/SERankListCtrl.h"
#include "gui/views/VisibilityView.h"
#include "gui/widgets/MenuListDlg.h"
#include "gui/widgets/PersistentComboBox.h"
#include "gui/widgets/ProgressDlg.h"
#include "gui/widgets/ProjectDialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

// Opens every view and dialog of the main window in the light and the dark theme. With
// FERNBROOK_SCREENSHOTS naming a folder, each one is saved there as a PNG named after it.
class TourTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tour();
    void researchViewsWithRealPages();
    void researchOverTime();
    void settingsWrittenOnOk();
    void projectDialogs();

private:
    void Shot(QWidget* widget, const QString& name);
    // Every dialog and view: Tab reaches each control once and comes back, trapping nowhere.
    void WalkTabs(QWidget* window, const QString& name);
    void ShootLists(FrameFixture& f);
    void KeywordManager(FrameFixture& f);
    // "light" or "dark" for the current pass; Shot reads it for the file suffix and walks tabs
    // only when it is "light", so each pass sets it before its first shot.
    QString m_theme;
};

// Shows the widget and processes pending events once, so it is laid out before it is checked and
// grabbed. Tab walking applies only to top-level, non-popup widgets in the light pass, so menus
// are never walked.
void TourTest::Shot(QWidget* widget, const QString& name)
{
    widget->show();
    QCoreApplication::processEvents();
    QVERIFY2(widget->isVisible(), qPrintable(name));
    if (m_theme == QStringLiteral("light") && widget->isWindow() && widget->windowType() != Qt::Popup)
        WalkTabs(widget, name);
    // Without FERNBROOK_SCREENSHOTS nothing is saved. With it, the folder is created if needed and
    // the file is named name-theme.png, for example dialog-about-dark.png.
    const QString folder = qEnvironmentVariable("FERNBROOK_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // A failing QVERIFY here returns from Shot only; the test is marked failed, but the caller
    // goes on to its next step.
    QVERIFY(widget->grab().save(
        QDir(folder).filePath(name + QStringLiteral("-") + m_theme + QStringLiteral(".png"))));
}

// Compares the set of controls TabReachable reports with the sequence WalkTabOrder produces. The
// walk must be non-empty with a non-null last entry, must not repeat a widget, and must contain
// every reachable control.
void TourTest::WalkTabs(QWidget* window, const QString& name)
{
    const QSet<QWidget*> reachable = TabReachable(window);
    if (reachable.size() <= 1)
        return; // a single control keeps the focus
    const QList<QWidget*> walk = WalkTabOrder(window);
    QStringList order;
    for (const QWidget* widget : walk)
        order.append(WidgetName(widget));
    // The message carries the whole walk as names joined by " > ", so any failure shows the full
    // order; FERNBROOK_TAB_ORDER prints it even when all checks pass.
    const QString message = name + QStringLiteral(": ") + order.join(QStringLiteral(" > "));
    QVERIFY2(!walk.isEmpty() && walk.last() != nullptr, qPrintable(message));
    const QSet<QWidget*> visited(walk.cbegin(), walk.cend());
    // A set the same size as the list means no widget occurs twice in the walk.
    QVERIFY2(visited.size() == walk.size(), qPrintable(message));
    for (QWidget* widget : reachable)
        QVERIFY2(visited.contains(widget),
                 qPrintable(message + QStringLiteral(" misses ") + WidgetName(widget)));
    if (qEnvironmentVariableIsSet("FERNBROOK_TAB_ORDER"))
        qInfo().noquote() << message;
}

void TourTest::tour()
{
    FrameFixture f;
    f.frame->resize(1180, 760);
    f.frame->show();
    // Each keyword is typed into the task panel's box and analyzed in turn before any shot is
    // taken.
    for (const char* keyword : {"garden tools", "garden shed", "compost bins"}) {
        f.frame->TaskPanel()->KeywordBox()->setEditText(QString::fromLatin1(keyword));
        f.frame->Analyze();
    }
    // The keyword database filled from today's planner exports, three keywords charted.
    QStringList exports;
    // Every CSV in the planner fixture folder is imported in file-name order, so the import is the
    // same on each run.
    const QDir planner(FixturePath(QStringLiteral("realdata/planner")));
    for (const QString& name : planner.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
        exports.append(planner.filePath(name));
    f.frame->RunCommand(kCmdKeywordDatabase);
    CGoogleKwDbView* list = f.frame->DatabasePane()->View();
    // The spy is connected before the trigger so the finish signal cannot be missed; wait() allows
    // up to 120 s for the import.
    QSignalSpy imported(list, &CGoogleCSVDbView::ImportFinished);
    // Queued before the trigger so the import command receives this list of paths as its file
    // choice.
    f.ui.fileLists.enqueue(exports);
    f.action(kCmdDbImportCsv)->trigger();
    QVERIFY(imported.wait(120000));
    // Filter text, sort column and descending order are set before the refresh, so the reloaded
    // list reflects them. The wait on IsLoading keeps the selection below from running against a
    // list that is still filling.
    f.frame->FilterBox()->setEditText(QStringLiteral("aceite"));
    f.frame->SortList()->setCurrentText(QStringLiteral("Avg Search Volume"));
    f.action(kCmdDbSortDescending)->trigger();
    f.action(kCmdDbRefresh)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsLoading(), 60000);
    // More than three rows are required because rows 0 to 3 are selected next.
    QVERIFY(list->Model()->rowCount() > 3);
    list->selectRow(0);
    for (int row : {1, 2, 3})
        list->selectionModel()->select(list->Model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The chart is updated explicitly after rows 0 to 3 are selected, so every later database shot
    // shows it with that selection.
    f.frame->DatabasePane()->UpdateChart();
    // Light comes first, and only in that pass does Shot walk tab order.
    const QList<std::pair<int, QString>> themes{{kCmdThemeSilver, QStringLiteral("light")},
                                                {kCmdThemeBlack, QStringLiteral("dark")}};
    for (const auto& [theme, name] : themes) {
        // Set before the theme command so every shot in this pass gets the matching suffix.
        m_theme = name;
        f.action(theme)->trigger();
        const QList<std::pair<WorkView, QString>> views{
            {WorkView::Research, QStringLiteral("view-research")},
            {WorkView::KeywordLists, QStringLiteral("view-kw-manager")},
            {WorkView::KeywordDatabase, QStringLiteral("view-kw-database")},
            {WorkView::KeywordPlanner, QStringLiteral("view-kw-planner")},
            {WorkView::SitePop, QStringLiteral("view-site-pop")}};
        // Each work view is shown in turn and shot with the whole frame.
        for (const auto& [view, shot] : views) {
            f.frame->ShowView(view);
            Shot(f.frame.get(), shot);
        }
        // Common laptop screens: the window takes the size asked for, nothing is cut.
        for (const QSize size : {QSize(1024, 640), QSize(1366, 768)}) {
            f.frame->resize(size);
            f.frame->ShowView(WorkView::Research);
            Shot(f.frame.get(), QStringLiteral("main-%1x%2").arg(size.width()).arg(size.height()));
            QCOMPARE(f.frame->size(), size);
        }
        // Back to the tour's size after the laptop-size checks, so the remaining shots match the
        // earlier ones.
        f.frame->resize(1180, 760);
        f.frame->ShowView(WorkView::KeywordLists);
        // The help pane is shown for one shot and hidden again so it does not appear in later
        // ones.
        f.action(kCmdViewHelp)->trigger();
        Shot(f.frame.get(), QStringLiteral("help-pane"));
        f.action(kCmdHideHelp)->trigger();
        // Starts at tab 1 and returns to tab 0 after the loop, so the following steps begin from
        // the first tab.
        for (int tab = 1; tab < f.frame->CommandBar()->Tabs()->count(); ++tab) {
            f.frame->CommandBar()->Tabs()->setCurrentIndex(tab);
            Shot(f.frame.get(), QStringLiteral("command-tab-%1").arg(tab));
        }
        f.frame->CommandBar()->Tabs()->setCurrentIndex(0);

        // The region menu is a popup, so Shot shows and saves it but never walks it; it is hidden
        // again so it does not cover later shots.
        f.frame->RegionMenu()->popup(f.frame->mapToGlobal(QPoint(60, 120)));
        Shot(f.frame->RegionMenu(), QStringLiteral("region-gallery"));
        f.frame->RegionMenu()->hide();

        KeywordManager(f);
        f.frame->ShowView(WorkView::KeywordDatabase);
        // Tab 1 of the command bar is selected for the query shot of the database view and reset
        // to 0 after the chart shot.
        f.frame->CommandBar()->Tabs()->setCurrentIndex(1);
        Shot(f.frame.get(), QStringLiteral("view-kw-database-query"));
        Shot(f.frame->DatabasePane()->Chart(), QStringLiteral("kw-database-chart"));
        f.frame->CommandBar()->Tabs()->setCurrentIndex(0);

        // Dialogs are stack objects parented to the frame and never exec()ed: Shot shows them
        // non-modally, and each is destroyed at the end of the pass.
        CAboutDialog about(f.frame.get());
        Shot(&about, QStringLiteral("dialog-about"));
        CSettingsDlg settings(f.profile(), f.frame.get());
        Shot(&settings, QStringLiteral("dialog-settings"));
        // Built from the command bar's current candidate and chosen commands, so it shows the
        // bar's real state.
        CQuickAccessDialog quick(f.frame->CommandBar()->QuickAccessCandidates(),
                                 f.frame->CommandBar()->QuickAccessCommands(), f.frame.get());
        Shot(&quick, QStringLiteral("dialog-quick-access"));
        const QStringList projects{QStringLiteral("Garden"), QStringLiteral("Allotment")};
        // Both project dialogs get the same two names and the fixture's scripted UI.
        CProjectOpenDlg open(f.profile(), f.ui, projects, f.frame.get());
        Shot(&open, QStringLiteral("dialog-project-open"));
        CProjectSaveAsDlg saveAs(f.profile(), f.ui, projects, f.frame.get());
        Shot(&saveAs, QStringLiteral("dialog-project-save-as"));
        ShootLists(f);
    }
    // The tour ends by returning to the silver theme after kCmdStopAll.
    f.action(kCmdStopAll)->trigger();
    f.action(kCmdThemeSilver)->trigger();
}

// The research and site views filled from real result pages, Alexa answers and a real site page,
// served by the fixture server under the real host names through the connect-to map.
void TourTest::researchViewsWithRealPages()
{
    // Reads a file under the realdata fixture folder as bytes.
    const auto real = [](const char* path) {
        return FixtureBytes(QStringLiteral("realdata/") + QString::fromUtf8(path));
    };
    // Each Set registers a recorded answer under a request path with its query string; answers are
    // pages, with an explicit content type where one is passed.
    CFixtureHttpServer server;
    server.Set(QStringLiteral("/search?q=google&num=100&gl=us&hl=en"),
               FixtureAnswer::Page(
                   real("google/google_2011-10_en_vcr_raw_link-query_unquoted-id-resultStats.html")));
    server.Set(QStringLiteral("/search?p=google&n=100&vc=us"),
               FixtureAnswer::Page(real("yahoo/yahoo_2012-05_en_vcr_raw_site-query_resultCount.html")));
    server.Set(
        QStringLiteral("/search?q=google&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1"),
        FixtureAnswer::Page(real("bing/bing_2012-05_en_vcr_raw_site-query_sb_results.html")));
    server.Set(QStringLiteral("/data?cli=10&dat=s&url=www.google.com"),
               FixtureAnswer::Page(real("alexa/alexa_2014-07_google.com_snbamz.xml"), "text/xml"));
    server.Set(QStringLiteral("/data?cli=10&dat=s&url=slocourts.net"),
               FixtureAnswer::Page(real("alexa/alexa_2015-09_slocourts.net_ranked.xml"), "text/xml"));
    server.Set(QStringLiteral("/data?cli=10&dat=s&url=www.naver.com"),
               FixtureAnswer::Page(real("alexa/alexa_2015-09_unknown-site_no-popularity.xml"), "text/xml"));
    server.Set(QStringLiteral("/"),
               FixtureAnswer::Page(real("other/naver_2000-11_ko_wayback_meta-euc-kr.html"), "text/html"));
    TempApplication application;
    // The Alexa figures come from its recorded answers.
    application.profile().Write(ProfileKeys::DeadServiceLookups, 1);
    // The pre-increment numbers the connect-to entries 1 to 8, one per host, each pointing that
    // host at the fixture server.
    int key = 0;
    for (const char* host : {"www.google.com", "search.yahoo.com", "www.bing.com", "data.alexa.com",
                             "toolbarqueries.google.com", "blekko.com", "www.altavista.com", "www.naver.com"})
        application.profile().WriteProfileString(ProfileKeys::kConnectTo, QString::number(++key),
                                                 server.ConnectToEntry(QString::fromLatin1(host)));
    ScriptedFrameUi ui;
    // The frame is built from the temporary application's context with a scripted UI, so prompts
    // it raises do not wait for a user.
    CMainFrame frame(application.context(), ui);
    frame.resize(1280, 800);
    frame.show();
    frame.TaskPanel()->KeywordBox()->setEditText(QStringLiteral("google"));
    frame.Analyze();
    // Each site is entered in the site box and its command run, so the site view holds three rows.
    for (const char* site : {"www.google.com", "slocourts.net", "www.naver.com"}) {
        frame.SiteBox()->setText(QString::fromLatin1(site));
        frame.RunCommand(kCmdSiteBox);
    }
    CLookupSession& session = application.context().Session();
    // RunUntilIdle drains the session, so the lookups the analysis and the site commands queued
    // have finished before the views are used.
    session.RunUntilIdle();
    // Only row 2 is selected when command 2245 fires; the session is drained again for the work it
    // starts, and both rank lists must then have rows.
    frame.SitePopView()->UnselectAllRows();
    frame.SitePopView()->SelectRow(2);
    frame.SitePopView()->Command(2245)->trigger();
    session.RunUntilIdle();
    QVERIFY(frame.RankComparisonView()->List(0)->model()->rowCount() > 0);
    QVERIFY(frame.RankComparisonView()->List(1)->model()->rowCount() > 0);

    const QList<std::pair<int, QString>> themes{{kCmdThemeSilver, QStringLiteral("light")},
                                                {kCmdThemeBlack, QStringLiteral("dark")}};
    for (const auto& [theme, name] : themes) {
        m_theme = name;
        frame.RunCommand(theme);
        frame.ShowView(WorkView::Research);
        // Row 8 of the first rank list is selected in each pass, so the research shot shows a
        // selection.
        frame.RankComparisonView()->List(0)->selectRow(8);
        Shot(&frame, QStringLiteral("view-research-real"));
        frame.ShowView(WorkView::SitePop);
        // Row 2 is selected again in each pass, and the page link list must have rows before the
        // site shot is taken.
        frame.SitePopView()->UnselectAllRows();
        frame.SitePopView()->SelectRow(2);
        QVERIFY(frame.OwnSitePageView()->LinkList()->RowCount() > 0);
        Shot(&frame, QStringLiteral("view-site-pop-real"));
        // The test holds the built menu in a unique_ptr, so it is deleted at the end of each pass
        // after its shot.
        std::unique_ptr<QMenu> menu(frame.SitePopView()->BuildContextMenu());
        menu->popup(frame.mapToGlobal(QPoint(400, 300)));
        Shot(menu.get(), QStringLiteral("menu-site-pop"));
        menu->hide();
        frame.ShowView(WorkView::Research);
        std::unique_ptr<QMenu> rankMenu(frame.RankComparisonView()->List(1)->BuildContextMenu());
        rankMenu->popup(frame.mapToGlobal(QPoint(700, 300)));
        Shot(rankMenu.get(), QStringLiteral("menu-rank-list"));
        rankMenu->hide();
    }
    frame.RunCommand(kCmdThemeSilver);
}

// The research over time of a project looked up on four days (Bing blocked one keyword on the
// third), with volumes for four of its five keywords and one unattended run: the trend column,
// the position history, the visibility chart and the run log.
void TourTest::researchOverTime()
{
    // The rig builds a project history on disk. A CSV of volumes for four keywords is then written
    // and imported into a new keyword database by two rig.Run commands, each expected to exit with
    // 0.
    historyrig::HistoryRig rig;
    QVERIFY(rig.Build());
    const QString csv = rig.DataPath(QStringLiteral("volumes.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Header, then one row per keyword with its monthly searches and competition.
    file.write("Keyword,Avg. monthly searches,Competition\nred shoes,1000,0.5\nblue shoes,3000,0.5\n"
               "green shoes,500,0.5\nblack boots,200,0.5\n");
    file.close();
    const QString db = rig.DataPath(CKwDatabase::DefaultFileName());
    QCOMPARE(rig.Run({QStringLiteral("db"), QStringLiteral("create"), db}).exitCode, 0);
    QCOMPARE(
        rig.Run({QStringLiteral("db"), QStringLiteral("import"), QStringLiteral("--db"), db, csv}).exitCode,
        0);

    // Unlike the other tests, the frame is assembled from parts sharing one temporary profile: the
    // document, the lookup queue, the site lookups, a keyword database on the rig's data folder,
    // and a project history whose time comes from text::StoredNow.
    TempProfile temp;
    CArchiveReportList reports;
    CKelpieDoc document(temp.profile(), reports, CKelpieDoc::Lifecycle::Manual, rig.DataDirectory());
    IdleLookupQueue queue(temp.profile());
    CSitePopLookups sitePop(temp.profile(), queue, &document);
    CKwDatabase database(temp.profile());
    database.SetDataDirectory(rig.DataDirectory());
    CProjectHistory history(document, &text::StoredNow);
    ScriptedFrameUi ui;
    CMainFrame frame(temp.profile(), document, queue, sitePop, database, ui);
    // The history is attached before the frame opens a project, so the views that read it can use
    // it.
    frame.SetProjectHistory(&history);
    frame.resize(1280, 800);
    frame.show();
    // Queued before kCmdOpenProject so that the command's project choice is "Shoes".
    ui.projectsToOpen.enqueue({QStringLiteral("Shoes"), QString()});
    frame.RunCommand(kCmdOpenProject);
    frame.TaskPanel()->SelectRow(
        frame.TaskPanel()->BaseKeywordModel()->FindKeyword(QStringLiteral("green shoes")));
    // One run is written through the ledger: Begin returns its id, and Finish stores its end,
    // state and counters. The counters are consistent: 14 ok plus 1 blocked make the 15 looked up.
    CRunLedger ledger(*history.Store());
    RunLogRow run;
    run.id = ledger.Begin(QDateTime(QDate(2026, 1, 9), QTime(6, 0), Qt::UTC), QStringLiteral("systemd"),
                          QStringLiteral("all"));
    run.endedAt = QDateTime(QDate(2026, 1, 9), QTime(6, 3), Qt::UTC);
    run.state = history::kRunDone;
    run.lookedUp = 15;
    run.ok = 14;
    run.blocked = 1;
    run.queued = 1;
    run.exitCode = 3;
    QVERIFY(ledger.Finish(run));
    // The first rank list must already report a trend for row 0 before any shot is taken.
    QVERIFY(frame.RankComparisonView()->List(0)->TrendOf(0));

    const QList<std::pair<int, QString>> themes{{kCmdThemeSilver, QStringLiteral("light")},
                                                {kCmdThemeBlack, QStringLiteral("dark")}};
    for (const auto& [theme, name] : themes) {
        m_theme = name;
        frame.RunCommand(theme);
        frame.ShowView(WorkView::Research);
        Shot(&frame, QStringLiteral("view-research-trends"));
        frame.RunCommand(kCmdPositionHistory);
        frame.OverTimeView()->PositionHistory()->SetSite(QStringLiteral("shoes.test"));
        // The position history chart must hold three lines for the site in each pass.
        QCOMPARE(frame.OverTimeView()->PositionHistory()->Chart()->Lines().size(), 3);
        Shot(&frame, QStringLiteral("view-position-history"));
        frame.RunCommand(kCmdVisibilityChart);
        frame.OverTimeView()->Visibility()->SetSite(QStringLiteral("shoes.test"));
        // The visibility chart is read in the background, so the test waits for reading to end
        // before counting its lines.
        QTRY_VERIFY_WITH_TIMEOUT(!frame.OverTimeView()->Visibility()->IsReading(), 30000);
        QCOMPARE(frame.OverTimeView()->Visibility()->Chart()->Lines().size(), 3);
        Shot(&frame, QStringLiteral("view-visibility"));
        frame.RunCommand(kCmdRunLog);
        Shot(&frame, QStringLiteral("view-run-log"));
    }
    frame.RunCommand(kCmdThemeSilver);
    frame.close();
}

// A result list bound to a table of site figures, and the two dialogs of its look.
void TourTest::ShootLists(FrameFixture& f)
{
    // Each comma-separated entry is a column name, a colon and options such as w285; the same spec
    // serves as both default and available columns.
    const QString spec =
        QStringLiteral("#:w70f,URL:w285,PR:w50,Google Links:w100,Alexa Rank:w80,Alexa Links:w100f");
    CGenericTableData table;
    const char* const sites[] = {"http://www.gardenersworld.com/",   "http://www.rhs.org.uk/",
                                 "http://www.allotment-garden.org/", "http://www.thompson-morgan.com/",
                                 "http://www.crocus.co.uk/",         "http://www.gardeningknowhow.com/"};
    // Six rows with figures derived from the row number using integer division. For example, row 2
    // gives 5, 5133, 10500 and 290 in the four number columns. Row 4 wraps back to 7 in the first
    // one, because 4 % 4 is 0.
    for (int row = 0; row < 6; ++row) {
        table.SetText(row, QStringLiteral("URL"), QString::fromLatin1(sites[row]));
        table.SetLong(row, QStringLiteral("PR"), 7 - row % 4);
        table.SetLong(row, QStringLiteral("Google Links"), 15400 / (row + 1));
        table.SetLong(row, QStringLiteral("Alexa Rank"), 2100 * (row + 3));
        table.SetLong(row, QStringLiteral("Alexa Links"), 870 / (row + 1));
    }
    // The list and both dialogs use the same profile section, "Site Pop View".
    CXTListViewEx list(f.profile());
    list.SetProfileSection(QStringLiteral("Site Pop View"));
    list.SetDefaultColumnSpec(spec);
    list.SetAvailableColumnSpec(spec);
    list.resize(760, 240);
    // The list holds a pointer to the local table; the table is declared first, so it is destroyed
    // after the list.
    list.BindTable(&table);
    list.SelectRow(1);
    Shot(&list, QStringLiteral("list-bound"));
    CListCtrlVisualSetupDlg colors(f.profile(), QStringLiteral("Site Pop View"), true, f.frame.get());
    Shot(&colors, QStringLiteral("dialog-list-colors"));
    CListColSetupDlg::Options options;
    options.section = QStringLiteral("Site Pop View");
    // The current spec has three of the six available columns.
    options.currentSpec = QStringLiteral("#:w70f,URL:w285,PR:w50");
    options.availableSpec = spec;
    CListColSetupDlg columns(f.profile(), options, f.frame.get());
    Shot(&columns, QStringLiteral("dialog-list-columns"));
}

void TourTest::KeywordManager(FrameFixture& f)
{
    const QStringList phrases{QStringLiteral("garden tools"),  QStringLiteral("cheap garden tools"),
                              QStringLiteral("garden shed"),   QStringLiteral("compost bins"),
                              QStringLiteral("[raised beds]"), QStringLiteral("\"hedge trimmer\"")};
    // List i gets i * 8 + 1 entries, because n runs from 0 to i * 8. The first six entries are the
    // phrases as they are; later ones cycle through the phrases with n appended, so n = 7 gives
    // "cheap garden tools 7". List 0 has 1 entry and list 4 has 33.
    for (int i = 0; i < 5; ++i) {
        QStringList entries;
        for (int n = 0; n <= i * 8; ++n)
            entries.append(phrases.at(n % phrases.size()) +
                           (n < phrases.size() ? QString() : QStringLiteral(" %1").arg(n)));
        f.document.m_keywordLists[i].SetEntries(entries);
        // The change is announced for each list, as the document does not emit it on SetEntries
        // here.
        Q_EMIT f.document.KeywordListChanged(i);
    }
    f.frame->ShowView(WorkView::KeywordLists);
    // Command bar tab 2 is shown while the list views are shot, then tab 0 is restored.
    f.frame->CommandBar()->Tabs()->setCurrentIndex(2);
    CKwListTabView* tabs = f.frame->KeywordLists();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        tabs->ListView(i)->SelectIndices({0, 2});
        // Shot names use letters by tab index: tab 0 gives view-kw-list-a and tab 4 gives
        // view-kw-list-e.
        Shot(f.frame.get(), QStringLiteral("view-kw-list-%1").arg(QChar(u'a' + i)));
    }
    tabs->setCurrentIndex(0);
    f.frame->CommandBar()->Tabs()->setCurrentIndex(0);

    CMultiRowEntryDlg add(f.profile(), f.frame.get());
    // The settings are filled after construction and before the dialog is shown.
    add.Settings().title = QStringLiteral("Add Keywords");
    add.Settings().prompt = QStringLiteral("Please type in the keywords to add (one entry per line)");
    add.Settings().hidePosition = true;
    add.Settings().text = QStringLiteral("garden tools\ngarden shed");
    Shot(&add, QStringLiteral("dialog-kw-add"));
    CMultiRowEntryDlg append(f.profile(), f.frame.get());
    append.Settings().title = QStringLiteral("Append the following to keywords...");
    append.Settings().prompt = QStringLiteral("Please type in the words to append (one entry per line)");
    append.Settings().positionPreset = CMultiRowEntrySettings::kStartOrEndFree;
    Shot(&append, QStringLiteral("dialog-kw-multi-row"));
    CNumberSelectDlg number(f.profile(), f.frame.get());
    Shot(&number, QStringLiteral("dialog-kw-number"));
    CFindAndReplaceDlg replace(f.profile(), f.frame.get());
    Shot(&replace, QStringLiteral("dialog-kw-find-replace"));
    CMisspellGenDlg misspell(f.profile(), f.frame.get());
    Shot(&misspell, QStringLiteral("dialog-kw-misspell"));
    CMultiCharEntryDlg characters(f.profile(), f.frame.get());
    Shot(&characters, QStringLiteral("dialog-kw-characters"));
    CSingleRowEntryDlg single(f.profile(), QString(), QString(), true, f.frame.get());
    Shot(&single, QStringLiteral("dialog-kw-single-row"));
    CMenuListDlg lists(f.profile(), keywords::KeywordListNames(), QStringLiteral("Export to another list"),
                       QStringLiteral("Please select the list to copy to."), 0, f.frame.get());
    Shot(&lists, QStringLiteral("dialog-kw-menu-list"));
    CProgressDlg progress(f.frame.get());
    // Made non-modal so showing it does not block input to the other windows for the rest of the
    // pass.
    progress.setWindowModality(Qt::NonModal);
    progress.SetText(QStringLiteral("Creating Misspelled Words..."));
    progress.SetPercent(37);
    Shot(&progress, QStringLiteral("dialog-kw-progress"));
    CReadOnlyEditView text;
    text.setPlainText(QStringLiteral("garden tools\ncheap garden tools\ngarden shed"));
    text.resize(360, 160);
    Shot(&text, QStringLiteral("pane-read-only-text"));
}

void TourTest::settingsWrittenOnOk()
{
    TempProfile temp;
    // Checks the defaults the dialog shows (browser option checked, refresh 1440 minutes), then
    // changes both. A failing QVERIFY here returns only from the lambda.
    const auto change = [](CSettingsDlg& dialog) {
        QTreeWidgetItem* browser = dialog.ItemOf(QStringLiteral("Open Google KWT in Browser"));
        QVERIFY(browser);
        QCOMPARE(browser->checkState(1), Qt::Checked);
        // Controls are found by an object name equal to their setting's label.
        QSpinBox* refresh = dialog.findChild<QSpinBox*>(QStringLiteral("Web Visibility Refresh (Minutes)"));
        QVERIFY(refresh);
        QCOMPARE(refresh->value(), 1440);
        browser->setCheckState(1, Qt::Unchecked);
        refresh->setValue(60);
        // The limits the program reads are there too.
        for (const QString& key :
             {QStringLiteral("Keyword Import Limit"), QStringLiteral("HTTP Timeout"),
              QStringLiteral("Connection Min Wait"), QStringLiteral("Keyword Length Warning")})
            QVERIFY2(dialog.findChild<QSpinBox*>(key), qPrintable(key));
    };
    {
        // Cancel changes nothing.
        CSettingsDlg dialog(temp.profile());
        change(dialog);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Cancel));
        buttons->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // After Cancel the profile still holds both defaults.
        QCOMPARE(temp.profile().Get(ProfileKeys::OpenGoogleKwtInBrowser), 1);
        QCOMPARE(temp.profile().Get(ProfileKeys::WebVisibilityRefreshMinutes), 1440);
    }
    CSettingsDlg dialog(temp.profile());
    change(dialog);
    // Before OK the profile still holds 1440, so edits stay in the dialog until it is accepted.
    QCOMPARE(temp.profile().Get(ProfileKeys::WebVisibilityRefreshMinutes), 1440);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(temp.profile().Get(ProfileKeys::OpenGoogleKwtInBrowser), 0);
    QCOMPARE(temp.profile().Get(ProfileKeys::WebVisibilityRefreshMinutes), 60);
}

void TourTest::projectDialogs()
{
    TempProfile temp;
    ScriptedFrameUi ui;
    const QStringList projects{QStringLiteral("Shed"), QStringLiteral("Garden")};
    // The names are passed unsorted, Shed before Garden.
    CProjectSaveAsDlg saveAs(temp.profile(), ui, projects);
    QCOMPARE(saveAs.List()->count(), 2);
    QCOMPARE(saveAs.List()->item(0)->text(), QStringLiteral("Garden")); // sorted
    // A name of spaces and punctuation only is refused with exactly one message, and the dialog
    // stays rejected.
    saveAs.NameBox()->setEditText(QStringLiteral(" .; "));
    saveAs.accept();
    QCOMPARE(ui.messages, QStringList{QStringLiteral("Invalid or empty project name")});
    QCOMPARE(saveAs.result(), int(QDialog::Rejected));
    saveAs.NameBox()->setEditText(QStringLiteral("garden"));
    // "garden" counts as the existing "Garden", so an overwrite question is asked; answering No
    // keeps the dialog open with the typed name.
    ui.answers.enqueue(IFrameUi::Answer::No);
    saveAs.accept();
    QCOMPARE(ui.questions, QStringList{QStringLiteral("Overwrite \"garden\"?")});
    QCOMPARE(saveAs.NameBox()->currentText(), QStringLiteral("garden")); // stays with the name
    // Accepted, and returned as "my site test".
    saveAs.NameBox()->setEditText(QStringLiteral("my.site: test"));
    saveAs.accept();
    QCOMPARE(saveAs.result(), int(QDialog::Accepted));
    QCOMPARE(saveAs.Name(), QStringLiteral("my site test"));

    // With no project names, the list is disabled.
    CProjectSaveAsDlg empty(temp.profile(), ui, {});
    QVERIFY(!empty.List()->isEnabled());

    CProjectOpenDlg open(temp.profile(), ui, projects);
    // Nothing is selected at first; the open list is sorted too, so row 1 is "Shed".
    QVERIFY(open.SelectedName().isEmpty());
    open.List()->setCurrentRow(1);
    QCOMPARE(open.SelectedName(), QStringLiteral("Shed"));
}

QTEST_MAIN(TourTest)
#include "tst_tour.moc"
