#pragma once

#include "core/history/HistorySnapshot.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class QSqlQuery;

// Which snapshots a reading wants; empty fields take all.
struct HistoryFilter
{
    QString keyword; // exact
    QString engine;  // case ignored
    QDate since;     // taken on or after this UTC date
};

// The best position of a site in one snapshot (0: not among the results).
struct SitePosition
{
    QDateTime takenAt;
    QString engine;
    QString status;
    int position = 0;
};

// The history of a project: every look-up outcome kept as a dated snapshot, in one database file
// beside the project file, through Qt SQL under a connection name of its own. Keywords, hosts,
// addresses and (address, title) pairs are stored once and referred to by id, so that a year of
// daily look-ups stays small. The schema is plain SQL with a version table; only the results
// table asks SQLite to keep its rows in key order (WITHOUT ROWID).
class CHistoryStore
{
public:
    // Files of an older version are upgraded when opened; a newer one is refused.
    static constexpr int kSchemaVersion = 3;
    static QString FileName() { return QStringLiteral("history.sqlite"); }

    CHistoryStore();
    ~CHistoryStore();
    CHistoryStore(const CHistoryStore&) = delete;
    CHistoryStore& operator=(const CHistoryStore&) = delete;

    // Opens the file, creating it and its schema when missing; false with a reason.
    bool Open(const QString& path, QString* error = nullptr);
    void Close();
    bool IsOpen() const;
    const QString& Path() const { return m_path; }

    // Appends one snapshot in a transaction of its own (or the open batch's).
    bool Append(const HistorySnapshot& snapshot);
    // Many appends in one transaction; a failed commit keeps none of them.
    bool BeginBatch();
    bool CommitBatch();

    // Called inside the transaction of every append, after the snapshot's rows were written, with
    // the new snapshot's id: what it writes is kept with the snapshot or lost with it (false
    // rolls both back). None by default.
    using AppendHook = std::function<bool(const HistorySnapshot& snapshot, qint64 snapshotId)>;
    void SetAppendHook(AppendHook hook) { m_appendHook = std::move(hook); }
    // The connection, for the readers and writers of the other tables of the file.
    QSqlDatabase Database() const;

    qint64 SnapshotCount();
    // The snapshots in the order of time, engine (Google, Yahoo, Bing), keyword and arrival, each
    // with its results by position; false when the reading failed.
    bool ForEachSnapshot(const HistoryFilter& filter,
                         const std::function<void(const HistorySnapshot&)>& take);
    // The latest `count` snapshots of each engine of a keyword, in the order of ForEachSnapshot,
    // each with its results' positions, addresses and hosts (titles are left out); false when the
    // reading failed.
    bool LatestSnapshots(const QString& keyword, int count,
                         const std::function<void(const HistorySnapshot&)>& take);
    // One keyword's series for a site: its best position in every snapshot, in time order.
    QList<SitePosition> SiteSeries(const QString& keyword, const QString& site);

    // A copy of a history file that may be open elsewhere (its journal included), made beside the
    // target first and then moved over it. True when there was nothing to copy.
    static bool CopyFile(const QString& from, const QString& to);

private:
    bool CreateSchema(QString* error);
    bool Upgrade(int from, QString* error);
    qint64 KeywordId(const QString& keyword);
    qint64 HostId(const QString& host);
    qint64 AddressId(const QString& url, const QString& host);
    qint64 EntryId(qint64 addressId, const QString& title);
    void Prepare();

    QString m_name;
    QString m_path;
    int m_batchDepth = 0;
    AppendHook m_appendHook;
    struct Statements;
    std::unique_ptr<Statements> m_statements;
    // Ids met before; emptied when they grow large.
    QHash<QString, qint64> m_keywordIds;
    QHash<QString, qint64> m_hostIds;
    QHash<QString, qint64> m_addressIds;
    QHash<QString, qint64> m_entryIds;
};
