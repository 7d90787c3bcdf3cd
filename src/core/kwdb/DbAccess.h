#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

class CDbConnection;
class CDbQuery;

// The thin layer between the keyword database and its SQLite file. Every operation returns a
// status code: 0 (or a count) on success, one of these on failure.
namespace DbStatus {
constexpr int kOk = 0;
constexpr int kBadArgument = -1;
constexpr int kSourceRefused = -2; // the file or data source could not be set up; a count failed
constexpr int kAlreadyConnected = -3;
constexpr int kConnectFailed = -4;
constexpr int kStatementFailed = -5;
constexpr int kNotConnected = -6;
constexpr int kQueryFailed = -7;
constexpr int kColumnNameFailed = -8;
constexpr int kReadFailed = -9;
constexpr int kNoRow = -10;
constexpr int kUnconvertedType = -11;
} // namespace DbStatus

using DbMessageFn = std::function<void(const QString&)>;

namespace kwdb {

// A name as an SQL identifier, safe whatever it holds.
QString QuoteIdentifier(const QString& name);

// Creates an empty database file; a failure is shown as "SQL Error - Unable to create data
// source." with the reason.
int CreateAccessFile(const QString& path, const DbMessageFn& showMessage = {});
// Sets up the connection's data source for the file at path.
int ConfigureDataSource(CDbConnection* connection, const QString& sourceName, const QString& path,
                        const QString& description, bool readOnly, bool exclusive,
                        const DbMessageFn& showMessage = {});
int ConnectDataSource(CDbConnection* connection, const QString& sourceName, const QString& user,
                      const QString& password, bool exclusive, bool readOnly);

// One statement that returns no rows; values are bound to its "?" placeholders in order.
int ExecuteStatement(CDbConnection* connection, const QString& statement, const QVariantList& values = {});
int ReadColumnNames(const QString& table, QStringList& names, CDbConnection* connection);
int CountRows(CDbConnection* connection, const QString& table, int& count);
// The column's value in the first row whose key column equals key (bound, so any text is safe).
int LookupValue(CDbConnection* connection, const QString& table, const QString& column,
                const QString& keyColumn, const QString& key, QVariant& value);
int ReadCell(int column, qint64 row, CDbQuery* query, QVariant& value);

// A stored value as the layer hands it on: integers, reals and texts; -11 for null and others.
int ConvertFieldValue(const QVariant& stored, QVariant& value);

} // namespace kwdb
