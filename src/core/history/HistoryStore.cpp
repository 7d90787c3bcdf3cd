/*
 * Keeps a project's look-up history in one SQLite file through a Qt SQL connection registered
 * under a name of its own. Open creates the schema or upgrades it, then Prepare builds the
 * reusable statements, and IsOpen depends on those statements existing. On the write side, Append
 * runs inside BeginBatch/CommitBatch and turns keywords, hosts, addresses and (address, title)
 * pairs into ids through memory caches that are emptied whenever a transaction is lost. On the
 * read side, ForEachSnapshot, LatestSnapshots and SiteSeries join the id tables back into
 * snapshots, all in the same time-then-engine order. CopyFile works on a separate temporary
 * connection.
 */
#include "core/history/HistoryStore.h"
#include "core/text/UrlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <numeric>
#include <vector>

namespace {

// Qt registers connections globally by name, so each store and each CopyFile call needs a distinct
// one. The atomic counter keeps names distinct even when stores are created on different threads;
// the first name ends in 1.
QString NextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("fernbrook-history-%1").arg(++counter);
}

// Past this many remembered ids the caches start again: a long session stays small.
constexpr qsizetype kMaxCachedIds = 200000;

// The schema, one statement each. Texts are stored once: keywords, hosts, addresses (with their
// host) and entries (an address with the title it had).
const char* const kSchema[] = {
    "CREATE TABLE history_schema (version INTEGER NOT NULL)",
    "CREATE TABLE history_keywords (id INTEGER PRIMARY KEY, keyword TEXT NOT NULL UNIQUE)",
    "CREATE TABLE history_hosts (id INTEGER PRIMARY KEY, host TEXT NOT NULL UNIQUE)",
    "CREATE TABLE history_addresses (id INTEGER PRIMARY KEY, address TEXT NOT NULL UNIQUE, "
    "host_id INTEGER NOT NULL REFERENCES history_hosts (id))",
    "CREATE TABLE history_entries (id INTEGER PRIMARY KEY, "
    "address_id INTEGER NOT NULL REFERENCES history_addresses (id), title TEXT NOT NULL, "
    "UNIQUE (address_id, title))",
    "CREATE TABLE history_snapshots (id INTEGER PRIMARY KEY, "
    "keyword_id INTEGER NOT NULL REFERENCES history_keywords (id), engine VARCHAR(16) NOT NULL, "
    "region VARCHAR(80) NOT NULL, taken_at VARCHAR(20) NOT NULL, status VARCHAR(16) NOT NULL, "
    "pages INTEGER NOT NULL, source VARCHAR(16) NOT NULL)",
    "CREATE INDEX history_snapshots_keyword ON history_snapshots (keyword_id, taken_at)",
    "CREATE INDEX history_snapshots_time ON history_snapshots (taken_at)",
    "CREATE TABLE history_results (snapshot_id INTEGER NOT NULL REFERENCES history_snapshots (id), "
    "position INTEGER NOT NULL, entry_id INTEGER NOT NULL REFERENCES history_entries (id), "
    "PRIMARY KEY (snapshot_id, position))%1",
};

