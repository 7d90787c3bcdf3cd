#pragma once

#include "core/kwdb/DbConnection.h"
#include "core/kwdb/DbQuery.h"
#include "core/kwdb/GCSVColumnNames.h"
#include "core/kwdb/KeywordQuery.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace kwdb {
class KeywordStaging;
}
class CProfile;
class IKwDbUi;
class QSqlQuery;

// The keyword database: one SQLite file, or a database on a PostgreSQL server (a connection
// string in place of the path, see ServerAddress.h), with the table [Keywords] (SID, Keyword, Avg Search
// Volume, Advertiser Competition and one column per month, added on demand), the current query
// that the database view shows, and the counts that the status panes show.
class CKwDatabase
{
public:
    static QString DefaultFileName() { return QStringLiteral("KwDatabase.sqlite"); }
    static QString SourceName() { return QStringLiteral("Kw Database"); }

    // The UI may be null: prompts are then cancelled and messages dropped.
    CKwDatabase(CProfile& profile, IKwDbUi* ui = nullptr);
    ~CKwDatabase();
    CKwDatabase(const CKwDatabase&) = delete;
    CKwDatabase& operator=(const CKwDatabase&) = delete;

    IKwDbUi* Ui() const { return m_ui; }
    void SetUi(IKwDbUi* ui) { m_ui = ui; }
    CProfile& Profile() const { return m_profile; }

    // Stands in for the profile's data directory (a command line option for one run): the
    // default database is then the one in this directory, and the remembered one is not used.
    void SetDataDirectory(const QString& directory);
    // The default database file: "KwDatabase.sqlite" in the data directory.
    QString DefaultFilePath() const;

    void CloseDatabase();
    // What CreateDatabase does with a file that is already at the path.
    enum class ExistingFile
    {
        Refuse,  // nothing changes; the UI is told "PATH already exists."
        Replace, // the caller has asked the user first
    };
    // A new, empty database at path, opened.
    bool CreateDatabase(const QString& path, ExistingFile existing = ExistingFile::Refuse,
                        const QString& sourceName = SourceName());
    bool OpenDatabase(const QString& path, const QString& sourceName = SourceName());
    // Opens the remembered database, else the default one in the data directory (created when
    // missing).
    bool EnsureOpen();
    bool IsConnected() const { return m_connection.IsOpen(); }
    QString FilePath() const { return m_connection.Source().path; }
    bool IsServer() const { return m_connection.IsServer(); }
    // The open database as the status bar names it: its file name, or its database and host.
    QString Description() const;

    int CountKeywords();
    // The keywords deleted; 0 with LastWriteError when the database refused the writes.
    int DeleteKeywords(const QStringList& keywords);
    int DeleteAllKeywords();
    bool SetKeywordValue(const QString& keyword, const QString& column, const QString& value);
    bool SetKeywordNumber(const QString& keyword, const QString& column, int number);
    QString FindStoredKeyword(const QString& keyword);
    // The keyword's "Avg Search Volume" (its average monthly searches; case ignored); -1 when the
    // keyword is not stored or has no volume.
    qint64 AverageSearchVolume(const QString& keyword);
    // The "Avg Search Volume" of each keyword that has one (letter case ignored, as the table
    // compares keywords); keywords missing from the table or without a volume are left out.
    QHash<QString, qint64> SearchVolumes(const QStringList& keywords);

    enum class StoreResult
    {
        Added,
        Updated,
        Unchanged, // a keyword already stored, with no values to set
        Failed     // LastWriteError says why
    };
    // Inserts the keyword when it is new, else updates its row (the import's row store); what
    // happened comes from the statements themselves, so other writers of the file change no count.
    // Month columns missing from the table are added first. Values are numbers; a null value
    // leaves its column unchanged.
    StoreResult StoreKeywordValues(const QString& keyword,
                                   const std::vector<std::pair<QString, QVariant>>& values);
    // The same; true when a row was added or changed.
    bool StoreKeywordRow(const QString& keyword, const std::vector<std::pair<QString, QVariant>>& values);
    // Groups many stores into one transaction, holding the file's write lock from its start (other
    // processes wait for it). A commit that fails (a full disk) rolls the transaction back and
    // returns false: then none of its stores is kept. False from either with LastWriteError.
    bool BeginBatch();
    bool CommitBatch();
    // Drops every store of the batch.
    void RollbackBatch();
    // A batch of an import: the same as BeginBatch on a file. On a server the stores are kept and
    // CommitBatch writes them with COPY into a staging table and one upsert, in one transaction
    // (until then StoreKeywordValues says Unchanged); StagedCounts then says what it did.
    bool BeginImportBatch();
    struct StagedCounts
    {
        int added = 0;
        int updated = 0;
    };
    StagedCounts TakeStagedCounts() { return std::exchange(m_stagedCounts, {}); }
    // The database's reason for the last write it refused ("attempt to write a readonly
    // database"); empty while none was refused.
    QString LastWriteError() const { return m_lastWriteError; }

