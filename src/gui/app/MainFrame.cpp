/*
 * Builds and runs the main window of the keyword research program. The constructor creates the
 * region gallery, the command bar tabs, the work views and the command bindings, in that order,
 * because each step uses actions, menus or widgets made by the one before. Document signals end in
 * OnDataChanged, which refreshes the database view, the count panes and the command states. The
 * m_changingResults flag is raised while the frame itself changes the results, so the
 * ResultsChanged handler skips reloading the base keyword list, and the frame then reloads and
 * selects the rows it wants. A map from each WorkView to its widget and command bar tab drives
 * ShowView, ShowTaskEntry and Find.
 */
#include "gui/app/MainFrame.h"

#include "core/app/ApplicationContext.h"
#include "core/app/CommandId.h"
#include "core/app/CommandTable.h"
#include "core/app/FileDialogs.h"
#include "core/app/FrameUi.h"
#include "core/app/KelpieDoc.h"
#include "core/app/LookupSession.h"
#include "core/app/ResearchFailures.h"
#include "core/app/ResearchKeyword.h"
#include "core/app/ResearchViews.h"
#include "core/app/SitePopLookups.h"
#include "core/app/WebLinks.h"
#include "core/keywords/KeywordCommands.h"
#include "core/keywords/KeywordDialogSettings.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/reports/CompetitionReport.h"
#include "core/reports/SummaryReport.h"
#include "core/research/MarketRegions.h"
#include "core/research/SearchUrls.h"
#include "core/settings/Profile.h"
#include "core/text/UrlText.h"
#include "core/web/LookupQueue.h"
#include "gui/app/BaseKeywordModel.h"
#include "gui/app/CommandBar.h"
#include "gui/app/PdfReport.h"
#include "gui/app/TaskPanel.h"
#include "gui/app/ViewPlaceholder.h"
#include "gui/keywords/KwListTabView.h"
#include "gui/keywords/KwListView.h"
#include "gui/kwdb/GoogleKwDbView.h"
#include "gui/kwdb/KwDatabasePane.h"
#include "gui/kwdb/WidgetKwDbUi.h"
#include "gui/lists/ListCtrlVisualSetupDlg.h"
#include "gui/views/KelpieView.h"
#include "gui/views/KwSuggestionView.h"
#include "gui/views/MySitePopView.h"
#include "gui/views/OverTimeView.h"
#include "gui/views/OwnSitePageView.h"
#include "gui/views/PageKeywordsView.h"
#include "gui/views/PageLinksView.h"
#include "gui/views/SERankCmpView.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/MenuListDlg.h"
#include "gui/widgets/PersistentComboBox.h"
#include "gui/widgets/ProfileLayout.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

