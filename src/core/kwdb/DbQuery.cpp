/*
 * Holds a list view's result as a key set of row ids and reads its rows in blocks. Open or
 * OpenWithKeys must run first. They fill the key set, or note that a gapless whole table needs
 * none, and PrepareBlocks sets up one statement with kBlockRows placeholders. Read and ReadBlock
 * map a row number to a block, and FetchBlock binds that block's ids, runs the statement and files
 * each returned row into its slot by id. Up to kCachedBlocks blocks are kept, most recently used
 * first. Close or a new Open resets all of this state.
 */
#include "core/kwdb/DbQuery.h"

#include "core/kwdb/DbAccess.h"
#include "core/kwdb/DbConnection.h"
#include "core/kwdb/ServerSql.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <bit>
#include <sqlite3.h>

namespace {

// 32 blocks of 100 rows keep 3200 rows in memory at most.
constexpr size_t kCachedBlocks = 32;

// Row ids into ascending order; they are unique, so a bitmap over their span sorts them in
// linear time when the span is not much wider than their number.
void SortRowIds(std::vector<qint64>& keys)
{
    if (keys.empty() || std::is_sorted(keys.begin(), keys.end()))
        return;
    const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
    const qint64 first = *low;
    // The span is taken in unsigned arithmetic so that ids of either sign cannot overflow the
    // subtraction.
    const quint64 span = quint64(*high) - quint64(first);
    // A bitmap over a sparse span costs more than sorting. Keys {1, 1000000} give 999999 / 64 =
    // 15624, which is more than 2 keys, so std::sort is used.
    if (span / 64 > keys.size()) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    // Keys {5, 3, 4} have first 3 and span 2, so one word with bits 2, 0 and 1 set. The loop below
    // writes 3, 4, 5 back in order.
    std::vector<quint64> bits(size_t(span / 64 + 1));
    for (const qint64 key : keys) {
        const quint64 offset = quint64(key) - quint64(first);
        bits[size_t(offset / 64)] |= quint64(1) << (offset % 64);
    }
    size_t next = 0;
    for (size_t word = 0; word < bits.size(); ++word) {
        // rest &= rest - 1 clears the lowest set bit, and countr_zero gives that bit's position
        // within the word.
        for (quint64 rest = bits[word]; rest; rest &= rest - 1)
            keys[next++] = qint64(quint64(first) + word * 64 + quint64(std::countr_zero(rest)));
    }
}

// The values in order: integers, reals, texts (null for any other).
bool BindValues(sqlite3_stmt* stmt, const QVariantList& values)
{
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant& value = values[i];
        int rc;
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
            // SQLite parameters count from 1, hence i + 1.
            rc = sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(stmt, i + 1, value.toDouble());
        } else if (value.typeId() == QMetaType::QString) {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since the byte array is gone at the end
            // of this iteration.
            rc = sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            // Any other type, including unsigned integers and bools, binds NULL.
            rc = sqlite3_bind_null(stmt, i + 1);
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// One integer the statement gives; false when it fails. NULL reads as 0.
bool ReadInteger(sqlite3* handle, const QByteArray& sql, qint64& value)
{
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW;
    if (ok)
        value = sqlite3_column_int64(stmt, 0);
    // Finalize runs on every path, including a failed prepare, where SQLite accepts a null
    // statement.
    sqlite3_finalize(stmt);
    return ok;
}

// A whole table whose row ids run without gaps from first: counting it (as fast as SQLite counts)
// and its two ends replace reading every id.
bool DenseRowIds(sqlite3* handle, const QString& table, qint64& first, qint64& count)
{
    const QByteArray from = QString(QStringLiteral(" FROM ") + table).toUtf8();
    qint64 last = 0;
    if (!ReadInteger(handle, "SELECT count(*)" + from, count) ||
        !ReadInteger(handle, "SELECT min(rowid)" + from, first) ||
        !ReadInteger(handle, "SELECT max(rowid)" + from, last))
        return false;
    // Row ids 1..5 give count 5, min 1, max 5, and 5 - 1 + 1 = 5, so the table is dense. With id 3
    // deleted the count is 4, which is not equal, so the ids are scanned. An empty table counts as
    // dense.
    return count == 0 || last - first + 1 == count;
}

} // namespace

CDbQuery::CDbQuery(CDbConnection& connection) : m_connection(connection) {}

CDbQuery::~CDbQuery() = default;

int CDbQuery::Open(const QString& table, const kwdb::KeywordSelect& select)
{
    // Closing first means a failed open leaves the query closed and empty.
    Close();
    if (!m_connection.IsOpen())
        return -6;
    // A select that already failed while being built is reported as a failed open without touching
    // the database.
    if (select.failed || !OpenKeyed(table, select))
        return -7;
    m_open = true;
    return 0;
}

void CDbQuery::Close()
{
    m_open = false;
    m_table.clear();
    m_columns.clear();
    m_keys.reset();
    m_dense = false;
    m_firstKey = 0;
    m_keyCount = 0;
    m_blocks.clear();
    m_blockQuery.reset();
    m_blocksRead = 0;
}

bool CDbQuery::OpenServerKeys(const QString& table, const kwdb::KeywordSelect& select)
{
    // The server's rows have no order of their own: table order is the row id's.
    QString text = QStringLiteral("SELECT \"SID\" FROM ") + table;
    if (!select.where.isEmpty())
        text += QStringLiteral(" WHERE ") + select.where;
    // Without an order of its own the server result is ordered by "SID"; a given order clause is
    // appended as written.
    text += u' ' + (select.orderBy.isEmpty() ? QStringLiteral("ORDER BY \"SID\"") : select.orderBy);
    QSqlQuery query(m_connection.Database());
    query.setForwardOnly(true);
    if (!query.prepare(text))
        return false;
    for (qsizetype i = 0; i < select.values.size(); ++i)
        query.bindValue(int(i), select.values[i]);
    if (!query.exec())
        return false;
    std::vector<qint64> keys;
    // The driver may report -1 when it cannot tell the size, so space is reserved only for a known
    // count.
    if (query.size() > 0)
        keys.reserve(size_t(query.size()));
    while (query.next())
        keys.push_back(query.value(0).toLongLong());
    // The keys are stored only after the block statement is prepared, so a failure leaves the
    // members as Close left them.
    if (!PrepareBlocks(table))
        return false;
    m_keyCount = qint64(keys.size());
    m_keys = std::make_shared<const std::vector<qint64>>(std::move(keys));
    return true;
}

bool CDbQuery::OpenKeyed(const QString& table, const kwdb::KeywordSelect& select)
{
    if (m_connection.IsServer())
        return OpenServerKeys(table, select);
    sqlite3* handle = m_connection.Handle();
    if (!handle)
        return false;
    std::vector<qint64> keys;
    qint64 firstKey = 0;
    qint64 keyCount = 0;
    // Only a whole, unordered table can skip the scan. A condition or an order needs the actual
    // ids.
    const bool dense =
        select.where.isEmpty() && select.orderBy.isEmpty() && DenseRowIds(handle, table, firstKey, keyCount);
    if (!dense) {
        // The key set is read through SQLite itself: a million row ids cost one fast scan.
        QString text = QStringLiteral("SELECT rowid FROM ") + table;
        if (!select.where.isEmpty())
            text += QStringLiteral(" WHERE ") + select.where;
        if (!select.orderBy.isEmpty())
            text += u' ' + select.orderBy;
        const QByteArray sql = text.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK ||
            !BindValues(stmt, select.values)) {
            sqlite3_finalize(stmt);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            return false;
        // Without an order of its own the result keeps the table's order, whichever index SQLite
        // scanned to find it.
        if (select.orderBy.isEmpty())
            SortRowIds(keys);
        keyCount = qint64(keys.size());
    }
    if (!PrepareBlocks(table))
        return false;
    // In dense mode m_keys stays null and KeyAt computes ids from m_firstKey.
    if (!dense)
        m_keys = std::make_shared<const std::vector<qint64>>(std::move(keys));
    m_dense = dense;
    m_firstKey = firstKey;
    m_keyCount = keyCount;
    return true;
}

int CDbQuery::OpenWithKeys(const QString& table, KeywordKeys keys)
{
    Close();
    if (!m_connection.IsOpen())
        return -6;
    if (!PrepareBlocks(table))
        return -7;
    // A null key set is opened as an empty result.
    m_keys = keys ? std::move(keys) : std::make_shared<const std::vector<qint64>>();
    m_keyCount = qint64(m_keys->size());
    m_open = true;
    return 0;
}

KeywordKeys CDbQuery::Keys() const
{
    if (!m_dense)
        return m_keys ? m_keys : std::make_shared<const std::vector<qint64>>();
    // A dense result builds its ids on demand: first 10 and count 3 give {10, 11, 12}.
    std::vector<qint64> keys(static_cast<size_t>(m_keyCount));
    for (qint64 row = 0; row < m_keyCount; ++row)
        keys[size_t(row)] = m_firstKey + row;
    return std::make_shared<const std::vector<qint64>>(std::move(keys));
}

bool CDbQuery::ReadBlock(qint64 index, QList<QVariantList>& rows)
{
    rows.clear();
    // With 250 rows, index 2 covers rows 200..249 and index 3 is refused.
    if (!m_open || index < 0 || index * kBlockRows >= m_keyCount)
        return false;
    const Block* block = FetchBlock(index);
    if (!block)
        return false;
    for (const QVector<QVariant>& row : block->rows)
        rows.append(QVariantList(row.begin(), row.end()));
    return true;
}

bool CDbQuery::PrepareBlocks(const QString& table)
{
    QSqlQuery columns(m_connection.Database());
    // LIMIT 0 reads the table's column names without reading any rows.
    if (!columns.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0")))
        return false;
    const QSqlRecord record = columns.record();
    const bool server = m_connection.IsServer();
    QStringList names;
    QString list;
    for (int i = 0; i < record.count(); ++i) {
        // The server's folded keyword is its own, never shown.
        if (server && record.fieldName(i) == kwdb::FoldedKeywordColumn())
            continue;
        names.append(record.fieldName(i));
        list += QStringLiteral(", ") + kwdb::QuoteIdentifier(record.fieldName(i));
    }
    QString placeholders;
    // The placeholder count is fixed at kBlockRows, so one prepared statement serves every block,
    // including a short last one.
    for (int i = 0; i < kBlockRows; ++i)
        placeholders += i ? QStringLiteral(",?") : QStringLiteral("?");
    m_blockQuery = std::make_unique<QSqlQuery>(m_connection.Database());
    m_blockQuery->setForwardOnly(true);
    // The id is always the first column, so value(0) is the row id and value(i + 1) is column i. A
    // server lists its columns so that the folded keyword column is left out.
    const QString statement =
        server ? QString(QStringLiteral("SELECT \"SID\"") + list + QStringLiteral(" FROM ") + table +
                         QStringLiteral(" WHERE \"SID\" IN (") + placeholders + u')')
               : QString(QStringLiteral("SELECT rowid, * FROM ") + table +
                         QStringLiteral(" WHERE rowid IN (") + placeholders + u')');
    if (!m_blockQuery->prepare(statement)) {
        m_blockQuery.reset();
        return false;
    }
    m_table = table;
    m_columns = names;
    return true;
}

const CDbQuery::Block* CDbQuery::FetchBlock(qint64 index)
{
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
        if (it->index == index) {
            // splice moves the hit to the front without copying, keeping the list in
            // most-recently-used order.
            m_blocks.splice(m_blocks.begin(), m_blocks, it);
            return &m_blocks.front();
        }
    }
    const qint64 first = index * kBlockRows;
    // With 250 keys, block 2 starts at 200 and holds 50 ids. The other 50 placeholders are bound
    // NULL, which IN never matches.
    const qint64 count = qMin<qint64>(kBlockRows, m_keyCount - first);
    QHash<qint64, int> position;
    for (int i = 0; i < kBlockRows; ++i) {
        if (i < count) {
            m_blockQuery->bindValue(i, KeyAt(first + i));
            // The map from id to slot puts rows back in result order whatever order the database
            // returns them in.
            position.insert(KeyAt(first + i), i);
        } else {
            m_blockQuery->bindValue(i, QVariant());
        }
    }
    if (!m_blockQuery->exec())
        return nullptr;
    ++m_blocksRead;
    // Slots start as empty vectors; a slot whose id no longer exists stays empty, which Read
    // reports as -9.
    Block block{index, std::vector<QVector<QVariant>>(count)};
    const int columns = int(m_columns.size());
    while (m_blockQuery->next()) {
        const auto at = position.constFind(m_blockQuery->value(0).toLongLong());
        if (at == position.constEnd())
            continue;
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = m_blockQuery->value(i + 1);
        block.rows[*at] = std::move(row);
    }
    // finish releases the statement's result so the same prepared query can be bound again for the
    // next block.
    m_blockQuery->finish();
    m_blocks.push_front(std::move(block));
    // Past 32 blocks the least recently used one, at the back, is dropped.
    if (m_blocks.size() > kCachedBlocks)
        m_blocks.pop_back();
    return &m_blocks.front();
}

int CDbQuery::Read(int column, qint64 row, QVariant& value)
{
    if (!m_open || column < 0 || row < 0 || column >= m_columns.size() || row >= RecordCount())
        return -1;
    // Row 234 lies in block 2, slot 34.
    const Block* block = FetchBlock(row / kBlockRows);
    if (!block)
        return -9;
    const QVector<QVariant>& cells = block->rows[size_t(row % kBlockRows)];
    if (cells.isEmpty())
        return -9; // the row was deleted after the key set was read
    value = cells[column];
    return 0;
}
