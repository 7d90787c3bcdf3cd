/*
 * Runs an operation on a QThread while the GUI thread waits in a local QEventLoop, with
 * CSharedProgress passing state between the two. The worker writes percent and wait state as
 * relaxed atomics and text and refusal under a mutex. The GUI thread reads them on a repaint timer
 * and sets the cancel flag from the window's Cancel. Run first waits up to kShowDelayMs with user
 * input excluded. If the work is not done by then, it shows the window and waits with input
 * enabled until the worker quits the loop.
 */
#include "gui/keywords/KeywordTaskRunner.h"

#include "core/keywords/KeywordProgress.h"
#include "gui/widgets/ProgressDlg.h"

#include <QApplication>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

namespace {

// What the worker reports, read by the window's timer: plain atomics, so that reporting after
// every entry costs next to nothing.
class CSharedProgress final : public CKeywordProgress
{
public:
    // Each new phase resets the percentage to 0, so it never shows the previous phase's value next
    // to the new text.
    void Begin(const QString& text) override
    {
        QMutexLocker lock(&m_mutex);
        m_text = text;
        m_percent.store(0, std::memory_order_relaxed);
    }
    void SetPercent(int percent) override { m_percent.store(percent, std::memory_order_relaxed); }
    bool IsCancelled() const override { return m_cancelled.load(std::memory_order_relaxed); }
    void End() override {}
    void BeginWait() override { m_waiting.store(true, std::memory_order_relaxed); }
    void EndWait() override { m_waiting.store(false, std::memory_order_relaxed); }
    // The stored reason is what Run returns as Outcome.refusal.
    void Refused(const QString& reason) override
    {
        QMutexLocker lock(&m_mutex);
        m_refusal = reason;
    }

    // Only sets the flag; the operation stops only where it polls IsCancelled.
    void Cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    int Percent() const { return m_percent.load(std::memory_order_relaxed); }
    bool Waiting() const { return m_waiting.load(std::memory_order_relaxed); }
    QString Text() const
    {
        QMutexLocker lock(&m_mutex);
        return m_text;
    }
    QString Refusal() const
    {
        QMutexLocker lock(&m_mutex);
        return m_refusal;
    }

private:
    // mutable so the const getters can lock it.
    mutable QMutex m_mutex;
    QString m_text;
    QString m_refusal;
    std::atomic<int> m_percent{0};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_waiting{false};
};

} // namespace

CKeywordTaskRunner::CKeywordTaskRunner(QWidget* owner) : QObject(owner), m_owner(owner) {}

CKeywordTaskRunner::Outcome CKeywordTaskRunner::Run(const std::function<void(CKeywordProgress&)>& operation)
{
    CSharedProgress progress;
    CProgressDlg window(m_owner ? m_owner->window() : nullptr);
    // window is declared after progress and destroyed first, so this connection, which refers to
    // progress, is gone before progress is.
    connect(&window, &CProgressDlg::CancelRequested, this, [&progress] { progress.Cancel(); });
    Q_EMIT Started(&window);

    QEventLoop loop;
    std::atomic<bool> done{false};
    // Captures the locals by reference; worker->wait() below keeps them alive until the operation
    // has returned.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        operation(progress);
        done.store(true);
        // A queued call quits the loop on the GUI thread. If the worker ends after the check on
        // done, the pending quit still ends the second exec.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    QTimer showTimer;
    showTimer.setSingleShot(true);
    connect(&showTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer repaint;
    repaint.setInterval(kRepaintMs);
    // Copies the worker's state into the window. It runs on every repaint tick and once just
    // before showing, so the window never opens blank.
    auto update = [&] {
        window.SetText(progress.Text());
        window.SetBusy(progress.Waiting());
        window.SetPercent(progress.Percent());
    };
    connect(&repaint, &QTimer::timeout, &window, update);

    QApplication::setOverrideCursor(Qt::BusyCursor);
    worker->start();
    showTimer.start(kShowDelayMs);
    // Until the window shows, input waits (as during any short command); paints and timers run.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // done tells which quit ended the first wait. An operation that takes 50 ms finishes within
    // kShowDelayMs, so the window never appears.
    if (!done.load()) {
        update();
        window.show();
        repaint.start();
        // A full loop with user input, so Cancel can be clicked.
        loop.exec();
    }
    // Joins the thread even when it has already finished, before any captured local is destroyed.
    worker->wait();
    repaint.stop();
    window.hide();
    QApplication::restoreOverrideCursor();
    // cancelled reports the flag, even when the operation ran to its end anyway.
    return Outcome{progress.IsCancelled(), progress.Refusal()};
}
