#pragma once

#include "core/app/CommandRules.h"
#include "core/app/Startup.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class CBrickyardDoc;
class CCommandBar;
class CLookupQueue;
class CLookupSession;
class CPaneHelpView;
class CProfile;
class IFrameUi;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMenu;
class QProgressBar;
class CBKSplitterWnd;
class QStackedWidget;
class QSystemTrayIcon;

// The framework's main window: the command bar with its system menu and quick access bar, the
// work area (a splitter of the task panel and a stack of views), the help pane, the status bar,
// themes, the tray, the project commands, the look-up timer and the saved arrangement. Every
// command is a QAction named "command" + its number; its enabled state comes from the rules of
// the core. The product fills the command bar, the task panel and the views, then calls
// FinishCreation.
class CBrickyardFrame : public QMainWindow
{
    Q_OBJECT
public:
    CBrickyardFrame(CProfile& profile, CBrickyardDoc& document, CLookupQueue& queue, IFrameUi& ui,
                    const StartupOptions& options, QWidget* parent = nullptr);
    ~CBrickyardFrame() override;

    QAction* Action(int command) const { return m_actions.value(command); }
    CCommandBar* CommandBar() const { return m_commandBar; }
    QDockWidget* HelpPane() const { return m_helpPane; }
    CPaneHelpView* HelpView() const { return m_helpView; }
    QStackedWidget* WorkArea() const { return m_workArea; }
    QLabel* RegionPane() const { return m_regionPane; }
    int ThemeCommand() const { return m_themeCommand; }
    bool InTray() const { return m_inTray; }

    // Runs a command's handler as its action would (also when its action is disabled: callers
    // check), then updates the commands' states.
    void RunCommand(int command);
    bool IsCommandBound(int command) const { return m_handlers.contains(command); }
    // Enables every action by the rules of the core.
    void UpdateCommandStates();
    void ApplyTheme(int command);
    // The topic shown now and whenever the help pane opens again.
    void SetHelpTopic(const QString& topic);
    const QString& HelpTopic() const { return m_helpTopic; }
    // The status bar's keyword counts: "Total: %d" and "Display: %d", "NA" for a negative count.
    void SetKeywordCounts(int total, int displayed);
    // The two count panes' texts; an empty text hides its pane.
    void SetCountTexts(const QString& first, const QString& second);
    // How long a status tip or a look-up's state stays in the status bar.
    static constexpr int kTransientMessageMs = 4000;
    // Saves the arrangement (command bar, panes, window, splitter) in the profile.
    void SaveLayout();

protected:
    virtual FrameState CurrentFrameState() const;
    // The product's own refusal to close (after the look-up guard of the framework).
    virtual bool MayClose() { return true; }
    // After a project was opened or saved under another name: lists and selectors follow.
    virtual void RefreshFrame(int pane);

    QAction* AddCommand(int command);
    // What a command does, bound where the product makes its action; a second binding of a
    // number replaces the first (the product's binding replaces the framework's).
    void BindCommand(int command, std::function<void()> handler);
    // Prepares the address and hands it to the browser; a refused address shows its message.
    void OpenWebPage(const QString& url);
    // Shows the busy indicator while look-ups run or wait, and updates the commands.
    void UpdateBusy();
    void SetTaskPanel(QWidget* panel);
    // The session whose status the status bar shows (the frame's own one until then).
    void SetLookupSession(CLookupSession& session);
    // Restores the saved arrangement (unless the options forbid it), applies the stored theme,
    // starts the look-up timer and hides the help pane.
    void FinishCreation();
    void closeEvent(QCloseEvent* event) override;
    // Project files dropped on the window open.
    bool event(QEvent* event) override;

    CProfile& m_profile;
    CBrickyardDoc& m_document;
    CLookupQueue& m_queue;
    IFrameUi& m_ui;
    StartupOptions m_options;
    QMenu* m_systemMenu = nullptr;
    QMenu* m_themeMenu = nullptr;

private:
    void CreateCommands();
    void CreateStatusBar();
    void CreateHelpPane();
    void CreateTray();
    void BindFrameworkCommands();
    void OpenRecentFile(int command);
    void ShowHelpPane(bool show);
    void RebuildRecentFiles();
    void OpenProjectFile(const QString& path);
    void NewProject();
    void OpenProjectDialog();
    void SaveProjectCopy();
    void ChangeDataStorePath();
    void CustomizeQuickAccess();

    QHash<int, QAction*> m_actions;

    QHash<int, std::function<void()>> m_handlers;
    QActionGroup* m_themeGroup = nullptr;
    CCommandBar* m_commandBar = nullptr;
    CBKSplitterWnd* m_splitter = nullptr; // task panel | work area; the panel's width is kept
    QStackedWidget* m_workArea = nullptr;
    QDockWidget* m_helpPane = nullptr;
    CPaneHelpView* m_helpView = nullptr;
    QLabel* m_regionPane = nullptr;
    QLabel* m_totalPane = nullptr;
    QLabel* m_displayPane = nullptr;
    QProgressBar* m_busyIndicator = nullptr;
    QLabel* m_queuePane = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    std::unique_ptr<CLookupSession> m_ownSession;
    CLookupSession* m_session = nullptr;
    QString m_helpTopic;
    int m_themeCommand = 2355;
    bool m_inTray = false;
    bool m_projectLocked = false; // the last open was refused: another process holds the project
};
