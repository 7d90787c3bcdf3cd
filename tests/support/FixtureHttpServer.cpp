/*
 * Serves scripted HTTP answers on a loopback port from a thread of its own. CFixtureHttpServer
 * starts the thread and blocks until FixtureServerCore is listening; each accepted socket gets a
 * FixtureConnection that parses the request head, looks up the answer for its target, records the
 * request, and plays the answer. A Normal answer writes its head, then its body in pieces driven
 * by bytesWritten, paced by an optional chunk delay and a 256 KiB bound on queued bytes, and
 * closes when the body or its stop point is reached. The test thread sets answers and reads
 * recorded requests under the same mutex the server thread uses.
 */
#include "FixtureHttpServer.h"

#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>

// An empty content type leaves out the Content-Type header; the status stays at 200.
FixtureAnswer FixtureAnswer::Page(const QByteArray& body, const QByteArray& contentType)
{
    FixtureAnswer answer;
    answer.body = body;
    if (!contentType.isEmpty())
        answer.headers << QByteArray("Content-Type: " + contentType);
    return answer;
}

// The header name is a parameter, so the target can go out under a header other than Location.
FixtureAnswer FixtureAnswer::Redirect(int status, const QByteArray& location, const QByteArray& headerName)
{
    FixtureAnswer answer;
    answer.status = status;
    answer.headers << QByteArray(headerName + ": " + location);
    answer.body = "moved";
    return answer;
}

FixtureAnswer FixtureAnswer::Status(int status)
{
    FixtureAnswer answer;
    answer.status = status;
    answer.body = "status page";
    return answer;
}

FixtureAnswer FixtureAnswer::OfKind(Kind kind)
{
    FixtureAnswer answer;
    answer.kind = kind;
    return answer;
}

