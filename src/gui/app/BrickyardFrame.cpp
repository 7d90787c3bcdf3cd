/*
 * Builds and runs the main window. Every command becomes a QAction keyed by id, and triggering it
 * calls RunCommand. RunCommand calls the bound handler, then re-evaluates every action's enabled
 * state from the frame state. The constructor creates actions and bindings before the command bar,
 * status bar, help dock and tray that use them. FinishCreation must follow: it fills the
 * quick-access bar, restores the saved layout, starts the queue's tick and applies the theme.
 * Queue signals and the session's status refresh the busy display; document signals rebuild the
 * recent-file menu; dropped project files are opened.
 */
#include "gui/app/BrickyardFrame.h"

#include "core/app/BrickyardDoc.h"
#include "core/app/CommandTable.h"
#include "core/app/FrameKeys.h"
#include "core/app/FrameUi.h"
#include "core/app/LookupSession.h"
#include "core/app/ProjectStore.h"
#include "core/app/WebLinks.h"
#include "core/settings/Profile.h"
#include "core/settings/RecentFileList.h"
#include "core/text/OpenUrl.h"
#include "core/web/LookupQueue.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/CommandBar.h"
#include "gui/app/CommandShortcuts.h"
#include "gui/app/HelpPane.h"
#include "gui/app/QuickAccessDialog.h"
#include "gui/app/SettingsDialog.h"
#include "gui/app/VisualThemes.h"
#include "gui/widgets/BKSplitterWnd.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/ProfileLayout.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both tests must hold: the extension matches without regard to case, and the path is an existing
// regular file, so a directory named like a project is refused.
bool IsProjectFile(const QString& path)
{
    return path.endsWith(app::kProjectExtension, Qt::CaseInsensitive) && QFileInfo(path).isFile();
}

} // namespace

CBrickyardFrame::CBrickyardFrame(CProfile& profile, CBrickyardDoc& document, CLookupQueue& queue,
                                 IFrameUi& ui, const StartupOptions& options, QWidget* parent)
    : QMainWindow(parent), m_profile(profile), m_document(document), m_queue(queue), m_ui(ui),
      m_options(options)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(app::kProductName);
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    // A starting size only; FinishCreation restores the saved placement over it.
    resize(1180, 780);

    // Actions must exist before the command bar, status bar and tray, which take them by id.
    CreateCommands();
    // Bindings follow the actions; a command without a handler still re-evaluates states when
    // triggered.
    BindFrameworkCommands();
    m_commandBar = new CCommandBar(this);
    m_commandBar->SetSystemMenu(Action(kCmdSystemMenu), m_systemMenu);
    setMenuWidget(m_commandBar);

    m_splitter = new CBKSplitterWnd(m_profile, Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("workAreaSplitter"));
    // At first the work area is the splitter's only widget; SetTaskPanel later inserts a panel in
    // front of it.
    m_workArea = new QStackedWidget(m_splitter);
    m_workArea->setObjectName(QStringLiteral("workArea"));
    m_splitter->addWidget(m_workArea);
    m_splitter->setStretchFactor(0, 1);
    setCentralWidget(m_splitter);

    CreateStatusBar();
    CreateHelpPane();
    CreateTray();
    // The frame owns a session of its own, so UpdateBusy always has one to read until another is
    // set.
    m_ownSession = std::make_unique<CLookupSession>(m_queue);
    SetLookupSession(*m_ownSession);

    // Every busy change, every tick and every routed result refreshes the indicator, the queue
    // text and the command states.
    connect(&m_queue, &CLookupQueue::BusyChanged, this, &CBrickyardFrame::UpdateBusy);
    connect(&m_queue, &CLookupQueue::LookupTicked, this, &CBrickyardFrame::UpdateBusy);
    connect(&m_queue, &CLookupQueue::LookupRouted, this, &CBrickyardFrame::UpdateBusy);
    // A look-up's state ("Http Connection Wait", "Connection closed") is true for a moment only.
    connect(&m_queue, &CLookupQueue::LookupStatus, this,
            [this](const QString& text) { statusBar()->showMessage(text, kTransientMessageMs); });
    // Sets m_projectLocked during OpenDocument; OpenRecentFile reads the flag right after the call
    // to tell a held project from a missing one.
    connect(&m_document, &CBrickyardDoc::ProjectLocked, this,
            [this](const QString& name, const QString& refusal) {
                m_projectLocked = true;
                m_ui.ShowMessage(QStringLiteral("The project \"%1\" cannot be opened here: %2. It opens once "
                                                "that process has finished with it.")
                                     .arg(name, refusal));
            });
    // However a project was read, the recent list and every pane (-1) are refreshed.
    connect(&m_document, &CBrickyardDoc::ProjectRead, this, [this] {
        RebuildRecentFiles();
        RefreshFrame(-1);
    });
}

