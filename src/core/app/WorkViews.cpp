#include "core/app/WorkViews.h"

#include "core/app/CommandId.h"
#include "core/app/WebLinks.h"

namespace app {

const QList<WorkViewInfo>& WorkViewTable()
{
    static const QList<WorkViewInfo> table{
        {WorkView::Research, kTaskResearch, QStringLiteral("Competition Research"),
         QStringLiteral("[[Competition Research]]"), true},
        {WorkView::KeywordLists, kTaskKwManager, QStringLiteral("Keyword Manager"),
         QStringLiteral("[[Keyword Builder]]")},
        {WorkView::KeywordDatabase, kTaskKwDatabase, QStringLiteral("Keyword Database"),
         QStringLiteral("[[Google Kw Database]]")},
        {WorkView::KeywordPlanner, kTaskKwDatabase, QStringLiteral("Google Keyword Tool"),
         QStringLiteral("[[Google Kw Database]]")},
        {WorkView::SitePop, kTaskSitePop, QStringLiteral("Site/Link Popularity"),
         QStringLiteral("[[Site Pop]]")},
    };
    return table;
}

const WorkViewInfo& InfoOf(WorkView view)
{
    const QList<WorkViewInfo>& table = WorkViewTable();
    for (const WorkViewInfo& info : table) {
        if (info.view == view)
            return info;
    }
    return table.first();
}

QStringList TaskPanelEntries()
{
    QStringList entries;
    for (const WorkViewInfo& info : WorkViewTable()) {
        if (!entries.contains(info.taskEntry))
            entries.append(info.taskEntry);
    }
    return entries;
}

WorkView ViewOfTaskEntry(const QString& entry, int dbViewCommand)
{
    if (entry == kTaskKwDatabase)
        return dbViewCommand == kCmdGoogleKwt ? WorkView::KeywordPlanner : WorkView::KeywordDatabase;
    for (const WorkViewInfo& info : WorkViewTable()) {
        if (info.taskEntry == entry)
            return info.view;
    }
    return WorkView::Research;
}

QString HelpTopicOf(WorkView view)
{
    return InfoOf(view).helpTopic;
}

bool ShowsRegionPane(WorkView view)
{
    return InfoOf(view).regionPane;
}

QString TaskEntryOfView(WorkView view)
{
    return InfoOf(view).taskEntry;
}

QString WindowTitle(WorkView view, const QString& projectName)
{
    return projectName + QStringLiteral(" - ") + CaptionOf(view) + QStringLiteral(" - ") + kProductName;
}

QString CaptionOf(WorkView view)
{
    return InfoOf(view).caption;
}

} // namespace app
