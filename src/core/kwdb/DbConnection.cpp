/*
 * Manages one Qt SQL connection per CDbConnection under a unique name. On each Open it picks the
 * SQLite or PostgreSQL driver from the data source's path. For a file it sets a busy timeout and
 * optional read-only mode, registers the access LIKE, and may lock the file exclusively. For a
 * server it connects with the parsed address and clears the password right after. The raw driver
 * handles are taken out of Qt's handle variant by type name, and Description uses the libpq handle
 * to name what a server connection reached.
 */
#include "core/kwdb/DbConnection.h"

#include "core/kwdb/AccessLike.h"
#include "core/kwdb/ServerAddress.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <libpq-fe.h>

namespace {

QString NextConnectionName()
{
    // The atomic counter gives each instance its own Qt connection name, numbered from 1, even
    // when connections are built on several threads.
    static std::atomic<int> counter{0};
    return QStringLiteral("fernbrook-kwdb-%1").arg(++counter);
}

} // namespace

CDbConnection::CDbConnection() : m_name(NextConnectionName())
{
    // Registered with the SQLite driver up front; Open swaps the driver when the data source is a
    // server.
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
}

namespace {

// The connection under name with the given driver, replacing one of another driver.
QSqlDatabase DatabaseWithDriver(const QString& name, const QString& driver)
{
    // database(name, false) neither opens nor adds. A connection under this name with another
    // driver is removed and re-added, so one object can move between file and server.
    if (QSqlDatabase::database(name, false).driverName() != driver) {
        QSqlDatabase::removeDatabase(name);
        QSqlDatabase::addDatabase(driver, name);
    }
    return QSqlDatabase::database(name, false);
}

// Qt's message of a failed connection, without the password libpq may have been given.
QString ConnectError(const QSqlDatabase& db, const QString& password)
{
    QString text = db.lastError().text();
    // Every occurrence of the password in the driver's message becomes "***".
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("***"));
    return text;
}

} // namespace

CDbConnection::~CDbConnection()
{
    // Closing before removeDatabase lets Qt drop the connection name without an open database
    // behind it.
    Close();
    QSqlDatabase::removeDatabase(m_name);
}

bool CDbConnection::Open(bool readOnly, bool exclusive, QString* error)
{
    // Recomputed on every open, so the same object follows the path it was last given.
    m_server = kwdb::IsServerAddress(m_source.path);
    if (m_server) {
        kwdb::ServerAddress address;
        QString reason;
        if (!kwdb::ParseServerAddress(m_source.path, address, &reason)) {
            if (error)
                *error = reason;
            return false;
        }
        QSqlDatabase db = DatabaseWithDriver(m_name, QStringLiteral("QPSQL"));
        if (!db.isValid()) {
            if (error)
                *error =
                    QStringLiteral("The PostgreSQL driver of Qt SQL is not installed (libqt6sql6-psql).");
            return false;
        }
        db.setHostName(address.host);
        // An empty port becomes -1, which leaves Qt's driver on its default port.
        db.setPort(address.port.isEmpty() ? -1 : address.port.toInt());
        db.setDatabaseName(address.database);
        db.setUserName(address.user);
        db.setPassword(address.password);
        // Address options are joined with ";", the separator Qt's connect options use.
        db.setConnectOptions(address.options.join(u';'));
        const bool opened = db.open();
        // The password is cleared as soon as the attempt ends, whether it succeeded or not, so the
        // QSqlDatabase does not keep it.
        db.setPassword(QString());
        if (!opened) {
            if (error)
                *error = ConnectError(db, address.password);
            return false;
        }
        m_connectText = kwdb::AddressWithoutPassword(m_source.path);
        return true;
    }
    QSqlDatabase db = DatabaseWithDriver(m_name, QStringLiteral("QSQLITE"));
    db.setDatabaseName(m_source.path);
    // SQLite waits up to 60000 ms on a locked file before reporting it busy.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000");
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // Handle() needs an open database, so LIKE is registered only after open. A connection without
    // it is closed rather than left with SQLite's own LIKE.
    if (!kwdb::RegisterAccessLike(Handle())) {
        if (error)
            *error = QStringLiteral("The LIKE operator could not be registered.");
        db.close();
        return false;
    }
    if (exclusive)
        QSqlQuery(db).exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    // For a file the connect text reads "DSN=<name>;DBQ=<path>".
    m_connectText = QStringLiteral("DSN=") + m_source.name + QStringLiteral(";DBQ=") + m_source.path;
    return true;
}

void CDbConnection::Close()
{
    QSqlDatabase db = Database();
    if (db.isOpen())
        db.close();
    // The connect text is cleared on every close.
    m_connectText.clear();
}

bool CDbConnection::IsOpen() const
{
    return Database().isOpen();
}

QSqlDatabase CDbConnection::Database() const
{
    return QSqlDatabase::database(m_name, false);
}

sqlite3* CDbConnection::Handle() const
{
    const QSqlDatabase db = Database();
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Checking the type name keeps a PostgreSQL handle from being read as a sqlite3 pointer, which
    // is why a server gives null here.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

pg_conn* CDbConnection::ServerHandle() const
{
    const QSqlDatabase db = Database();
    if (!m_server || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Qt names the type by its struct or by libpq's typedef, depending on its build.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<pg_conn* const*>(handle.data());
}

QString CDbConnection::Description() const
{
    // A file is named by its file name alone, without folders.
    if (!m_server)
        return QFileInfo(m_source.path).fileName();
    // What libpq connected to, so that an address taken from the PG* environment is named too.
    if (pg_conn* handle = ServerHandle()) {
        const QString host = QString::fromUtf8(PQhost(handle));
        return QStringLiteral("%1 on %2")
            .arg(QString::fromUtf8(PQdb(handle)),
                 host.startsWith(u'/') ? QStringLiteral("this machine") : host);
    }
    // Used when the server handle cannot be read.
    return kwdb::AddressWithoutPassword(m_source.path);
}