namespace {

// The phrase for the status line when an answer names none; any status not listed, such as 429,
// gets the generic "Status".
QByteArray ReasonFor(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 407:
        return "Proxy Authentication Required";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Bytes [from, from + length) of a generated body: lines of 63 letters and a line feed.
QByteArray FillBytes(qint64 from, qint64 length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (qint64 i = 0; i < length; ++i) {
        const qint64 at = from + i;
        // Each byte depends only on its absolute offset, so pieces of any size join into the same
        // body: offset 0 is 'a', offset 63 is a line feed, offset 64 is 'a' + 64 % 26 = 'm'.
        bytes[i] = at % 64 == 63 ? '\n' : char('a' + at % 26);
    }
    return bytes;
}

} // namespace

// One connection: reads the request, then plays its answer.
class FixtureConnection : public QObject
{
public:
    // Parented to the socket, so this object goes with the socket's deleteLater on disconnect.
    FixtureConnection(QTcpSocket* socket, CFixtureHttpServer& owner)
        : QObject(socket), m_socket(socket), m_owner(owner)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { OnReadyRead(); });
        QObject::connect(socket, &QTcpSocket::bytesWritten, this, [this] { Pump(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void OnReadyRead()
    {
        // Once the head is parsed or a TLS hello refused, further incoming bytes are left unread.
        if (m_started)
            return;
        m_request += m_socket->readAll();
        if (m_request.startsWith('\x16')) {
            // A TLS handshake: note it and hang up, this server speaks plain HTTP only.
            FixtureRequest hello;
            hello.method = "TLS";
            hello.atMs = m_owner.ElapsedMs();
            m_owner.Record(hello);
            m_started = true;
            m_socket->abort();
            return;
        }
        // A head split across several reads waits here for more data; any request body is never
        // parsed.
        const qsizetype end = m_request.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        m_started = true;
        FixtureRequest request;
        // Splitting on LF leaves a CR at the end of each line, which trimmed() removes from the
        // request line and the Host value.
        const QList<QByteArray> lines = m_request.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (const QByteArray& line : lines.mid(1)) {
            if (line.toLower().startsWith("host:"))
                request.host = line.mid(5).trimmed();
        }
        // end + 4 keeps the blank line's CR LF CR LF in the recorded headers.
        request.rawHeaders = m_request.left(end + 4);
        request.atMs = m_owner.ElapsedMs();
        m_answer = m_owner.AnswerFor(request.target);
        m_owner.Record(request);
        Play();
    }

    void Play()
    {
        // Only Normal goes on to a status line; Silent leaves the socket open until the peer
        // closes it.
        switch (m_answer.kind) {
        case FixtureAnswer::Kind::Reset:
            ResetConnection();
            return;
        case FixtureAnswer::Kind::EndlessHeaders:
            m_socket->write("HTTP/1.1 200 OK\r\n");
            m_endlessHeaders = true;
            Pump();
            return;
        case FixtureAnswer::Kind::Drop:
            m_socket->disconnectFromHost();
            return;
        case FixtureAnswer::Kind::Silent:
            return;
        case FixtureAnswer::Kind::Normal:
            break;
        }
        // Example: no fill, a 10-byte body and stopAfterBytes 4 give total 10 and limit 4, while
        // Content-Length still says 10.
        m_total = m_answer.fillBytes > 0 ? m_answer.fillBytes : m_answer.body.size();
        m_limit = m_answer.stopAfterBytes >= 0 ? qMin(m_answer.stopAfterBytes, m_total) : m_total;
        if (m_answer.delayMs > 0)
            QTimer::singleShot(m_answer.delayMs, this, [this] { SendHead(); });
        else
            SendHead();
    }

    void SendHead()
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(m_answer.status) + ' ' +
                          (m_answer.reason.isEmpty() ? ReasonFor(m_answer.status) : m_answer.reason) + "\r\n";
        for (const QByteArray& header : m_answer.headers)
            head += header + "\r\n";
        if (m_answer.contentLength)
            head += "Content-Length: " + QByteArray::number(m_total) + "\r\n";
        // With Content-Length left out, the close that follows the body is what marks its end.
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
        m_headSent = true;
        Pump();
    }

    void ResetConnection()
    {
        // A zero linger time turns the close into a reset.
        const linger noLinger{1, 0};
        ::setsockopt(int(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
        // abort() closes at once and discards anything still queued.
        m_socket->abort();
    }

    // Writes the next part of the body (or of endless headers) once the socket has room for it.
    void Pump()
    {
        // Endless headers bypass the head and limit checks: with at most 256 KiB queued, each pump
        // adds 1000 more numbered lines, reusing m_sent as the counter, and the next bytesWritten
        // asks for more.
        if (m_endlessHeaders && m_socket->bytesToWrite() <= 256 * 1024) {
            QByteArray lines;
            for (int i = 0; i < 1000; ++i)
                lines += "X-Filler-" + QByteArray::number(m_sent++) + ": more of the header\r\n";
            m_socket->write(lines);
            return;
        }
        // m_waiting holds pumping during a chunk delay; m_closing keeps later bytesWritten signals
        // from closing a second time.
        if (!m_headSent || m_waiting || m_closing)
            return;
        // The next piece waits until queued bytes drain to 256 KiB, bounding memory for large
        // generated bodies.
        if (m_socket->bytesToWrite() > 256 * 1024)
            return;
        if (m_sent >= m_limit) {
            // Stopping halfway closes just the same: the promised rest never comes.
            m_closing = true;
            // A reset happens only when bytes are really missing; the flush first sends what was
            // queued, which the reset would otherwise discard.
            if (m_answer.resetAtStop && m_limit < m_total) {
                m_socket->flush();
                ResetConnection();
                return;
            }
            m_socket->disconnectFromHost();
            return;
        }
        // Example: limit 100000 and no chunk size give pieces of 65536, then 34464.
        const qint64 piece =
            qMin(m_limit - m_sent, m_answer.chunkBytes > 0 ? qint64(m_answer.chunkBytes) : qint64(64 * 1024));
        const QByteArray bytes =
            m_answer.fillBytes > 0 ? FillBytes(m_sent, piece) : m_answer.body.mid(m_sent, piece);
        m_sent += piece;
        // Set before writing: a flush reports bytesWritten at once and would pump again.
        m_waiting = m_answer.chunkDelayMs > 0;
        m_socket->write(bytes);
        if (m_waiting) {
            m_socket->flush();
            QTimer::singleShot(m_answer.chunkDelayMs, this, [this] {
                m_waiting = false;
                Pump();
            });
        }
    }

    QTcpSocket* m_socket;
    CFixtureHttpServer& m_owner;
    QByteArray m_request;
    FixtureAnswer m_answer;
    bool m_started = false;
    bool m_headSent = false;
    bool m_waiting = false;
    bool m_closing = false;
    bool m_endlessHeaders = false;
    qint64 m_total = 0;
    qint64 m_limit = 0;
    qint64 m_sent = 0;
};

// The listening side; created and destroyed in the server thread.
class FixtureServerCore : public QObject
{
public:
    // m_sockets owns every accepted socket, so deleting the core closes all of them on the server
    // thread.
    explicit FixtureServerCore(CFixtureHttpServer& owner)
        : m_owner(owner), m_server(new QTcpServer(this)), m_sockets(new QObject(this))
    {
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several pending sockets, so the loop takes
            // them all.
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                socket->setParent(m_sockets);
                new FixtureConnection(socket, m_owner);
            }
        });
    }

    quint16 Listen()
    {
        // Port 0 lets the system pick a free port; serverPort() gives 0 if listening failed.
        m_server->listen(QHostAddress(QHostAddress::LocalHost), 0);
        return m_server->serverPort();
    }

private:
    CFixtureHttpServer& m_owner;
    QTcpServer* m_server;
    QObject* m_sockets; // parent of every open connection
};

// The core is made here and moved before the thread starts; the blocking call runs Listen on the
// server thread and returns only after m_port is set.
CFixtureHttpServer::CFixtureHttpServer() : m_thread(std::make_unique<QThread>())
{
    m_clock.start();
    m_core = new FixtureServerCore(*this);
    m_core->moveToThread(m_thread.get());
    m_thread->start();
    QMetaObject::invokeMethod(
        m_core, [this] { m_port = m_core->Listen(); }, Qt::BlockingQueuedConnection);
}

CFixtureHttpServer::~CFixtureHttpServer()
{
    // The core and its sockets are deleted on their own thread, and only then is that thread's
    // loop stopped.
    QMetaObject::invokeMethod(
        m_core, [this] { delete m_core; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

QString CFixtureHttpServer::Url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_port) + path;
}

QString CFixtureHttpServer::ConnectToEntry(const QString& host) const
{
    return host + QStringLiteral(":80:127.0.0.1:") + QString::number(m_port);
}

void CFixtureHttpServer::Set(const QString& path, const FixtureAnswer& answer)
{
    QMutexLocker lock(&m_mutex);
    // A later Set for the same path replaces the earlier answer; keys are compared as the raw
    // UTF-8 bytes of the target.
    m_script.insert(path.toUtf8(), answer);
}

FixtureAnswer CFixtureHttpServer::AnswerFor(const QByteArray& target) const
{
    QMutexLocker lock(&m_mutex);
    auto found = m_script.constFind(target);
    if (found == m_script.constEnd()) {
        // Example: a target "/a?x=1" with no entry of its own falls back to the entry for "/a".
        const qsizetype query = target.indexOf('?');
        found = m_script.constFind(query < 0 ? target : target.left(query));
    }
    if (found != m_script.constEnd())
        return *found;
    // An unscripted target gets a 404 with its own body.
    FixtureAnswer missing = FixtureAnswer::Status(404);
    missing.body = "no such page";
    return missing;
}

void CFixtureHttpServer::Record(FixtureRequest request)
{
    QMutexLocker lock(&m_mutex);
    m_requests << std::move(request);
}

QList<FixtureRequest> CFixtureHttpServer::Requests() const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy, so the caller can read it while the server thread keeps recording.
    return m_requests;
}

int CFixtureHttpServer::RequestCount(const QString& target) const
{
    QMutexLocker lock(&m_mutex);
    const QByteArray wanted = target.toUtf8();
    // Only exact matches of the whole target count, query included, unlike the path fallback of
    // AnswerFor.
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(),
                             [&](const FixtureRequest& r) { return r.target == wanted; }));
}

void CFixtureHttpServer::ClearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}