// The steps from one schema version to the next, in order: the step at index i goes from i + 1
// to i + 2. Version 2 adds the unattended runs: their log, the queue of look-ups they still owe
// (one entry per keyword and engine, due at its next try) and the run that made each snapshot.
// Version 3 adds the page features of each snapshot, in page order (items and addresses one a line).
const std::vector<std::vector<const char*>> kUpgrades = {
    {
        "ALTER TABLE history_snapshots ADD COLUMN run_id INTEGER",
        "CREATE TABLE history_runs (id INTEGER PRIMARY KEY, started_at VARCHAR(20) NOT NULL, "
        "ended_at VARCHAR(20), started_by VARCHAR(40) NOT NULL, selection VARCHAR(80) NOT NULL, "
        "state VARCHAR(16) NOT NULL, looked_up INTEGER NOT NULL DEFAULT 0, ok INTEGER NOT NULL DEFAULT 0, "
        "blocked INTEGER NOT NULL DEFAULT 0, failed INTEGER NOT NULL DEFAULT 0, "
        "skipped INTEGER NOT NULL DEFAULT 0, queued INTEGER NOT NULL DEFAULT 0, exit_code INTEGER)",
        "CREATE TABLE history_queue (keyword VARCHAR(400) NOT NULL, engine VARCHAR(16) NOT NULL, "
        "next_try VARCHAR(20) NOT NULL, attempts INTEGER NOT NULL DEFAULT 0, "
        "last_status VARCHAR(16) NOT NULL DEFAULT '', queued_at VARCHAR(20) NOT NULL, "
        "PRIMARY KEY (keyword, engine))",
    },
    {
        "CREATE TABLE history_features (snapshot_id INTEGER NOT NULL REFERENCES history_snapshots (id), "
        "place INTEGER NOT NULL, type VARCHAR(24) NOT NULL, above INTEGER NOT NULL, items TEXT NOT NULL, "
        "addresses TEXT NOT NULL, PRIMARY KEY (snapshot_id, place))",
    },
};

// A list of texts as one line each; a line break inside a text becomes a space.
QString Lines(const QStringList& texts)
{
    QStringList lines;
    lines.reserve(texts.size());
    for (const QString& text : texts)
        lines.append(QString(text).replace(u'\n', u' '));
    // Never null: a null text is stored as NULL.
    return texts.isEmpty() ? QStringLiteral("") : lines.join(u'\n');
}

// An empty text gives an empty list, not the single empty item that split would return.
QStringList FromLines(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Ranks Google 0, Yahoo 1, Bing 2, and any other engine 3. The ForEachSnapshot and SiteSeries
// queries sort by this rank, and the engineRank lambda in LatestSnapshots ranks engines the same
// way.
const QString kEngineOrder =
    QStringLiteral("CASE s.engine WHEN 'Google' THEN 0 WHEN 'Yahoo' THEN 1 WHEN 'Bing' THEN 2 ELSE 3 END");

// Text that is not ISO gives an invalid QDateTime; valid times come back in UTC so that
// comparisons ignore the stored offset.
QDateTime ParseTime(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    return time.toUTC();
}

} // namespace

// One QSqlQuery per repeated write, each bound to this store's connection when constructed. They
// are prepared once by Prepare and get fresh values bound on each use.
struct CHistoryStore::Statements
{
    explicit Statements(const QSqlDatabase& db)
        : selectKeyword(db), insertKeyword(db), selectHost(db), insertHost(db), selectAddress(db),
          insertAddress(db), selectEntry(db), insertEntry(db), insertSnapshot(db), insertResult(db),
          insertFeature(db)
    {
    }
    QSqlQuery selectKeyword, insertKeyword, selectHost, insertHost, selectAddress, insertAddress, selectEntry,
        insertEntry, insertSnapshot, insertResult, insertFeature;
};

// The connection is only registered here; no file is opened until Open is called.
CHistoryStore::CHistoryStore() : m_name(NextConnectionName())
{
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
}

// Close drops the prepared queries before the name is removed, so no query still uses the
// connection when Qt unregisters it.
CHistoryStore::~CHistoryStore()
{
    Close();
    QSqlDatabase::removeDatabase(m_name);
}

