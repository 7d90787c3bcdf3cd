/*
 * Wraps a keyword database connection in calls that each return a DbStatus code, or a count,
 * instead of throwing or returning Qt objects. A caller first creates a file with
 * CreateAccessFile, or skips that for a server. It then stores the data source on a CDbConnection
 * with ConfigureDataSource and opens it with ConnectDataSource. ExecuteStatement, ReadColumnNames,
 * CountRows and LookupValue then run SQL through the connection's QSqlDatabase, and ReadCell reads
 * through an open CDbQuery. Every value handed back passes through ConvertFieldValue, so callers
 * see only int, qlonglong, double or QString.
 */
#include "core/kwdb/DbAccess.h"

#include "core/kwdb/DbConnection.h"
#include "core/kwdb/DbQuery.h"
#include "core/kwdb/ServerAddress.h"
#include "core/kwdb/ServerSql.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kwdb {

QString QuoteIdentifier(const QString& name)
{
    // Doubling each embedded quote keeps the name one identifier: a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

int CreateAccessFile(const QString& path, const DbMessageFn& showMessage)
{
    // Every later step needs a file name, so an empty path is refused before a connection is
    // built.
    if (path.isEmpty())
        return DbStatus::kBadArgument;
    QString reason;
    {
        CDbConnection connection;
        connection.SetDataSource({QStringLiteral("create"), path, QString(), false, false});
        // Writing the schema version makes SQLite lay down a real database file.
        if (connection.Open(false, false, &reason)) {
            QSqlQuery query(connection.Database());
            if (!query.exec(QStringLiteral("PRAGMA user_version = 1")))
                reason = query.lastError().text();
            query.finish();
        }
        connection.Close();
    }
    // Success needs both an empty reason and a real file on disk, since an open without a write
    // may leave nothing behind.
    if (reason.isEmpty() && QFileInfo(path).isFile())
        return DbStatus::kOk;
    if (reason.isEmpty())
        reason = QStringLiteral("The file could not be created.");
    if (showMessage)
        showMessage(QStringLiteral("SQL Error - Unable to create data source.\n") + reason);
    return DbStatus::kSourceRefused;
}

int ConfigureDataSource(CDbConnection* connection, const QString& sourceName, const QString& path,
                        const QString& description, bool readOnly, bool exclusive,
                        const DbMessageFn& showMessage)
{
    if (!connection || sourceName.isEmpty() || path.isEmpty())
        return DbStatus::kBadArgument;
    // A server address has no folder to check, so only file paths are tested.
    if (!IsServerAddress(path) && !QFileInfo(path).absoluteDir().exists()) {
        if (showMessage)
            showMessage(QStringLiteral("SQL Error - Unable to configure data source.\n") +
                        QStringLiteral("The folder of %1 does not exist.").arg(path));
        return DbStatus::kSourceRefused;
    }
    // Only stores the source; nothing is opened until ConnectDataSource.
    connection->SetDataSource({sourceName, path, description, readOnly, exclusive});
    return DbStatus::kOk;
}

int ConnectDataSource(CDbConnection* connection, const QString& sourceName, const QString& user,
                      const QString& password, bool exclusive, bool readOnly)
{
    // The file needs no login; user and password are accepted and not kept.
    Q_UNUSED(user);
    Q_UNUSED(password);
    if (!connection)
        return DbStatus::kBadArgument;
    if (connection->IsOpen())
        return DbStatus::kAlreadyConnected;
    // The name must match the configured one without regard to case ("Keywords" matches
    // "KEYWORDS"). An empty name always fails, even against an empty configured name.
    if (sourceName.compare(connection->Source().name, Qt::CaseInsensitive) != 0 || sourceName.isEmpty())
        return DbStatus::kConnectFailed;
    // The read-only and exclusive flags come from these arguments, not from the stored data
    // source.
    return connection->Open(readOnly, exclusive) ? DbStatus::kOk : DbStatus::kConnectFailed;
}

int ExecuteStatement(CDbConnection* connection, const QString& statement, const QVariantList& values)
{
    if (!connection || statement.isEmpty())
        return DbStatus::kBadArgument;
    if (!connection->IsOpen())
        return DbStatus::kNotConnected;
    QSqlQuery query(connection->Database());
    bool ok;
    // Without values the statement runs directly. With them it is prepared and bound by 0-based
    // position in Qt's numbering.
    if (values.isEmpty()) {
        ok = query.exec(statement);
    } else {
        ok = query.prepare(statement);
        for (int i = 0; ok && i < values.size(); ++i)
            query.bindValue(i, values[i]);
        ok = ok && query.exec();
    }
    return ok ? DbStatus::kOk : DbStatus::kStatementFailed;
}

int ReadColumnNames(const QString& table, QStringList& names, CDbConnection* connection)
{
    names.clear();
    if (!connection || table.isEmpty())
        return DbStatus::kBadArgument;
    if (!connection->IsOpen())
        return DbStatus::kNotConnected;
    QSqlQuery query(connection->Database());
    // LIMIT 0 fetches no rows but still gives the result's column names.
    if (!query.exec(QStringLiteral("SELECT * FROM ") + QuoteIdentifier(table) + QStringLiteral(" LIMIT 0")))
        return DbStatus::kQueryFailed;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).isEmpty())
            return DbStatus::kColumnNameFailed;
        // The server's folded keyword is its own, never shown.
        if (connection->IsServer() && record.fieldName(i) == FoldedKeywordColumn())
            continue;
        names.append(record.fieldName(i));
    }
    // On success the return is the number of names kept, which is 0 for a table with no shown
    // columns.
    return int(names.size());
}

