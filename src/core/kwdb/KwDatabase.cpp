/*
 * Keeps one keyword database open, either a SQLite file or a server database reached by address,
 * and serves both the database view and the import. Opening a database connects, upgrades the
 * schema, checks the table, reads the column names, then counts the keywords and opens the current
 * query. Closing clears the query, the prepared stores, the columns and the counts together. Every
 * write goes through Write or WriteStatement, which keep the database's refusal in
 * m_lastWriteError. The import's row stores either reuse cached prepared statements per column
 * list, or, on a server import batch, collect rows in a staging object that CommitBatch writes in
 * one pass.
 */
#include "core/kwdb/KwDatabase.h"

#include "core/kwdb/AccessLike.h"
#include "core/kwdb/DbAccess.h"
#include "core/kwdb/KeywordSchema.h"
#include "core/kwdb/KeywordStaging.h"
#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/QueryTemplate.h"
#include "core/kwdb/ServerAddress.h"
#include "core/kwdb/ServerSql.h"
#include "core/settings/DataDirectory.h"
#include "core/settings/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

// Table name used for counting, lookups and column reads, and quoted when the view's query is
// opened.
const QString kTable = QStringLiteral("Keywords");
const QString kKeyword = QStringLiteral("Keyword");
// SearchVolumes checks that this column exists before it reads it, because a table can lack it.
const QString kVolume = QStringLiteral("Avg Search Volume");

// A stored value for a numeric column, as the column's own conversion would take it; an invalid
// variant for text that is no number (a "Low" competition label, an empty cell).
QVariant NumberFromText(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The text is trimmed first, so " 42 " becomes 42. Whole numbers are tried first, so "42" is
    // stored as qlonglong 42 and not as 42.0.
    const qlonglong whole = t.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = t.toDouble(&ok);
    if (ok && std::isfinite(real))
        return real;
    return QVariant();
}

} // namespace

// m_ui may be null, so every use below checks it first.
CKwDatabase::CKwDatabase(CProfile& profile, IKwDbUi* ui) : m_profile(profile), m_ui(ui) {}

CKwDatabase::~CKwDatabase()
{
    // Closing here also removes the configured data source, as CloseDatabase does.
    CloseDatabase();
}

void CKwDatabase::CloseQuery()
{
    // m_query is null until the first refresh, and only an open query is closed.
    if (m_query && m_query->IsOpen())
        m_query->Close();
}

void CKwDatabase::DropPreparedStores()
{
    m_preparedStores.clear();
}

void CKwDatabase::CloseDatabase()
{
    // Both the query and the prepared stores hold statements on this connection, so they are
    // dropped before it closes.
    m_query.reset();
    DropPreparedStores();
    // The connect text is read before Close. RemoveDataSource then runs only when a source was
    // configured and the close took effect.
    const QString connectText = m_connection.ConnectText();
    m_connection.Close();
    m_columnNames.clear();
    m_keywordCount = 0;
    m_displayedCount = 0;
    if (!connectText.isEmpty() && !m_connection.IsOpen())
        m_connection.RemoveDataSource();
}

void CKwDatabase::SetDataDirectory(const QString& directory)
{
    m_dataDirectory = directory;
    // A trailing slash lets DefaultFileName be appended directly, so "/data" becomes
    // "/data/KwDatabase.sqlite".
    if (!m_dataDirectory.isEmpty() && !m_dataDirectory.endsWith(u'/'))
        m_dataDirectory += u'/';
}

QString CKwDatabase::DefaultFilePath() const
{
    // With no override, the profile's data directory is used. When that is empty, the result is an
    // empty path, which EnsureOpen treats as having no default.
    if (m_dataDirectory.isEmpty()) {
        const QString directory = settings::GetDataDirectory(m_profile);
        return directory.isEmpty() ? QString() : QString(directory + DefaultFileName());
    }
    // mkpath makes the directory, and any missing parents, so that CreateDatabase can write the
    // file there.
    QDir().mkpath(m_dataDirectory);
    return m_dataDirectory + DefaultFileName();
}