bool CHistoryStore::Open(const QString& path, QString* error)
{
    // Closing first means a reopen starts with empty caches and no leftover batch depth from the
    // previous file.
    Close();
    // Checked before opening, because opening a missing file creates it.
    const bool isNew = !QFileInfo::exists(path);
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    db.setDatabaseName(path);
    // Waits up to 60000 ms, that is 60 seconds, for locks held by other connections to the same
    // file (such as a copy in progress) before failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000"));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QSqlQuery pragma(db);
    // The log beside the file keeps appends short; a copy goes through CopyFile.
    pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    pragma.finish();
    QSqlQuery version(db);
    // A file that exists but has no version row is treated as new and gets the full schema.
    const bool hasSchema =
        !isNew && version.exec(QStringLiteral("SELECT version FROM history_schema")) && version.next();
    const int found = hasSchema ? version.value(0).toInt() : 0;
    if (found > kSchemaVersion) {
        if (error)
            *error = QStringLiteral("The history was written by a newer version of the program.");
        db.close();
        return false;
    }
    // Finishes the read statement before the schema statements run in a transaction.
    version.finish();
    // A freshly created schema is at version 1, so it is upgraded as well. For example, a new file
    // runs the steps 1→2 and 2→3, a version-2 file runs only 2→3, and a version-3 file runs none.
    if ((!hasSchema && !CreateSchema(error)) || !Upgrade(hasSchema ? found : 1, error)) {
        db.close();
        return false;
    }
    // The path is recorded, and the statements prepared, only after every step has succeeded, so a
    // failed Open leaves IsOpen false.
    m_path = path;
    Prepare();
    return true;
}

bool CHistoryStore::CreateSchema(QString* error)
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // Only the results table has the %1 placeholder; with SQLite it becomes WITHOUT ROWID, and any
    // other driver gets a plain table.
    const bool sqlite = db.driverName() == QStringLiteral("QSQLITE");
    // The schema is created in one transaction, so a failure leaves no half-built set of tables.
    db.transaction();
    QSqlQuery query(db);
    for (const char* statement : kSchema) {
        const QString text = QString::fromLatin1(statement).replace(
            QStringLiteral("%1"), sqlite ? QStringLiteral(" WITHOUT ROWID") : QString());
        if (!query.exec(text)) {
            if (error)
                *error = query.lastError().text();
            db.rollback();
            return false;
        }
    }
    query.prepare(QStringLiteral("INSERT INTO history_schema (version) VALUES (1)"));
    if (!query.exec() || !db.commit()) {
        if (error)
            *error = query.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

bool CHistoryStore::Upgrade(int from, QString* error)
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // Upgrading from version 1 runs kUpgrades[0] and stores 2, then runs kUpgrades[1] and stores
    // 3. Each step commits on its own, so a failure keeps the steps already done.
    for (int version = from; version < kSchemaVersion; ++version) {
        // Each step is whole or not at all: a file left at an older version is upgraded again.
        db.transaction();
        QSqlQuery query(db);
        bool ok = true;
        for (const char* statement : kUpgrades.at(size_t(version - 1))) {
            ok = query.exec(QString::fromLatin1(statement));
            if (!ok)
                break;
        }
        if (ok) {
            query.prepare(QStringLiteral("UPDATE history_schema SET version = ?"));
            query.addBindValue(version + 1);
            ok = query.exec();
        }
        if (!ok || !db.commit()) {
            if (error)
                *error = query.lastError().text();
            db.rollback();
            return false;
        }
    }
    return true;
}

QSqlDatabase CHistoryStore::Database() const
{
    return QSqlDatabase::database(m_name, false);
}