namespace {

// Engine choice passed to the research calls to look a keyword up on every engine.
const QString kAll = QStringLiteral("all");
// Profile section under which each splitter's state is stored, keyed by the splitter's object
// name.
const QString kSplitterSection = QStringLiteral("View Splitters");
// %1 receives the written file's path; the HTML and PDF reports share this question.
const QString kReportWrittenQuestion =
    QStringLiteral("The report was written to\n%1\n\nDo you want to open it now?");
const QString kKeywordPlannerUrl = QStringLiteral("https://ads.google.com/ko/KeywordPlanner/Home");

// Hues are spread over the region list and shifted by 200. For example, index 3 gives 3*360/22 =
// 49 by integer division, plus 200 is hue 249; index 11 gives 180+200 = 380, which wraps to 20.
// The mark is the region code's first two letters in upper case.
QIcon RegionBadge(int index, const QString& region)
{
    const QColor colour = QColor::fromHsv((index * 360 / 22 + 200) % 360, 150, 175);
    return BadgeIcon(research::RegionCode(region).left(2).toUpper(), colour);
}

// By the code: projects may hold an older caption of the same region ("pl:Polish").
int RegionIndex(const QString& region)
{
    // The returned position matches the action order of m_regionGroup, which CreateRegionSelector
    // builds from this same list; RefreshFrame relies on that.
    const QStringList& regions = research::MarketRegions();
    const QString code = research::RegionCode(region);
    // The first entry whose code matches wins; -1 means the region is not in the list at all.
    for (int i = 0; i < regions.size(); ++i) {
        if (research::RegionCode(regions.at(i)).compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The first cell at or after the current row of a view whose text holds the text (case ignored),
// columns first to last; selects it. False when none does.
bool FindAndSelect(QAbstractItemView* view, const QString& text)
{
    const QAbstractItemModel* model = view->model();
    if (!model || text.isEmpty())
        return false;
    // The search starts on the row after the current one, or on row 0 when nothing is current.
    const int start = view->currentIndex().isValid() ? view->currentIndex().row() + 1 : 0;
    // Columns are the outer loop, so a match anywhere in column 0 is taken before any match in
    // column 1. For example, with 5 rows and current row 3, column 0 is tried in the row order 4,
    // 0, 1, 2, 3, then column 1 in the same order. A model with no rows skips the inner loop, so
    // the modulo never divides by zero.
    for (int column = 0; column < model->columnCount(); ++column) {
        for (int pass = 0; pass < model->rowCount(); ++pass) {
            const int row = (start + pass) % model->rowCount();
            const QModelIndex index = model->index(row, column);
            if (index.data().toString().contains(text, Qt::CaseInsensitive)) {
                view->setCurrentIndex(index);
                view->scrollTo(index);
                return true;
            }
        }
    }
    return false;
}

} // namespace

CMainFrame::CMainFrame(CProfile& profile, CKelpieDoc& document, CLookupQueue& queue, CSitePopLookups& sitePop,
                       CKwDatabase& database, IFrameUi& ui, const StartupOptions& options, QWidget* parent)
    : CBrickyardFrame(profile, document, queue, ui, options, parent), m_kelpieDoc(document),
      m_sitePop(sitePop), m_database(database), m_dbViewCommand(kCmdKeywordDatabase),
      m_dbSortDesc(profile.Get(ProfileKeys::GoogleKwdSortDesc) != 0)
{
    // The failures object must exist before the task panel's model is given it on the lines below.
    m_failures = new CResearchFailures(queue, this);
    // The database asks its questions through the window unless its owner gave it a UI.
    if (!m_database.Ui()) {
        // The frame owns this UI through the unique pointer; the destructor detaches it from the
        // database before it is freed.
        m_databaseUi = std::make_unique<CWidgetKwDbUi>(ui);
        m_databaseUi->SetParent(this);
        m_database.SetUi(m_databaseUi.get());
    }
    m_taskPanel = new CTaskPanel(profile, document.m_searchResults, this);
    // The model is given the failures so it can mark failed keywords; the connection below redraws
    // a keyword's row whenever the failures change.
    m_taskPanel->BaseKeywordModel()->SetFailures(m_failures);
    SetTaskPanel(m_taskPanel);
    connect(m_failures, &CResearchFailures::Changed, m_taskPanel->BaseKeywordModel(),
            &CBaseKeywordModel::RedrawKeyword);
    // A blocked look-up marks its keyword's row as well, current keyword or not.
    connect(&queue, &CLookupQueue::LookupRouted, m_taskPanel->BaseKeywordModel(),
            [model = m_taskPanel->BaseKeywordModel()](const LookupResult& result) {
                // Only results whose type maps to a search engine index touch the base list; other
                // look-up kinds are ignored here.
                if (CSearchResultTableData::EngineIndex(result.type) >= 0)
                    model->RedrawKeyword(result.term);
            });
    connect(&sitePop, &CSitePopLookups::PageKeywordsStored, this, [this](const QString& site) {
        // The phrases of the shown site arrived: load them again.
        if (m_kelpieDoc.m_sitePopData.GetPivot() == site) {
            // Selecting the empty site first means the second call selects the site anew instead
            // of repeating the current selection.
            app::SelectOwnSite(m_kelpieDoc, QString());
            app::SelectOwnSite(m_kelpieDoc, site);
        }
        // Every stored result refreshes the site lists, whether or not it belonged to the site
        // shown.
        Q_EMIT m_kelpieDoc.SitesChanged();
    });
    // The order matters: CreateTabs puts m_regionMenu on a button and creates m_filterBox and
    // m_sortList, CreateViews uses actions and boxes made by then, and BindProductCommands binds
    // lambdas that reach the views.
    CreateRegionSelector();
    CreateTabs();
    CreateViews();
    BindProductCommands();

    connect(m_taskPanel, &CTaskPanel::EntryChosen, this, &CMainFrame::ShowTaskEntry);
    connect(m_taskPanel, &CTaskPanel::AnalyzeRequested, this, &CMainFrame::Analyze);
    // A new selection in the base list runs the same command as choosing the row by hand, which
    // makes the keyword current.
    connect(m_taskPanel, &CTaskPanel::SelectionChanged, this, [this] { RunCommand(kCmdSelectBaseKeyword); });
    connect(&document, &CKelpieDoc::ResultsChanged, this, [this] {
        // While the frame itself changes the results, it reloads the list on its own terms, so a
        // reload here would lose the selection it sets.
        if (!m_changingResults)
            ReloadBaseKeywords();
        OnDataChanged();
    });
    connect(&document, &CKelpieDoc::ProjectRead, this, &CMainFrame::OnDataChanged);
    connect(&document, &CKelpieDoc::KeywordListChanged, this, &CMainFrame::OnDataChanged);
    connect(&document, &CKelpieDoc::SitesChanged, this, &CMainFrame::OnDataChanged);
    connect(&document, &CKelpieDoc::SiteRowChanged, this, &CMainFrame::OnDataChanged);

    // Paste commands depend on the clipboard's content, so their enabled states are recomputed
    // whenever it changes.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateCommandStates);

    FinishCreation();
    // The database view is shown first. RefreshFrame(-1) then selects the project's keyword and
    // shows the same view again, now with the project name in the title.
    ShowView(WorkView::KeywordDatabase);
    RefreshFrame(-1);
}

CMainFrame::CMainFrame(CApplicationContext& context, IFrameUi& ui, const StartupOptions& options,
                       QWidget* parent)
    : CMainFrame(context.Profile(), context.Document(), context.Queue(), context.SitePopLookups(),
                 context.KeywordDatabase(), ui, options, parent)
{
    // The session and the history are bound after the delegated constructor, which has created
    // m_rankView and m_overTime by then.
    SetLookupSession(context.Session());
    SetProjectHistory(&context.History());
}

void CMainFrame::SetProjectHistory(CProjectHistory* history)
{
    m_rankView->SetHistory(history);
    m_overTime->SetHistory(history);
}

CMainFrame::~CMainFrame()
{
    // Cutting the task panel's connections first keeps its signals, raised while children are
    // destroyed, from reaching slots of a frame that is half torn down.
    disconnect(m_taskPanel, nullptr, this, nullptr);
    // The pane goes with the window; the database outlives both.
    delete m_databasePane;
    // A null pane makes the m_databasePane checks in OnDataChanged and the command lambdas skip
    // the view from here on.
    m_databasePane = nullptr;
    // The database is reset only when it still points at this frame's UI; a UI its owner gave it
    // is left alone.
    if (m_databaseUi && m_database.Ui() == m_databaseUi.get())
        m_database.SetUi(nullptr);
}

void CMainFrame::CreateRegionSelector()
{
    m_regionMenu = new QMenu(this);
    m_regionMenu->setObjectName(QStringLiteral("regionGallery"));
    // The group is exclusive, so checking one region's action unchecks the others; ChooseRegion
    // and RefreshFrame depend on that.
    m_regionGroup = new QActionGroup(this);
    const QStringList& regions = research::MarketRegions();
    for (int i = 0; i < regions.size(); ++i) {
        const QString& region = regions.at(i);
        QAction* action = m_regionMenu->addAction(RegionBadge(i, region), research::RegionCaption(region));
        action->setObjectName(QStringLiteral("region_") + research::RegionCode(region));
        // The action keeps the list entry itself, not the caption, so the lambda and the data
        // carry the same region string.
        action->setData(region);
        action->setCheckable(true);
        m_regionGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, region] { ChooseRegion(region); });
    }
}

void CMainFrame::CreateTabs()
{
    // The buttons carry short labels; menus and tooltips keep the full texts.
    const QList<std::pair<int, QString>> labels{
        {kCmdNewProject, QStringLiteral("New")},
        {kCmdOpenProject, QStringLiteral("Open")},
        {kCmdSaveProjectCopyAs, QStringLiteral("Save As")},
        {kCmdSetDataStorePath, QStringLiteral("Store Path")},
        {kCmdLookupBaseKeywordAgain, QStringLiteral("Look Up Again")},
        {kCmdDeleteSelectedBaseKeywords, QStringLiteral("Delete")},
        {kCmdDeleteAllBaseKeywords, QStringLiteral("Delete All")},
        {kCmdBaseListColorsAndFonts, QStringLiteral("Colors && Fonts")},
        {kCmdSearchGoogle, QStringLiteral("Google")},
        {kCmdSearchYahoo, QStringLiteral("Yahoo")},
        {kCmdSearchBing, QStringLiteral("Bing")},
        {kCmdSummaryReportHtml, QStringLiteral("Report")},
        {kCmdToggleHelp, QStringLiteral("Help")},
        {kCmdAppSettings, QStringLiteral("Settings")},
        {kCmdToggleTaskPanelTheme, QStringLiteral("Panel Look")},
        {kCmdHomePage, QStringLiteral("Home Page")},
        {kCmdKnowledgeBase, QStringLiteral("Knowledge Base")},
        {kCmdAbout, QStringLiteral("About")},
        {kCmdSiteBox, QStringLiteral("Look Up Site")},
    };
    for (const auto& [command, label] : labels)
        Action(command)->setIconText(label);

    CCommandBar* bar = CommandBar();
    const int home = bar->AddTab(QStringLiteral("Research"));
    // Each view's tab index is stored so that ShowTaskEntry can bring up the tab of the view it
    // shows.
    m_viewTabs.insert(WorkView::Research, home);
    CCommandGroup* project = bar->AddGroup(home, QStringLiteral("Project"));
    project->AddLarge(Action(kCmdNewProject));
    project->AddLarge(Action(kCmdOpenProject));
    project->AddSmall(Action(kCmdSave));
    project->AddSmall(Action(kCmdSaveProjectCopyAs));
    project->AddSmall(Action(kCmdSetDataStorePath));

    CCommandGroup* research = bar->AddGroup(home, QStringLiteral("Research"));
    QToolButton* region = research->AddLarge(Action(kCmdMarketRegion), m_regionMenu);
    // The button opens the region gallery directly; its own action is bound to nothing.
    region->setPopupMode(QToolButton::InstantPopup);
    auto* findMenu = new QMenu(this);
    findMenu->addAction(Action(kCmdFindAgain));
    research->AddLarge(Action(kCmdFind), findMenu);
    // The same Stop All action also sits on the site tab, so both buttons share one enabled state.
    research->AddLarge(Action(kCmdStopAll));

    CCommandGroup* base = bar->AddGroup(home, QStringLiteral("Base Keywords"));
    base->AddSmall(Action(kCmdLookupBaseKeywordAgain));
    base->AddSmall(Action(kCmdDeleteSelectedBaseKeywords));
    base->AddSmall(Action(kCmdDeleteAllBaseKeywords));
    base->AddSmall(Action(kCmdBaseListColorsAndFonts));

    CCommandGroup* search = bar->AddGroup(home, QStringLiteral("Search"));
    search->AddSmall(Action(kCmdSearchGoogle));
    search->AddSmall(Action(kCmdSearchYahoo));
    search->AddSmall(Action(kCmdSearchBing));

    CCommandGroup* reports = bar->AddGroup(home, QStringLiteral("Reports"));
    auto* pdfMenu = new QMenu(this);
    for (int command : {kCmdSummaryReportPdf, kCmdTopSitesPdf, kCmdTopUrlsPdf})
        pdfMenu->addAction(Action(command));
    reports->AddLarge(Action(kCmdSummaryReportHtml), pdfMenu);
    // One button keeps the tab narrow: its menu opens each page of the research over time.
    m_viewTabs.insert(WorkView::OverTime, home);
    auto* overTimeMenu = new QMenu(this);
    for (int command : {kCmdPositionHistory, kCmdVisibilityChart, kCmdRunLog})
        overTimeMenu->addAction(Action(command));
    reports->AddLarge(Action(kCmdPositionHistory), overTimeMenu);

    CCommandGroup* view = bar->AddGroup(home, QStringLiteral("View"));
    view->AddLarge(Action(kCmdToggleHelp));
    view->AddSmall(Action(kCmdAppSettings));
    view->AddSmall(Action(kCmdToggleTaskPanelTheme));
    auto* themes = new QToolButton(view);
    themes->setObjectName(QStringLiteral("themesButton"));
    themes->setText(QStringLiteral("Themes"));
    // m_themeMenu is not created in this file, so it has to exist before CreateTabs runs.
    themes->setMenu(m_themeMenu);
    themes->setPopupMode(QToolButton::InstantPopup);
    themes->setAutoRaise(true);
    view->AddSmallWidget(themes);

    CCommandGroup* web = bar->AddGroup(home, QStringLiteral("Web"));
    web->AddSmall(Action(kCmdHomePage));
    web->AddSmall(Action(kCmdKnowledgeBase));
    auto* moreMenu = new QMenu(this);
    for (int command : {kCmdExtras, kCmdShare, kCmdSocialPage, kCmdFollow, kCmdNewsFeed})
        moreMenu->addAction(Action(command));
    web->AddSmall(Action(kCmdMoreTools), moreMenu);
    web->AddLarge(Action(kCmdAbout));

    // The database tab is created between the Research tab and the Keyword Manager tab, so the
    // tabs appear in that order.
    CreateDatabaseTab();

    const int keywordManager = bar->AddTab(app::kTaskKwManager);
    m_viewTabs.insert(WorkView::KeywordLists, keywordManager);
    CreateKeywordManagerTab(keywordManager);

    const int sitePop = bar->AddTab(app::kTaskSitePop);
    m_viewTabs.insert(WorkView::SitePop, sitePop);
    CCommandGroup* site = bar->AddGroup(sitePop, QStringLiteral("Track A Site"));
    m_siteBox = new QLineEdit;
    m_siteBox->setObjectName(QStringLiteral("siteBox"));
    m_siteBox->setPlaceholderText(QStringLiteral("www.example.com"));
    m_siteBox->setMinimumWidth(220);
    m_siteBox->setToolTip(Action(kCmdSiteBox)->toolTip());
    site->AddSmallWidget(m_siteBox);
    site->AddSmall(Action(kCmdSiteBox));
    // Enter in the site box triggers the same action as its button, which runs RequestSite.
    connect(m_siteBox, &QLineEdit::returnPressed, Action(kCmdSiteBox), &QAction::trigger);
    CCommandGroup* lookups = bar->AddGroup(sitePop, QStringLiteral("Look-ups"));
    lookups->AddLarge(Action(kCmdStopAll));
}

QMenu* CMainFrame::KeywordMenu(std::initializer_list<int> commands)
{
    auto* menu = new QMenu(this);
    for (int command : commands) {
        // A zero id stands for a separator, so no command may use id 0 in these lists.
        if (command == 0)
            menu->addSeparator();
        else
            menu->addAction(Action(command));
    }
    return menu;
}

void CMainFrame::CreateKeywordManagerTab(int tab)
{
    CCommandBar* bar = CommandBar();
    CCommandGroup* input = bar->AddGroup(tab, QStringLiteral("Input List"));
    input->AddLarge(Action(kCmdKwAdd), KeywordMenu({kCmdKwPaste}));
    input->AddLarge(Action(kCmdKwImport));
    input->AddSmall(Action(kCmdKwUndo));

    CCommandGroup* remove = bar->AddGroup(tab, QStringLiteral("Remove Unwanted"));
    remove->AddSmall(Action(kCmdKwRemoveAll));
    remove->AddSmall(Action(kCmdKwRemoveSelected));
    remove->AddSmall(Action(kCmdKwRemoveDuplicates));
    remove->AddSmall(Action(kCmdKwRemoveByLength),
                     KeywordMenu({kCmdKwRemoveLessThan, kCmdKwRemoveEqualTo, kCmdKwRemoveMoreThan}));
    remove->AddSmall(Action(kCmdKwRemoveContaining),
                     KeywordMenu({kCmdKwRemoveAtStart, kCmdKwRemoveAtEnd, kCmdKwRemoveInMiddle,
                                  kCmdKwRemoveAnywhere, kCmdKwRemoveAtStartOrEnd}));

    CCommandGroup* clean = bar->AddGroup(tab, QStringLiteral("Clean Keywords"));
    clean->AddSmall(
        Action(kCmdKwCharacters),
        KeywordMenu({kCmdKwCharactersAtStart, kCmdKwCharactersAtStart + 1, kCmdKwCharactersAtStart + 2,
                     kCmdKwCharactersAtStart + 3, kCmdKwCharactersAtStartOrEnd}));
    clean->AddSmall(
        Action(kCmdKwSubstrings),
        KeywordMenu({kCmdKwSubstringsAtStart, kCmdKwSubstringsAtStart + 1, kCmdKwSubstringsAtStart + 2,
                     kCmdKwSubstringsAtStart + 3, kCmdKwSubstringsAtStartOrEnd}));
    clean->AddSmall(Action(kCmdKwRepeatedChars), KeywordMenu({kCmdKwRepeatedSpaces}));

    CCommandGroup* modify = bar->AddGroup(tab, QStringLiteral("Modify Keywords"));
    modify->AddSmall(Action(kCmdKwFindAndReplace));
    modify->AddSmall(Action(kCmdKwLowercase));
    modify->AddSmall(Action(kCmdKwUppercase), KeywordMenu({kCmdKwFirstLetter}));
    modify->AddSmall(Action(kCmdKwGoogleWrap),
                     KeywordMenu({kCmdKwPhraseMatch, kCmdKwExactMatch, kCmdKwBroadMatch}));
    modify->AddSmall(Action(kCmdKwModifyAppend),
                     KeywordMenu({kCmdKwModifyAppendAtStart, kCmdKwModifyAppendAtEnd}));
    // The zeros split the sort menu into alphabetic, length and word-count pairs.
    modify->AddSmall(Action(kCmdKwSort), KeywordMenu({kCmdKwSortAscending, kCmdKwSortDescending, 0,
                                                      kCmdKwLengthAscending, kCmdKwLengthDescending, 0,
                                                      kCmdKwWordCountAscending, kCmdKwWordCountDescending}));

    CCommandGroup* multiply = bar->AddGroup(tab, QStringLiteral("Multiply Keywords"));
    multiply->AddSmall(Action(kCmdKwMultiplyReplace));
    multiply->AddSmall(Action(kCmdKwMisspell));
    multiply->AddSmall(Action(kCmdKwMultiplyGoogle),
                       KeywordMenu({kCmdKwMultiplyPhrase, kCmdKwMultiplyExact, kCmdKwMultiplyBroad}));
    multiply->AddSmall(Action(kCmdKwMultiplyAppend),
                       KeywordMenu({kCmdKwMultiplyAppendAtStart, kCmdKwMultiplyAppendAtEnd}));
    multiply->AddSmall(Action(kCmdKwRecombine));

    CCommandGroup* output = bar->AddGroup(tab, QStringLiteral("Output"));
    output->AddSmall(Action(kCmdKwFilter),
                     KeywordMenu({kCmdKwSelectLessThan, kCmdKwSelectEqualTo, kCmdKwSelectMoreThan, 0,
                                  kCmdKwSelectAtStart, kCmdKwSelectAtStart + 1, kCmdKwSelectAtStart + 2,
                                  kCmdKwSelectAnywhere, 0, kCmdKwSelectAll, kCmdKwInvertSelection}));
    output->AddSmall(Action(kCmdKwExport),
                     KeywordMenu({kCmdKwExportAll, kCmdKwExportAllCsv, kCmdKwExportAllTab, 0,
                                  kCmdKwExportSelected, kCmdKwExportSelectedCsv, kCmdKwExportSelectedTab, 0,
                                  kCmdKwExportAllToList, kCmdKwExportSelectedToList}));
    output->AddSmall(Action(kCmdKwCopy), KeywordMenu({kCmdKwCopyAll, kCmdKwCopySelected, kCmdKwCopyAllCsv,
                                                      kCmdKwCopySelectedCsv}));

    CCommandGroup* copy = bar->AddGroup(tab, QStringLiteral("Copy Base Keywords To List"));
    copy->AddLarge(Action(kCmdCopySelectedKeywords));
    copy->AddLarge(Action(kCmdCopyAllKeywords));
}

void CMainFrame::CreateDatabaseTab()
{
    CCommandBar* bar = CommandBar();
    const int database = bar->AddTab(app::kTaskKwDatabase);
    // The database and the planner share one tab, so ShowTaskEntry brings up this tab for either
    // view.
    m_viewTabs.insert(WorkView::KeywordDatabase, database);
    m_viewTabs.insert(WorkView::KeywordPlanner, database);
    CCommandGroup* show = bar->AddGroup(database, QStringLiteral("Keyword Database"));
    show->AddLarge(Action(kCmdKeywordDatabase));
    show->AddLarge(Action(kCmdGoogleKwt));

    CCommandGroup* file = bar->AddGroup(database, QStringLiteral("Database"));
    file->AddLarge(Action(kCmdDbNew));
    file->AddLarge(Action(kCmdDbOpen));
    file->AddLarge(Action(kCmdDbImportCsv));
    file->AddLarge(Action(kCmdDbImportFolder));

    CCommandGroup* edit = bar->AddGroup(database, QStringLiteral("Keywords"));
    edit->AddSmall(Action(kCmdDbDeleteSelected));
    edit->AddSmall(Action(kCmdDbDeleteAll));
    edit->AddSmall(Action(kCmdDbCopySelectedKeywords));
    edit->AddSmall(Action(kCmdDbCopyAllKeywords));
    edit->AddSmall(Action(kCmdDbSelectedToMyKeywords));
    edit->AddSmall(Action(kCmdDbAllToMyKeywords));
    Action(kCmdDbAllToMyKeywords)->setIconText(QStringLiteral("Move All"));

    CCommandGroup* query = bar->AddGroup(database, QStringLiteral("Query"));
    auto* filterLabel = new QLabel(QStringLiteral("Display Keywords containing"));
    filterLabel->setObjectName(QStringLiteral("label2226"));
    query->AddSmallWidget(filterLabel);
    // Every applied text joins the box's list for this run; the list is not stored.
    m_filterBox = new QComboBox;
    m_filterBox->setObjectName(QStringLiteral("filterBox2229"));
    m_filterBox->setEditable(true);
    // NoInsert keeps Enter from adding entries; ApplyDatabaseFilter inserts the applied text
    // itself, at the top.
    m_filterBox->setInsertPolicy(QComboBox::NoInsert);
    m_filterBox->setFixedWidth(160);
    m_filterBox->setToolTip(QStringLiteral("Type a text and press Enter: \"shoe\", \"a%\" (begins with a), "
                                           "\"red|blue\" (either), \"red+shoes\" (both)"));
    query->AddSmallWidget(m_filterBox);
    query->AddSmall(Action(kCmdDbRefresh));
    auto* sortLabel = new QLabel(QStringLiteral("Sort By"));
    sortLabel->setObjectName(QStringLiteral("label2225"));
    query->AddSmallWidget(sortLabel);
    m_sortList = new QComboBox;
    m_sortList->setObjectName(QStringLiteral("sortList2227"));
    m_sortList->addItems(kwdb::SortChoiceLabels());
    m_sortList->setFixedWidth(130);
    const int stored = m_profile.Get(ProfileKeys::GoogleKwdSort);
    // A stored index outside the list falls back to the first choice. For example, a stored 7 with
    // five choices gives 0, and so does a negative value.
    m_sortList->setCurrentIndex(stored >= 0 && stored < m_sortList->count() ? stored : 0);
    query->AddSmallWidget(m_sortList);
    QAction* descending = Action(kCmdDbSortDescending);
    descending->setCheckable(true);
    // The action's check mark starts from the profile value read in the constructor; the command
    // lambda keeps both in step afterwards.
    descending->setChecked(m_dbSortDesc);
    query->AddSmall(descending);
    connect(m_filterBox->lineEdit(), &QLineEdit::returnPressed, Action(kCmdDbRefresh), &QAction::trigger);
    // Whether a sort column is chosen enters the frame state, so the command states are recomputed
    // on each change.
    connect(m_sortList, &QComboBox::currentIndexChanged, this, [this] { UpdateCommandStates(); });
}

void CMainFrame::ApplyDatabaseFilter()
{
    // The trimmed text is both stored and applied, so "  shoe " and "shoe" count as the same
    // entry.
    const QString text = m_filterBox->currentText().trimmed();
    // Duplicates are matched exactly and with case; an empty text never joins the list but is
    // still applied, which clears the filter.
    if (!text.isEmpty() && m_filterBox->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        m_filterBox->insertItem(0, text);
    // The edit is set again after the insert so the box shows the trimmed text that was applied.
    m_filterBox->setEditText(text);
    QString sortText;
    if (m_sortList->currentIndex() >= 0) {
        sortText = m_sortList->currentText().trimmed();
        // The sort choice is stored only when one is selected; with no selection an empty sort
        // text is passed.
        m_profile.Write(ProfileKeys::GoogleKwdSort, m_sortList->currentIndex());
    }
    // On other views only the box list and the stored sort choice change. The counts and states
    // are refreshed only when the view reports that the filter was applied.
    if (m_view == WorkView::KeywordDatabase &&
        m_databasePane->View()->ApplyFilter(text, sortText, m_dbSortDesc))
        OnDataChanged();
}

void CMainFrame::OnDataChanged()
{
    // The pane is null before CreateViews and after the destructor; document signals can arrive in
    // either state.
    if (m_databasePane)
        m_databasePane->View()->UpdateFromDatabase();
    UpdateCountPanes();
    UpdateCommandStates();
}

void CMainFrame::UpdateCountPanes()
{
    // The database view shows its totals, a keyword list its entries and selection; the other
    // views have nothing to count.
    if (m_view == WorkView::KeywordDatabase) {
        SetKeywordCounts(m_database.KeywordCount(), m_database.DisplayedCount());
    } else if (m_view == WorkView::KeywordLists && m_keywordLists && m_keywordLists->CurrentListView()) {
        const CKwListView* list = m_keywordLists->CurrentListView();
        SetCountTexts(QStringLiteral("Entries: %1").arg(list->GetRowCount()),
                      QStringLiteral("Selected: %1").arg(list->SelectedCount()));
    } else {
        SetCountTexts(QString(), QString());
    }
}

void CMainFrame::UpdateDatabaseCounts()
{
    UpdateCountPanes();
    // Sorting an empty list means nothing, so the sort box is disabled until the view holds rows.
    m_sortList->setEnabled(m_databasePane->View()->RowCount() > 0);
    UpdateCommandStates();
}

void CMainFrame::CreateViews()
{
    // The research page: the suggestions beside the three engines' lists.
    auto* research = new QSplitter(Qt::Horizontal, WorkArea());
    research->setObjectName(QStringLiteral("researchSplitter"));
    m_kelpieView = new CKelpieView(m_profile, m_kelpieDoc, research);
    m_rankView = new CSERankCmpView(m_profile, m_kelpieDoc, m_failures, research);
    m_rankView->SetQueue(&m_queue);
    research->addWidget(m_kelpieView);
    research->addWidget(m_rankView);
    // Stretch 0 and 1 give all extra width to the rank view; the 300 and 900 sizes apply only
    // until a saved state is restored at the end.
    research->setStretchFactor(0, 0);
    research->setStretchFactor(1, 1);
    research->setSizes({300, 900});

    // "Site/Link Pop": the tracked sites above the selected site's own page.
    auto* sites = new QSplitter(Qt::Vertical, WorkArea());
    sites->setObjectName(QStringLiteral("sitePopSplitter"));
    m_sitePopView = new CMySitePopView(m_profile, m_kelpieDoc, sites);
    m_ownSitePage = new COwnSitePageView(m_profile, m_kelpieDoc, sites);
    sites->addWidget(m_sitePopView);
    sites->addWidget(m_ownSitePage);
    // A 3:2 stretch shares extra height between the site list and the site's own page.
    sites->setStretchFactor(0, 3);
    sites->setStretchFactor(1, 2);

    CKwSuggestionView* suggestions = m_kelpieView->SuggestionView();
    connect(suggestions, &CKwSuggestionView::QueryTextChosen, this,
            [this](const QString& keyword) { m_taskPanel->KeywordBox()->setEditText(keyword); });
    connect(suggestions, &CKwSuggestionView::LookupRequested, this,
            [this](const QString& keyword, bool makeCurrent) {
                // Suggestions are looked up on every engine without forcing; the signal decides
                // whether the keyword becomes current.
                ResearchKeyword(keyword, kAll, false, makeCurrent);
            });
    connect(suggestions, &CKwSuggestionView::CopyToKeywordList, this, &CMainFrame::CopyToKeywordList);
    connect(m_sitePopView, &CSitePopView::SiteLookupsRequested, this, [this](const QStringList& urls) {
        // Each address is requested on its own, and the busy display is updated once after the
        // whole batch.
        for (const QString& url : urls)
            m_sitePop.RequestSitePopLookups(url);
        UpdateBusy();
    });
    connect(m_sitePopView, &CSitePopView::SiteKindsRequested, this,
            [this](const QStringList& urls, const QStringList& kinds) {
                for (const QString& url : urls) {
                    for (const QString& kind : kinds)
                        m_sitePop.RequestSitePopLookup(url, kind);
                }
                UpdateBusy();
            });
    // Every list copies through the frame's clipboard and opens addresses through its checks.
    for (CXTListViewEx* list : std::initializer_list<CXTListViewEx*>{
             suggestions, m_sitePopView, m_ownSitePage->KeywordList(), m_ownSitePage->LinkList()})
        list->SetFrameUi(&m_ui);
    m_rankView->SetFrameUi(&m_ui);
    // Their first update: the row selected last is selected again.
    suggestions->RestoreSelection();
    m_sitePopView->InitialUpdate();

    m_databasePane = new CKwDatabasePane(m_database, m_kelpieDoc, m_profile, m_ui, WorkArea());
    CGoogleKwDbView* list = m_databasePane->View();
    // The view is given the actions so that it can change their enabled states itself: the copy
    // pair, the move pair and the delete.
    list->SetCommandActions({Action(kCmdDbCopySelectedKeywords), Action(kCmdDbCopyAllKeywords)},
                            {Action(kCmdDbSelectedToMyKeywords), Action(kCmdDbAllToMyKeywords)},
                            Action(kCmdDbDeleteSelected));
    // The region is set before InitialUpdate so that the first fill already uses the project's
    // region.
    list->SetMarketRegion(app::EffectiveRegion(m_kelpieDoc));
    connect(list, &CGoogleCSVDbView::CountsChanged, this, &CMainFrame::UpdateDatabaseCounts);
    connect(list, &CGoogleCSVDbView::RowSelectionChanged, this, &CMainFrame::UpdateCommandStates);
    list->InitialUpdate();
    m_keywordLists = new CKwListTabView(m_kelpieDoc, m_profile, m_ui, WorkArea());
    // The zeros in this list become separators in the list's context menu, as in KeywordMenu.
    m_keywordLists->SetContextMenu(
        KeywordMenu({kCmdKwAdd, kCmdKwPaste, kCmdKwImport, 0, kCmdKwUndo, 0, kCmdKwRemoveSelected,
                     kCmdKwRemoveAll, 0, kCmdKwCopySelected, kCmdKwCopyAll, 0, kCmdKwSelectAll,
                     kCmdKwInvertSelection, 0, kCmdKwExportSelectedToList, kCmdKwExportAllToList}));
    connect(m_keywordLists, &CKwListTabView::StateChanged, this, [this] {
        UpdateCountPanes();
        UpdateCommandStates();
    });
    QList<std::pair<WorkView, QWidget*>> views{{WorkView::Research, research},
                                               {WorkView::SitePop, sites},
                                               {WorkView::KeywordLists, m_keywordLists},
                                               {WorkView::KeywordDatabase, m_databasePane}};
    // The planner's placeholder is added after the four fixed views. The over-time view is created
    // only here, so m_overTime stays null until this line.
    views.append({WorkView::KeywordPlanner, KeywordPlannerView()});
    m_overTime = new COverTimeView(m_profile, m_kelpieDoc, m_database, WorkArea());
    views.append({WorkView::OverTime, m_overTime});
    for (const auto& [view, widget] : views) {
        // Object names come from the enum's integer values, so renumbering WorkView renames the
        // widgets.
        widget->setObjectName(QStringLiteral("view%1").arg(static_cast<int>(view)));
        widget->setAccessibleName(app::CaptionOf(view));
        WorkArea()->addWidget(widget);
        // m_views is the only route from a WorkView to its widget; ShowView and Find read it.
        m_views.insert(view, widget);
    }
    for (QSplitter* splitter : {research, sites}) {
        // The splitter's object name is the profile key, so renaming a splitter loses its stored
        // sizes.
        widgets::RestoreState(*splitter, m_profile, {kSplitterSection, splitter->objectName(), QString()});
    }
}

void CMainFrame::ShowTaskEntry(const QString& entry)
{
    // "Kw Database" runs the database command chosen last: the database view, or the planner
    // (which may open in the browser instead).
    if (entry == app::kTaskKwDatabase)
        RunCommand(m_dbViewCommand);
    else
        ShowView(app::ViewOfTaskEntry(entry, m_dbViewCommand));
    // The planner may have opened in the browser instead: the entry of the view shown stays marked.
    m_taskPanel->MarkEntry(app::TaskEntryOfView(m_view));
    // The command bar shows the commands of the view chosen (the start keeps the tab of the saved
    // arrangement).
    CommandBar()->Tabs()->setCurrentIndex(m_viewTabs.value(m_view));
}

void CMainFrame::ShowView(WorkView view)
{
    // m_view is set first because UpdateCountPanes and UpdateCommandStates, through
    // CurrentFrameState, read it.
    m_view = view;
    WorkArea()->setCurrentWidget(m_views.value(view));
    // Some views hide the region pane, as app::ShowsRegionPane decides for each view.
    RegionPane()->setVisible(app::ShowsRegionPane(view));
    SetHelpTopic(app::HelpTopicOf(view));
    UpdateCountPanes();
    // The title combines the view's caption with the project name, so a project change needs
    // ShowView again, as RefreshFrame(-1) does.
    setWindowTitle(app::WindowTitle(view, m_kelpieDoc.GetProjectName()));
    m_taskPanel->MarkEntry(app::TaskEntryOfView(view));
    UpdateCommandStates();
}

void CMainFrame::ReloadBaseKeywords()
{
    // The selection is kept as text, not as a row, because a reload can reorder or remove rows.
    const QString selected = SelectedBaseKeyword();
    m_taskPanel->BaseKeywordModel()->Reload();
    // With nothing selected, the document's current keyword is selected after the reload instead.
    const QString keep = selected.isEmpty() ? m_kelpieDoc.m_searchResults.GetPivot() : selected;
    m_taskPanel->SelectRow(m_taskPanel->BaseKeywordModel()->FindKeyword(keep));
}

void CMainFrame::SelectProjectKeyword()
{
    // The rows are another project's now: the old selection means nothing. The project's current
    // keyword is selected, else its first one.
    CBaseKeywordModel* model = m_taskPanel->BaseKeywordModel();
    model->Reload();
    const QString current = m_kelpieDoc.m_searchResults.GetPivot();
    const int row = model->FindKeyword(current);
    // A project without the current keyword, or without one at all, gets its first row selected.
    m_taskPanel->SelectRow(row >= 0 ? row : 0);
    // The keyword box is left as it was when the project has no current keyword.
    if (!current.isEmpty())
        m_taskPanel->KeywordBox()->setEditText(current);
}

QString CMainFrame::SelectedBaseKeyword() const
{
    const int row = m_taskPanel->SelectedRow();
    // A negative row means no selection and gives an empty text, which every caller treats as
    // nothing to do.
    return row < 0 ? QString() : m_kelpieDoc.m_searchResults.GetText(row, QStringLiteral("Keyword"));
}

int CMainFrame::ResearchKeyword(const QString& keyword, const QString& engineChoice, bool force,
                                bool makeCurrent)
{
    int row = -1;
    int added = 0;
    {
        // The rollback restores the previous value at the end of the block, so a nested call
        // leaves the flag raised for its caller.
        const QScopedValueRollback<bool> changing(m_changingResults, true);
        added = app::ResearchKeyword(&m_kelpieDoc, m_queue, keyword, engineChoice, force, makeCurrent, &row);
    }
    // A negative row means the keyword did not enter the base table, so the list is neither
    // reloaded nor reselected.
    if (row >= 0) {
        m_taskPanel->BaseKeywordModel()->Reload();
        m_taskPanel->SelectRow(m_taskPanel->BaseKeywordModel()->FindKeyword(keyword));
    }
    UpdateCommandStates();
    UpdateBusy();
    // The returned count comes straight from app::ResearchKeyword; the suggestion and Analyze
    // paths ignore it.
    return added;
}

QWidget* CMainFrame::KeywordPlannerView()
{
    auto* view = new CViewPlaceholder(
        app::CaptionOf(WorkView::KeywordPlanner),
        tr("The Google keyword planner is a web page. Open it in your browser, download its keyword "
           "ideas as a CSV file, and import the file into the keyword database."),
        WorkArea());
    // The button opens the planner page in the browser; the import button triggers the database's
    // own CSV import action.
    connect(view->AddButton(tr("Open in Browser")), &QPushButton::clicked, this,
            [this] { OpenWebPage(kKeywordPlannerUrl); });
    connect(view->AddButton(tr("Import CSV...")), &QPushButton::clicked, Action(kCmdDbImportCsv),
            &QAction::trigger);
    return view;
}

void CMainFrame::Analyze()
{
    CPersistentComboBox* box = m_taskPanel->KeywordBox();
    // The text is read before CommitText; when CommitText returns false nothing is looked up.
    const QString keyword = box->currentText().trimmed();
    if (!box->CommitText())
        return;
    // Analyze looks the keyword up on every engine without forcing and makes it current.
    ResearchKeyword(keyword, kAll, false, true);
}

void CMainFrame::ChooseRegion(const QString& region)
{
    // The question is asked only when app::RegionChangeNeedsQuestion says so; otherwise the region
    // changes at once.
    if (app::RegionChangeNeedsQuestion(m_kelpieDoc, region) &&
        m_ui.Ask(app::kRegionChangeQuestion) != IFrameUi::Answer::Yes) {
        // A refusal still refreshes the region pane, so the gallery's check mark returns to the
        // region in effect; the click had already moved it to the refused region.
        RefreshFrame(kPaneRegion);
        return;
    }
    m_kelpieDoc.m_marketRegion = region;
    RefreshFrame(kPaneRegion);
}

void CMainFrame::RefreshFrame(int pane)
{
    // The effective region, not m_marketRegion directly, feeds the pane text, the database view,
    // the gallery and the button.
    const QString region = app::EffectiveRegion(m_kelpieDoc);
    RegionPane()->setText(research::RegionCode(region));
    if (m_databasePane)
        m_databasePane->View()->SetMarketRegion(region);
    const int index = RegionIndex(region);
    // An unknown region leaves the gallery's last checked action as it was.
    if (index >= 0)
        m_regionGroup->actions().at(index)->setChecked(true);
    const QString caption =
        research::RegionCaption(index >= 0 ? research::MarketRegions().at(index) : region);
    Action(kCmdMarketRegion)->setIconText(QStringLiteral("Region"));
    Action(kCmdMarketRegion)->setToolTip(QStringLiteral("Market Region: ") + caption);
    Action(kCmdMarketRegion)
        ->setIcon(index >= 0 ? RegionBadge(index, region) : CommandIcon(kCmdMarketRegion));
    // -1 asks for a full refresh: the project's keyword is selected again and the view is shown
    // again before the base frame refreshes.
    if (pane == -1) {
        SelectProjectKeyword();
        ShowView(m_view);
    }
    CBrickyardFrame::RefreshFrame(pane);
}

FrameState CMainFrame::CurrentFrameState() const
{
    FrameState state =
        app::FrameStateOf(&m_kelpieDoc, m_queue, m_profile.Get(ProfileKeys::OpenGoogleKwtInBrowser) != 0);
    // The panel can be null while the frame is being built, before the task panel exists.
    state.hasBaseSelection = m_taskPanel && m_taskPanel->SelectedRow() >= 0;
    state.hasSummaryReport = true;
    state.hasSitePopView = true;
    state.hasOverTimeView = m_overTime != nullptr;
    state.hasKeywordListChooser = true;
    state.hasListColorsDialog = true;
    // A list's own state is reported only while the keyword lists view is shown and has a current
    // list.
    if (m_view == WorkView::KeywordLists && m_keywordLists && m_keywordLists->CurrentListView())
        state.keywordView = m_keywordLists->CurrentListView()->State();
    state.hasKeywordDatabaseView = m_databasePane != nullptr;
    if (m_databasePane) {
        const CGoogleKwDbView* list = m_databasePane->View();
        state.showsDatabaseView = m_view == WorkView::KeywordDatabase;
        state.databaseRows = list->RowCount();
        state.databaseSelection = list->SelectedCount();
        state.databaseImportRunning = list->IsImporting();
    }
    // A sort counts as chosen only when its label maps to a non-empty column.
    state.databaseSortChosen = m_sortList && !kwdb::SortColumnFor(m_sortList->currentText()).isEmpty();
    return state;
}

bool CMainFrame::MayClose()
{
    // Running look-ups need an answer: declining keeps the window open, accepting stops every
    // look-up before closing.
    if (!app::MayCloseFrame(m_queue)) {
        if (!m_ui.Choose(app::kStopLookupsToExit, app::kStopAndQuit, app::kKeepLookingUp))
            return false;
        m_queue.StopAllLookups();
    }
    // The keyword history and splitter sizes are saved only once closing is certain.
    m_taskPanel->KeywordBox()->SaveHistory();
    for (const auto* splitter : WorkArea()->findChildren<QSplitter*>(Qt::FindDirectChildrenOnly))
        widgets::SaveState(*splitter, m_profile, {kSplitterSection, splitter->objectName(), QString()});
    return true;
}

void CMainFrame::Find(bool again)
{
    // Find Again asks for a text, like Find, when nothing has been searched for yet.
    if (!again || m_findText.isEmpty()) {
        const std::optional<QString> text = m_ui.AskText(
            QStringLiteral("Find Text"),
            QStringLiteral("Please type in the text to find within the display list."), m_findText);
        // A cancelled prompt keeps the previous text; an accepted empty text is stored but matches
        // nothing, since FindAndSelect rejects empty text.
        if (!text)
            return;
        m_findText = *text;
    }
    // Each item view inside the current view's widget is searched in findChildren order; the first
    // one with a match takes the selection and ends the search.
    for (QAbstractItemView* view : m_views.value(m_view)->findChildren<QAbstractItemView*>()) {
        if (FindAndSelect(view, m_findText))
            return;
    }
}

void CMainFrame::SearchIn(const QString& engine)
{
    const QString keyword = SelectedBaseKeyword();
    if (keyword.isEmpty())
        return;
    // The search address is built with the effective region, so the browser searches the region
    // the project uses.
    OpenWebPage(research::BuildBrowserSearchUrl(engine, keyword, app::EffectiveRegion(m_kelpieDoc)));
}

void CMainFrame::WriteReport()
{
    // The page is built before the file dialog, so the work is done even when the dialog is
    // cancelled.
    const QString page = reports::BuildSummaryReport(
        reports::GatherReportInput(m_kelpieDoc.m_searchResults, m_profile), reports::ReportStyleSheet());
    const QString path = app::ShowFileDialog(m_ui, m_profile, FileDialogs::SaveHtml);
    // An empty path means the dialog was cancelled; nothing is written or reported.
    if (path.isEmpty())
        return;
    if (!reports::WriteSummaryReport(path, page)) {
        m_ui.ShowMessage(QStringLiteral("Unable to write the file\n") + path);
        return;
    }
    if (m_ui.Ask(kReportWrittenQuestion.arg(path)) == IFrameUi::Answer::Yes)
        m_ui.OpenBrowser(QUrl::fromLocalFile(path).toString());
}

void CMainFrame::WritePdfReport(int command)
{
    const CSearchResultTableData& results = m_kelpieDoc.m_searchResults;
    const SummaryReportInput input = reports::GatherReportInput(results, m_profile);
    QString page;
    // The summary and top-sites commands are checked by id; any other command here gives the URL
    // competition report.
    if (command == kCmdSummaryReportPdf)
        page = reports::BuildSummaryReport(input, reports::ReportStyleSheet());
    else if (command == kCmdTopSitesPdf)
        page = reports::BuildCompetitionReport(reports::CompetitionKind::Sites, results.m_siteTable, input);
    else
        page = reports::BuildCompetitionReport(reports::CompetitionKind::Urls, results.m_urlTable, input);
    const QString path = app::ShowFileDialog(m_ui, m_profile, FileDialogs::SavePdf);
    if (path.isEmpty())
        return;
    // The leading scope operator calls the free function, not this member of the same name.
    if (!::WritePdfReport(path, page)) {
        m_ui.ShowMessage(QStringLiteral("Unable to write the file\n") + path);
        return;
    }
    if (m_ui.Ask(kReportWrittenQuestion.arg(path)) == IFrameUi::Answer::Yes)
        m_ui.OpenBrowser(QUrl::fromLocalFile(path).toString());
}

void CMainFrame::CopyToKeywordList(const QStringList& keywords)
{
    // An empty list returns before the list chooser opens.
    if (keywords.isEmpty())
        return;
    const std::optional<int> list =
        m_ui.ChooseFromList(app::kCopyToListTitle, app::kCopyToListPrompt, keywords::KeywordListNames());
    // An empty optional means the chooser was cancelled.
    if (list)
        app::AppendToKeywordList(m_kelpieDoc, *list, keywords);
}

void CMainFrame::CopyBaseKeywordsToList(bool selectedOnly)
{
    QStringList keywords;
    const CSearchResultTableData& table = m_kelpieDoc.m_searchResults;
    if (selectedOnly) {
        // Selected rows are taken in the order the panel returns them, and each row's Keyword
        // column becomes one entry.
        for (int row : m_taskPanel->SelectedRows())
            keywords.append(table.GetText(row, QStringLiteral("Keyword")));
    } else {
        for (int row = 0; row < table.GetRowCount(); ++row)
            keywords.append(table.GetText(row, QStringLiteral("Keyword")));
    }
    CopyToKeywordList(keywords);
}

void CMainFrame::RequestSite()
{
    QString site = m_siteBox->text().trimmed();
    if (site.isEmpty())
        return;
    // The look-ups get the trimmed text as typed; the normalised form is used only to find the
    // site's row in the list.
    m_sitePop.RequestSitePopLookups(site);
    text::NormaliseSiteUrl(site);
    m_sitePopView->SelectUrl(site);
    UpdateBusy();
}

void CMainFrame::RunKeywordCommand(int command)
{
    // Keyword commands do nothing on any other view or when no list is current.
    if (m_view == WorkView::KeywordLists && m_keywordLists->CurrentListView())
        m_keywordLists->CurrentListView()->OnCommand(command);
}

void CMainFrame::BindProductCommands()
{
    // The keyword commands (the frame's Find and Replace among them) go to the list shown.
    for (const CommandText& entry : app::CommandTable()) {
        // Find is also a keyword command but is bound apart below, because it searches the shown
        // lists outside the keyword lists view.
        if (keywords::IsKeywordCommand(entry.id) && entry.id != kCmdFind)
            BindCommand(entry.id, [this, command = entry.id] { RunKeywordCommand(command); });
    }
    BindCommand(kCmdFind, [this] {
        if (m_view == WorkView::KeywordLists)
            RunKeywordCommand(kCmdFind);
        else
            Find(false);
    });
    BindCommand(kCmdFindAgain, [this] { Find(true); });
    BindCommand(kCmdCopySelectedKeywords, [this] { CopyBaseKeywordsToList(true); });
    BindCommand(kCmdCopyAllKeywords, [this] { CopyBaseKeywordsToList(false); });
    BindCommand(kCmdSelectBaseKeyword, [this] {
        const QString keyword = SelectedBaseKeyword();
        // Nothing happens when no keyword is selected or when SetCurrentKeyword returns -1.
        if (!keyword.isEmpty() && m_kelpieDoc.m_searchResults.SetCurrentKeyword(keyword) != -1) {
            const QScopedValueRollback<bool> changing(m_changingResults, true);
            // The signal is raised with the flag set, so the handler updates the views without
            // reloading the base list and losing the selection just made.
            Q_EMIT m_kelpieDoc.ResultsChanged();
        }
    });
    BindCommand(kCmdDeleteSelectedBaseKeywords, [this] {
        const QList<int> rows = m_taskPanel->SelectedRows();
        if (rows.isEmpty())
            return;
        // After the delete, the row at the smallest deleted index is selected, clamped to the last
        // row. For example, deleting rows 2 and 5 of 6 leaves 4 rows and selects min(2, 3) = 2;
        // deleting every row gives a row count of 0 and selects -1.
        const int first = *std::min_element(rows.begin(), rows.end());
        {
            const QScopedValueRollback<bool> changing(m_changingResults, true);
            app::DeleteBaseKeywords(m_kelpieDoc, rows);
        }
        m_taskPanel->BaseKeywordModel()->Reload();
        m_taskPanel->SelectRow(qMin(first, m_kelpieDoc.m_searchResults.GetRowCount() - 1));
    });
    BindCommand(kCmdDeleteAllBaseKeywords, [this] {
        // An empty table returns before the question is asked.
        if (m_kelpieDoc.m_searchResults.GetRowCount() == 0 ||
            m_ui.Ask(app::kDeleteAllBaseKeywordsQuestion) != IFrameUi::Answer::Yes)
            return;
        {
            const QScopedValueRollback<bool> changing(m_changingResults, true);
            app::DeleteAllBaseKeywords(m_kelpieDoc);
        }
        m_taskPanel->BaseKeywordModel()->Reload();
    });
    BindCommand(kCmdLookupBaseKeywordAgain, [this] {
        if (!SelectedBaseKeyword().isEmpty())
            ResearchKeyword(SelectedBaseKeyword(), kAll, true, false);
    });
    BindCommand(kCmdSearchGoogle, [this] { SearchIn(QStringLiteral("Google")); });
    BindCommand(kCmdSearchYahoo, [this] { SearchIn(QStringLiteral("Yahoo")); });
    BindCommand(kCmdSearchBing, [this] { SearchIn(QStringLiteral("Bing")); });
    BindCommand(kCmdKeywordDatabase, [this] {
        // The command is remembered so the task panel's database entry runs the same command next
        // time.
        m_dbViewCommand = kCmdKeywordDatabase;
        ShowView(WorkView::KeywordDatabase);
    });
    BindCommand(kCmdGoogleKwt, [this] {
        m_dbViewCommand = kCmdGoogleKwt;
        // A non-zero profile value opens the planner in the browser; the view shown stays as it
        // was.
        if (m_profile.Get(ProfileKeys::OpenGoogleKwtInBrowser) != 0)
            OpenWebPage(kKeywordPlannerUrl);
        else
            ShowView(WorkView::KeywordPlanner);
    });
    BindCommand(kCmdSiteBox, [this] { RequestSite(); });
    const QList<std::pair<int, COverTimeView::Page>> overTimePages{
        {kCmdPositionHistory, COverTimeView::PositionsPage},
        {kCmdVisibilityChart, COverTimeView::VisibilityPage},
        {kCmdRunLog, COverTimeView::RunsPage}};
    for (const auto& [command, page] : overTimePages) {
        // The page is copied into the lambda, since the structured binding is not captured by
        // name.
        BindCommand(command, [this, page = page] {
            ShowView(WorkView::OverTime);
            m_overTime->ShowPage(page);
        });
    }
    BindCommand(kCmdDbRefresh, [this] { ApplyDatabaseFilter(); });
    BindCommand(kCmdDbSortDescending, [this] {
        // The toggle is stored at once but applied only when the filter runs again, through
        // Refresh.
        m_dbSortDesc = !m_dbSortDesc;
        Action(kCmdDbSortDescending)->setChecked(m_dbSortDesc);
        m_profile.Write(ProfileKeys::GoogleKwdSortDesc, m_dbSortDesc ? 1 : 0);
    });
    BindCommand(kCmdToggleTaskPanelTheme, [this] { m_taskPanel->ToggleTheme(); });
    BindCommand(kCmdBaseListColorsAndFonts, [this] {
        CListCtrlVisualSetupDlg dialog(m_profile, CTaskPanel::kBaseListSection, false, this);
        // The list's look is reloaded only when the dialog is accepted.
        if (dialog.exec() == QDialog::Accepted)
            m_taskPanel->LoadListLook();
    });
    // The empty binding keeps the action bound while its button only opens the region gallery.
    BindCommand(kCmdMarketRegion, [] {}); // its button opens the gallery
    BindCommand(kCmdSummaryReportHtml, [this] { WriteReport(); });
    for (const int report : {kCmdSummaryReportPdf, kCmdTopSitesPdf, kCmdTopUrlsPdf})
        BindCommand(report, [this, report] { WritePdfReport(report); });
    // The database view's own commands; the copies to a keyword list tell the document, the
    // deletions change the database.
    for (const int command :
         {kCmdDbNew, kCmdDbOpen, kCmdDbImportCsv, kCmdDbImportFolder, kCmdDbCopySelectedKeywords,
          kCmdDbCopyAllKeywords, kCmdDbSelectedToMyKeywords, kCmdDbAllToMyKeywords})
        BindCommand(command, [this, command] {
            // Without the pane these commands do nothing.
            if (m_databasePane)
                m_databasePane->View()->OnCommand(command);
        });
    for (const int command : {kCmdDbDeleteSelected, kCmdDbDeleteAll}) {
        BindCommand(command, [this, command] {
            // The counts and states are refreshed only when the view reports that the deletion
            // changed something.
            if (m_databasePane && m_databasePane->View()->OnCommand(command))
                OnDataChanged();
        });
    }
}
