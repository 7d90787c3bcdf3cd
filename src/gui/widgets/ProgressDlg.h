#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of long keyword operations: a text line, a bar, the percentage and Cancel.
// Cancel (or Escape) only raises a request; the operation ends itself.
class CProgressDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CProgressDlg(QWidget* parent = nullptr);

    void SetText(const QString& text);
    void SetPercent(int percent);
    // A step without a measure (a sort): the bar sweeps and Cancel waits for the next step.
    void SetBusy(bool busy);

    QLabel* TextLabel() const { return m_text; }
    QProgressBar* Bar() const { return m_bar; }
    QLabel* PercentLabel() const { return m_percent; }
    QPushButton* CancelButton() const { return m_cancel; }

    void reject() override;

Q_SIGNALS:
    void CancelRequested();

private:
    QLabel* m_text;
    QProgressBar* m_bar;
    QLabel* m_percent;
    QPushButton* m_cancel;
    bool m_busy = false;
};
