#include "core/kwdb/DbConnection.h"

#include "core/kwdb/AccessLike.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {

QString NextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("fernbrook-kwdb-%1").arg(++counter);
}

} // namespace

CDbConnection::CDbConnection() : m_name(NextConnectionName())
{
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
}

CDbConnection::~CDbConnection()
{
    Close();
    QSqlDatabase::removeDatabase(m_name);
}

bool CDbConnection::Open(bool readOnly, bool exclusive, QString* error)
{
    QSqlDatabase db = Database();
    db.setDatabaseName(m_source.path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000");
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    if (!kwdb::RegisterAccessLike(Handle())) {
        if (error)
            *error = QStringLiteral("The LIKE operator could not be registered.");
        db.close();
        return false;
    }
    if (exclusive)
        QSqlQuery(db).exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    m_connectText = QStringLiteral("DSN=") + m_source.name + QStringLiteral(";DBQ=") + m_source.path;
    return true;
}

void CDbConnection::Close()
{
    QSqlDatabase db = Database();
    if (db.isOpen())
        db.close();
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
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}
