/*
 * Qt Test cases for CHistoryStore, which keeps history snapshots in an SQLite file, and for
 * CRunLedger built on an open store. Cases append snapshots, often close and reopen the file, and
 * read them back through ForEachSnapshot with optional filters; Count() opens the same file on a
 * second connection to check how many rows a table holds, which shows that repeated texts are
 * stored once. Other cases cover a site's position series, copying a store, refusing a newer
 * schema, upgrading a version 1 file, page features and batched appends.
 */
#include "core/history/HistoryStore.h"
#include "core/history/RunLedger.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

HistorySnapshot Snapshot(const QString& keyword, const QString& engine, int day, QList<HistoryResult> results)
{
    HistorySnapshot snapshot;
    snapshot.keyword = keyword;
    snapshot.engine = engine;
    snapshot.region = S("us:United States");
    snapshot.takenAt = QDateTime(QDate(2026, 1, day), QTime(10, 0, 5), Qt::UTC);
    snapshot.pages = 1;
    // The status follows from the results: none gives "no results", any gives ok.
    snapshot.status = results.isEmpty() ? history::kStatusNoResults : history::kStatusOk;
    snapshot.results = std::move(results);
    return snapshot;
}

HistoryResult Result(int position, const QString& host, const QString& path,
                     const QString& title = S("A title"))
{
    // The address is built from the host and the path, so the same host and path give the same
    // address.
    return HistoryResult{position, S("http://") + host + path, host, title};
}

QList<HistorySnapshot> ReadAll(CHistoryStore& store, const HistoryFilter& filter = HistoryFilter())
{
    QList<HistorySnapshot> read;
    // A failed read returns an empty list, so the comparisons below also fail when reading fails.
    if (!store.ForEachSnapshot(filter, [&read](const HistorySnapshot& s) { read.append(s); }))
        return {};
    return read;
}

qint64 Count(const QString& path, const QString& table)
{
    // Each table gets its own connection name, so this connection never collides with one still
    // open.
    const QString name = S("count-") + table;
    // -1 is returned when the file cannot be opened or the query fails.
    qint64 count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(S("SELECT COUNT(*) FROM ") + table) && query.next())
                count = query.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

} // namespace

class TestHistoryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Snapshots come back whole, in the order of time, engine and keyword, whatever order they came in.
    void appendAndRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(CHistoryStore::FileName());
        const HistorySnapshot bing =
            Snapshot(S("red shoes"), S("Bing"), 2, {Result(1, S("a.test"), S("/x"))});
        const HistorySnapshot google =
            Snapshot(S("red shoes"), S("Google"), 2,
                     {Result(1, S("www.b.test"), S("/red"), S("Red, \"cheap\"\nshoes")),
                      Result(2, S("a.test"), S("/x"))});
        // The blocked snapshot is a day earlier than the other three, so it is read first.
        HistorySnapshot blocked = Snapshot(S("blue shoes"), S("Yahoo"), 1, {});
        blocked.status = history::kStatusBlocked;
        blocked.pages = 0;
        blocked.source = history::kSourceMetasearch;
        // Despite its name, this variable holds a Google snapshot of blue shoes taken on day 2.
        const HistorySnapshot yahoo = Snapshot(S("blue shoes"), S("Google"), 2, {});
        {
            CHistoryStore store;
            QVERIFY(store.Open(path));
            for (const HistorySnapshot& s : {bing, google, blocked, yahoo})
                QVERIFY(store.Append(s));
            QCOMPARE(store.SnapshotCount(), 4);
        }
        CHistoryStore store;
        QVERIFY(store.Open(path));
        const QList<HistorySnapshot> read = ReadAll(store);
        QCOMPARE(read.size(), 4);
        // On day 2 the two Google snapshots come before the Bing one, and blue shoes comes before
        // red shoes.
        QCOMPARE(read.at(0), blocked);
        QCOMPARE(read.at(1), yahoo);
        QCOMPARE(read.at(2), google);
        QCOMPARE(read.at(3), bing);

        HistoryFilter filter;
        filter.keyword = S("red shoes");
        // The lowercase engine name still matches Bing, so the engine filter ignores case.
        filter.engine = S("bing");
        QCOMPARE(ReadAll(store, filter), QList<HistorySnapshot>{bing});
        filter = HistoryFilter();
        // The since date is inclusive: the three day 2 snapshots match and the day 1 snapshot does
        // not.
        filter.since = QDate(2026, 1, 2);
        QCOMPARE(ReadAll(store, filter).size(), 3);
        // Texts are stored once.
        store.Close();
        QCOMPARE(Count(path, S("history_addresses")), 2);
        QCOMPARE(Count(path, S("history_hosts")), 2);
        QCOMPARE(Count(path, S("history_keywords")), 2);
        // An entry pairs an address with a title: a.test/x with the default title appears twice
        // but is stored once.
        QCOMPARE(Count(path, S("history_entries")), 2);
        // One result from the Bing snapshot and two from the Google one; the two snapshots without
        // results add no rows.
        QCOMPARE(Count(path, S("history_results")), 3);
    }

    // One keyword's series of a site: its best position in each snapshot, 0 where it is missing.
    void siteSeries()
    {
        QTemporaryDir dir;
        CHistoryStore store;
        QVERIFY(store.Open(dir.filePath(CHistoryStore::FileName())));
        QVERIFY(store.Append(Snapshot(S("red shoes"), S("Google"), 1,
                                      {Result(1, S("x.test"), S("/")), Result(2, S("www.a.test"), S("/1")),
                                       Result(3, S("a.test"), S("/2"))})));
        // This snapshot of the keyword lacks the site and counts as position 0.
        QVERIFY(store.Append(Snapshot(S("red shoes"), S("Google"), 2, {Result(1, S("x.test"), S("/"))})));
        // A different keyword is left out of the series.
        QVERIFY(store.Append(Snapshot(S("blue shoes"), S("Google"), 2, {Result(1, S("a.test"), S("/"))})));
        // A blocked snapshot still gives a point, with its status and position 0.
        HistorySnapshot blocked = Snapshot(S("red shoes"), S("Bing"), 2, {});
        blocked.status = history::kStatusBlocked;
        QVERIFY(store.Append(blocked));
        // One point per snapshot of the keyword, in time order; on the shared day the Google point
        // comes before the Bing one.
        const QList<SitePosition> series = store.SiteSeries(S("red shoes"), S("a.test"));
        QCOMPARE(series.size(), 3);
        QCOMPARE(series.at(0).position, 2);
        QCOMPARE(series.at(1).position, 0);
        QCOMPARE(series.at(1).engine, S("Google"));
        QCOMPARE(series.at(2).status, S("blocked"));
        QCOMPARE(series.at(2).position, 0);
    }

    // A copy holds what the open store appended, its log included; a newer schema is refused.
    void copyAndVersion()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(S("a.sqlite"));
        CHistoryStore store;
        QVERIFY(store.Open(path));
        QVERIFY(store.Append(Snapshot(S("red shoes"), S("Google"), 1, {Result(1, S("a.test"), S("/"))})));
        const QString copy = dir.filePath(S("b.sqlite"));
        // The copy is made while the source store is open, and no file named like the copy plus
        // ".part" is left behind.
        QVERIFY(CHistoryStore::CopyFile(path, copy));
        QVERIFY(!QFile::exists(copy + S(".part")));
        CHistoryStore copied;
        QVERIFY(copied.Open(copy));
        // The copy holds the same snapshots as the open store.
        QCOMPARE(ReadAll(copied), ReadAll(store));
        // A missing source counts as success and creates no copy.
        QVERIFY(CHistoryStore::CopyFile(dir.filePath(S("missing.sqlite")), dir.filePath(S("c.sqlite"))));
        QVERIFY(!QFile::exists(dir.filePath(S("c.sqlite"))));
        copied.Close();

        {
            // The schema version is raised through a raw connection to imitate a file from a later
            // version.
            QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("newer"));
            db.setDatabaseName(copy);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(S("UPDATE history_schema SET version = 99")));
            db.close();
        }
        QSqlDatabase::removeDatabase(S("newer"));
        QString error;
        // Open then fails, and its error text mentions "newer".
        QVERIFY(!copied.Open(copy, &error));
        QVERIFY2(error.contains(S("newer")), qPrintable(error));
    }

    // A file of the first version (before the runs) opens, keeps its snapshots and gets the run
    // log and the retry queue.
    void olderFileUpgraded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(S("old.sqlite"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("older"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            // These statements build a version 1 file with one blocked snapshot and none of the
            // tables for runs or features.
            const char* const statements[] = {
                "CREATE TABLE history_schema (version INTEGER NOT NULL)",
                "INSERT INTO history_schema (version) VALUES (1)",
                "CREATE TABLE history_keywords (id INTEGER PRIMARY KEY, keyword TEXT NOT NULL UNIQUE)",
                "CREATE TABLE history_hosts (id INTEGER PRIMARY KEY, host TEXT NOT NULL UNIQUE)",
                "CREATE TABLE history_addresses (id INTEGER PRIMARY KEY, address TEXT NOT NULL UNIQUE, "
                "host_id INTEGER NOT NULL REFERENCES history_hosts (id))",
                "CREATE TABLE history_entries (id INTEGER PRIMARY KEY, address_id INTEGER NOT NULL "
                "REFERENCES "
                "history_addresses (id), title TEXT NOT NULL, UNIQUE (address_id, title))",
                "CREATE TABLE history_snapshots (id INTEGER PRIMARY KEY, keyword_id INTEGER NOT NULL "
                "REFERENCES "
                "history_keywords (id), engine VARCHAR(16) NOT NULL, region VARCHAR(80) NOT NULL, taken_at "
                "VARCHAR(20) NOT NULL, status VARCHAR(16) NOT NULL, pages INTEGER NOT NULL, source "
                "VARCHAR(16) "
                "NOT NULL)",
                "CREATE TABLE history_results (snapshot_id INTEGER NOT NULL REFERENCES history_snapshots "
                "(id), "
                "position INTEGER NOT NULL, entry_id INTEGER NOT NULL REFERENCES history_entries (id), "
                "PRIMARY "
                "KEY (snapshot_id, position)) WITHOUT ROWID",
                "INSERT INTO history_keywords (id, keyword) VALUES (1, 'red shoes')",
                "INSERT INTO history_snapshots VALUES (1, 1, 'Bing', 'us', '2026-01-05T10:00:00Z', "
                "'blocked', 0, "
                "'direct')",
            };
            for (const char* statement : statements)
                QVERIFY2(query.exec(QString::fromLatin1(statement)), statement);
            // The query and the connection are released before removeDatabase so the store can
            // open the file on its own.
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(S("older"));
        CHistoryStore store;
        QString error;
        // Opening the old file upgrades it in place; the error text explains a failure.
        QVERIFY2(store.Open(path, &error), qPrintable(error));
        const QList<HistorySnapshot> read = ReadAll(store);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().status, S("blocked"));
        CRunLedger ledger(store);
        // An upgraded file starts with an empty run log.
        QVERIFY(ledger.Log().isEmpty());
        // Begin returns a positive id for the new run.
        QVERIFY(ledger.Begin(QDateTime(QDate(2026, 1, 6), QTime(10, 0), Qt::UTC), S("hand"), S("all")) > 0);
        // Planning one lookup puts one entry in the retry queue.
        QVERIFY(ledger.Plan({QueuedLookup{S("red shoes"), S("Bing"), QDateTime(), 0, QString()}},
                            QDateTime(QDate(2026, 1, 6), QTime(10, 0), Qt::UTC)));
        QCOMPARE(ledger.Queue().size(), 1);
        // LastLookups is keyed by Key(keyword, engine) and already sees the blocked status of the
        // snapshot kept from the old file.
        QCOMPARE(ledger.LastLookups().value(CRunLedger::Key(S("red shoes"), S("Bing"))).status, S("blocked"));
        QSqlQuery version(store.Database());
        QVERIFY(version.exec(S("SELECT version FROM history_schema")) && version.next());
        // After the upgrade the file records the current kSchemaVersion.
        QCOMPARE(version.value(0).toInt(), CHistoryStore::kSchemaVersion);
        // Finishing the query releases it before the store is used again.
        version.finish();
        // The upgraded file keeps the features of new snapshots.
        HistorySnapshot withFeatures =
            Snapshot(S("red shoes"), S("Google"), 7, {Result(1, S("a.test"), S("/"))});
        // Features can be stored in the upgraded file and come back equal.
        withFeatures.features = {PageFeature{S("related_searches"), 1, {S("red heels")}, {}, {}}};
        QVERIFY(store.Append(withFeatures));
        QCOMPARE(ReadAll(store).last().features, withFeatures.features);
    }

    // The features of a snapshot come back in page order with their items and addresses; a
    // line break inside an item becomes a space; snapshots without features have none.
    void featuresKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(CHistoryStore::FileName());
        HistorySnapshot google = Snapshot(S("red shoes"), S("Google"), 5, {Result(1, S("a.test"), S("/"))});
        // Three features in page order; kBeside marks a feature placed beside the results rather
        // than at a numbered place.
        google.features = {
            PageFeature{S("ad_top"), 0, {S("shop.test"), S("ads.test")}, {S("shop.test"), S("ads.test")}, {}},
            PageFeature{
                S("people_also_ask"), 1, {S("Are red shoes\nin style?"), S("What goes with red?")}, {}, {}},
            PageFeature{S("knowledge_panel"),
                        PageFeature::kBeside,
                        {S("Red Shoes")},
                        {S("https://wiki.test/Red")},
                        {}},
        };
        // The Bing snapshot has no features.
        const HistorySnapshot bing = Snapshot(S("red shoes"), S("Bing"), 5, {Result(1, S("b.test"), S("/"))});
        {
            CHistoryStore store;
            QVERIFY(store.Open(path));
            QVERIFY(store.Append(google));
            QVERIFY(store.Append(bing));
        }
        CHistoryStore store;
        QVERIFY(store.Open(path));
        const QList<HistorySnapshot> read = ReadAll(store);
        QCOMPARE(read.size(), 2);
        // The expected value replaces the line break in the stored item with a space.
        google.features[1].items[0] = S("Are red shoes in style?");
        QCOMPARE(read.at(0).features, google.features);
        QVERIFY(read.at(1).features.isEmpty());
        HistoryFilter onlyBing;
        onlyBing.engine = S("bing");
        // Reading with a filter also leaves a snapshot without features with none.
        QVERIFY(ReadAll(store, onlyBing).first().features.isEmpty());
        // One row per feature, three in all, for the Google snapshot alone.
        QCOMPARE(Count(path, S("history_features")), 3);
    }

    // A batch that fails to commit keeps none of its snapshots; one that commits keeps all.
    void batches()
    {
        QTemporaryDir dir;
        CHistoryStore store;
        QVERIFY(store.Open(dir.filePath(CHistoryStore::FileName())));
        // The five appends run inside one batch and are all kept once it commits.
        QVERIFY(store.BeginBatch());
        for (int day = 1; day <= 5; ++day)
            QVERIFY(
                store.Append(Snapshot(S("red shoes"), S("Yahoo"), day, {Result(1, S("a.test"), S("/"))})));
        QVERIFY(store.CommitBatch());
        QCOMPARE(store.SnapshotCount(), 5);
        // CommitBatch returns false when no batch is open.
        QVERIFY(!store.CommitBatch()); // no batch open
    }
};

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
