/*
 * Runs one HTTP GET on a worker thread with libcurl and reports through Qt signals. Start launches
 * FetchThread, which puts an easy handle into a multi handle and loops over passes. Each RunPass
 * polls until curl finishes, an abort or a timeout. Meanwhile HttpGetCallbacks records headers and
 * status, refuses non-200 or oversized bodies and hands body bytes to AddBodyBytes, which decodes
 * them in kBlockSize blocks into m_content. A 301, 302 or 303 answer goes through FollowRedirect
 * to the next pass. Finish emits Completed unless the object is being destroyed, and Abort wakes
 * the poll and joins the thread.
 */
#include "core/web/HttpGet.h"
#include "core/text/Charset.h"
#include "core/text/TextDecoder.h"

#include <QUrl>
#include <curl/curl.h>
#include <mutex>
#include <unistd.h>

namespace {

// A current browser's: engines answer an old one with pages for no browser.
const char kUserAgent[] = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                          "Chrome/131.0.0.0 Safari/537.36";
const QString kCanceled = QStringLiteral("The operation was canceled");
const QString kTimedOut = QStringLiteral("The operation timed out");
// libcurl's error texts are cut to this many characters before they go into m_error.
constexpr int kMaxErrorLength = 1024;

// These deleters let unique_ptr release each libcurl object with its own cleanup call on every way
// out of FetchThread.
struct EasyDeleter
{
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter
{
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter
{
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter
{
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, TextDeleter>;

CurlText UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0)
{
    char* text = nullptr;
    // A part the URL does not hold, such as a missing port, gives null, which the callers test.
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK)
        return nullptr;
    return CurlText(text);
}

curl_slist* Append(curl_slist* list, const QString& line)
{
    // When the append fails, the old list is kept and only this line is lost.
    curl_slist* longer = curl_slist_append(list, line.toUtf8().constData());
    return longer ? longer : list;
}

} // namespace

// Static functions that libcurl calls on the fetch thread; each turns its user pointer back into
// the CHttpGet set by the matching data option.
struct HttpGetCallbacks
{
    static CHttpGet* Fetch(void* data) { return static_cast<CHttpGet*>(data); }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        CHttpGet* fetch = Fetch(user);
        const size_t length = size * count;
        const QByteArrayView line(data, qsizetype(length));
        // Any header line counts as activity for the stall timeout in RunPass.
        fetch->m_lastActivityMs = fetch->m_clock.elapsed();
        // Each status line starts a new answer, so the headers gathered so far are dropped and
        // m_passHeaders holds only the latest answer; "Request sent to server" is reported once
        // per pass.
        if (line.startsWith("HTTP/")) {
            if (!fetch->m_passAnswering)
                fetch->NotifyStatus("Request sent to server");
            fetch->m_passAnswering = true;
            fetch->m_passHeaders.clear();
        }
        if (line != "\r\n" && line != "\n") {
            if (fetch->m_passHeaders.size() + line.size() > CHttpGet::kMaxHeaderBytes) {
                fetch->m_error = QStringLiteral("Header too large");
                // Returning less than the length makes libcurl abort the transfer; m_error is
                // already set, so RunPass fails with this text.
                return 0;
            }
            fetch->m_passHeaders += line;
            return length;
        }
        // The end of one answer's headers; interim answers (1xx) are followed by the real one.
        long status = 0;
        curl_easy_getinfo(fetch->m_easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 100 && status < 200)
            return length;
        fetch->m_passStatus = status;
        fetch->m_responseHeaders = QString::fromLatin1(fetch->m_passHeaders);
        // The non-200 headers stay in m_responseHeaders for FollowRedirect; returning 0 stops the
        // transfer, and m_passStopped lets RunPass take the resulting write error as a normal end.
        if (status != 200) {
            fetch->m_passStopped = true; // only a 200 answer's body is read
            return 0;
        }
        // A body declared too large is refused before a byte of it is read.
        curl_off_t declared = -1;
        // Stays -1 when no Content-Length is sent, so such bodies are limited only as they arrive,
        // in AddBodyBytes.
        curl_easy_getinfo(fetch->m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
        if (declared > CHttpGet::kMaxBodyBytes) {
            fetch->m_error = QStringLiteral("Page too large");
            return 0;
        }
        // A result of 0 leaves the choice to the first body block in DecodeBlock.
        fetch->m_codePage = text::CodePageFromText(fetch->m_responseHeaders);
        return length;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        CHttpGet* fetch = Fetch(user);
        fetch->m_lastActivityMs = fetch->m_clock.elapsed();
        const size_t length = size * count;
        // Returning 0 makes curl end the transfer with a write error, so an abort stops the body
        // intake at once.
        if (fetch->m_passStatus != 200 || fetch->m_aborted)
            return 0;
        return fetch->AddBodyBytes(data, length) ? length : 0;
    }

