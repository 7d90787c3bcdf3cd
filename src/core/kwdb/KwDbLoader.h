#pragma once

#include "core/kwdb/DbQuery.h"
#include "core/kwdb/KeywordQuery.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantList>
#include <atomic>
#include <memory>
#include <vector>

class CKwDbLoaderWorker;

// Reads the rows of a keyword query on a thread of its own, with a connection of its own, so that
// a window showing a million keywords never waits on SQLite: Load scans the query's row ids (its
// count) and reports them with Counted; Fetch reads one block of rows and reports it with
// BlockLoaded. Each Load takes a new generation and cancels the work of the ones before, also a
// scan already running; reports of an old generation are never sent.
class CKwDbLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBlockRows = 100;

    explicit CKwDbLoader(QObject* parent = nullptr);
    ~CKwDbLoader() override;

    // The generation of this load.
    quint64 Load(const QString& path, const kwdb::KeywordSelect& select);
    // Ignored unless generation is the current one.
    void Fetch(quint64 generation, qint64 block);
    // Stops the current load; nothing more is reported for it.
    void Cancel();
    quint64 Generation() const { return m_generation.load(); }

Q_SIGNALS:
    void Counted(quint64 generation, const QStringList& columns, const KeywordKeys& keys);
    void BlockLoaded(quint64 generation, qint64 block, const QList<QVariantList>& rows);
    // The query could not run (a bad condition); the load shows no rows.
    void Failed(quint64 generation);

private:
    std::atomic<quint64> m_generation{0};
    QThread m_thread;
    CKwDbLoaderWorker* m_worker;
};