// Requires an open connection. A statement that fails to prepare here only shows up later, as a
// failed exec.
void CHistoryStore::Prepare()
{
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    m_statements = std::make_unique<Statements>(db);
    Statements& s = *m_statements;
    s.selectKeyword.prepare(QStringLiteral("SELECT id FROM history_keywords WHERE keyword = ?"));
    s.insertKeyword.prepare(QStringLiteral("INSERT INTO history_keywords (keyword) VALUES (?)"));
    s.selectHost.prepare(QStringLiteral("SELECT id FROM history_hosts WHERE host = ?"));
    s.insertHost.prepare(QStringLiteral("INSERT INTO history_hosts (host) VALUES (?)"));
    s.selectAddress.prepare(QStringLiteral("SELECT id FROM history_addresses WHERE address = ?"));
    s.insertAddress.prepare(QStringLiteral("INSERT INTO history_addresses (address, host_id) VALUES (?, ?)"));
    s.selectEntry.prepare(
        QStringLiteral("SELECT id FROM history_entries WHERE address_id = ? AND title = ?"));
    s.insertEntry.prepare(QStringLiteral("INSERT INTO history_entries (address_id, title) VALUES (?, ?)"));
    s.insertSnapshot.prepare(
        QStringLiteral("INSERT INTO history_snapshots (keyword_id, engine, region, taken_at, status, pages, "
                       "source) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    s.insertResult.prepare(
        QStringLiteral("INSERT INTO history_results (snapshot_id, position, entry_id) VALUES (?, ?, ?)"));
    s.insertFeature.prepare(
        QStringLiteral("INSERT INTO history_features (snapshot_id, place, type, above, items, "
                       "addresses) VALUES (?, ?, ?, ?, ?, ?)"));
}

// Also clears the batch depth and the path, so a closed store reports no path and any open batch
// is forgotten.
void CHistoryStore::Close()
{
    m_statements.reset();
    m_keywordIds.clear();
    m_hostIds.clear();
    m_addressIds.clear();
    m_entryIds.clear();
    m_batchDepth = 0;
    m_path.clear();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
}

bool CHistoryStore::IsOpen() const
{
    // The statements exist only between a successful Open and Close, so this doubles as the open
    // flag.
    return m_statements != nullptr;
}

namespace {

// The id of the row a select finds, else of the row the insert adds; 0 on failure.
qint64 FindOrInsert(QSqlQuery& select, QSqlQuery& insert, const QVariantList& keys,
                    const QVariantList& extra = QVariantList())
{
    // Keys are bound by position, so their order must match the placeholders of both statements.
    for (int i = 0; i < keys.size(); ++i)
        select.bindValue(i, keys.at(i));
    if (select.exec() && select.next()) {
        const qint64 id = select.value(0).toLongLong();
        // Finishing the select releases its result set before the same statement is reused.
        select.finish();
        return id;
    }
    select.finish();
    // Extra values follow the keys in the insert. For an address, {url} + {hostId} fills (address,
    // host_id).
    const QVariantList values = keys + extra;
    for (int i = 0; i < values.size(); ++i)
        insert.bindValue(i, values.at(i));
    if (!insert.exec())
        return 0;
    // On a unique-key conflict the insert fails and 0 comes back. Every caller treats 0 as
    // failure.
    return insert.lastInsertId().toLongLong();
}

template <typename Find> qint64 Cached(QHash<QString, qint64>& cache, const QString& key, Find find)
{
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const qint64 id = find();
    if (id != 0) {
        // When the cache is full it is emptied completely before the new id goes in, so it never
        // holds more than kMaxCachedIds entries.
        if (cache.size() >= kMaxCachedIds)
            cache.clear();
        cache.insert(key, id);
    }
    return id;
}

} // namespace

// Each id getter must only be called while the store is open, because they dereference
// m_statements without checking.
qint64 CHistoryStore::KeywordId(const QString& keyword)
{
    Statements& s = *m_statements;
    return Cached(m_keywordIds, keyword,
                  [&] { return FindOrInsert(s.selectKeyword, s.insertKeyword, {keyword}); });
}

qint64 CHistoryStore::HostId(const QString& host)
{
    Statements& s = *m_statements;
    return Cached(m_hostIds, host, [&] { return FindOrInsert(s.selectHost, s.insertHost, {host}); });
}

// The cache is keyed by the address alone, so the host is looked up only when the address itself
// is not yet cached. A host that cannot be stored yields 0 for the address.
qint64 CHistoryStore::AddressId(const QString& url, const QString& host)
{
    return Cached(m_addressIds, url, [&] {
        const qint64 hostId = HostId(host);
        if (hostId == 0)
            return qint64(0);
        return FindOrInsert(m_statements->selectAddress, m_statements->insertAddress, {url}, {hostId});
    });
}

qint64 CHistoryStore::EntryId(qint64 addressId, const QString& title)
{
    // The cache key joins the address id and the title with a line break. For example, id 42 and
    // title Home give "42\nHome".
    return Cached(m_entryIds, QString::number(addressId) + u'\n' + title, [&] {
        return FindOrInsert(m_statements->selectEntry, m_statements->insertEntry, {addressId, title});
    });
}

bool CHistoryStore::BeginBatch()
{
    if (!IsOpen())
        return false;
    // Only the outermost call opens a transaction; nested calls just count. If the transaction
    // cannot be opened, the count goes back to zero.
    if (m_batchDepth++ > 0)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.transaction())
        return true;
    m_batchDepth = 0;
    return false;
}