    static int OnResolverStart(void*, void*, void* user)
    {
        Fetch(user)->NotifyStatus("Looking up server");
        return 0;
    }

    static curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address)
    {
        CHttpGet* fetch = Fetch(user);
        fetch->NotifyStatus("Server located");
        fetch->NotifyStatus("Connecting to server");
        // Opened here to add SOCK_CLOEXEC, so the socket is not inherited by processes started
        // from the program.
        return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    }

    static int OnCloseSocket(void* user, curl_socket_t socket)
    {
        CHttpGet* fetch = Fetch(user);
        fetch->NotifyStatus("Closing connection");
        const int result = ::close(socket);
        fetch->NotifyStatus("Connection closed");
        return result;
    }

    static int OnPrerequest(void* user, char*, char*, int, int)
    {
        CHttpGet* fetch = Fetch(user);
        // From here on RunPass also applies the stall limit.
        fetch->m_passConnected = true;
        fetch->m_lastActivityMs = fetch->m_clock.elapsed();
        fetch->NotifyStatus("Connected to server");
        fetch->NotifyStatus("Sending request to server");
        return CURL_PREREQFUNC_OK;
    }
};

CHttpGet::CHttpGet(QObject* parent) : QObject(parent)
{
    // Registered so HttpGetResult can travel through queued signal connections between threads.
    qRegisterMetaType<HttpGetResult>();
}

CHttpGet::~CHttpGet()
{
    // Set before Abort, so Finish emits no Completed from an object being destroyed.
    m_silent = true;
    Abort();
}

QString CHttpGet::RequestHeaders(const QString& userAgent)
{
    const QString agent =
        userAgent.trimmed().isEmpty() ? QString::fromLatin1(kUserAgent) : userAgent.trimmed();
    return QStringLiteral("Accept: */*\r\nUser-Agent: ") + agent + QStringLiteral("\r\n");
}

bool CHttpGet::Start(const QString& url, int timeoutMs)
{
    // m_thread stays joinable after a fetch ends until Abort joins it, so until then a second
    // Start on the same object returns false.
    if (m_thread.joinable())
        return false;
    static std::once_flag curlReady;
    // curl_global_init runs once per process, on the first Start.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_url = url;
    m_timeout = timeoutMs;
    m_running = true;
    m_thread = std::thread([this] { FetchThread(); });
    return true;
}

void CHttpGet::Abort()
{
    // Joining from the fetch thread itself, as from a slot connected directly, would wait forever.
    if (!m_thread.joinable() || m_thread.get_id() == std::this_thread::get_id())
        return;
    // Cleared first, so no Progress or StatusChanged signals arrive while joining.
    m_notifyProgress = false;
    m_aborted = true;
    {
        // The lock pairs with FetchThread setting and clearing m_multi, so the wakeup never
        // touches a freed handle; it cuts the poll wait in RunPass short.
        std::lock_guard lock(m_wakeMutex);
        if (m_multi)
            curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    }
    m_thread.join();
}

HttpGetResult CHttpGet::Result() const
{
    return HttpGetResult{m_id, m_key, m_url, m_content, m_responseHeaders, m_error};
}

void CHttpGet::FetchThread()
{
    // The clock covers the whole fetch including redirects; RunPass measures m_timeout against it.
    m_clock.start();
    QString url = m_url;
    // Decided once from the start address; only FollowRedirect changes it afterwards.
    bool tls = url.contains(QStringLiteral("https://"));

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::unique_ptr<curl_slist, ListDeleter> connectTo;
    if (!easy || !multi) {
        m_error = QStringLiteral("Out of memory");
        Finish();
        return;
    }
    // OnHeader reads the status and declared length through m_easy.
    m_easy = easy.get();
    {
        std::lock_guard lock(m_wakeMutex);
        m_multi = multi.get();
    }

    // Line breaks in the setting would start headers of their own.
    QString agent = m_userAgent.simplified();
    if (agent.isEmpty())
        agent = QString::fromLatin1(kUserAgent);
    headers.reset(
        Append(Append(nullptr, QStringLiteral("Accept: */*")), QStringLiteral("User-Agent: ") + agent));
    QStringList connectHosts;
    curl_slist* connectList = nullptr;
    for (const QString& entry : std::as_const(m_connectTo)) {
        connectList = Append(connectList, entry);
        connectHosts << entry.section(u':', 0, 0);
    }
    connectTo.reset(connectList);
    const QByteArray noProxy = connectHosts.join(u',').toUtf8();

    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    // Redirects go through the loop below, so each hop is checked against the rules there.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Needed because the transfer runs on a worker thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Proxy CONNECT answers stay out of OnHeader, so their status line does not count as the
    // server's answer.
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // A third of the whole budget for connecting, at least 1 ms; 30000 gives 10000.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(qMax(1, m_timeout / 3)));
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 64L * 1024); // re-cut into blocks below
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECT_TO, connectTo.get());
    if (!noProxy.isEmpty()) // the connect-to map names the target; no proxy in between
        curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.constData());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpGetCallbacks::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpGetCallbacks::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_RESOLVER_START_FUNCTION, &HttpGetCallbacks::OnResolverStart);
    curl_easy_setopt(e, CURLOPT_RESOLVER_START_DATA, this);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &HttpGetCallbacks::OnOpenSocket);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &HttpGetCallbacks::OnCloseSocket);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &HttpGetCallbacks::OnPrerequest);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, this);

    for (int hops = 0;;) {
        if (url.size() > kMaxUrlLength) {
            m_error = QStringLiteral("URL is too long");
            break;
        }
        // Parsed afresh for each hop.
        std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
        const QByteArray urlBytes = url.toUtf8();
        // Any scheme is accepted at parse time, so the check below can report "Not an http
        // request" instead of a parse error.
        if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, urlBytes.constData(),
                                    CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
            m_error = QStringLiteral("Error Parsing URL");
            break;
        }
        const CurlText scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
        // With tls set, any scheme passes because it is rewritten to https; otherwise only http,
        // case ignored.
        if (!tls && (!scheme || qstricmp(scheme.get(), "http") != 0)) {
            m_error = QStringLiteral("Not an http request");
            break;
        }
        // The TLS choice wins over the scheme; the port stays the one of the address.
        const CurlText port = UrlPart(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
        curl_url_set(parsed.get(), CURLUPART_SCHEME, tls ? "https" : "http", 0);
        curl_url_set(parsed.get(), CURLUPART_PORT, port ? port.get() : (tls ? "443" : "80"), 0);
        const CurlText request = UrlPart(parsed.get(), CURLUPART_URL, CURLU_NO_DEFAULT_PORT);
        if (!request) {
            m_error = QStringLiteral("Error Parsing URL");
            break;
        }
        curl_easy_setopt(e, CURLOPT_URL, request.get());

        // A failed pass already holds its m_error; an answered pass leaves the status in
        // m_passStatus.
        if (RunPass(e, multi.get()) == PassEnd::Failed)
            break;
        if (m_passStatus == 401 || m_passStatus == 407) {
            m_error = QStringLiteral("Access Denied");
            break;
        }
        if (m_passStatus == 200)
            break;
        if (m_passStatus != 301 && m_passStatus != 302 && m_passStatus != 303) {
            m_error = QStringLiteral("Error: %1").arg(m_passStatus);
            break;
        }
        // tls is passed by reference, so an absolute location switches the scheme of the next
        // pass.
        const QString next = FollowRedirect(url, tls);
        if (!m_error.isEmpty())
            break;
        // With K as kMaxRedirects, K redirects are followed and the next redirect answer fails
        // here.
        if (hops++ == kMaxRedirects) {
            m_error = QStringLiteral("Too many redirects");
            break;
        }
        url = next;
    }

    // Closing the handles closes the connection (and reports it) before completion.
    {
        // Cleared under the lock before the cleanup, so Abort cannot wake a freed handle.
        std::lock_guard lock(m_wakeMutex);
        m_multi = nullptr;
    }
    multi.reset();
    easy.reset();
    m_easy = nullptr;
    Finish();
}

