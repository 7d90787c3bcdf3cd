/*
 * Keeps the run log (history_runs) and the retry queue (history_queue) in the history store's
 * database, beside the snapshots. A run opens its row with Begin and closes it with Finish; in
 * between, Plan fills the queue, Queue reads it, and Defer and Settle update it. Settle also tags
 * each snapshot with its run id, which LookedUpSinceLastEnd reads back to find what killed runs
 * already did. Times are written as history::TimeText and read back through ParseTime in UTC.
 */
#include "core/history/RunLedger.h"

#include "core/history/HistorySnapshot.h"
#include "core/history/HistoryStore.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// A NULL column, such as an ended_at never written, gives an invalid time; any other value is read
// as ISO text.
QDateTime ParseTime(const QVariant& value)
{
    if (value.isNull())
        return QDateTime();
    return QDateTime::fromString(value.toString(), Qt::ISODate).toUTC();
}

// An invalid time binds NULL, so Finish writes a NULL ended_at rather than text.
QVariant TimeValue(const QDateTime& time)
{
    return time.isValid() ? QVariant(history::TimeText(time)) : QVariant();
}

// Binds by position: the list's order must match the "?" placeholders of the prepared statement.
bool Exec(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec();
}

} // namespace

CRunLedger::CRunLedger(CHistoryStore& store) : m_store(store) {}

qint64 CRunLedger::Begin(const QDateTime& at, const QString& startedBy, const QString& selection)
{
    QSqlDatabase db = m_store.Database();
    // Both steps run in one transaction. A failure in either rolls back, so old rows are never
    // marked killed without the new row being opened.
    if (!db.transaction())
        return 0;
    QSqlQuery killed(db);
    killed.prepare(QStringLiteral("UPDATE history_runs SET state = ? WHERE state = ?"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO history_runs (started_at, started_by, selection, state) VALUES (?, ?, ?, ?)"));
    if (!Exec(killed, {history::kRunKilled, history::kRunRunning}) ||
        !Exec(insert, {history::TimeText(at), startedBy, selection, history::kRunRunning})) {
        db.rollback();
        return 0;
    }
    const qint64 id = insert.lastInsertId().toLongLong();
    // The id is read before finish, because it belongs to this statement; finish then releases the
    // result before the commit.
    insert.finish();
    // The id is returned only when the commit succeeds; 0 is the failure value.
    return db.commit() ? id : 0;
}

bool CRunLedger::Finish(const RunLogRow& row)
{
    QSqlQuery query(m_store.Database());
    query.prepare(QStringLiteral(
        "UPDATE history_runs SET ended_at = ?, state = ?, looked_up = ?, ok = ?, blocked = ?, failed = ?, "
        "skipped = ?, queued = ?, exit_code = ? WHERE id = ?"));
    // The counts overwrite the whole row; exitCode is written as given, -1 included.
    return Exec(query, {TimeValue(row.endedAt), row.state, row.lookedUp, row.ok, row.blocked, row.failed,
                        row.skipped, row.queued, row.exitCode, row.id});
}

QList<RunLogRow> CRunLedger::Log()
{
    QList<RunLogRow> rows;
    QSqlQuery query(m_store.Database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT id, started_at, ended_at, started_by, selection, state, looked_up, ok, blocked, failed, "
            "skipped, queued, exit_code FROM history_runs ORDER BY id")))
        return rows;
    while (query.next()) {
        RunLogRow row;
        row.id = query.value(0).toLongLong();
        row.startedAt = ParseTime(query.value(1));
        row.endedAt = ParseTime(query.value(2));
        row.startedBy = query.value(3).toString();
        row.selection = query.value(4).toString();
        row.state = query.value(5).toString();
        row.lookedUp = query.value(6).toInt();
        row.ok = query.value(7).toInt();
        row.blocked = query.value(8).toInt();
        row.failed = query.value(9).toInt();
        row.skipped = query.value(10).toInt();
        row.queued = query.value(11).toInt();
        // A NULL exit code, as a row closed as killed has, reads as -1.
        row.exitCode = query.value(12).isNull() ? -1 : query.value(12).toInt();
        rows.append(row);
    }
    return rows;
}

QSet<QString> CRunLedger::LookedUpSinceLastEnd()
{
    QSet<QString> done;
    QSqlQuery query(m_store.Database());
    query.setForwardOnly(true);
    // The inner query finds the last done run (0 when none); only snapshots of killed runs with a
    // larger id count. Example: runs 1 done, 2 and 3 killed, 4 running gives the pairs looked up
    // by runs 2 and 3.
    query.prepare(QStringLiteral(
        "SELECT DISTINCT k.keyword, s.engine FROM history_snapshots s "
        "JOIN history_keywords k ON k.id = s.keyword_id WHERE s.run_id IN (SELECT id FROM history_runs "
        "WHERE state = ? AND id > (SELECT COALESCE(MAX(id), 0) FROM history_runs WHERE state = ?))"));
    if (!Exec(query, {history::kRunKilled, history::kRunDone}))
        return done;
    while (query.next())
        done.insert(Key(query.value(0).toString(), query.value(1).toString()));
    return done;
}

