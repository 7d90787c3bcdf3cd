#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A throwaway PostgreSQL server for one test program: a cluster made by initdb in a temporary
// folder, listening only on a socket in that folder (no TCP), trusting its local socket. Run as
// root, the server runs as the unprivileged user "nobody", who then owns the folder. Stopped and
// removed when the object goes.
class PgTestServer
{
public:
    PgTestServer();
    ~PgTestServer();
    PgTestServer(const PgTestServer&) = delete;
    PgTestServer& operator=(const PgTestServer&) = delete;

    bool IsRunning() const { return m_running; }
    // Why the server could not start.
    const QString& Failure() const { return m_failure; }
    // Creates an empty database; its connection string, empty when that failed.
    QString CreateDatabase(const QString& name);
    // Runs one statement in the database as the server's superuser.
    bool Execute(const QString& database, const QString& statement);
    // The connection string of an existing database.
    QString Address(const QString& database) const;
    QString SocketFolder() const { return m_dir ? m_dir->path() : QString(); }
    int Port() const { return m_port; }
    QString User() const { return QStringLiteral("fernbrook"); }
    // The folder of initdb, postgres and psql.
    const QString& BinaryFolder() const { return m_bin; }

private:
    bool Start();
    // Runs a server program (as "nobody" when root); false with m_failure set.
    bool RunTool(const QString& program, const QStringList& arguments);
    QStringList Command(const QString& program, const QStringList& arguments) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_server;
    QString m_bin;
    QString m_failure;
    int m_port = 0;
    bool m_running = false;
};

// The start of every test that needs the server: skips with the reason when it is missing, and
// fails instead where CI is set, so that a machine that cannot run the server never passes.
#define REQUIRE_PG_SERVER(server)                                                                            \
    do {                                                                                                     \
        if (!(server).IsRunning()) {                                                                         \
            const QByteArray why = "No PostgreSQL server for this test: " + (server).Failure().toUtf8();     \
            if (qEnvironmentVariableIsSet("CI"))                                                             \
                QFAIL(why.constData());                                                                      \
            QSKIP(why.constData());                                                                          \
        }                                                                                                    \
    } while (false)