CBrickyardFrame::~CBrickyardFrame()
{
    // The panes go after this object's members; their last signals must not reach it.
    disconnect(m_helpPane, nullptr, this, nullptr);
}

QAction* CBrickyardFrame::AddCommand(int command)
{
    const CommandText text = app::FindCommand(command);
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("command%1").arg(command));
    action->setText(text.caption);
    // Without a tip, the caption minus its mnemonic ampersands is used, e.g. "&Open" becomes
    // "Open".
    action->setToolTip(text.tip.isEmpty() ? QString(text.caption).remove(u'&') : text.tip);
    action->setStatusTip(action->toolTip());
    action->setShortcuts(CommandShortcuts(command, text.shortcut));
    action->setIcon(CommandIcon(command));
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    m_actions.insert(command, action);
    addAction(action); // shortcuts work while the action sits only in a menu
    return action;
}

void CBrickyardFrame::CreateCommands()
{
    for (const CommandText& entry : app::CommandTable())
        AddCommand(entry.id);

    // Commands from kCmdThemeBlue to kCmdThemeWhiteLast are checkable and grouped; a QActionGroup
    // is exclusive by default, so checking one unchecks the previous.
    m_themeGroup = new QActionGroup(this);
    m_themeMenu = new QMenu(QStringLiteral("Themes"), this);
    m_themeMenu->setObjectName(QStringLiteral("themeMenu"));
    for (int command = kCmdThemeBlue; command <= kCmdThemeWhiteLast; ++command) {
        QAction* action = Action(command);
        action->setCheckable(true);
        m_themeGroup->addAction(action);
    }
    // The menu order comes from ThemeCommands, apart from the numeric range that forms the group.
    for (int command : app::ThemeCommands())
        m_themeMenu->addAction(Action(command));

    m_systemMenu = new QMenu(this);
    m_systemMenu->setObjectName(QStringLiteral("systemMenu"));
    // The system menu is filled here and again whenever the stored recent list may have changed.
    RebuildRecentFiles();
}

void CBrickyardFrame::RebuildRecentFiles()
{
    // clear deletes only the actions the menu owns, such as the Send To Tray entry made below;
    // command actions belong to the frame and are simply re-added.
    m_systemMenu->clear();
    for (int command : {kCmdNew, kCmdOpen, kCmdSave, kCmdSaveProjectCopyAs})
        m_systemMenu->addAction(Action(command));
    m_systemMenu->addSeparator();
    const QStringList recent = settings::LoadRecentFiles(m_profile);
    // All kRecentFileCount slots are visited, and value(i) is empty past the list's end, which
    // hides that slot; with two stored files, slots 1 and 2 show "&1 name" and "&2 name" and the
    // rest are hidden.
    for (int i = 0; i < settings::kRecentFileCount; ++i) {
        QAction* action = Action(kCmdRecentFile1 + i);
        const QString path = recent.value(i);
        action->setVisible(!path.isEmpty());
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).completeBaseName()));
        // The path rides on the action's data, and OpenRecentFile reads it back from there.
        action->setData(path);
        action->setStatusTip(path);
        m_systemMenu->addAction(action);
    }
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(Action(kCmdSetDataStorePath));
    m_systemMenu->addAction(Action(kCmdAppSettings));
    m_systemMenu->addSeparator();
    // This entry is owned by the menu and made anew on each rebuild; it runs the kCmdSendToTray
    // handler.
    QAction* tray = m_systemMenu->addAction(QStringLiteral("Send To Tray"));
    tray->setObjectName(QStringLiteral("sendToTrayMenuEntry"));
    connect(tray, &QAction::triggered, this, [this] { RunCommand(kCmdSendToTray); });
    m_systemMenu->addAction(Action(kCmdExit));
}