bool CHistoryStore::CommitBatch()
{
    if (m_batchDepth == 0)
        return false; // no batch, or a failed append rolled it back
    // Inner commits only count down; the real commit happens when the outermost batch ends.
    if (--m_batchDepth > 0)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.commit())
        return true;
    db.rollback();
    // Ids remembered from the lost transaction are gone with it.
    m_keywordIds.clear();
    m_hostIds.clear();
    m_addressIds.clear();
    m_entryIds.clear();
    return false;
}

bool CHistoryStore::Append(const HistorySnapshot& snapshot)
{
    // Every append runs inside a batch: its own when none is open, otherwise the caller's, which
    // decides when to commit.
    if (!IsOpen() || !BeginBatch())
        return false;
    Statements& s = *m_statements;
    const qint64 keywordId = KeywordId(snapshot.keyword);
    bool ok = keywordId != 0;
    if (ok) {
        const QVariantList values{
            keywordId,       snapshot.engine, snapshot.region, history::TimeText(snapshot.takenAt),
            snapshot.status, snapshot.pages,  snapshot.source};
        for (int i = 0; i < values.size(); ++i)
            s.insertSnapshot.bindValue(i, values.at(i));
        ok = s.insertSnapshot.exec();
    }
    // The snapshot id is 0 when the snapshot row failed, but every later write is skipped in that
    // case anyway.
    const qint64 snapshotId = ok ? s.insertSnapshot.lastInsertId().toLongLong() : 0;
    for (const HistoryResult& result : snapshot.results) {
        if (!ok)
            break;
        const qint64 addressId = AddressId(result.url, result.host);
        const qint64 entryId = addressId ? EntryId(addressId, result.title) : 0;
        s.insertResult.bindValue(0, snapshotId);
        s.insertResult.bindValue(1, result.position);
        s.insertResult.bindValue(2, entryId);
        // A result whose address or entry could not be stored has an entry id of 0. That stops the
        // loop and fails the whole append.
        ok = entryId != 0 && s.insertResult.exec();
    }
    // The place stored is the feature's index in the list, so features read back in their original
    // page order.
    for (qsizetype place = 0; ok && place < snapshot.features.size(); ++place) {
        const PageFeature& feature = snapshot.features.at(place);
        const QVariantList values{snapshotId,    int(place),           feature.type,
                                  feature.above, Lines(feature.items), Lines(feature.addresses)};
        for (int i = 0; i < values.size(); ++i)
            s.insertFeature.bindValue(i, values.at(i));
        ok = s.insertFeature.exec();
    }
    if (ok && m_appendHook)
        ok = m_appendHook(snapshot, snapshotId);
    if (!ok) {
        // The whole transaction goes: a snapshot is kept whole or not at all.
        QSqlDatabase::database(m_name, false).rollback();
        m_batchDepth = 0;
        m_keywordIds.clear();
        m_hostIds.clear();
        m_addressIds.clear();
        m_entryIds.clear();
        return false;
    }
    return CommitBatch();
}