QHash<QString, LastLookup> CRunLedger::LastLookups()
{
    QHash<QString, LastLookup> last;
    QSqlQuery query(m_store.Database());
    query.setForwardOnly(true);
    // Every snapshot once, in the order of arrival: the latest one of a pair comes last.
    if (!query.exec(
            QStringLiteral("SELECT k.keyword, s.engine, s.status, s.taken_at FROM history_snapshots s "
                           "JOIN history_keywords k ON k.id = s.keyword_id ORDER BY s.id")))
        return last;
    while (query.next()) {
        LastLookup& entry = last[Key(query.value(0).toString(), query.value(1).toString())];
        // Overwritten on each row, so the status of the pair's last snapshot by id remains.
        entry.status = query.value(2).toString();
        if (history::IsAnswered(entry.status)) {
            const QDateTime at = ParseTime(query.value(3));
            // The answered time is the latest by taken_at, whatever the order of arrival.
            if (!entry.lastAnsweredAt.isValid() || at > entry.lastAnsweredAt)
                entry.lastAnsweredAt = at;
        }
    }
    return last;
}

bool CRunLedger::Plan(const QList<QueuedLookup>& lookups, const QDateTime& due)
{
    QSqlDatabase db = m_store.Database();
    if (!db.transaction())
        return false;
    QSqlQuery insert(db);
    // An entry already queued for the keyword and engine is skipped and keeps its next try,
    // attempts and queue time.
    insert.prepare(
        QStringLiteral("INSERT OR IGNORE INTO history_queue (keyword, engine, next_try, queued_at) "
                       "VALUES (?, ?, ?, ?)"));
    const QString when = history::TimeText(due);
    for (const QueuedLookup& lookup : lookups) {
        // Any failing insert rolls back the whole plan, so the plan is added completely or not at
        // all.
        if (!Exec(insert, {lookup.keyword, lookup.engine, when, when})) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

QList<QueuedLookup> CRunLedger::Queue()
{
    QList<QueuedLookup> queue;
    QSqlQuery query(m_store.Database());
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT keyword, engine, next_try, attempts, last_status FROM history_queue "
                           "ORDER BY next_try, rowid")))
        return queue;
    while (query.next()) {
        queue.append(QueuedLookup{query.value(0).toString(), query.value(1).toString(),
                                  ParseTime(query.value(2)), query.value(3).toInt(),
                                  query.value(4).toString()});
    }
    return queue;
}

bool CRunLedger::Defer(const QString& keyword, const QString& engine, const QDateTime& nextTry)
{
    QSqlQuery query(m_store.Database());
    // Only next_try changes; attempts and last status stay, since nothing was looked up. Matching
    // no entry is not an error.
    query.prepare(QStringLiteral("UPDATE history_queue SET next_try = ? WHERE keyword = ? AND engine = ?"));
    return Exec(query, {history::TimeText(nextTry), keyword, engine});
}

bool CRunLedger::Settle(const HistorySnapshot& snapshot, qint64 snapshotId, qint64 runId,
                        const QDateTime& nextTry)
{
    // Opens no transaction of its own and relies on the caller's, which also writes the snapshot.
    const QSqlDatabase db = m_store.Database();
    QSqlQuery mark(db);
    mark.prepare(QStringLiteral("UPDATE history_snapshots SET run_id = ? WHERE id = ?"));
    if (!Exec(mark, {runId, snapshotId}))
        return false;
    QSqlQuery settle(db);
    if (history::IsAnswered(snapshot.status)) {
        // Deleting an entry that is not there succeeds as well.
        settle.prepare(QStringLiteral("DELETE FROM history_queue WHERE keyword = ? AND engine = ?"));
        return Exec(settle, {snapshot.keyword, snapshot.engine});
    }
    // A look-up made outside the queue (a following page's failure of a look-up planned before)
    // is owed all the same.
    const QString when = history::TimeText(nextTry);
    // A new entry starts at 1 attempt with queued_at set to the next try. An existing one gets the
    // new next try and status plus one attempt, and keeps its queued_at.
    settle.prepare(QStringLiteral(
        "INSERT INTO history_queue (keyword, engine, next_try, attempts, last_status, queued_at) "
        "VALUES (?, ?, ?, 1, ?, ?) ON CONFLICT (keyword, engine) DO UPDATE SET next_try = excluded.next_try, "
        "attempts = attempts + 1, last_status = excluded.last_status"));
    return Exec(settle, {snapshot.keyword, snapshot.engine, when, snapshot.status, when});
}