void CBrickyardFrame::CreateStatusBar()
{
    // Each pane is a centred label with a tip and a minimum width, added to the bar's permanent
    // right-hand area.
    auto pane = [this](int id, const QString& text, const QString& tip, int width) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("pane%1").arg(id));
        label->setToolTip(tip);
        label->setMinimumWidth(width);
        label->setAlignment(Qt::AlignCenter);
        statusBar()->addPermanentWidget(label);
        return label;
    };
    m_busyIndicator = new QProgressBar(this);
    m_busyIndicator->setObjectName(QStringLiteral("busyIndicator"));
    m_busyIndicator->setRange(0, 0); // sweeps while look-ups run
    m_busyIndicator->setMaximumWidth(90);
    m_busyIndicator->setMaximumHeight(14);
    m_busyIndicator->setTextVisible(false);
    // Hidden until UpdateBusy finds something that Stop All would stop.
    m_busyIndicator->setVisible(false);
    statusBar()->addPermanentWidget(m_busyIndicator);
    // Shows the session's status text, and only while busy.
    m_queuePane = new QLabel(this);
    m_queuePane->setObjectName(QStringLiteral("queuePane"));
    m_queuePane->setVisible(false);
    statusBar()->addPermanentWidget(m_queuePane);
    m_regionPane = pane(kPaneRegion, QStringLiteral("us"), QStringLiteral("Market Region"), 48);
    m_totalPane =
        pane(kPaneTotal, QStringLiteral("Total: NA"), QStringLiteral("Total Keywords In Database"), 100);
    m_displayPane =
        pane(kPaneDisplay, QStringLiteral("Display: NA"), QStringLiteral("Displayed Keywords"), 100);
}

void CBrickyardFrame::CreateHelpPane()
{
    m_helpPane = new QDockWidget(QStringLiteral("Help"), this);
    m_helpPane->setObjectName(QStringLiteral("pane%1").arg(kPaneHelp));
    m_helpView = new CPaneHelpView(m_helpPane);
    m_helpView->setMinimumSize(200, 150);
    m_helpPane->setWidget(m_helpView);
    addDockWidget(Qt::RightDockWidgetArea, m_helpPane);
    // An initial width of 250 pixels; a pane layout restored in FinishCreation replaces it.
    resizeDocks({m_helpPane}, {250}, Qt::Horizontal);
    // Keeps the Toggle Help check mark in step when the dock is closed or shown by other means.
    connect(m_helpPane, &QDockWidget::visibilityChanged, this, [this] { UpdateCommandStates(); });
}

void CBrickyardFrame::CreateTray()
{
    // Without a system tray, m_tray stays null; Send To Tray then minimises the window instead.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(ApplicationIcon(), this);
    m_tray->setToolTip(app::kProductName);
    auto* menu = new QMenu(this);
    menu->addAction(Action(kCmdRestoreWindow));
    menu->addAction(Action(kCmdExit));
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A click or a double click restores the window; other activations are left to the context
        // menu.
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
            RunCommand(kCmdRestoreWindow);
    });
}

void CBrickyardFrame::SetTaskPanel(QWidget* panel)
{
    // The panel takes index 0 with no stretch, and the work area, now at index 1, takes all spare
    // width; the starting sizes are 235 and 900.
    m_splitter->insertWidget(0, panel);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({235, 900});
}

void CBrickyardFrame::SetLookupSession(CLookupSession& session)
{
    // The previous session is disconnected first, so only the current one drives the frame, and a
    // session set again is connected once.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = &session;
    connect(m_session, &CLookupSession::StatusChanged, this, [this] { UpdateBusy(); });
}

