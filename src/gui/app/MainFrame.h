#pragma once

#include "core/app/WorkViews.h"
#include "gui/app/BrickyardFrame.h"

#include <QMap>
#include <memory>

class CApplicationContext;
class CKelpieDoc;
class CKelpieView;
class CMySitePopView;
class COverTimeView;
class CProjectHistory;
class COwnSitePageView;
class CResearchFailures;
class CSERankCmpView;
class CKwListTabView;
class CKwDatabase;
class CKwDatabasePane;
class CWidgetKwDbUi;
class QCheckBox;
class QComboBox;
class CSitePopLookups;
class CTaskPanel;
class QActionGroup;
class QLineEdit;

// The research product's main window: the command bar tabs, the task panel with the base keyword
// box and list, the views of the work area, the market region selector, find, the searches in
// the browser and the exit guard.
class CMainFrame : public CBrickyardFrame
{
    Q_OBJECT
public:
    CMainFrame(CProfile& profile, CKelpieDoc& document, CLookupQueue& queue, CSitePopLookups& sitePop,
               CKwDatabase& database, IFrameUi& ui, const StartupOptions& options = {},
               QWidget* parent = nullptr);
    // The frame over the objects of the program's application context.
    CMainFrame(CApplicationContext& context, IFrameUi& ui, const StartupOptions& options = {},
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTaskPanel* TaskPanel() const { return m_taskPanel; }
    QMenu* RegionMenu() const { return m_regionMenu; }
    QLineEdit* SiteBox() const { return m_siteBox; }
    WorkView CurrentView() const { return m_view; }
    QWidget* ViewWidget(WorkView view) const { return m_views.value(view); }
    CKwListTabView* KeywordLists() const { return m_keywordLists; }
    const QString& FindText() const { return m_findText; }
    CKelpieView* KelpieView() const { return m_kelpieView; }
    CSERankCmpView* RankComparisonView() const { return m_rankView; }
    CMySitePopView* SitePopView() const { return m_sitePopView; }
    COwnSitePageView* OwnSitePageView() const { return m_ownSitePage; }
    COverTimeView* OverTimeView() const { return m_overTime; }
    // The project history that the trend column and the over-time view read.
    void SetProjectHistory(CProjectHistory* history);
    const CResearchFailures& Failures() const { return *m_failures; }
    int DbViewCommand() const { return m_dbViewCommand; }
    CKwDatabasePane* DatabasePane() const { return m_databasePane; }
    // The query group of the "Kw Database" tab.
    QComboBox* FilterBox() const { return m_filterBox; }
    QComboBox* SortList() const { return m_sortList; }
    bool DbSortDescending() const { return m_dbSortDesc; }

    // The task panel's entries; any other text shows the research view.
    void ShowTaskEntry(const QString& entry);
    void ShowView(WorkView view);
    // The competition look-up of a keyword; the number of queue entries added.
    int ResearchKeyword(const QString& keyword, const QString& engineChoice, bool force, bool makeCurrent);
    // "Analyze" of the base keyword box.
    void Analyze();
    // The keyword planner view: the planner page opens in the browser; its exports are imported.
    QWidget* KeywordPlannerView();
    // A region chosen in the selector, asked about when the project holds results of another.
    void ChooseRegion(const QString& region);

protected:
    FrameState CurrentFrameState() const override;
    bool MayClose() override;
    void RefreshFrame(int pane) override;

private:
    void CreateTabs();
    void CreateRegionSelector();
    void CreateViews();
    void CreateKeywordManagerTab(int tab);
    QMenu* KeywordMenu(std::initializer_list<int> commands);
    // The base keywords (selected or all) appended to a keyword list the user chooses.
    void CopyBaseKeywordsToList(bool selectedOnly);
    void CreateDatabaseTab();
    void ApplyDatabaseFilter();
    void UpdateDatabaseCounts();
    void UpdateCountPanes();
    // The database view, the count panes and the commands follow every change of the document's
    // data or of the database.
    void OnDataChanged();
    void BindProductCommands();
    // A keyword command runs in the keyword list shown.
    void RunKeywordCommand(int command);
    void ReloadBaseKeywords();
    // After a project was read: its current keyword selected, and in the base keyword box.
    void SelectProjectKeyword();
    QString SelectedBaseKeyword() const;
    void Find(bool again);
    void SearchIn(const QString& engine);
    void RequestSite();
    // Copies keywords to the keyword list the user chooses.
    void CopyToKeywordList(const QStringList& keywords);
    // The summary report of the current keyword, saved where the user says.
    void WriteReport();
    // The summary, top sites or top URLs report of the current keyword as a PDF file.
    void WritePdfReport(int command);

    CKelpieDoc& m_kelpieDoc;
    CSitePopLookups& m_sitePop;
    CKwDatabase& m_database;
    std::unique_ptr<CWidgetKwDbUi> m_databaseUi;
    CKwDatabasePane* m_databasePane = nullptr;
    QComboBox* m_filterBox = nullptr;
    QComboBox* m_sortList = nullptr;
    CTaskPanel* m_taskPanel = nullptr;
    CResearchFailures* m_failures = nullptr;
    CKelpieView* m_kelpieView = nullptr;
    CSERankCmpView* m_rankView = nullptr;
    CMySitePopView* m_sitePopView = nullptr;
    COwnSitePageView* m_ownSitePage = nullptr;
    COverTimeView* m_overTime = nullptr;
    QMap<WorkView, QWidget*> m_views;
    QMap<WorkView, int> m_viewTabs; // the command bar tab of each view
    WorkView m_view = WorkView::Research;
    int m_dbViewCommand;
    bool m_dbSortDesc = false;
    // The frame changes the base keywords itself and keeps their selection.
    bool m_changingResults = false;
    QString m_findText;
    QMenu* m_regionMenu = nullptr;
    QActionGroup* m_regionGroup = nullptr;
    QLineEdit* m_siteBox = nullptr;
    CKwListTabView* m_keywordLists = nullptr;
};
