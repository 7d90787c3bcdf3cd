#pragma once

#include "core/history/RunLedger.h"
#include "core/web/LookupQueue.h"

#include <QHash>
#include <QStringList>
#include <memory>

class CApplicationContext;
class CProjectHistory;

// What an unattended run looks up.
struct RunOptions
{
    // "all", "stale:DAYS" (no answered look-up for DAYS days), "failed" (the latest look-up was
    // blocked or failed) or "new" (never looked up). The retry queue's due entries come on top.
    QString selection = QStringLiteral("all");
    QStringList engines;    // "Google", "Yahoo", "Bing"; empty: all three
    int maxLookups = -1;    // < 0: no budget
    double maxMinutes = -1; // < 0: no budget; fractions of a minute allowed
    QString startedBy = QStringLiteral("hand");

    // Whether a text is one of the selections.
    static bool IsSelection(const QString& text);
};

namespace app {

// The run log of the open project's history, oldest first; empty without one. The rows a view of
// the runs shows.
QList<RunLogRow> RunLog(CProjectHistory& history);

// How long a failed look-up waits before its next try: 15 minutes, doubled for each further
// failure in a row, at most a day.
qint64 FailureBackOffSeconds(int attempts);

} // namespace app

// One unattended run of the open (and locked) project's look-ups: plans the selected keywords
// (alphabetically) and engines into the retry queue of the project's history, looks up the due entries
// through the lookup queue (its host waits and block pauses), and leaves whatever is not answered in the
// retry queue with its next try: a block waits for the engine's pause, a failure backs off. It
// never waits for a pause to end. The tracked sites' link counts of the run's engines are asked
// again when older than the refresh setting. Each snapshot and the end of its queue entry are written in one
// transaction.
class CUnattendedRun
{
public:
    CUnattendedRun(CApplicationContext& app, RunOptions options);
    ~CUnattendedRun();
    CUnattendedRun(const CUnattendedRun&) = delete;
    CUnattendedRun& operator=(const CUnattendedRun&) = delete;

    // Runs until the due look-ups are made, not made (paused engines) or a budget is reached; false
    // with a reason when the history cannot be opened or written.
    bool Execute(QString* error);
    // Closes the run's row in the log (after the project was saved).
    void Finish(int exitCode);

    const RunLogRow& Row() const { return m_row; }
    // The look-ups of the tracked sites the run asked for.
    int SiteLookups() const { return m_siteLookups; }
    // Entries left queued or look-ups not made.
    bool WorkLeft() const { return m_row.queued > 0 || m_row.skipped > 0; }
    // The engines paused after a block when the run ended, with the end of their pause.
    const QHash<QString, QDateTime>& Paused() const { return m_paused; }

private:
    bool Selects(const LastLookup* last, const QDateTime& now) const;
    bool Settle(const HistorySnapshot& snapshot, qint64 snapshotId);
    void RefreshTrackedSites();

    CApplicationContext& m_app;
    RunOptions m_options;
    RunLogRow m_row;
    std::unique_ptr<CRunLedger> m_ledger;
    CHistoryStore* m_store = nullptr;
    QHash<QString, int> m_attempts;  // of the taken entries, by CRunLedger::Key
    QHash<QString, QString> m_hosts; // the host of each engine's look-ups
    QHash<QString, QDateTime> m_paused;
    int m_siteLookups = 0;
};
