#pragma once

#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct pg_conn;

// One connection to a keyword database, under a connection name of its own so that any number of
// them can live side by side: a SQLite file, or a PostgreSQL server when the data source's path
// is a server address (see ServerAddress.h). It carries the data source that ConfigureDataSource
// set up for it: the file or address and the open flags that ConnectDataSource uses.
class CDbConnection
{
public:
    struct DataSource
    {
        QString name;
        QString path;
        QString description;
        bool readOnly = false;
        bool exclusive = false;
    };

    CDbConnection();
    ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    void SetDataSource(const DataSource& source) { m_source = source; }
    const DataSource& Source() const { return m_source; }
    void RemoveDataSource() { m_source = DataSource(); }

    // Opens the data source's file with the access LIKE registered, or connects to its server;
    // false with a reason (never holding a password).
    bool Open(bool readOnly, bool exclusive, QString* error = nullptr);
    void Close();
    bool IsOpen() const;
    QString ConnectText() const { return m_connectText; }

    QSqlDatabase Database() const;
    // The SQLite handle of a file; null on a server.
    sqlite3* Handle() const;
    bool IsServer() const { return m_server; }
    // The libpq connection of a server; null for a file.
    pg_conn* ServerHandle() const;
    // What the status bar names: the file name, or the database and its host.
    QString Description() const;

private:
    QString m_name;
    DataSource m_source;
    QString m_connectText;
    bool m_server = false;
};
