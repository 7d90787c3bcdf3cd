#pragma once

#include <QWidget>

class CProjectHistory;
class CTextRowsModel;
class QLabel;

// The unattended runs of the project, one row each: when it started and ended, who started it,
// and what became of its look-ups.
class CRunLogView : public QWidget
{
    Q_OBJECT
public:
    explicit CRunLogView(QWidget* parent = nullptr);

    void SetHistory(CProjectHistory* history);
    void Reload();
    CTextRowsModel* Rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CProjectHistory* m_history = nullptr;
    CTextRowsModel* m_rows = nullptr;
    QLabel* m_empty = nullptr;
};
