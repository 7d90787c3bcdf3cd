#pragma once

#include "core/kwdb/KeywordQuery.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <list>
#include <memory>
#include <vector>

class CDbConnection;
class QSqlQuery;

// An open result of "SELECT * FROM table" with a condition and an order, read cell by cell as a
// list view asks for it. It is opened as a key set (the row ids in result order, one scan; in row
// id order, the table's own, when there is no order) and its cells are read in blocks of rows
// with one query per block, so a view scrolling a million rows never pays a query per cell. A
// whole table whose row ids have no gaps needs no scan: row n is the n-th id.
// The row ids of a result in result order; shared between threads and views, never changed.
using KeywordKeys = std::shared_ptr<const std::vector<qint64>>;

class CDbQuery
{
public:
    static constexpr int kBlockRows = 100;

    explicit CDbQuery(CDbConnection& connection);
    ~CDbQuery();
    CDbQuery(const CDbQuery&) = delete;
    CDbQuery& operator=(const CDbQuery&) = delete;

    CDbConnection& Connection() const { return m_connection; }

    // A status code of the access layer: 0, -6 (not connected) or -7 (failed to open). The table
    // is an SQL name, quoted.
    int Open(const QString& table, const kwdb::KeywordSelect& select);
    // Opens the rows of a key set read elsewhere (by a loader's connection), without a scan.
    int OpenWithKeys(const QString& table, KeywordKeys keys);
    // The row ids in result order (never null).
    KeywordKeys Keys() const;
    void Close();
    bool IsOpen() const { return m_open; }
    qint64 RecordCount() const { return m_open ? m_keyCount : 0; }
    const QStringList& ColumnNames() const { return m_columns; }

    // The value of one cell: 0, -1 (not open, index out of range), -9 (read failed).
    int Read(int column, qint64 row, QVariant& value);
    // The rows of one block (kBlockRows rows from index * kBlockRows); a deleted row is empty.
    bool ReadBlock(qint64 index, QList<QVariantList>& rows);
    // Forgets cached rows after the table changed under the open result.
    void DropCachedRows() { m_blocks.clear(); }
    // Blocks read from the file since the statement was opened (cache hits not counted).
    qint64 BlocksRead() const { return m_blocksRead; }

private:
    struct Block
    {
        qint64 index;
        std::vector<QVector<QVariant>> rows;
    };

    bool OpenKeyed(const QString& table, const kwdb::KeywordSelect& select);
    bool OpenServerKeys(const QString& table, const kwdb::KeywordSelect& select);
    bool PrepareBlocks(const QString& table);
    const Block* FetchBlock(qint64 index);
    qint64 KeyAt(qint64 row) const { return m_dense ? m_firstKey + row : (*m_keys)[size_t(row)]; }

    CDbConnection& m_connection;
    bool m_open = false;
    QString m_table;
    QStringList m_columns;
    KeywordKeys m_keys; // null when dense
    bool m_dense = false;
    qint64 m_firstKey = 0;
    qint64 m_keyCount = 0;
    std::list<Block> m_blocks; // most recently used first
    std::unique_ptr<QSqlQuery> m_blockQuery;
    qint64 m_blocksRead = 0;
};
