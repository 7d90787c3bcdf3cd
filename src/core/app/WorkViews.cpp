/*
 * Maps each work area view to its task panel entry, caption, help topic and window title, and maps
 * a task panel entry back to a view. Each mapping is a switch or a comparison. A view without a
 * case of its own falls to the research entry, topic or caption.
 */
#include "core/app/WorkViews.h"

#include "core/app/CommandId.h"
#include "core/app/WebLinks.h"

namespace app {

QStringList TaskPanelEntries()
{
    return {kTaskResearch, kTaskKwManager, kTaskKwDatabase, kTaskSitePop};
}

WorkView ViewOfTaskEntry(const QString& entry, int dbViewCommand)
{
    if (entry == kTaskKwManager)
        return WorkView::KeywordLists;
    // Two views share this entry. The last database command decides: kCmdGoogleKwt gives the
    // planner, and any other value gives the database view.
    if (entry == kTaskKwDatabase)
        return dbViewCommand == kCmdGoogleKwt ? WorkView::KeywordPlanner : WorkView::KeywordDatabase;
    if (entry == kTaskSitePop)
        return WorkView::SitePop;
    return WorkView::Research;
}

QString HelpTopicOf(WorkView view)
{
    switch (view) {
    case WorkView::KeywordLists:
        return QStringLiteral("[[Keyword Builder]]");
    case WorkView::SitePop:
        return QStringLiteral("[[Site Pop]]");
    case WorkView::KeywordDatabase:
    case WorkView::KeywordPlanner:
        return QStringLiteral("[[Google Kw Database]]");
    // The over-time view has no help topic of its own and shares the research one.
    case WorkView::OverTime:
    case WorkView::Research:
        break;
    }
    return QStringLiteral("[[Competition Research]]");
}

bool ShowsRegionPane(WorkView view)
{
    return view == WorkView::Research;
}

QString TaskEntryOfView(WorkView view)
{
    switch (view) {
    case WorkView::KeywordLists:
        return kTaskKwManager;
    case WorkView::KeywordDatabase:
    case WorkView::KeywordPlanner:
        return kTaskKwDatabase;
    case WorkView::SitePop:
        return kTaskSitePop;
    // The over-time view has no task panel entry, so the research entry stands for it.
    case WorkView::OverTime:
    case WorkView::Research:
        break;
    }
    return kTaskResearch;
}

QString WindowTitle(WorkView view, const QString& projectName)
{
    // For example, project "Shoes" in the planner view gives "Shoes - Google Keyword Tool - "
    // followed by kProductName.
    return projectName + QStringLiteral(" - ") + CaptionOf(view) + QStringLiteral(" - ") + kProductName;
}

QString CaptionOf(WorkView view)
{
    switch (view) {
    case WorkView::KeywordLists:
        return QStringLiteral("Keyword Manager");
    case WorkView::KeywordDatabase:
        return QStringLiteral("Keyword Database");
    case WorkView::KeywordPlanner:
        return QStringLiteral("Google Keyword Tool");
    case WorkView::SitePop:
        return QStringLiteral("Site/Link Popularity");
    case WorkView::OverTime:
        return QStringLiteral("Research Over Time");
    case WorkView::Research:
        break;
    }
    return QStringLiteral("Competition Research");
}

} // namespace app
