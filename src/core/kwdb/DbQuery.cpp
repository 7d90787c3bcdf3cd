#include "core/kwdb/DbQuery.h"

#include "core/kwdb/DbConnection.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <bit>
#include <sqlite3.h>

namespace {

constexpr size_t kCachedBlocks = 32;

// "WHERE [Keyword] Like 'abc%'" starts from the keyword index, as SQLite does for its own LIKE:
// a range (in the column's NOCASE order) that holds every keyword beginning with the prefix is
// added, and the LIKE still decides. Only plain ASCII prefixes qualify, and none with "k" or "s":
// the Kelvin sign and the long s fold to those letters, and the range would miss them.
QString WithPrefixRange(const QString& tail)
{
    static const QRegularExpression kPrefixLike(
        QStringLiteral(
            "^\\s*WHERE\\s+\\[Keyword\\]\\s+Like\\s+'([^'%_\\[\\]]+)%'(\\s*|\\s+ORDER\\s+BY\\b.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kPrefixLike.match(tail);
    if (!match.hasMatch())
        return tail;
    const QString prefix = match.captured(1).toLower();
    for (const QChar c : prefix) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7d || c == u'k' || c == u's')
            return tail;
    }
    QString bound = prefix;
    bound.back() = QChar(char16_t(bound.back().unicode() + 1));
    return QStringLiteral(" WHERE [Keyword] >= '") + prefix + QStringLiteral("' AND [Keyword] < '") + bound +
           QStringLiteral("' AND") +
           tail.mid(tail.indexOf(QStringLiteral("WHERE"), 0, Qt::CaseInsensitive) + 5);
}

// Row ids into ascending order; they are unique, so a bitmap over their span sorts them in
// linear time when the span is not much wider than their number.
void SortRowIds(std::vector<qint64>& keys)
{
    if (keys.empty() || std::is_sorted(keys.begin(), keys.end()))
        return;
    const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
    const qint64 first = *low;
    const quint64 span = quint64(*high) - quint64(first);
    if (span / 64 > keys.size()) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<quint64> bits(size_t(span / 64 + 1));
    for (const qint64 key : keys) {
        const quint64 offset = quint64(key) - quint64(first);
        bits[size_t(offset / 64)] |= quint64(1) << (offset % 64);
    }
    size_t next = 0;
    for (size_t word = 0; word < bits.size(); ++word) {
        for (quint64 rest = bits[word]; rest; rest &= rest - 1)
            keys[next++] = qint64(quint64(first) + word * 64 + quint64(std::countr_zero(rest)));
    }
}

// One integer the statement gives; false when it fails. NULL reads as 0.
bool ReadInteger(sqlite3* handle, const QByteArray& sql, qint64& value)
{
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW;
    if (ok)
        value = sqlite3_column_int64(stmt, 0);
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
    return count == 0 || last - first + 1 == count;
}

} // namespace

CDbQuery::CDbQuery(CDbConnection& connection) : m_connection(connection) {}

CDbQuery::~CDbQuery() = default;