bool CKwDatabase::CreateDatabase(const QString& path, ExistingFile existing, const QString& sourceName)
{
    const DbMessageFn show = [this](const QString& text) {
        if (m_ui)
            m_ui->ShowMessage(text);
    };
    // A server address never reaches the file steps below, since the server makes tables and not
    // files.
    if (kwdb::IsServerAddress(path))
        return CreateServerDatabase(path, existing, sourceName);
    // Creating over a database would empty it: only a caller that asked the user replaces one.
    if (existing == ExistingFile::Refuse && QFileInfo::exists(path)) {
        show(QStringLiteral("%1 already exists.").arg(path));
        return false;
    }
    // The open database is closed before its file may be removed below.
    CloseDatabase();
    // isFile keeps a directory at the path from being removed.
    if (QFileInfo(path).isFile())
        QFile::remove(path);
    // Steps run in order: make the file, register it as a data source, connect, create the schema.
    // The first failure returns false.
    if (kwdb::CreateAccessFile(path, show) != DbStatus::kOk)
        return false;
    if (kwdb::ConfigureDataSource(&m_connection, sourceName, path,
                                  QStringLiteral("Data Source For Keyword Database"), false, false,
                                  show) != DbStatus::kOk)
        return false;
    if (kwdb::ConnectDataSource(&m_connection, sourceName, QString(), QString(), false, false) !=
        DbStatus::kOk)
        return false;
    QString reason;
    if (!kwdb::CreateKeywordSchema(m_connection, &reason)) {
        show(QStringLiteral("SQL Error - Unable to create data source.\n") + reason);
        return false;
    }
    // Reopening through OpenDatabase reads the columns, sets the counts and remembers the path in
    // the profile.
    return OpenDatabase(path, sourceName);
}

bool CKwDatabase::CreateServerDatabase(const QString& address, ExistingFile existing,
                                       const QString& sourceName)
{
    CloseDatabase();
    // Messages use the address with its password taken out.
    const QString shown = kwdb::AddressWithoutPassword(address);
    QString reason;
    if (!Connect(address, sourceName, &reason)) {
        ShowMessage(QStringLiteral("Unable to connect to %1\n%2").arg(shown, reason));
        return false;
    }
    // The server's database itself is the administrator's; creating makes its tables.
    if (kwdb::KeywordSchemaVersion(m_connection) > 0) {
        if (existing == ExistingFile::Refuse) {
            ShowMessage(QStringLiteral("%1 already holds a keyword database.").arg(shown));
            CloseDatabase();
            return false;
        }
        QSqlQuery drop(m_connection.Database());
        if (!drop.exec(QStringLiteral("DROP TABLE IF EXISTS \"Keywords\", \"SchemaVersion\""))) {
            ShowMessage(drop.lastError().text());
            CloseDatabase();
            return false;
        }
    }
    // The probe connection is closed either way. OpenDatabase then reconnects and reads columns
    // and counts fresh.
    CloseDatabase();
    return OpenDatabase(address, sourceName);
}

void CKwDatabase::ShowMessage(const QString& text) const
{
    if (m_ui)
        m_ui->ShowMessage(text);
}

bool CKwDatabase::Connect(const QString& path, const QString& sourceName, QString* error)
{
    const DbMessageFn show = [this](const QString& text) { ShowMessage(text); };
    // Configuration failures are shown through the UI. A failed open is reported through error
    // instead, so each caller decides whether to show it.
    if (kwdb::ConfigureDataSource(&m_connection, sourceName, path,
                                  QStringLiteral("Data Source For Keyword Database"), false, false,
                                  show) != DbStatus::kOk)
        return false;
    return m_connection.Open(false, false, error);
}

QString CKwDatabase::Sql(const QString& statement) const
{
    // Statements are written in the file's bracket style. On a server, ToServerSql rewrites them
    // using the known columns plus SID and Keyword.
    if (!m_connection.IsServer())
        return statement;
    return kwdb::ToServerSql(statement, m_columnNames + QStringList{QStringLiteral("SID"), kKeyword});
}

std::pair<QString, QVariant> CKwDatabase::KeywordEquals(const QString& keyword) const
{
    // The server compares folded keywords, as its unique index does.
    if (m_connection.IsServer())
        return {kwdb::QuoteIdentifier(kwdb::FoldedKeywordColumn()) + QStringLiteral(" = ?"),
                kwdb::FoldCase(keyword)};
    // On a file, the raw keyword is bound. Called with an empty keyword, only the condition text
    // is used, and the value is bound later per row.
    return {QStringLiteral("[Keyword] = ?"), keyword};
}

QString CKwDatabase::Description() const
{
    return m_connection.Description();
}