CHttpGet::PassEnd CHttpGet::RunPass(void* easyHandle, void* multiHandle)
{
    CURL* easy = static_cast<CURL*>(easyHandle);
    CURLM* multi = static_cast<CURLM*>(multiHandle);
    // The error buffer belongs to this pass and is unset before it goes out of scope.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    // Per-pass state is reset so a redirect's status and headers do not carry over; body state is
    // not reset, since only a 200 answer feeds it.
    m_passHeaders.clear();
    m_passStatus = 0;
    m_passStopped = false;
    m_passConnected = false;
    m_passAnswering = false;
    m_lastActivityMs = m_clock.elapsed();
    // The stall limit: a third of the budget, at least 1 ms.
    const qint64 third = qMax(1, m_timeout / 3);

    curl_multi_add_handle(multi, easy);
    bool done = false;
    CURLcode result = CURLE_OK;
    while (!done) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        // Every queued message is read; a DONE message carries the transfer's result.
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (done)
            break;
        const qint64 now = m_clock.elapsed();
        if (m_aborted) {
            m_error = kCanceled;
            break;
        }
        // A server that sends nothing, or trickles past the whole budget, ends the fetch.
        if (now >= m_timeout || (m_passConnected && now - m_lastActivityMs >= third)) {
            m_error = kTimedOut;
            break;
        }
        // Waits at most 50 ms, less when the budget is nearly spent, and at least 1 ms; Abort's
        // wakeup ends the wait early.
        curl_multi_poll(multi, nullptr, 0, int(qBound<qint64>(qint64(1), m_timeout - now, qint64(50))),
                        nullptr);
    }
    // Removed so the next pass can add the handle again.
    curl_multi_remove_handle(multi, easy);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);

    // An error set by a callback or by the loop takes precedence over curl's result.
    if (!m_error.isEmpty())
        return PassEnd::Failed;
    if (m_aborted) {
        m_error = kCanceled;
        return PassEnd::Failed;
    }
    // A 302 answer stopped on purpose ends with a write error but is still Answered, with its
    // status and headers intact.
    if (result != CURLE_OK && !(m_passStopped && result == CURLE_WRITE_ERROR)) {
        m_error =
            QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result)).left(kMaxErrorLength);
        return PassEnd::Failed;
    }
    // Only the answer whose body was read flushes its last block and the decoder.
    if (m_passStatus == 200)
        EndBody();
    return PassEnd::Answered;
}