// Returns 0 both when the store is closed and when the count fails.
qint64 CHistoryStore::SnapshotCount()
{
    if (!IsOpen())
        return 0;
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM history_snapshots")) || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

bool CHistoryStore::ForEachSnapshot(const HistoryFilter& filter,
                                    const std::function<void(const HistorySnapshot&)>& take)
{
    if (!IsOpen())
        return false;
    // The always-true condition lets each filter add " AND …" the same way. Both queries below use
    // this condition with the same bound values, so they pick the same snapshots.
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList values;
    if (!filter.keyword.isEmpty()) {
        where += QStringLiteral(" AND k.keyword = ?");
        values.append(filter.keyword);
    }
    if (!filter.engine.isEmpty()) {
        where += QStringLiteral(" AND lower(s.engine) = lower(?)");
        values.append(filter.engine);
    }
    if (filter.since.isValid()) {
        where += QStringLiteral(" AND s.taken_at >= ?");
        // The date is bound as ISO text and compared with taken_at as text.
        values.append(filter.since.toString(Qt::ISODate));
    }
    // The features of the chosen snapshots first, by snapshot: they are few beside the results.
    QHash<qint64, PageFeatures> features;
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.setForwardOnly(true);
        query.prepare(
            QStringLiteral("SELECT s.id, f.type, f.above, f.items, f.addresses FROM history_snapshots s "
                           "JOIN history_keywords k ON k.id = s.keyword_id "
                           "JOIN history_features f ON f.snapshot_id = s.id") +
            where + QStringLiteral(" ORDER BY s.id, f.place"));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec())
            return false;
        while (query.next()) {
            // Rows come ordered by place within each snapshot, so each list keeps page order. The
            // fifth member is left at its default.
            features[query.value(0).toLongLong()].append(PageFeature{query.value(1).toString(),
                                                                     query.value(2).toInt(),
                                                                     FromLines(query.value(3).toString()),
                                                                     FromLines(query.value(4).toString()),
                                                                     {}});
        }
    }
    const QString statement =
        QStringLiteral("SELECT s.id, k.keyword, s.engine, s.region, s.taken_at, s.status, s.pages, s.source, "
                       "r.position, a.address, h.host, e.title FROM history_snapshots s "
                       "JOIN history_keywords k ON k.id = s.keyword_id "
                       "LEFT JOIN history_results r ON r.snapshot_id = s.id "
                       "LEFT JOIN history_entries e ON e.id = r.entry_id "
                       "LEFT JOIN history_addresses a ON a.id = e.address_id "
                       "LEFT JOIN history_hosts h ON h.id = a.host_id") +
        where + QStringLiteral(" ORDER BY s.taken_at, ") + kEngineOrder +
        QStringLiteral(", k.keyword, s.id, r.position");
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    query.setForwardOnly(true);
    query.prepare(statement);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        return false;
    HistorySnapshot snapshot;
    // 0 means no snapshot has been read yet, so nothing is passed to take before the first row.
    qint64 current = 0;
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        if (id != current) {
            if (current != 0)
                take(snapshot);
            current = id;
            snapshot = HistorySnapshot();
            snapshot.keyword = query.value(1).toString();
            snapshot.engine = query.value(2).toString();
            snapshot.region = query.value(3).toString();
            snapshot.takenAt = ParseTime(query.value(4).toString());
            snapshot.status = query.value(5).toString();
            snapshot.pages = query.value(6).toInt();
            snapshot.source = query.value(7).toString();
            // take removes the features from the map, and a snapshot without features gets an
            // empty list.
            snapshot.features = features.take(id);
        }
        // The left join gives a snapshot without results one row with a null position. That row
        // creates the snapshot but adds no result.
        if (!query.value(8).isNull()) {
            snapshot.results.append(HistoryResult{query.value(8).toInt(), query.value(9).toString(),
                                                  query.value(10).toString(), query.value(11).toString()});
        }
    }
    // The last snapshot is only complete once the rows run out, so it is passed here.
    if (current != 0)
        take(snapshot);
    return true;
}

