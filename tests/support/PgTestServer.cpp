/*
 * Sets up a disposable PostgreSQL cluster. It finds the server programs and makes a temporary
 * folder, which is handed to "nobody" when running as root. It runs initdb into that folder, then
 * starts postgres on a socket there and polls it until it answers. Command wraps every program the
 * same way, so RunTool and the server get the same privilege drop. A failed step leaves its reason
 * in m_failure and m_running false, after which Execute refuses to run. The destructor stops the
 * server before the QTemporaryDir member, destroyed after it, removes the folder.
 */
#include "PgTestServer.h"

#include <QCollator>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// The newest server installed the Debian way, else the one on PATH.
QString FindBinaryFolder()
{
    // Each subfolder of /usr/lib/postgresql is taken as a version name, and the first one, newest
    // first, that holds both initdb and postgres is used.
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    // Comparing b before a sorts in descending order, and numeric mode compares digits as numbers:
    // {"9.6","16","13"} becomes {"16","13","9.6"}, where plain string order would put "9.6" first.
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return numeric(b, a); });
    for (const QString& name : names) {
        const QString bin = versions.filePath(name + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) &&
            QFile::exists(bin + QStringLiteral("/postgres")))
            return bin;
    }
    // As a fallback, postgres is assumed to sit beside whichever initdb PATH finds; an empty
    // result makes Start fail with its message.
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    return initdb.isEmpty() ? QString() : QFileInfo(initdb).absolutePath();
}

int FreePort()
{
    // Port 0 lets the system pick an unused port; the probe closes when it goes out of scope,
    // leaving just the number, which names the server's socket.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 54329;
    return probe.serverPort();
}

} // namespace

PgTestServer::PgTestServer()
{
    // m_running is set only here, so a failed start is final for this object.
    m_running = Start();
}

PgTestServer::~PgTestServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        // Immediate shutdown: the cluster is thrown away anyway.
        ::kill(pid_t(m_server.processId()), SIGQUIT);
        // The waits bound the destructor to about 15 seconds even when the server ignores SIGQUIT.
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

// Returns the program followed by its arguments, ready for start(first, rest); m_bin must already
// be set by Start.
QStringList PgTestServer::Command(const QString& program, const QStringList& arguments) const
{
    QStringList command;
    // The server refuses to run as root; setpriv runs it as "nobody" without a session of its own,
    // so the process started is the server itself.
    if (::geteuid() == 0) {
        command << QStringLiteral("setpriv") << QStringLiteral("--reuid=nobody")
                << QStringLiteral("--regid=nogroup") << QStringLiteral("--clear-groups")
                << QStringLiteral("--");
    }
    command << m_bin + u'/' + program;
    command += arguments;
    return command;
}

bool PgTestServer::RunTool(const QString& program, const QStringList& arguments)
{
    const QStringList command = Command(program, arguments);
    QProcess tool;
    // Merging stderr into stdout lets the failure message carry all of the tool's output from one
    // readAll.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(command.first(), command.mid(1));
    // A timeout after 120 s, a crash or a nonzero exit all count as failure; the message joins the
    // full command line, QProcess's error text and the tool's output.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        m_failure = QStringLiteral("%1 failed: %2 %3")
                        .arg(command.join(u' '), tool.errorString(), QString::fromLocal8Bit(tool.readAll()));
        return false;
    }
    return true;
}