bool CKwDatabase::OpenDatabase(const QString& path, const QString& sourceName)
{
    CloseDatabase();
    const bool server = kwdb::IsServerAddress(path);
    // A file must already exist, while a server address is checked only by connecting.
    if (!server && !QFileInfo(path).isFile())
        return false;
    QString reason;
    bool ok = Connect(path, sourceName, &reason);
    // Only a server failure is shown. A file that fails to connect just returns false.
    if (!ok && server)
        ShowMessage(
            QStringLiteral("Unable to connect to %1\n%2").arg(kwdb::AddressWithoutPassword(path), reason));
    // UpgradeKeywordSchema's reason is shown and the open is abandoned.
    if (ok && !kwdb::UpgradeKeywordSchema(m_connection, &reason)) {
        ShowMessage(reason);
        ok = false;
    }
    // This probe confirms that [Keywords] can be read before its column names are taken.
    ok = ok && kwdb::ExecuteStatement(&m_connection,
                                      Sql(QStringLiteral("SELECT [Keyword] FROM [Keywords] LIMIT 1"))) ==
                   DbStatus::kOk;
    if (ok)
        kwdb::ReadColumnNames(kTable, m_columnNames, &m_connection);
    // A table whose columns cannot be read counts as a failed open.
    if (ok && !m_columnNames.isEmpty()) {
        // Showing all keywords reads every key once, which counts them too: one scan, not two.
        const bool all = m_keywordQuery.kind == kwdb::KeywordQuery::Kind::Everything;
        // Trace with an Everything query and 500 rows: the count is set to 1 so that RefreshQuery
        // does not return at once. It opens 500 rows and, with no condition, sets the count to
        // 500, so CountKeywords is skipped. An empty table leaves the count at 0, so the table is
        // counted and refreshed again.
        m_keywordCount = all ? 1 : 0;
        if (!all || !RefreshQuery() || m_keywordCount == 0) {
            CountKeywords();
            RefreshQuery();
        }
        // A server's address is kept without its password.
        m_profile.Write(ProfileKeys::LastKeywordDatabase,
                        server ? kwdb::AddressWithoutPassword(path) : QFileInfo(path).absoluteFilePath());
        return true;
    }
    // A failed open leaves no half-open connection, and the counts are back at zero.
    CloseDatabase();
    RefreshQuery();
    return false;
}

bool CKwDatabase::EnsureOpen()
{
    if (IsConnected())
        return true;
    QString path;
    // The remembered database is used only when no data directory was set for this run.
    if (m_dataDirectory.isEmpty()) {
        path = m_profile.Get(ProfileKeys::LastKeywordDatabase);
        // A server address is opened directly, since no file can be checked for it.
        if (kwdb::IsServerAddress(path))
            return OpenDatabase(path, SourceName());
        // A remembered file that has vanished is forgotten, so the default is tried instead.
        if (!path.isEmpty() && !QFileInfo(path).isFile()) {
            path.clear();
            m_profile.Write(ProfileKeys::LastKeywordDatabase, QString());
        }
    }
    if (path.isEmpty()) {
        path = DefaultFilePath();
        // A missing default file is created. If creation fails, the path is cleared and nothing is
        // opened.
        if (!path.isEmpty() && !QFileInfo(path).isFile() && !CreateDatabase(path))
            path.clear();
    }
    // CreateDatabase already opens the file, hence the IsConnected check.
    if (!path.isEmpty() && !IsConnected())
        OpenDatabase(path, SourceName());
    return IsConnected();
}

int CKwDatabase::CountKeywords()
{
    int count = 0;
    // A failed count gives 0, which also makes RefreshQuery return false without opening a query.
    m_keywordCount = kwdb::CountRows(&m_connection, kTable, count) == DbStatus::kOk ? count : 0;
    return m_keywordCount;
}