QString CHttpGet::FollowRedirect(const QString& url, bool& tls)
{
    // "Location: " at the start of a line, in the two spellings servers use; the status line
    // comes first, so a header never starts the block (and "Content-Location" is not taken).
    qsizetype at = m_responseHeaders.indexOf(QStringLiteral("\nLocation: "));
    if (at < 0)
        at = m_responseHeaders.indexOf(QStringLiteral("\nlocation: "));
    if (at < 0) {
        m_error = QStringLiteral("Site redirects with no new location");
        return QString();
    }
    // 11 is the length of "\nLocation: ", so at now points to the value.
    at += 11;
    const qsizetype end = m_responseHeaders.indexOf(u'\n', at);
    QString location = m_responseHeaders.mid(at, end < 0 ? -1 : end - at);
    if (location.endsWith(u'\r'))
        location.chop(1);
    // This stops a redirect to the same address at once; longer loops end at kMaxRedirects.
    if (location.compare(url, Qt::CaseInsensitive) == 0) {
        m_error = QStringLiteral("Site redirects to same location");
        return QString();
    }
    // Checked after the other cases, so a missing or self-pointing location still reports its own
    // reason.
    if (m_noRedirect) {
        m_error = QStringLiteral("Site Redirects");
        return QString();
    }
    // Only a location with an explicit scheme changes tls; the prefix test is case-sensitive.
    if (location.startsWith(QStringLiteral("https://")))
        tls = true;
    else if (location.startsWith(QStringLiteral("http://")))
        tls = false;
    if (location.startsWith(QStringLiteral("http")))
        return location;
    // A relative location is resolved against the current address as a browser does, keeping
    // its port; the scheme follows the TLS choice.
    QUrl base = QUrl::fromEncoded(url.toUtf8());
    base.setScheme(tls ? QStringLiteral("https") : QStringLiteral("http"));
    return QString::fromUtf8(base.resolved(QUrl::fromEncoded(location.toUtf8())).toEncoded());
}