namespace {

// SELECT COUNT(*) ...; -1 when the statement fails.
qint64 RunCount(CDbConnection& connection, const QString& statement)
{
    QSqlQuery query(connection.Database());
    // A forward-only query lets the driver skip buffering rows for going back.
    query.setForwardOnly(true);
    if (!query.exec(statement) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

} // namespace

int CountRows(CDbConnection* connection, const QString& table, int& count)
{
    if (!connection || table.isEmpty())
        return DbStatus::kBadArgument;
    if (!connection->IsOpen())
        return DbStatus::kNotConnected;
    const qint64 n = RunCount(*connection, QStringLiteral("SELECT COUNT(*) FROM ") + QuoteIdentifier(table));
    // A failed count reports kSourceRefused, as DbStatus documents.
    if (n < 0)
        return DbStatus::kSourceRefused;
    count = int(n);
    return DbStatus::kOk;
}

int ConvertFieldValue(const QVariant& stored, QVariant& value)
{
    // A NULL cell is reported as unconverted rather than as an empty value.
    if (stored.isNull())
        return DbStatus::kUnconvertedType;
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong: // a server's positive bigint
    case QMetaType::UInt:
    case QMetaType::Int: {
        const qlonglong n = stored.toLongLong();
        // Integers that fit in int are narrowed: 42 becomes int 42, while 5000000000 stays a
        // qlonglong.
        value = (n >= INT_MIN && n <= INT_MAX) ? QVariant(int(n)) : QVariant(n);
        return DbStatus::kOk;
    }
    case QMetaType::Double:
        value = stored.toDouble();
        return DbStatus::kOk;
    case QMetaType::QString:
        value = stored.toString();
        return DbStatus::kOk;
    default:
        return DbStatus::kUnconvertedType;
    }
}

int LookupValue(CDbConnection* connection, const QString& table, const QString& column,
                const QString& keyColumn, const QString& key, QVariant& value)
{
    if (!connection || table.isEmpty() || column.isEmpty() || keyColumn.isEmpty())
        return DbStatus::kBadArgument;
    if (!connection->IsOpen())
        return DbStatus::kNotConnected;
    QSqlQuery query(connection->Database());
    query.setForwardOnly(true);
    // Names are quoted as identifiers while the key is bound, so neither can change the
    // statement's shape.
    if (!query.prepare(QStringLiteral("SELECT ") + QuoteIdentifier(column) + QStringLiteral(" FROM ") +
                       QuoteIdentifier(table) + QStringLiteral(" WHERE ") + QuoteIdentifier(keyColumn) +
                       QStringLiteral(" = ? LIMIT 1")))
        return DbStatus::kQueryFailed;
    query.bindValue(0, key);
    if (!query.exec())
        return DbStatus::kQueryFailed;
    // No matching row is kNoRow; a matching row with a NULL value reaches ConvertFieldValue and
    // gives kUnconvertedType.
    if (!query.next())
        return DbStatus::kNoRow;
    return ConvertFieldValue(query.value(0), value);
}

int ReadCell(int column, qint64 row, CDbQuery* query, QVariant& value)
{
    if (!query || column < 0 || row < 0 || !query->IsOpen())
        return DbStatus::kBadArgument;
    QVariant stored;
    // The query's own status (-1 out of range, -9 read failed) is passed on unchanged.
    const int status = query->Read(column, row, stored);
    if (status != DbStatus::kOk)
        return status;
    return ConvertFieldValue(stored, value);
}

} // namespace kwdb
