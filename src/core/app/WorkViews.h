#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The views of the work area, one shown at a time, and what switching to each one means for the
// help pane, the region pane and the window title.
enum class WorkView
{
    Research,        // the competition research view
    KeywordLists,    // "Kw Manager"
    KeywordDatabase, // "Kw Database" (command 2220)
    KeywordPlanner,  // "Kw Database" while command 2221 chose the planner
    SitePop,         // "Site/Link Pop"
    OverTime,        // position history, visibility and run log (commands 32802 to 32804)
};

namespace app {

inline const QString kTaskResearch = QStringLiteral("Competition Research");
inline const QString kTaskKwManager = QStringLiteral("Kw Manager");
inline const QString kTaskKwDatabase = QStringLiteral("Kw Database");
inline const QString kTaskSitePop = QStringLiteral("Site/Link Pop");

// What switching to a view means: the task panel entry that stands for it, its caption (window
// title, screenshots, placeholders), its help topic and whether the region pane shows beside it.
// One row a view: a new view adds its row here and its widget in the main window.
struct WorkViewInfo
{
    WorkView view;
    QString taskEntry;
    QString caption;
    QString helpTopic;
    bool regionPane = false;
};

// Every view, in the order of the task panel.
const QList<WorkViewInfo>& WorkViewTable();
const WorkViewInfo& InfoOf(WorkView view);

// The entries of the task panel that switch views, in their order.
QStringList TaskPanelEntries();
// The view an entry shows; "Kw Database" shows the database or the planner, as the last of the
// commands 2220 and 2221 chose (dbViewCommand). Any other text shows the research view.
WorkView ViewOfTaskEntry(const QString& entry, int dbViewCommand);

QString HelpTopicOf(WorkView view);
bool ShowsRegionPane(WorkView view);
// The task panel entry that stands for a view.
QString TaskEntryOfView(WorkView view);
// The main window's title: the project, the view and the program ("Shoes - Keyword Database -
// Fernbrook").
QString WindowTitle(WorkView view, const QString& projectName);
// A short caption of the view, for screenshots and placeholders.
QString CaptionOf(WorkView view);

} // namespace app