int CKwDatabase::DeleteKeywords(const QStringList& keywords)
{
    // The view's rows are closed before the deletes, so no open result sits over the table while
    // it changes.
    m_displayedCount = 0;
    CloseQuery();
    // A progress bar appears only for more than 100 keywords, and only with a UI.
    const bool showProgress = keywords.size() > 100 && m_ui;
    if (showProgress)
        m_ui->BeginProgress(QStringLiteral("Deleting Keywords"));
    int deleted = 0;
    m_lastWriteError.clear();
    if (IsConnected()) {
        // If BeginBatch is refused, the deletes still run, each committing on its own.
        const bool batch = BeginBatch();
        QSqlQuery query(m_connection.Database());
        // Only the statement prefix goes through Sql. The condition from KeywordEquals is already
        // in the open database's own dialect.
        query.prepare(Sql(QStringLiteral("DELETE FROM [Keywords] WHERE ")) + KeywordEquals(QString()).first);
        for (qsizetype i = 0; i < keywords.size(); ++i) {
            // On a server the bound value is the folded keyword.
            query.bindValue(0, KeywordEquals(keywords[i]).second);
            // Only keywords that were there count as deleted; a refused write ends the run.
            if (!Write(query))
                break;
            if (query.numRowsAffected() > 0)
                ++deleted;
            // The percentage is taken before the division, so i = 50 of 200 gives 25. A false
            // return from SetProgress stops the run.
            if (showProgress && !m_ui->SetProgress(int((i * 100) / keywords.size())))
                break;
        }
        query.finish();
        // A failed commit is rolled back inside CommitBatch, so none of the deletes is kept and 0
        // is reported.
        if (batch && !CommitBatch())
            deleted = 0;
    }
    if (showProgress)
        m_ui->EndProgress();
    // The table is counted again only when something was actually removed.
    if (deleted > 0)
        CountKeywords();
    RefreshQuery();
    return deleted;
}

int CKwDatabase::DeleteAllKeywords()
{
    // This relies on the cached count: with 0, nothing is run. For example, 300 before and 0 after
    // returns 300, while a refused delete leaves the count unchanged and returns 0.
    const int before = m_keywordCount;
    m_lastWriteError.clear();
    if (m_keywordCount != 0) {
        m_displayedCount = 0;
        CloseQuery();
        QSqlQuery remove(m_connection.Database());
        remove.prepare(Sql(QStringLiteral("DELETE FROM [Keywords]")));
        if (Write(remove))
            CountKeywords();
    }
    RefreshQuery();
    return before - m_keywordCount;
}

bool CKwDatabase::SetKeywordValue(const QString& keyword, const QString& column, const QString& value)
{
    // The column name is compared case-insensitively, so "keyword" also takes this Keyword branch.
    if (column.compare(kKeyword, Qt::CaseInsensitive) != 0) {
        // Every other column holds numbers: text that is no number fails, as a type mismatch.
        const QVariant number = NumberFromText(value.left(255));
        if (!number.isValid())
            return false;
        return UpdateKeywordColumn(keyword, column, number);
    }
    // For the Keyword column, the value is not used: the keyword itself is inserted. A keyword
    // already stored in any letter case counts as success, and nothing is written.
    if (FindStoredKeyword(keyword).compare(keyword, Qt::CaseInsensitive) == 0)
        return true;
    // On a server, the folded copy is written too, for its unique index.
    if (m_connection.IsServer())
        return kwdb::ExecuteStatement(
                   &m_connection,
                   QStringLiteral("INSERT INTO \"Keywords\" (\"Keyword\", \"KeywordFold\") "
                                  "VALUES (?, ?)"),
                   {keyword, kwdb::FoldCase(keyword)}) == DbStatus::kOk;
    return kwdb::ExecuteStatement(&m_connection,
                                  QStringLiteral("INSERT INTO [Keywords] (Keyword) VALUES (?)"),
                                  {keyword}) == DbStatus::kOk;
}