void CBrickyardFrame::FinishCreation()
{
    QList<QAction*> quick;
    // Quick-access candidates are the actions that have both a caption and an icon, sorted by
    // command id.
    for (QAction* action : std::as_const(m_actions)) {
        if (!action->text().isEmpty() && !action->icon().isNull())
            quick.append(action);
    }
    std::sort(quick.begin(), quick.end(),
              [](QAction* a, QAction* b) { return CommandOfAction(a) < CommandOfAction(b); });
    m_commandBar->SetQuickAccessCandidates(quick);
    m_commandBar->SetQuickAccessCommands(app::DefaultQuickAccessCommands());
    // Startup options can skip restoring the bar state and the pane layout; the window placement
    // is always restored.
    if (!m_options.m_noCommandBarState)
        m_commandBar->RestoreState(m_profile.Get(FrameKeys::CommandBars));
    widgets::RestoreGeometry(*this, m_profile, FrameKeys::WindowPlacement);
    if (!m_options.m_noPaneLayout) {
        widgets::RestoreState(*this, m_profile, FrameKeys::PaneLayout);
        m_splitter->RestoreLayout();
    }
    // The queue's tick starts only after the layout is in place.
    m_queue.StartTimer();
    ShowHelpPane(false);
    // A stored 0 falls back to the Silver theme.
    ApplyTheme(m_profile.Get(ProfileKeys::VisualTheme) ? m_profile.Get(ProfileKeys::VisualTheme)
                                                       : kCmdThemeSilver);
    UpdateCommandStates();
    UpdateBusy();
}

void CBrickyardFrame::SaveLayout()
{
    // Writes the same four things FinishCreation restores: bar state, dock layout, window geometry
    // and splitter sizes.
    m_profile.Write(FrameKeys::CommandBars, m_commandBar->SaveState());
    widgets::SaveState(*this, m_profile, FrameKeys::PaneLayout);
    widgets::SaveGeometry(*this, m_profile, FrameKeys::WindowPlacement);
    m_splitter->SaveLayout();
}

FrameState CBrickyardFrame::CurrentFrameState() const
{
    return app::FrameStateOf(nullptr, m_queue, m_profile.Get(ProfileKeys::OpenGoogleKwtInBrowser) != 0);
}

void CBrickyardFrame::UpdateCommandStates()
{
    const FrameState state = CurrentFrameState();
    // Each action follows IsCommandEnabled; the recent-file slots are then forced on, whatever
    // that answered.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setEnabled(app::IsCommandEnabled(it.key(), state));
    for (int i = 0; i < settings::kRecentFileCount; ++i)
        Action(kCmdRecentFile1 + i)->setEnabled(true);
    // isVisibleTo tests against the frame, so the check mark stays right while the frame itself is
    // hidden in the tray.
    Action(kCmdToggleHelp)->setCheckable(true);
    Action(kCmdToggleHelp)->setChecked(m_helpPane->isVisibleTo(this));
}

void CBrickyardFrame::UpdateBusy()
{
    // Busy is what Stop All stops.
    const bool busy = app::IsCommandEnabled(kCmdStopAll, CurrentFrameState());
    // Nothing waits or runs: no look-up state is true any more.
    if (!busy && m_busyIndicator->isVisible())
        statusBar()->clearMessage();
    // The indicator and the queue pane show and hide together; the queue text is refreshed on each
    // call.
    m_busyIndicator->setVisible(busy);
    m_queuePane->setVisible(busy);
    m_queuePane->setText(m_session->StatusText());
    UpdateCommandStates();
}

void CBrickyardFrame::SetKeywordCounts(int total, int displayed)
{
    // A negative count shows "NA"; e.g. (-1, 40) gives "Total: NA" and "Display: 40".
    SetCountTexts(total < 0 ? QStringLiteral("Total: NA") : QStringLiteral("Total: %1").arg(total),
                  displayed < 0 ? QStringLiteral("Display: NA")
                                : QStringLiteral("Display: %1").arg(displayed));
}

