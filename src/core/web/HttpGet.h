#pragma once

#include <QElapsedTimer>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class CTextDecoder;

// What a finished fetch hands to its receiver.
struct HttpGetResult
{
    quint16 id = 0;
    QString key;
    QString url; // as requested, before any redirect
    QString content;
    QString responseHeaders;
    QString error; // empty on success
};
Q_DECLARE_METATYPE(HttpGetResult)

// One HTTP GET on its own worker thread with its own libcurl handle. The request is fixed: the
// two header lines below (Accept and User-Agent), no cache, no automatic redirects (301, 302 and 303 are
// followed here, at most 20 hops), TLS when "https://" appears anywhere in the address, the system's proxy
// settings and trust store, a connect, send and receive time-out of a third of the budget each
// and the whole budget for the fetch. The body is read in 2048-byte blocks (a NUL byte ends a
// block's text) and decoded with the code page of the headers or, failing that, of the first
// block, else as UTF-8.
//
// Notifications are queued signals carrying values; the worker never waits for the receiver.
// Completed is always the last one. Deleting the fetch aborts it and waits for its worker, so a
// finished (or running) fetch can be deleted at any time.
class CHttpGet : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBlockSize = 2048;
    static constexpr int kMaxUrlLength = 2095;
    static constexpr int kMaxRedirects = 20;
    static constexpr qint64 kMaxBodyBytes = 64 * 1024 * 1024;
    // The response headers of one answer; a server that sends more is broken or hostile.
    static constexpr qsizetype kMaxHeaderBytes = 256 * 1024;

    explicit CHttpGet(QObject* parent = nullptr);
    ~CHttpGet() override;

    // Set before Start.
    void SetKey(const QString& key) { m_key = key; }
    void SetId(quint16 id) { m_id = id; }
    void SetNoRedirect(bool noRedirect) { m_noRedirect = noRedirect; }
    void SetNotifyProgress(bool notify) { m_notifyProgress = notify; }
    // The User-Agent header; empty: kDefaultUserAgent.
    void SetUserAgent(const QString& userAgent) { m_userAgent = userAgent; }
    // Entries "HOST:PORT:CONNECT-HOST:CONNECT-PORT" (see web/ConnectTo.h).
    void SetConnectTo(const QStringList& entries) { m_connectTo = entries; }

    // Starts the worker; a fetch is started once. Returns false when it was started before.
    bool Start(const QString& url, int timeoutMs);
    // Ends a running fetch promptly and waits for its worker; its error becomes
    // "The operation was canceled".
    void Abort();
    bool IsRunning() const { return m_running; }

    QString Url() const { return m_url; }
    QString Key() const { return m_key; }
    quint16 Id() const { return m_id; }
    // Valid once Completed has been emitted.
    HttpGetResult Result() const;

    // The two header lines with the given (else the default) user agent.
    static QString RequestHeaders(const QString& userAgent = QString());

Q_SIGNALS:
    // A connection state: "Looking up server", "Connected to server", ...
    void StatusChanged(quint16 id, const QString& text);
    // After each body block and once more after the last: the characters decoded so far.
    void Progress(quint16 id, qint64 characters);
    void Completed(const HttpGetResult& result);

private:
    // Outcome of one request over the connection.
    enum class PassEnd
    {
        Answered, // a status and its headers (and for 200 the body) came
        Failed    // m_error says why
    };

    void FetchThread();
    PassEnd RunPass(void* easy, void* multi);
    QString FollowRedirect(const QString& url, bool& tls);
    friend struct HttpGetCallbacks; // libcurl's callbacks
    void Finish();
    void NotifyStatus(const char* text);
    void NotifyProgress();
    // Body bytes of a 200 answer as they arrive.
    bool AddBodyBytes(const char* data, size_t length);
    void DecodeBlock(QByteArrayView block);
    void EndBody();

    QString m_url;
    QString m_key;
    quint16 m_id = 1;
    int m_timeout = 0;
    bool m_noRedirect = false;
    QStringList m_connectTo;
    QString m_userAgent;
    std::atomic<bool> m_notifyProgress{true};

    // Written by the worker only, read after it has finished.
    QString m_responseHeaders;
    QString m_content;
    QString m_error;
    QByteArray m_block;
    qint64 m_bodyBytes = 0;
    int m_codePage = 0;
    std::unique_ptr<CTextDecoder> m_decoder;

    // State of the request in flight (worker only).
    QByteArray m_passHeaders;
    long m_passStatus = 0;
    bool m_passStopped = false;   // left after the headers on purpose
    bool m_passConnected = false; // from here on the send and receive time-outs count
    bool m_passAnswering = false;
    qint64 m_lastActivityMs = 0;
    QElapsedTimer m_clock;

    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_aborted{false};
    std::atomic<bool> m_silent{false}; // being deleted: no completion
    void* m_easy = nullptr;            // the worker's curl handle while it runs
    std::mutex m_wakeMutex;
    void* m_multi = nullptr; // the worker's curl multi handle, to wake it on Abort
};