int CDbQuery::Open(const QString& statement)
{
    Close();
    if (!m_connection.IsOpen())
        return -6;
    static const QRegularExpression kSelectAll(
        QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+(\\[[^\\]]+\\]|\"(?:[^\"]|\"\")+\"|\\w+)"
                       "(\\s*|\\s+(?:WHERE|ORDER\\s+BY)\\b.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kSelectAll.match(statement);
    if (match.hasMatch() && OpenKeyed(match.captured(1), match.captured(2)))
        m_keyed = true;
    else if (!OpenWhole(statement))
        return -7;
    m_open = true;
    return 0;
}

void CDbQuery::Close()
{
    m_open = false;
    m_keyed = false;
    m_table.clear();
    m_columns.clear();
    m_keys.clear();
    m_dense = false;
    m_firstKey = 0;
    m_keyCount = 0;
    m_rows.clear();
    m_blocks.clear();
    m_blockQuery.reset();
    m_blocksRead = 0;
}

bool CDbQuery::OpenKeyed(const QString& table, const QString& tail)
{
    sqlite3* handle = m_connection.Handle();
    if (!handle)
        return false;
    QSqlQuery columns(m_connection.Database());
    if (!columns.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0")))
        return false;
    const QSqlRecord record = columns.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));

    std::vector<qint64> keys;
    qint64 firstKey = 0;
    qint64 keyCount = 0;
    const bool dense = tail.trimmed().isEmpty() && DenseRowIds(handle, table, firstKey, keyCount);
    if (!dense) {
        // The key set is read through SQLite itself: a million row ids cost one fast scan.
        const QByteArray sql =
            QString(QStringLiteral("SELECT rowid FROM ") + table + WithPrefixRange(tail)).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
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
        if (kwdb::FindOrderBy(tail) < 0)
            SortRowIds(keys);
        keyCount = qint64(keys.size());
    }

    QString placeholders;
    for (int i = 0; i < kBlockRows; ++i)
        placeholders += i ? QStringLiteral(",?") : QStringLiteral("?");
    m_blockQuery = std::make_unique<QSqlQuery>(m_connection.Database());
    m_blockQuery->setForwardOnly(true);
    if (!m_blockQuery->prepare(QString(QStringLiteral("SELECT rowid, * FROM ") + table +
                                       QStringLiteral(" WHERE rowid IN (") + placeholders + u')'))) {
        m_blockQuery.reset();
        return false;
    }
    m_table = table;
    m_columns = names;
    m_keys = std::move(keys);
    m_dense = dense;
    m_firstKey = firstKey;
    m_keyCount = keyCount;
    return true;
}

bool CDbQuery::OpenWhole(const QString& statement)
{
    QSqlQuery query(m_connection.Database());
    query.setForwardOnly(true);
    if (!query.exec(statement))
        return false;
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    std::vector<QVector<QVariant>> rows;
    while (query.next()) {
        QVector<QVariant> row(record.count());
        for (int i = 0; i < record.count(); ++i)
            row[i] = query.value(i);
        rows.push_back(std::move(row));
    }
    if (query.lastError().isValid())
        return false;
    m_columns = names;
    m_rows = std::move(rows);
    return true;
}

const CDbQuery::Block* CDbQuery::FetchBlock(qint64 index)
{
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
        if (it->index == index) {
            m_blocks.splice(m_blocks.begin(), m_blocks, it);
            return &m_blocks.front();
        }
    }
    const qint64 first = index * kBlockRows;
    const qint64 count = qMin<qint64>(kBlockRows, m_keyCount - first);
    QHash<qint64, int> position;
    for (int i = 0; i < kBlockRows; ++i) {
        if (i < count) {
            m_blockQuery->bindValue(i, KeyAt(first + i));
            position.insert(KeyAt(first + i), i);
        } else {
            m_blockQuery->bindValue(i, QVariant());
        }
    }
    if (!m_blockQuery->exec())
        return nullptr;
    ++m_blocksRead;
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
    m_blockQuery->finish();
    m_blocks.push_front(std::move(block));
    if (m_blocks.size() > kCachedBlocks)
        m_blocks.pop_back();
    return &m_blocks.front();
}

int CDbQuery::Read(int column, qint64 row, QVariant& value)
{
    if (!m_open || column < 0 || row < 0 || column >= m_columns.size() || row >= RecordCount())
        return -1;
    if (!m_keyed) {
        value = m_rows[size_t(row)][column];
        return 0;
    }
    const Block* block = FetchBlock(row / kBlockRows);
    if (!block)
        return -9;
    const QVector<QVariant>& cells = block->rows[size_t(row % kBlockRows)];
    if (cells.isEmpty())
        return -9; // the row was deleted after the key set was read
    value = cells[column];
    return 0;
}

namespace kwdb {

qsizetype FindOrderBy(const QString& sql)
{
    // Quoted parts are blanked, so a filter text such as "order by" is not taken for the clause.
    QString bare;
    bare.reserve(sql.size());
    QChar close;
    for (const QChar c : sql) {
        if (!close.isNull()) {
            if (c == close)
                close = QChar();
            bare += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            close = c;
        else if (c == u'[')
            close = u']';
        bare += close.isNull() ? c : QChar(u' ');
    }
    static const QRegularExpression kOrderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kOrderBy.match(bare);
    return match.hasMatch() ? match.capturedStart() : -1;
}

} // namespace kwdb