bool CHistoryStore::LatestSnapshots(const QString& keyword, int count,
                                    const std::function<void(const HistorySnapshot&)>& take)
{
    if (!IsOpen())
        return false;
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    QSqlQuery list(db);
    list.setForwardOnly(true);
    list.prepare(QStringLiteral("SELECT s.id, s.engine, s.region, s.taken_at, s.status, s.pages, s.source "
                                "FROM history_snapshots s WHERE s.keyword_id = "
                                "(SELECT id FROM history_keywords WHERE keyword = ?) "
                                "ORDER BY s.taken_at DESC, s.id DESC"));
    list.addBindValue(keyword);
    if (!list.exec())
        return false;
    // Newest first: each engine keeps its first `count`.
    QList<HistorySnapshot> snapshots;
    QList<qint64> ids;
    QHash<QString, int> taken;
    while (list.next()) {
        const QString engine = list.value(1).toString();
        // Engines are counted in lowercase, so Google and google share one quota. A count of zero
        // or less keeps nothing.
        int& kept = taken[engine.toLower()];
        if (kept >= count)
            continue;
        ++kept;
        HistorySnapshot snapshot;
        snapshot.keyword = keyword;
        snapshot.engine = engine;
        snapshot.region = list.value(2).toString();
        snapshot.takenAt = ParseTime(list.value(3).toString());
        snapshot.status = list.value(4).toString();
        snapshot.pages = list.value(5).toInt();
        snapshot.source = list.value(6).toString();
        snapshots.append(std::move(snapshot));
        ids.append(list.value(0).toLongLong());
    }
    list.finish();
    // Maps each snapshot id to its place in the list, so results can be attached as they arrive in
    // snapshot-id order.
    QHash<qint64, qsizetype> indexOf;
    QStringList idTexts;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        indexOf.insert(ids.at(i), i);
        idTexts.append(QString::number(ids.at(i)));
    }
    if (!ids.isEmpty()) {
        // The ids are the database's own numbers.
        QSqlQuery results(db);
        results.setForwardOnly(true);
        if (!results.exec(QStringLiteral("SELECT r.snapshot_id, r.position, a.address, h.host "
                                         "FROM history_results r "
                                         "JOIN history_entries e ON e.id = r.entry_id "
                                         "JOIN history_addresses a ON a.id = e.address_id "
                                         "JOIN history_hosts h ON h.id = a.host_id "
                                         "WHERE r.snapshot_id IN (") +
                          idTexts.join(u',') + QStringLiteral(") ORDER BY r.snapshot_id, r.position")))
            return false;
        while (results.next()) {
            // Results are ordered by position within each snapshot, and the title is left empty.
            snapshots[indexOf.value(results.value(0).toLongLong())].results.append(
                HistoryResult{results.value(1).toInt(), results.value(2).toString(),
                              results.value(3).toString(), QString()});
        }
    }
    // Sorts indexes rather than the snapshots, so the ids stay aligned with them. Snapshots end up
    // oldest first, then by engine rank, then by id. The example above comes out as Google t4,
    // Google t5, Bing t5.
    QList<qsizetype> order(snapshots.size());
    std::iota(order.begin(), order.end(), 0);
    const auto engineRank = [](const QString& engine) {
        static const QStringList kOrder{QStringLiteral("google"), QStringLiteral("yahoo"),
                                        QStringLiteral("bing")};
        const qsizetype rank = kOrder.indexOf(engine.toLower());
        // Unknown engines rank 3, after Bing, the same as the ELSE branch of kEngineOrder.
        return rank < 0 ? kOrder.size() : rank;
    };
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const HistorySnapshot& x = snapshots.at(a);
        const HistorySnapshot& y = snapshots.at(b);
        if (x.takenAt != y.takenAt)
            return x.takenAt < y.takenAt;
        if (engineRank(x.engine) != engineRank(y.engine))
            return engineRank(x.engine) < engineRank(y.engine);
        return ids.at(a) < ids.at(b);
    });
    for (qsizetype i : order)
        take(snapshots.at(i));
    return true;
}