void CBrickyardFrame::SetCountTexts(const QString& first, const QString& second)
{
    m_totalPane->setText(first);
    // An empty text hides its pane.
    m_totalPane->setVisible(!first.isEmpty());
    m_displayPane->setText(second);
    m_displayPane->setVisible(!second.isEmpty());
}

void CBrickyardFrame::SetHelpTopic(const QString& topic)
{
    m_helpTopic = topic;
    // The topic is kept so that ShowHelpPane and RefreshFrame can show it again.
    m_helpView->ShowTopic(topic);
}

void CBrickyardFrame::ShowHelpPane(bool show)
{
    // The topic is reloaded only when the pane opens; hiding leaves the view as it was.
    if (show)
        m_helpView->ShowTopic(m_helpTopic);
    m_helpPane->setVisible(show);
    UpdateCommandStates();
}

void CBrickyardFrame::ApplyTheme(int command)
{
    // The command is normalised first, so the applied theme, the checked action and the stored
    // value agree.
    m_themeCommand = KnownThemeCommand(command);
    ApplyVisualTheme(m_themeCommand, this);
    m_helpView->SetDarkTheme(IsDarkTheme(m_themeCommand));
    Action(m_themeCommand)->setChecked(true);
    // Stored so that the next start applies the same theme.
    m_profile.Write(ProfileKeys::VisualTheme, m_themeCommand);
}

void CBrickyardFrame::BindCommand(int command, std::function<void()> handler)
{
    // A later binding of the same command replaces the earlier one.
    m_handlers.insert(command, std::move(handler));
}

void CBrickyardFrame::RunCommand(int command)
{
    // A copy: the handler may bind commands anew.
    const std::function<void()> handler = m_handlers.value(command);
    if (handler)
        handler();
    // States are re-evaluated after every command, even when none was bound.
    UpdateCommandStates();
}

void CBrickyardFrame::OpenWebPage(const QString& url)
{
    // An empty prepared address means the message is shown instead of opening a browser.
    const PreparedUrl prepared = text::PrepareUrl(url);
    if (prepared.m_url.isEmpty())
        m_ui.ShowMessage(prepared.m_message);
    else
        m_ui.OpenBrowser(prepared.m_url);
}

