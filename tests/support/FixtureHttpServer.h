#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <memory>

class QThread;
class FixtureServerCore;

// One scripted answer of the fixture server.
struct FixtureAnswer
{
    enum class Kind
    {
        Normal,        // status line, headers, body
        Drop,          // read the request, then close without a byte
        Reset,         // close at once without reading the request (the peer sees a reset)
        Silent,        // read the request and never answer
        EndlessHeaders // a 200 status line, then header lines for ever
    };

    Kind kind = Kind::Normal;
    int status = 200;
    QByteArray reason;         // empty: a standard phrase for the status
    QList<QByteArray> headers; // raw lines without CR LF, "Name: value"
    QByteArray body;
    qint64 fillBytes = 0;       // > 0: a generated body of this size instead of `body`
    bool contentLength = true;  // send Content-Length (the full size, even when stopping halfway)
    int delayMs = 0;            // pause before the status line
    int chunkBytes = 0;         // > 0: the body goes out in pieces of this size ...
    int chunkDelayMs = 0;       // ... with this pause between them
    qint64 stopAfterBytes = -1; // >= 0: close the connection after this many body bytes ...
    bool resetAtStop = false;   // ... with a reset instead of an orderly close

    static FixtureAnswer Page(const QByteArray& body, const QByteArray& contentType = "text/html");
    static FixtureAnswer Redirect(int status, const QByteArray& location,
                                  const QByteArray& headerName = "Location");
    static FixtureAnswer Status(int status);
    static FixtureAnswer OfKind(Kind kind);
};

Q_DECLARE_METATYPE(FixtureAnswer)

// A request as the fixture server saw it.
struct FixtureRequest
{
    QByteArray method; // "TLS" for a TLS handshake, which is refused
    QByteArray target; // path and query as sent
    QByteArray host;   // the Host header
    QByteArray rawHeaders;
    qint64 atMs = 0; // since the server started
};

// A loopback HTTP/1.1 server for web tests: 127.0.0.1 on an ephemeral port, running its own thread
// so that a test may block on a fetch without starving it. Answers are scripted per request
// target (path with query), falling back to the path alone; unknown paths get 404. Each answer
// closes its connection.
class CFixtureHttpServer
{
public:
    CFixtureHttpServer();
    ~CFixtureHttpServer();

    CFixtureHttpServer(const CFixtureHttpServer&) = delete;
    CFixtureHttpServer& operator=(const CFixtureHttpServer&) = delete;

    quint16 Port() const { return m_port; }
    // "http://127.0.0.1:PORT" + path.
    QString Url(const QString& path) const;
    // The connect-to entry that sends HOST:80 here ("HOST:80:127.0.0.1:PORT").
    QString ConnectToEntry(const QString& host) const;

    void Set(const QString& path, const FixtureAnswer& answer);
    QList<FixtureRequest> Requests() const;
    int RequestCount(const QString& target) const;
    void ClearRequests();

    // Called from the server thread.
    FixtureAnswer AnswerFor(const QByteArray& target) const;
    void Record(FixtureRequest request);
    qint64 ElapsedMs() const { return m_clock.elapsed(); }

private:
    mutable QMutex m_mutex;
    QHash<QByteArray, FixtureAnswer> m_script;
    QList<FixtureRequest> m_requests;
    QElapsedTimer m_clock;
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_thread;
    FixtureServerCore* m_core = nullptr; // lives in m_thread
};
