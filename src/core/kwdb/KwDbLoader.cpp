/*
 * Runs keyword queries for CKwDbLoader on a thread of their own. Each public call of the loader
 * raises an atomic generation and queues a lambda to the worker, which stamps that generation as
 * running and then loads or fetches. The worker checks the wanted generation before every step,
 * and a SQLite progress handler interrupts a statement that is still running once the wanted
 * generation has moved on. Results travel back as queued lambdas that emit the loader's signals
 * only if the loader's generation still matches, so a superseded load is dropped on both threads.
 */
#include "core/kwdb/KwDbLoader.h"

#include "core/kwdb/DbAccess.h"
#include "core/kwdb/DbConnection.h"
#include "core/kwdb/DbQuery.h"

#include <sqlite3.h>

// Lives on the loader's thread: its connection and result are used there only.
class CKwDbLoaderWorker : public QObject
{
public:
    CKwDbLoaderWorker(CKwDbLoader& loader, const std::atomic<quint64>& wanted)
        : m_loader(loader), m_wanted(wanted)
    {
    }

    void Load(quint64 generation, const QString& path, const kwdb::KeywordSelect& select)
    {
        // A Load queued before a newer Load or Cancel is dropped before it opens anything.
        if (generation != m_wanted.load())
            return;
        // Cleared first, so a Fetch for this generation is ignored if the file or the query fails
        // to open; it becomes generation only once m_query holds this query.
        m_loaded = 0;
        if (!OpenFile(path) ||
            m_query->Open(kwdb::QuoteIdentifier(QStringLiteral("Keywords")), select) != 0) {
            Report([generation](CKwDbLoader& loader) { Q_EMIT loader.Failed(generation); }, generation);
            return;
        }
        // Counted carries the column names and the keys the query scanned; block 0 is then read at
        // once, so the first rows arrive without the window asking.
        m_loaded = generation;
        const QStringList columns = m_query->ColumnNames();
        const KeywordKeys keys = m_query->Keys();
        Report([generation, columns,
                keys](CKwDbLoader& loader) { Q_EMIT loader.Counted(generation, columns, keys); },
               generation);
        Fetch(generation, 0); // the first screen without a round trip
    }

    void Fetch(quint64 generation, qint64 block)
    {
        // Both tests are needed: the generation must still be wanted, and it must be the one whose
        // query m_query holds, else a Fetch for an old load would read rows of the new query.
        if (generation != m_wanted.load() || generation != m_loaded)
            return;
        QList<QVariantList> rows;
        // When ReadBlock reports failure, nothing is sent for this block.
        if (!m_query->ReadBlock(block, rows))
            return;
        Report([generation, block,
                rows](CKwDbLoader& loader) { Q_EMIT loader.BlockLoaded(generation, block, rows); },
               generation);
    }

private:
    bool OpenFile(const QString& path)
    {
        // The open connection is reused for the same path; for another path the query is dropped
        // before the connection it was built on is replaced.
        if (m_connection && m_connection->Source().path == path && m_connection->IsOpen())
            return true;
        m_query.reset();
        m_connection = std::make_unique<CDbConnection>();
        CDbConnection::DataSource source;
        source.path = path;
        m_connection->SetDataSource(source);
        if (!m_connection->Open(true, false))
            return false;
        // A scan of a generation that is no longer wanted stops at once (a file's; a server's
        // statement runs to its end).
        if (m_connection->Handle())
            sqlite3_progress_handler(
                m_connection->Handle(), 1000,
                [](void* self) {
                    // Runs about every 1000 SQLite virtual machine steps; a nonzero return
                    // interrupts the statement. m_running is the generation the queued lambda
                    // stamped before this work began, so a Load or Cancel on the window thread
                    // stops the scan at once.
                    auto* worker = static_cast<CKwDbLoaderWorker*>(self);
                    return worker->m_wanted.load() != worker->m_running ? 1 : 0;
                },
                this);
        // The query is built over this connection, which is why OpenFile resets m_query before it
        // replaces m_connection.
        m_query = std::make_unique<CDbQuery>(*m_connection);
        return true;
    }

    // Hands a report to the loader's thread, where it is sent only if its generation is still
    // the wanted one.
    template <typename Send> void Report(Send send, quint64 generation)
    {
        QMetaObject::invokeMethod(
            &m_loader,
            [loader = &m_loader, send, generation] {
                // Checked again on the loader's thread: a Load or Cancel made after the worker
                // queued this report changes the loader's generation, and the report is dropped.
                if (loader->Generation() == generation)
                    send(*loader);
            },
            Qt::QueuedConnection);
    }

    // Lets the loader's queued lambdas set m_running before they call Load or Fetch.
    friend class CKwDbLoader;
    CKwDbLoader& m_loader;
    const std::atomic<quint64>& m_wanted;
    quint64 m_running = 0; // the generation whose statement runs
    quint64 m_loaded = 0;  // the generation m_query holds
    std::unique_ptr<CDbConnection> m_connection;
    std::unique_ptr<CDbQuery> m_query;
};

CKwDbLoader::CKwDbLoader(QObject* parent)
    : QObject(parent), m_worker(new CKwDbLoaderWorker(*this, m_generation))
{
    m_thread.setObjectName(QStringLiteral("Keyword database loader"));
    // The worker has no parent; it lives on m_thread from here on and is deleted through
    // deleteLater when that thread finishes.
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

CKwDbLoader::~CKwDbLoader()
{
    // Cancel comes first so that the progress handler interrupts a running statement and the
    // thread can finish before wait returns.
    Cancel();
    m_thread.quit();
    m_thread.wait();
}

quint64 CKwDbLoader::Load(const QString& path, const kwdb::KeywordSelect& select)
{
    // Pre-increment: the first load is 1, so the worker's m_loaded of 0 never matches a real
    // generation.
    const quint64 generation = ++m_generation;
    CKwDbLoaderWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker,
        [worker, generation, path, select] {
            // Set on the worker thread just before the work, so the progress handler compares
            // against the generation that actually runs.
            worker->m_running = generation;
            worker->Load(generation, path, select);
        },
        Qt::QueuedConnection);
    return generation;
}

void CKwDbLoader::Fetch(quint64 generation, qint64 block)
{
    CKwDbLoaderWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker,
        [worker, generation, block] {
            // Fetch stamps m_running too, so a block read is also interrupted when a newer load
            // arrives.
            worker->m_running = generation;
            worker->Fetch(generation, block);
        },
        Qt::QueuedConnection);
}

void CKwDbLoader::Cancel()
{
    // Only the counter moves: every queued step and report of the earlier generation then fails
    // its check.
    ++m_generation;
}
