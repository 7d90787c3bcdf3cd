#pragma once

#include <QList>
#include <QPair>
#include <QString>

class CDbConnection;

// The keyword database's schema, one for both engines: the table [Keywords] (SID, Keyword, Avg
// Search Volume, Advertiser Competition, then the month columns the imports add) and the table
// [SchemaVersion] with its one row. On a PostgreSQL server the table also holds each keyword
// case-folded (ServerSql.h), unique and indexed for trigram search (pg_trgm), in place of the
// file's NOCASE column and its LIKE function.
namespace kwdb {

constexpr int kKeywordSchemaVersion = 1;

// Lays the schema into an empty database.
bool CreateKeywordSchema(CDbConnection& connection, QString* error = nullptr);
// Brings an opened database to this version: an empty server database gets the whole schema, a
// file from before the version table gets that table. A newer version is refused.
bool UpgradeKeywordSchema(CDbConnection& connection, QString* error = nullptr);
// The version the database says it has; 0 without the version table.
int KeywordSchemaVersion(CDbConnection& connection);
// The keyword table's columns in order with their kind ("integer", "real" or "text"), as the
// engine describes them; the server's folded keyword is left out.
QList<QPair<QString, QString>> KeywordTableColumns(CDbConnection& connection);

} // namespace kwdb