bool CKwDatabase::HasColumn(const QString& column) const
{
    // A linear, case-insensitive search through the cached column names.
    for (const QString& name : m_columnNames) {
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool CKwDatabase::AddIntegerColumn(const QString& column)
{
    m_displayedCount = 0;
    CloseQuery();
    // Another program importing into the same server may add it meanwhile.
    if (!WriteStatement(m_connection.IsServer()
                            ? QStringLiteral("ALTER TABLE \"Keywords\" ADD COLUMN IF NOT EXISTS ") +
                                  kwdb::QuoteIdentifier(column) + QStringLiteral(" bigint")
                            : QStringLiteral("ALTER TABLE [Keywords] ADD ") + kwdb::QuoteIdentifier(column) +
                                  QStringLiteral(" INTEGER"))) {
        // Another process importing into the same file may have added it meanwhile.
        kwdb::ReadColumnNames(kTable, m_columnNames, &m_connection);
        if (!HasColumn(column))
            return false;
        m_lastWriteError.clear();
    } else {
        // After a successful ALTER, the new column is appended locally without rereading the
        // table.
        m_columnNames.append(column);
    }
    // The prepared stores were built before the table changed, so they are dropped and prepared
    // again on their next use.
    DropPreparedStores();
    RefreshQuery();
    return true;
}

bool CKwDatabase::SetKeywordNumber(const QString& keyword, const QString& column, int number)
{
    // A missing column is added as an integer column before the value is set.
    if (!HasColumn(column) && !AddIntegerColumn(column))
        return false;
    return UpdateKeywordColumn(keyword, column, number);
}

bool CKwDatabase::UpdateKeywordColumn(const QString& keyword, const QString& column, const QVariant& value)
{
    const auto [match, key] = KeywordEquals(keyword);
    const bool ok =
        kwdb::ExecuteStatement(&m_connection,
                               Sql(QStringLiteral("UPDATE [Keywords] SET ")) + kwdb::QuoteIdentifier(column) +
                                   QStringLiteral(" = ? WHERE ") + match,
                               {value, key}) == DbStatus::kOk;
    // The view's cached rows are dropped so that the changed cell is read again.
    if (ok && m_query)
        m_query->DropCachedRows();
    return ok;
}

QString CKwDatabase::FindStoredKeyword(const QString& keyword)
{
    QVariant value;
    const bool server = m_connection.IsServer();
    // On a server the lookup matches the folded column against the folded keyword. The result is
    // the stored spelling, or empty when the lookup fails.
    if (kwdb::LookupValue(&m_connection, kTable, kKeyword, server ? kwdb::FoldedKeywordColumn() : kKeyword,
                          server ? kwdb::FoldCase(keyword) : keyword, value) != DbStatus::kOk)
        return QString();
    return value.toString().trimmed();
}

QHash<QString, qint64> CKwDatabase::SearchVolumes(const QStringList& keywords)
{
    QHash<QString, qint64> volumes;
    // Returns an empty map when not connected or when the volume column is missing.
    if (!IsConnected() || !HasColumn(kVolume))
        return volumes;
    QSqlQuery query(m_connection.Database());
    // Forward-only, since each result is read just once.
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT ") + kwdb::QuoteIdentifier(kVolume) + QStringLiteral(" FROM ") +
                       kwdb::QuoteIdentifier(kTable) + QStringLiteral(" WHERE ") +
                       (m_connection.IsServer() ? KeywordEquals(QString()).first
                                                : kwdb::QuoteIdentifier(kKeyword) + QStringLiteral(" = ?")) +
                       QStringLiteral(" LIMIT 1")))
        return volumes;
    for (const QString& keyword : keywords) {
        query.bindValue(0, m_connection.IsServer() ? KeywordEquals(keyword).second : QVariant(keyword));
        // Null volumes are left out. The map is keyed by the caller's spelling, not the stored
        // one.
        if (query.exec() && query.next() && !query.value(0).isNull())
            volumes.insert(keyword, query.value(0).toLongLong());
        // finish frees the result before the next keyword is bound.
        query.finish();
    }
    return volumes;
}