void CBrickyardFrame::BindFrameworkCommands()
{
    // Each theme command and each recent-file slot gets its own handler that captures its id.
    for (int theme = kCmdThemeBlue; theme <= kCmdThemeWhiteLast; ++theme)
        BindCommand(theme, [this, theme] { ApplyTheme(theme); });
    for (int i = 0; i < settings::kRecentFileCount; ++i)
        BindCommand(kCmdRecentFile1 + i, [this, command = kCmdRecentFile1 + i] { OpenRecentFile(command); });
    // A command whose table entry names a page word opens that page; a later BindCommand for the
    // same id below replaces this.
    for (const CommandText& entry : app::CommandTable()) {
        const QString page = app::PageWordOfCommand(entry.id);
        if (!page.isEmpty())
            BindCommand(entry.id, [this, page] { OpenWebPage(app::WebLinkUrl(page)); });
    }
    BindCommand(kCmdSendToTray, [this] {
        // With a tray, the window hides and only the tray icon remains; without one, it is
        // minimised.
        if (m_tray) {
            m_inTray = true;
            m_tray->show();
            hide();
        } else {
            showMinimized();
        }
    });
    // Restore hides the tray icon again and brings the window to the front.
    BindCommand(kCmdRestoreWindow, [this] {
        m_inTray = false;
        if (m_tray)
            m_tray->hide();
        showNormal();
        activateWindow();
    });
    // Exit goes through close, so closeEvent's MayClose check and the layout saving apply.
    BindCommand(kCmdExit, [this] { close(); });
    BindCommand(kCmdToggleHelp, [this] { ShowHelpPane(!m_helpPane->isVisibleTo(this)); });
    BindCommand(kCmdHideHelp, [this] { ShowHelpPane(false); });
    BindCommand(kCmdViewHelp, [this] { ShowHelpPane(true); });
    // Stopping routes the answers of aborted fetches and empties the queue; UpdateBusy shows the
    // new state at once.
    BindCommand(kCmdStopAll, [this] {
        m_queue.StopAllLookups();
        UpdateBusy();
    });
    BindCommand(kCmdAbout, [this] {
        // A modal about box whose links go through OpenWebPage, so a bad address shows a message.
        CAboutDialog about(this);
        connect(&about, &CAboutDialog::LinkActivated, this, [this](const QString& url) { OpenWebPage(url); });
        about.exec();
    });
    BindCommand(kCmdAppSettings, [this] {
        // States are re-evaluated afterwards because profile values, such as
        // OpenGoogleKwtInBrowser, feed the frame state.
        CSettingsDlg settings(m_profile, this);
        settings.exec();
        UpdateCommandStates();
    });
    BindCommand(kCmdCustomize, [this] { CustomizeQuickAccess(); });
    BindCommand(kCmdCustomizeQuickAccess, [this] { CustomizeQuickAccess(); });
    BindCommand(kCmdNew, [this] { NewProject(); });
    BindCommand(kCmdNewProject, [this] { NewProject(); });
    BindCommand(kCmdOpen, [this] {
        // With full browsing allowed, a file dialog filtered to *.dvq3 opens in the data
        // directory; otherwise the project list dialog is used.
        if (m_profile.Get(ProfileKeys::AllowFullProjectBrowsing) != 0)
            OpenProjectFile(m_ui.ChooseOpenFile(QStringLiteral("Open"), QStringLiteral("DVQ3 Files (*.dvq3)"),
                                                m_document.DataDirectory()));
        else
            OpenProjectDialog();
    });
    BindCommand(kCmdOpenProject, [this] { OpenProjectDialog(); });
    BindCommand(kCmdSave, [this] {
        // A plain save that needs a name goes on to Save As.
        if (m_document.DoFileSave() == CBrickyardDoc::PlainSave::NeedsSaveAs)
            SaveProjectCopy();
    });
    BindCommand(kCmdSaveProjectCopyAs, [this] { SaveProjectCopy(); });
    BindCommand(kCmdSetDataStorePath, [this] { ChangeDataStorePath(); });
}

void CBrickyardFrame::OpenRecentFile(int command)
{
    const QString path = Action(command)->data().toString();
    // Cleared before opening, so only a lock reported during this OpenDocument keeps the entry.
    m_projectLocked = false;
    // A project held by another process for now stays in the list.
    if (!m_document.OpenDocument(path) && !m_projectLocked)
        settings::RemoveRecentFile(m_profile, path);
    // Rebuilt in any case, since the stored list may have changed.
    RebuildRecentFiles();
}

void CBrickyardFrame::OpenProjectFile(const QString& path)
{
    // An empty path does nothing.
    if (path.isEmpty())
        return;
    m_document.OpenDocument(path);
    RebuildRecentFiles();
}

void CBrickyardFrame::NewProject()
{
    // The prompt gets the projects in the data directory and the current project's name; without a
    // name, nothing is created.
    const std::optional<QString> name = m_ui.ChooseProjectSaveName(
        app::ListProjects(m_document.DataDirectory(), m_document.GetProjectName()));
    // An empty project, as the command line makes; "Save As" is the command that copies.
    if (name && m_document.NewProject(*name))
        RefreshFrame(-1);
    RebuildRecentFiles();
}

void CBrickyardFrame::OpenProjectDialog()
{
    const std::optional<IFrameUi::ProjectChoice> choice =
        m_ui.ChooseProjectToOpen(app::ListProjects(m_document.DataDirectory(), m_document.GetProjectName()));
    if (!choice)
        return;
    // A browsed file path wins over a chosen project name; when both are empty, only the menu is
    // rebuilt.
    if (!choice->browsedPath.isEmpty())
        OpenProjectFile(choice->browsedPath);
    else if (!choice->name.isEmpty())
        m_document.OpenProject(choice->name);
    RebuildRecentFiles();
}

