#pragma once

#include <QString>
#include <QStringList>

namespace kwdb {

// Where a database lives: a file path, or a PostgreSQL server named by a libpq connection URI
// ("postgresql://user@host:5432/dbname"; "postgresql://" alone takes everything from the PG*
// environment). Passwords belong to libpq's own means (~/.pgpass, PGPASSWORD, a service file);
// one written into the URI is used to connect but never shown or kept.
struct ServerAddress
{
    QString host;
    QString port;
    QString database;
    QString user;
    QString password;
    QStringList options; // the other parameters, as "key='value'" for the connection options
};

bool IsServerAddress(const QString& text);
// The parts of a server address; false with the reason (libpq's) when it is not one.
bool ParseServerAddress(const QString& text, ServerAddress& address, QString* error = nullptr);
// The address without its password, as it may be shown, logged or kept in the profile; a text
// that is no server address is returned as it is.
QString AddressWithoutPassword(const QString& text);

} // namespace kwdb