    // Shows the query's keywords; false when it fails (a bad condition, a cancelled prompt).
    bool SetQuery(const kwdb::KeywordQuery& query);
    bool RefreshQuery();
    // The header click: the current query sorted by the column ("#": the row id).
    void SortQuery(const QString& column, bool ascending);
    // The same two for a loader that reads the rows elsewhere: the query (or its new order) is
    // taken and checked, prompts asked, and the current rows closed; AdoptKeys then opens the rows
    // the loader found. False when the query cannot run or there are no keywords.
    bool PrepareQuery(const kwdb::KeywordQuery& query);
    void PrepareSort(const QString& column, bool ascending);
    bool AdoptKeys(KeywordKeys keys);
    QVariant GetQueryCell(qint64 row, const QString& columnName);
    QString GetQueryCellText(qint64 row, const QString& columnName);

    int KeywordCount() const { return m_keywordCount; }
    int DisplayedCount() const { return m_displayedCount; }
    const QStringList& ColumnNames() const { return m_columnNames; }
    const kwdb::KeywordQuery& CurrentQuery() const { return m_keywordQuery; }
    // The SQL of the current query, its values bound.
    const kwdb::KeywordSelect& CurrentSelect() const { return m_select; }
    QString Condition() const { return m_select.where; }
    QString Statement() const;
    CGCSVColumnNames& CsvColumnNames() { return m_csvColumnNames; }
    // The current query; none before the first refresh.
    const CDbQuery* Query() const { return m_query.get(); }

private:
    bool CreateServerDatabase(const QString& address, ExistingFile existing, const QString& sourceName);
    bool Connect(const QString& path, const QString& sourceName, QString* error);
    void ShowMessage(const QString& text) const;
    // A statement of the file's SQL in the open database's own.
    QString Sql(const QString& statement) const;
    // The condition that finds a keyword's row ("?" for the value) and the value to bind.
    std::pair<QString, QVariant> KeywordEquals(const QString& keyword) const;
    // The columns the selects are built for on a server; null for a file.
    const QStringList* ServerColumns() const;
    bool HasColumn(const QString& column) const;
    bool AddIntegerColumn(const QString& column);
    bool UpdateKeywordColumn(const QString& keyword, const QString& column, const QVariant& value);
    bool PrepareStore(const QString& key, const std::vector<std::pair<QString, QVariant>>& values);
    // Runs a write; a refused one leaves its reason in LastWriteError.
    bool Write(QSqlQuery& query);
    bool WriteStatement(const QString& statement);
    void CloseQuery();
    void DropPreparedStores();

    CProfile& m_profile;
    IKwDbUi* m_ui;
    QString m_dataDirectory; // empty: the profile's
    CDbConnection m_connection;
    std::unique_ptr<CDbQuery> m_query;
    QStringList m_columnNames;
    int m_keywordCount = 0;
    int m_displayedCount = 0;
    kwdb::KeywordQuery m_keywordQuery;
    kwdb::KeywordSelect m_select;
    bool m_selectBuilt = false; // templates are expanded (and prompts asked) once per query
    CGCSVColumnNames m_csvColumnNames;
    // The insert and the update of the import's row store, by column list.
    struct PreparedStore
    {
        std::shared_ptr<QSqlQuery> insert;
        std::shared_ptr<QSqlQuery> update;
    };
    QHash<QString, PreparedStore> m_preparedStores;
    QString m_lastWriteError;
    std::unique_ptr<kwdb::KeywordStaging> m_staging;
    StagedCounts m_stagedCounts;
};