bool PgTestServer::Start()
{
    m_bin = FindBinaryFolder();
    if (m_bin.isEmpty()) {
        m_failure =
            QStringLiteral("initdb and postgres were not found (Debian: apt-get install postgresql).");
        return false;
    }
    // /tmp rather than TMPDIR: the user "nobody" can reach it, and the socket path stays short.
    const QString base = QDir(QStringLiteral("/tmp")).exists() ? QStringLiteral("/tmp") : QDir::tempPath();
    // QTemporaryDir replaces XXXXXX with a unique suffix; the folder holds data/, the socket and
    // server.log.
    m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/fernbrook-pg-XXXXXX"));
    if (!m_dir->isValid()) {
        m_failure = QStringLiteral("No temporary folder: ") + m_dir->errorString();
        return false;
    }
    // As root, initdb and postgres run as nobody through Command, so that user must own the folder
    // to write into it.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody ||
            ::chown(QFile::encodeName(m_dir->path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_failure = QStringLiteral("The temporary folder could not be given to the user nobody.");
            return false;
        }
    }
    const QString data = m_dir->path() + QStringLiteral("/data");
    // Makes a superuser named User(), trusts socket connections without a password, rejects host
    // connections, uses UTF8 with the C.UTF-8 locale and skips syncing the new files.
    if (!RunTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), data, QStringLiteral("-U"), User(),
                  QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=reject"),
                  QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                  QStringLiteral("--no-sync")}))
        return false;
    m_port = FreePort();
    // No TCP at all: the socket in the temporary folder is the only way in. Durability is not
    // wanted for a server that is thrown away.
    const QStringList command =
        Command(QStringLiteral("postgres"),
                {QStringLiteral("-D"), data, QStringLiteral("-k"), m_dir->path(), QStringLiteral("-p"),
                 QString::number(m_port), QStringLiteral("-c"), QStringLiteral("listen_addresses="),
                 QStringLiteral("-c"), QStringLiteral("fsync=off"), QStringLiteral("-c"),
                 QStringLiteral("synchronous_commit=off"), QStringLiteral("-c"),
                 QStringLiteral("full_page_writes=off")});
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // The log file lets a failed start be explained by reading it back below.
    m_server.setStandardOutputFile(m_dir->path() + QStringLiteral("/server.log"));
    m_server.start(command.first(), command.mid(1));
    // This only proves the process was launched, not that it accepts connections; the ping loop
    // waits for that.
    if (!m_server.waitForStarted(10000)) {
        m_failure = QStringLiteral("postgres did not start: ") + m_server.errorString();
        return false;
    }
    // Pings the postgres database over the socket every 50 ms for up to 60 s; an exited server
    // ends the wait at once, and its log becomes the failure text.
    const QByteArray ping = Address(QStringLiteral("postgres")).toUtf8();
    const QDeadlineTimer deadline(60000);
    while (PQping(ping.constData()) != PQPING_OK) {
        if (deadline.hasExpired() || m_server.state() == QProcess::NotRunning) {
            QFile log(m_dir->path() + QStringLiteral("/server.log"));
            log.open(QIODevice::ReadOnly);
            m_failure = QStringLiteral("postgres did not accept connections: ") +
                        QString::fromLocal8Bit(log.readAll());
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

QString PgTestServer::Address(const QString& database) const
{
    return QStringLiteral("postgresql://%1@/%2?host=%3&port=%4")
        .arg(User(), database, QString::fromLatin1(QUrl::toPercentEncoding(SocketFolder())),
             QString::number(m_port));
}

// Opens a new connection for each call and closes it again; only PGRES_COMMAND_OK counts as
// success, so a statement returning rows, such as SELECT, gives false.
bool PgTestServer::Execute(const QString& database, const QString& statement)
{
    if (!m_running)
        return false;
    // libpq returns a connection object even when connecting fails, which is why PQfinish runs
    // whatever the status.
    PGconn* connection = PQconnectdb(Address(database).toUtf8().constData());
    bool ok = PQstatus(connection) == CONNECTION_OK;
    if (ok) {
        PGresult* result = PQexec(connection, statement.toUtf8().constData());
        ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!ok)
            qWarning("%s: %s", qPrintable(statement), PQresultErrorMessage(result));
        PQclear(result);
    }
    PQfinish(connection);
    return ok;
}

QString PgTestServer::CreateDatabase(const QString& name)
{
    // The name is quoted as an identifier so its case is kept, and the new database is copied from
    // template0.
    const bool ok = Execute(QStringLiteral("postgres"),
                            QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0").arg(name));
    return ok ? Address(name) : QString();
}
