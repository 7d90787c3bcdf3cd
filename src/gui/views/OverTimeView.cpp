/*
 * Holds three history views as tabs and hands each the same project history. ShowPage switches to
 * a tab and reloads that view.
 */
#include "gui/views/OverTimeView.h"

#include "gui/views/PositionHistoryView.h"
#include "gui/views/RunLogView.h"
#include "gui/views/VisibilityView.h"

COverTimeView::COverTimeView(CProfile& profile, CKelpieDoc& document, CKwDatabase& database, QWidget* parent)
    : QTabWidget(parent)
{
    m_positions = new CPositionHistoryView(document, this);
    m_visibility = new CVisibilityView(profile, document, database, this);
    m_runs = new CRunLogView(this);
    // The tabs must be added in the order of the Page enum, because ShowPage uses the enum value
    // as the tab index.
    addTab(m_positions, QStringLiteral("Position History"));
    addTab(m_visibility, QStringLiteral("Visibility"));
    addTab(m_runs, QStringLiteral("Run Log"));
}

void COverTimeView::SetHistory(CProjectHistory* history)
{
    m_positions->SetHistory(history);
    m_visibility->SetHistory(history);
    m_runs->SetHistory(history);
}

void COverTimeView::ShowPage(Page page)
{
    // For example, VisibilityPage is 1, so it selects the second tab.
    setCurrentIndex(int(page));
    // A page already shown reads again: the history may have grown since.
    switch (page) {
    case PositionsPage:
        m_positions->Reload();
        break;
    case VisibilityPage:
        m_visibility->Reload();
        break;
    case RunsPage:
        m_runs->Reload();
        break;
    }
}