void CBrickyardFrame::SaveProjectCopy()
{
    const std::optional<QString> name = m_ui.ChooseProjectSaveName(
        app::ListProjects(m_document.DataDirectory(), m_document.GetProjectName()));
    // The frame is refreshed only when the copy was saved.
    if (name && m_document.SaveProjectCopyAs(*name))
        RefreshFrame(-1);
    RebuildRecentFiles();
}

void CBrickyardFrame::ChangeDataStorePath()
{
    const QString current = m_document.DataDirectory();
    // The current path is HTML-escaped before it goes into the rich-text prompt.
    const QString text =
        QStringLiteral(
            "<p><b>Specify a base store path for saving all the projects!</b></p><p>The software uses "
            "multiple "
            "files to save projects and will create a new<br>directory within the <span "
            "style='color:red'>base "
            "store path</span> for each new project.<br><br>Use this option <b><span style='color:red'>just "
            "once</span></b> and permanently set a directory where all<br>projects get saved to. After that, "
            "simply backup this directory and all it's<br>sub-directories whenever you want to archive the "
            "projects. Currently it is set to<br><br><b>") +
        current.toHtmlEscaped() +
        QStringLiteral("</b><br><br>Do you wish to change the above <b>base store path</b> now?</p>");
    if (m_ui.Ask(text, true) != IFrameUi::Answer::Yes)
        return;
    QString chosen = m_ui.ChooseFolder(QStringLiteral("Select Your Directory"), current);
    if (chosen.isEmpty())
        return;
    // A trailing slash is added, e.g. "C:/Data" is stored as "C:/Data/".
    if (!chosen.endsWith(u'/'))
        chosen += u'/';
    m_profile.Write(ProfileKeys::DataDirectory, chosen);
    // The path is written either way; the note appears only when it differs from the old one
    // without regard to case.
    if (chosen.compare(current, Qt::CaseInsensitive) != 0)
        m_ui.ShowMessage(
            QStringLiteral("The new directory will be used for all\nfuture projects.\n\nThis will not "
                           "affect the existing projects."));
}

void CBrickyardFrame::CustomizeQuickAccess()
{
    // The dialog starts from the bar's candidates and current choice; only Accepted applies the
    // new list.
    CQuickAccessDialog dialog(m_commandBar->QuickAccessCandidates(), m_commandBar->QuickAccessCommands(),
                              this);
    if (dialog.exec() == QDialog::Accepted)
        m_commandBar->SetQuickAccessCommands(dialog.ChosenCommands());
}

void CBrickyardFrame::RefreshFrame(int pane)
{
    // -1 refreshes every pane, and the help pane is the only one refreshed here.
    if (pane == -1 || pane == kPaneHelp)
        m_helpView->ShowTopic(m_helpTopic);
    UpdateCommandStates();
}

void CBrickyardFrame::closeEvent(QCloseEvent* event)
{
    // When MayClose refuses, the event is ignored and the window stays open.
    if (!MayClose()) {
        event->ignore();
        return;
    }
    // The dock is hidden before saving, so the stored pane layout records it as closed.
    m_helpPane->hide();
    SaveLayout();
    // The tray icon is hidden so it does not remain once the window goes.
    if (m_tray)
        m_tray->hide();
    event->accept();
}

bool CBrickyardFrame::event(QEvent* event)
{
    // A status tip (a command's description under the mouse, "Application menu") goes again after
    // a while: leaving a button for a menu sends no empty tip that would clear it.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // An empty tip clears the bar at once; any other tip shows for kTransientMessageMs.
        if (tip.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(tip, kTransientMessageMs);
        return true;
    }
    // Handled here: the main window's own drag handling (docks, bars) would take these first.
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Any drag carrying URLs is accepted on entry; whether it holds a project is decided only
        // at the drop.
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Only the first URL that is an existing project file is opened; a drop with none falls
        // through to QMainWindow.
        for (const QUrl& url : drop->mimeData()->urls()) {
            if (IsProjectFile(url.toLocalFile())) {
                OpenProjectFile(url.toLocalFile());
                drop->acceptProposedAction();
                return true;
            }
        }
    }
    return QMainWindow::event(event);
}