bool CHttpGet::AddBodyBytes(const char* data, size_t length)
{
    // Counted before any block cutting and over the whole fetch, so bodies without a declared
    // length are capped as well.
    m_bodyBytes += qint64(length);
    if (m_bodyBytes > kMaxBodyBytes) {
        m_error = QStringLiteral("Page too large");
        return false;
    }
    qsizetype at = 0;
    const qsizetype size = qsizetype(length);
    // A partial block left from the last call is filled first and decoded only once it reaches
    // kBlockSize; if the new bytes cannot fill it, they all wait.
    if (!m_block.isEmpty()) {
        at = qMin<qsizetype>(kBlockSize - m_block.size(), size);
        m_block.append(data, at);
        if (m_block.size() < kBlockSize)
            return true;
        DecodeBlock(m_block);
        m_block.clear();
    }
    // Whole blocks are decoded straight from curl's buffer without copying.
    for (; size - at >= kBlockSize; at += kBlockSize)
        DecodeBlock(QByteArrayView(data + at, kBlockSize));
    // The remainder, shorter than kBlockSize, waits for the next call or for EndBody.
    m_block.append(data + at, size - at);
    return true;
}

void CHttpGet::DecodeBlock(QByteArrayView block)
{
    // A block's text ends at its first NUL byte.
    block = block.first(qstrnlen(block.data(), block.size()));
    // The decoder is made on the first block, so the body is searched for a declared charset only
    // there.
    if (!m_decoder) {
        if (m_codePage == 0) // a charset declared in the page itself, e.g. in a meta tag
            m_codePage = text::DeclaredCodePage(block);
        if (m_codePage == 0)
            m_codePage = 65001;
        // CTextDecoder reads a code page it cannot open as UTF-8.
        m_decoder = std::make_unique<CTextDecoder>(m_codePage);
    }
    m_decoder->Decode(block, m_content); // a block that fails to convert adds nothing
    // Reports the length of m_content, in UTF-16 units, after each block.
    NotifyProgress();
}

void CHttpGet::EndBody()
{
    if (!m_block.isEmpty()) {
        DecodeBlock(m_block);
        m_block.clear();
    }
    // Flushes an incomplete character held back from the last block; a body with no bytes never
    // creates a decoder.
    if (m_decoder)
        m_decoder->Finish(m_content);
    NotifyProgress();
}

void CHttpGet::NotifyStatus(const char* text)
{
    // Abort clears m_notifyProgress, so status reports stop while it waits.
    if (m_notifyProgress)
        Q_EMIT StatusChanged(m_id, QString::fromLatin1(text));
}

void CHttpGet::NotifyProgress()
{
    if (m_notifyProgress)
        Q_EMIT Progress(m_id, m_content.size());
}

void CHttpGet::Finish()
{
    // The result is taken before m_running is cleared.
    const HttpGetResult result = Result();
    m_running = false;
    // Emitted from the fetch thread, so receivers on other threads get it through a queued
    // connection.
    if (!m_silent)
        Q_EMIT Completed(result);
}
