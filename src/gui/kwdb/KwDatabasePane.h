#pragma once

#include <QWidget>

class CGoogleKwDbView;
class CKwDbChart;
class CKwDatabase;
class CKelpieDoc;
class CProfile;
class IFrameUi;
class QPushButton;
class QSplitter;
class QTimer;

// The work area's keyword database page: the database list above and, below it, the chart of the
// selected keywords' monthly search volumes with its "Save Chart" button.
class CKwDatabasePane : public QWidget
{
    Q_OBJECT
public:
    CKwDatabasePane(CKwDatabase& db, CKelpieDoc& document, CProfile& profile, IFrameUi& ui,
                    QWidget* parent = nullptr);
    ~CKwDatabasePane() override;

    CGoogleKwDbView* View() const { return m_view; }
    CKwDbChart* Chart() const { return m_chart; }
    QPushButton* SaveChartButton() const { return m_saveChart; }
    // Draws the chart of the current selection now (it is otherwise redrawn just after a change).
    void UpdateChart();
    // Asks for a file name and saves the chart as a PNG picture.
    void SaveChart();

private:
    CKwDatabase& m_db;
    CProfile& m_profile;
    IFrameUi& m_ui;
    CGoogleKwDbView* m_view;
    CKwDbChart* m_chart;
    QPushButton* m_saveChart;
    QSplitter* m_splitter;
    QTimer* m_chartTimer;
};
