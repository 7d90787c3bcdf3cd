#pragma once

#include <QObject>
#include <functional>

class CKeywordProgress;
class CProgressDlg;
class QWidget;

// Runs a keyword operation on a worker thread while the window stays responsive. The progress
// window appears once the operation has taken a moment, shows its text and percentage a few
// times a second however often the operation reports, and turns Cancel into the operation's
// cancel flag. The operation must touch only its own data.
class CKeywordTaskRunner : public QObject
{
    Q_OBJECT
public:
    static constexpr int kShowDelayMs = 200;
    static constexpr int kRepaintMs = 200;

    explicit CKeywordTaskRunner(QWidget* owner);

    struct Outcome
    {
        bool cancelled = false;
        QString refusal; // why the operation would not start, empty when it ran
    };
    // Returns when the operation has ended.
    Outcome Run(const std::function<void(CKeywordProgress&)>& operation);

Q_SIGNALS:
    // The window of a run, before the operation starts (it is shown later, when still needed).
    void Started(CProgressDlg* window);

private:
    QWidget* m_owner;
};
