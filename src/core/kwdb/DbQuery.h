#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <list>
#include <memory>
#include <vector>

class CDbConnection;
class QSqlQuery;

// An open result of one statement, read cell by cell as a list view asks for it. A statement of
// the form "SELECT * FROM table ..." is opened as a key set (the row ids in result order, one
// scan; in row id order, the table's own, when the statement has no ORDER BY) and its cells are
// read in blocks of rows with one query per block, so a view scrolling a million rows never pays
// a query per cell. A whole table whose row ids have no gaps needs no scan: row n is the n-th id.
// Any other statement is read whole.
class CDbQuery
{
public:
    static constexpr int kBlockRows = 100;

    explicit CDbQuery(CDbConnection& connection);
    ~CDbQuery();
    CDbQuery(const CDbQuery&) = delete;
    CDbQuery& operator=(const CDbQuery&) = delete;

    CDbConnection& Connection() const { return m_connection; }

    // A status code of the access layer: 0, -6 (not connected) or -7 (failed to open).
    int Open(const QString& statement);
    void Close();
    bool IsOpen() const { return m_open; }
    qint64 RecordCount() const { return m_open ? (m_keyed ? m_keyCount : qint64(m_rows.size())) : 0; }
    const QStringList& ColumnNames() const { return m_columns; }

    // The value of one cell: 0, -1 (not open, index out of range), -9 (read failed).
    int Read(int column, qint64 row, QVariant& value);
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

    bool OpenKeyed(const QString& table, const QString& tail);
    bool OpenWhole(const QString& statement);
    const Block* FetchBlock(qint64 index);
    qint64 KeyAt(qint64 row) const { return m_dense ? m_firstKey + row : m_keys[size_t(row)]; }

    CDbConnection& m_connection;
    bool m_open = false;
    bool m_keyed = false;
    QString m_table;
    QStringList m_columns;
    std::vector<qint64> m_keys; // empty when dense
    bool m_dense = false;
    qint64 m_firstKey = 0;
    qint64 m_keyCount = 0;
    std::vector<QVector<QVariant>> m_rows; // whole results only
    std::list<Block> m_blocks;             // most recently used first
    std::unique_ptr<QSqlQuery> m_blockQuery;
    qint64 m_blocksRead = 0;
};

namespace kwdb {

// Where the statement's own ORDER BY starts (outside quoted texts and names), or -1.
qsizetype FindOrderBy(const QString& sql);

} // namespace kwdb
