#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class CHistoryStore;
struct HistorySnapshot;

namespace history {

// The states of a run in the log.
inline const QString kRunRunning = QStringLiteral("running");
inline const QString kRunDone = QStringLiteral("done");
// Found running by a later run: the process ended without closing its row (killed).
inline const QString kRunKilled = QStringLiteral("killed");

} // namespace history

// One row of the run log.
struct RunLogRow
{
    qint64 id = 0;
    QDateTime startedAt; // UTC
    QDateTime endedAt;   // invalid while running or when killed
    QString startedBy;   // "hand", "systemd", "cron" ...
    QString selection;   // the "--only" choice
    QString state = history::kRunRunning;
    int lookedUp = 0; // look-ups made (every outcome)
    int ok = 0;       // answered, with or without results
    int blocked = 0;
    int failed = 0;
    int skipped = 0; // due but not made: the engine was paused, or a budget was reached
    int queued = 0;  // left in the queue at the end
    int exitCode = -1;
};

// A look-up a run still owes: one per keyword and engine, taken by the first run after its next try.
struct QueuedLookup
{
    QString keyword;
    QString engine;
    QDateTime nextTry; // UTC
    int attempts = 0;  // look-ups of it that were blocked or failed
    QString lastStatus;
};

// The latest look-up of a keyword in an engine, as the history knows it.
struct LastLookup
{
    QString status;           // of the latest snapshot
    QDateTime lastAnsweredAt; // of the latest answered one; invalid when none
};

// The run log and the retry queue of the unattended runs, kept in the history store so that a
// look-up's snapshot and the end of its queue entry are written in one transaction: a run killed
// at any moment neither loses an owed look-up nor makes one twice.
class CRunLedger
{
public:
    explicit CRunLedger(CHistoryStore& store);

    // Opens a run's row; rows left running by earlier runs (whose processes are gone, as the
    // project lock shows) become killed. 0 on failure.
    qint64 Begin(const QDateTime& at, const QString& startedBy, const QString& selection);
    // Closes the run's row with its counts.
    bool Finish(const RunLogRow& row);
    // The log, oldest first.
    QList<RunLogRow> Log();

    // The keywords and engines ("keyword\nengine") that killed runs looked up since the last run
    // that ended: the run that follows them does not plan them again.
    QSet<QString> LookedUpSinceLastEnd();
    // The latest look-up of every keyword and engine the history holds, by "keyword\nengine".
    QHash<QString, LastLookup> LastLookups();

    // Adds entries due at `due`; an entry already queued keeps its next try.
    bool Plan(const QList<QueuedLookup>& lookups, const QDateTime& due);
    // The queue, earliest next try first (then in the order of planning).
    QList<QueuedLookup> Queue();
    // A due entry that was not made waits until `nextTry`.
    bool Defer(const QString& keyword, const QString& engine, const QDateTime& nextTry);
    // Inside the transaction of a snapshot's append: marks the snapshot as the run's and ends its
    // queue entry (answered) or counts a further attempt due at `nextTry` (blocked or failed).
    bool Settle(const HistorySnapshot& snapshot, qint64 snapshotId, qint64 runId, const QDateTime& nextTry);

    static QString Key(const QString& keyword, const QString& engine) { return keyword + u'\n' + engine; }

private:
    CHistoryStore& m_store;
};
