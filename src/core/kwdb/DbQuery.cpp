#include "core/kwdb/DbQuery.h"

#include "core/kwdb/DbConnection.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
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

    // The key set is read through SQLite itself: a million row ids cost one fast scan.
    const QByteArray sql =
        QString(QStringLiteral("SELECT rowid FROM ") + table + WithPrefixRange(tail)).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    std::vector<qint64> keys;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return false;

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
    const qint64 count = qMin<qint64>(kBlockRows, qint64(m_keys.size()) - first);
    QHash<qint64, int> position;
    for (int i = 0; i < kBlockRows; ++i) {
        if (i < count) {
            m_blockQuery->bindValue(i, m_keys[first + i]);
            position.insert(m_keys[first + i], i);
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
