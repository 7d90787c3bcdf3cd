#pragma once

#include <QTabWidget>

class CKelpieDoc;
class CKwDatabase;
class CPositionHistoryView;
class CProfile;
class CProjectHistory;
class CRunLogView;
class CVisibilityView;

// The research over time: the current keyword's position history, a site's visibility and the
// unattended runs, one tab each.
class COverTimeView : public QTabWidget
{
    Q_OBJECT
public:
    enum Page
    {
        PositionsPage,
        VisibilityPage,
        RunsPage,
    };

    COverTimeView(CProfile& profile, CKelpieDoc& document, CKwDatabase& database, QWidget* parent = nullptr);

    void SetHistory(CProjectHistory* history);
    void ShowPage(Page page);
    CPositionHistoryView* PositionHistory() const { return m_positions; }
    CVisibilityView* Visibility() const { return m_visibility; }
    CRunLogView* RunLog() const { return m_runs; }

private:
    CPositionHistoryView* m_positions = nullptr;
    CVisibilityView* m_visibility = nullptr;
    CRunLogView* m_runs = nullptr;
};