QList<SitePosition> CHistoryStore::SiteSeries(const QString& keyword, const QString& site)
{
    QList<SitePosition> series;
    if (!IsOpen())
        return series;
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // The site's hosts are few; they are chosen here and named by id below.
    QStringList hostIds;
    QSqlQuery hosts(db);
    hosts.setForwardOnly(true);
    if (!hosts.exec(QStringLiteral("SELECT id, host FROM history_hosts")))
        return series;
    while (hosts.next()) {
        if (text::HostOfSite(hosts.value(1).toString(), site))
            hostIds.append(QString::number(hosts.value(0).toLongLong()));
    }
    // "0" keeps the IN list valid SQL when no host belongs to the site.
    const QString hostList = hostIds.isEmpty() ? QStringLiteral("0") : hostIds.join(u',');
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The host condition sits in the join, not in the WHERE clause, so every snapshot of the
    // keyword still yields a row. Grouping by snapshot gives one row each, with a null MIN where
    // the site has no result.
    query.prepare(
        QStringLiteral("SELECT s.taken_at, s.engine, s.status, MIN(r.position) FROM history_snapshots s "
                       "LEFT JOIN history_results r ON r.snapshot_id = s.id AND r.entry_id IN "
                       "(SELECT e.id FROM history_entries e JOIN history_addresses a ON a.id = "
                       "e.address_id WHERE a.host_id IN (") +
        hostList +
        QStringLiteral(")) WHERE s.keyword_id = (SELECT id FROM history_keywords WHERE keyword = ?) "
                       "GROUP BY s.id ORDER BY s.taken_at, ") +
        kEngineOrder + QStringLiteral(", s.id"));
    query.addBindValue(keyword);
    if (!query.exec())
        return series;
    while (query.next()) {
        // A null MIN becomes 0 through toInt, which marks the site as not among the results.
        series.append(SitePosition{ParseTime(query.value(0).toString()), query.value(1).toString(),
                                   query.value(2).toString(), query.value(3).toInt()});
    }
    return series;
}

bool CHistoryStore::CopyFile(const QString& from, const QString& to)
{
    // A missing source means there is nothing to copy, which counts as success.
    if (!QFileInfo::exists(from))
        return true;
    const QString partial = to + QStringLiteral(".part");
    // VACUUM INTO refuses a target file that already holds data, so any leftover partial copy is
    // removed first.
    QFile::remove(partial);
    bool copied = false;
    {
        // A separate connection is used, so this static function does not depend on any open
        // store.
        const QString name = NextConnectionName();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(from);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000"));
            if (db.open()) {
                // The whole database as it stands, whatever is still in its log.
                QSqlQuery query(db);
                query.prepare(QStringLiteral("VACUUM INTO ?"));
                query.addBindValue(partial);
                copied = query.exec();
            }
            db.close();
        }
        // Qt expects no QSqlDatabase handle to remain when a connection is removed, which is why
        // the handle's scope ends first.
        QSqlDatabase::removeDatabase(name);
    }
    // A failed copy leaves no partial file behind, and the target stays untouched.
    if (!copied) {
        QFile::remove(partial);
        return false;
    }
    // The target's own log would belong to the file it replaces.
    QFile::remove(to + QStringLiteral("-wal"));
    QFile::remove(to + QStringLiteral("-shm"));
    std::error_code failed;
    // The copy is moved into place only once it is complete. The error_code form of rename reports
    // failure through the return value instead of an exception.
    std::filesystem::rename(partial.toStdString(), to.toStdString(), failed);
    return !failed;
}