qint64 CKwDatabase::AverageSearchVolume(const QString& keyword)
{
    // -1 covers no connection, a failed statement, and a keyword with no row or a null volume.
    if (!IsConnected())
        return -1;
    QSqlQuery query(m_connection.Database());
    if (m_connection.IsServer()) {
        query.prepare(QStringLiteral("SELECT \"Avg Search Volume\" FROM \"Keywords\" WHERE ") +
                      KeywordEquals(QString()).first +
                      QStringLiteral(" AND \"Avg Search Volume\" IS NOT NULL LIMIT 1"));
        query.addBindValue(KeywordEquals(keyword).second);
    } else {
        // COLLATE NOCASE makes the file's comparison case-insensitive.
        query.prepare(
            QStringLiteral("SELECT [Avg Search Volume] FROM [Keywords] WHERE Keyword = ? COLLATE NOCASE "
                           "AND [Avg Search Volume] IS NOT NULL LIMIT 1"));
        query.addBindValue(keyword);
    }
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

bool CKwDatabase::WriteStatement(const QString& statement)
{
    // Run at once, not prepared: a server prepares no transaction or table statement.
    QSqlQuery query(m_connection.Database());
    if (query.exec(statement))
        return true;
    // The database's own text is preferred, and the driver's text is used when that is empty.
    m_lastWriteError = query.lastError().databaseText();
    if (m_lastWriteError.isEmpty())
        m_lastWriteError = query.lastError().text();
    return false;
}

bool CKwDatabase::Write(QSqlQuery& query)
{
    if (query.exec())
        return true;
    // Same rule as WriteStatement, but for a statement that is already prepared.
    m_lastWriteError = query.lastError().databaseText();
    if (m_lastWriteError.isEmpty())
        m_lastWriteError = query.lastError().text();
    return false;
}

// For columns A and B the insert lists Keyword, A and B with ON CONFLICT DO NOTHING. The update
// sets A = coalesce(?, A), and the same for B, so a null value leaves its column as it was.
bool CKwDatabase::PrepareStore(const QString& key, const std::vector<std::pair<QString, QVariant>>& values)
{
    const bool server = m_connection.IsServer();
    QString columns = server ? QStringLiteral("\"Keyword\", \"KeywordFold\"") : kKeyword;
    QString marks = server ? QStringLiteral("?, ?") : QStringLiteral("?");
    QString updates;
    for (const auto& [column, value] : values) {
        const QString name = kwdb::QuoteIdentifier(column);
        columns += QStringLiteral(", ") + name;
        marks += QStringLiteral(", ?");
        updates += (updates.isEmpty() ? QString() : QStringLiteral(", ")) + name +
                   QStringLiteral(" = coalesce(?, ") + name + u')';
    }
    PreparedStore store;
    // A keyword already stored (in any letter case) keeps its row and its spelling.
    store.insert = std::make_shared<QSqlQuery>(m_connection.Database());
    bool ok = store.insert->prepare(QStringLiteral("INSERT INTO \"Keywords\" (") + columns +
                                    QStringLiteral(") VALUES (") + marks + QStringLiteral(") ON CONFLICT(") +
                                    (server ? QStringLiteral("\"KeywordFold\"") : kKeyword) +
                                    QStringLiteral(") DO NOTHING"));
    // With no values there is no update, so a keyword that is already stored ends as Unchanged.
    if (ok && !values.empty()) {
        store.update = std::make_shared<QSqlQuery>(m_connection.Database());
        ok = store.update->prepare(QStringLiteral("UPDATE \"Keywords\" SET ") + updates +
                                   QStringLiteral(" WHERE ") + KeywordEquals(QString()).first);
    }
    if (!ok) {
        // The error comes from the update if it was made, otherwise from the insert.
        m_lastWriteError = (store.update ? store.update : store.insert)->lastError().text();
        return false;
    }
    m_preparedStores.insert(key, store);
    return true;
}

CKwDatabase::StoreResult
CKwDatabase::StoreKeywordValues(const QString& keyword,
                                const std::vector<std::pair<QString, QVariant>>& values)
{
    if (!IsConnected() || keyword.isEmpty())
        return StoreResult::Failed;
    // The key is the column names joined in order, for example "A\nB\n". The same columns in
    // another order get a separate store.
    QString key;
    for (const auto& [column, value] : values) {
        // Missing columns are added before staging or preparing, since both depend on the column
        // existing.
        if (!HasColumn(column) && !AddIntegerColumn(column))
            return StoreResult::Failed;
        key += column + u'\n';
    }
    if (m_staging) {
        // Kept for the one upsert of CommitBatch; counted there.
        m_staging->Add(keyword, values);
        // Nothing is written yet, so the real counts come later from TakeStagedCounts.
        return StoreResult::Unchanged;
    }
    if (!m_preparedStores.contains(key) && !PrepareStore(key, values))
        return StoreResult::Failed;
    const PreparedStore& store = m_preparedStores[key];
    // Bound positions: the keyword is first, then on a server its folded form, then the values in
    // order.
    const int first = m_connection.IsServer() ? 2 : 1;
    store.insert->bindValue(0, keyword);
    if (first == 2)
        store.insert->bindValue(1, kwdb::FoldCase(keyword));
    for (size_t i = 0; i < values.size(); ++i)
        store.insert->bindValue(int(i) + first, values[i].second);
    bool ok = Write(*store.insert);
    // An insert that hit a conflict affects no rows, so the keyword already existed.
    const bool added = ok && store.insert->numRowsAffected() > 0;
    store.insert->finish();
    bool updated = false;
    if (ok && !added && store.update) {
        for (size_t i = 0; i < values.size(); ++i)
            store.update->bindValue(int(i), values[i].second);
        // The keyword's value is bound last, after the values in the SET list.
        store.update->bindValue(int(values.size()), KeywordEquals(keyword).second);
        ok = Write(*store.update);
        updated = ok && store.update->numRowsAffected() > 0;
        store.update->finish();
    }
    if ((added || updated) && m_query)
        m_query->DropCachedRows();
    if (!ok)
        return StoreResult::Failed;
    return added ? StoreResult::Added : updated ? StoreResult::Updated : StoreResult::Unchanged;
}

bool CKwDatabase::StoreKeywordRow(const QString& keyword,
                                  const std::vector<std::pair<QString, QVariant>>& values)
{
    // Both Unchanged and Failed give false.
    const StoreResult result = StoreKeywordValues(keyword, values);
    return result == StoreResult::Added || result == StoreResult::Updated;
}

bool CKwDatabase::BeginBatch()
{
    if (!IsConnected())
        return false;
    m_lastWriteError.clear();
    // Immediate: the write lock is taken (or waited for) now, never upgraded halfway.
    return WriteStatement(m_connection.IsServer() ? QStringLiteral("BEGIN")
                                                  : QStringLiteral("BEGIN IMMEDIATE"));
}

bool CKwDatabase::BeginImportBatch()
{
    // On a file an import batch is an ordinary transaction. On a server no transaction is opened
    // here, only a fresh staging with its counts reset.
    if (!m_connection.IsServer())
        return BeginBatch();
    if (!IsConnected())
        return false;
    m_lastWriteError.clear();
    m_stagedCounts = {};
    m_staging = std::make_unique<kwdb::KeywordStaging>();
    return true;
}

bool CKwDatabase::CommitBatch()
{
    if (!IsConnected())
        return false;
    if (m_staging) {
        // Staging is moved out first, so every return below leaves staging mode and later stores
        // go straight to the table.
        const std::unique_ptr<kwdb::KeywordStaging> staging = std::move(m_staging);
        // Month columns first, each in a statement of its own: a column added inside the
        // import's transaction would lock out every other importer until it ends.
        for (const QString& column : staging->Columns()) {
            if (!HasColumn(column) && !AddIntegerColumn(column))
                return false;
        }
        QString error;
        // Store fills the added and updated counts that TakeStagedCounts later hands out.
        if (!staging->Store(m_connection, m_stagedCounts.added, m_stagedCounts.updated, error)) {
            m_lastWriteError = error;
            m_stagedCounts = {};
            return false;
        }
        if (m_query)
            m_query->DropCachedRows();
        return true;
    }
    // A refused COMMIT is rolled back, so none of the batch's stores is kept.
    if (WriteStatement(QStringLiteral("COMMIT")))
        return true;
    RollbackBatch();
    return false;
}

void CKwDatabase::RollbackBatch()
{
    if (m_staging) {
        // Dropping the staging discards its rows, none of which has been written yet.
        m_staging.reset();
        return;
    }
    if (IsConnected())
        QSqlQuery(m_connection.Database()).exec(QStringLiteral("ROLLBACK"));
}

bool CKwDatabase::SetQuery(const kwdb::KeywordQuery& query)
{
    m_keywordQuery = query;
    // The select is reset so that RefreshQuery builds it again, expanding templates and asking
    // prompts once for the new query.
    m_select = kwdb::KeywordSelect();
    m_selectBuilt = false;
    return RefreshQuery();
}

QString CKwDatabase::Statement() const
{
    // Gives the condition in the file's SQL. The sort order is not included.
    return m_select.where.isEmpty() ? QStringLiteral("SELECT * FROM [Keywords]")
                                    : QStringLiteral("SELECT * FROM [Keywords] WHERE ") + m_select.where;
}

bool CKwDatabase::RefreshQuery()
{
    // With no keywords, no query is opened. m_displayedCount keeps its value in this case.
    if (m_keywordCount == 0)
        return false;
    if (!m_query)
        m_query = std::make_unique<CDbQuery>(m_connection);
    m_displayedCount = 0;
    if (!IsConnected())
        return false;
    CloseQuery();
    // After writes, a refresh reuses the built select, so no prompt is asked twice.
    if (!m_selectBuilt) {
        m_select = kwdb::BuildKeywordSelect(m_keywordQuery, m_ui, ServerColumns());
        m_selectBuilt = true;
    }
    if (m_query->Open(kwdb::QuoteIdentifier(kTable), m_select) != DbStatus::kOk)
        return false;
    m_displayedCount = int(m_query->RecordCount());
    if (m_select.where.isEmpty())
        m_keywordCount = m_displayedCount; // the query holds every keyword
    return true;
}

void CKwDatabase::SortQuery(const QString& column, bool ascending)
{
    // Before the first refresh there is nothing to sort.
    if (!m_query)
        return;
    CloseQuery();
    m_keywordQuery.sortColumn = column;
    m_keywordQuery.descending = !ascending;
    // Only the order is rebuilt, so the condition and its bound values stay as they are.
    m_select.orderBy = kwdb::KeywordOrderBy(m_keywordQuery, ServerColumns());
    m_query->Open(kwdb::QuoteIdentifier(kTable), m_select);
}

bool CKwDatabase::PrepareQuery(const kwdb::KeywordQuery& query)
{
    m_keywordQuery = query;
    m_select = kwdb::KeywordSelect();
    m_selectBuilt = false;
    m_displayedCount = 0;
    CloseQuery();
    // The query is stored even when the database is empty or closed, so a later open uses it.
    if (m_keywordCount == 0 || !IsConnected())
        return false;
    m_select = kwdb::BuildKeywordSelect(m_keywordQuery, m_ui, ServerColumns());
    m_selectBuilt = true;
    if (m_select.failed)
        return false;
    // Preparing checks the names and the syntax without reading a row.
    QSqlQuery check(m_connection.Database());
    if (m_connection.IsServer()) {
        // The server checks a statement when it runs: one that reads no row.
        check.prepare(QStringLiteral("SELECT \"SID\" FROM \"Keywords\"") +
                      (m_select.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_select.where) +
                      u' ' + m_select.orderBy + QStringLiteral(" LIMIT 0"));
        for (qsizetype i = 0; i < m_select.values.size(); ++i)
            check.bindValue(int(i), m_select.values[i]);
        return check.exec();
    }
    // On a file, preparing alone checks the statement, so no values are bound.
    return check.prepare(QStringLiteral("SELECT rowid FROM [Keywords]") +
                         (m_select.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_select.where) +
                         u' ' + m_select.orderBy);
}

void CKwDatabase::PrepareSort(const QString& column, bool ascending)
{
    // Nothing is reopened here; the loader's AdoptKeys opens the rows in the new order.
    CloseQuery();
    m_displayedCount = 0;
    m_keywordQuery.sortColumn = column;
    m_keywordQuery.descending = !ascending;
    m_select.orderBy = kwdb::KeywordOrderBy(m_keywordQuery, ServerColumns());
}

const QStringList* CKwDatabase::ServerColumns() const
{
    // Null tells the select builders that they are writing for a file.
    return m_connection.IsServer() ? &m_columnNames : nullptr;
}

bool CKwDatabase::AdoptKeys(KeywordKeys keys)
{
    // The query is created here as well, because a loader may adopt keys before any refresh.
    if (!m_query)
        m_query = std::make_unique<CDbQuery>(m_connection);
    if (m_query->OpenWithKeys(kwdb::QuoteIdentifier(kTable), std::move(keys)) != DbStatus::kOk)
        return false;
    m_displayedCount = int(m_query->RecordCount());
    // As in RefreshQuery, only an unconditioned query updates the keyword count.
    if (m_select.where.isEmpty())
        m_keywordCount = m_displayedCount;
    return true;
}

QVariant CKwDatabase::GetQueryCell(qint64 row, const QString& columnName)
{
    // Names match case-insensitively. A name not among the columns is passed on as -1.
    int position = -1;
    for (qsizetype i = 0; i < m_columnNames.size(); ++i) {
        if (m_columnNames[i].compare(columnName, Qt::CaseInsensitive) == 0) {
            position = int(i);
            break;
        }
    }
    QVariant value;
    // Any failed read gives an invalid QVariant.
    if (kwdb::ReadCell(position, row, m_query.get(), value) != DbStatus::kOk)
        return QVariant();
    return value;
}

QString CKwDatabase::GetQueryCellText(qint64 row, const QString& columnName)
{
    const QVariant value = GetQueryCell(row, columnName);
    // An invalid cell becomes an empty string.
    return value.isValid() ? value.toString() : QString();
}
