/*
 * Exercises CHttpGet, the single-page HTTP fetch, against a local fixture server. Each test sets
 * the answer the server gives for a path, runs a fetch through RunFetch and checks the result's
 * error text, content, response headers, progress list and status texts, along with the requests
 * the server logged. One server object serves every test function, so tests that count requests
 * call ClearRequests before fetching. The last few tests drive a CHttpGet directly to check that
 * Abort returns at once and that deleting a running fetch reports nothing.
 */
#include "FetchRunner.h"
#include "FixtureHttpServer.h"

#include <QElapsedTimer>
#include <QtTest>

class HttpGetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void plainPage();
    void failures_data();
    void failures();
    void redirects_data();
    void redirects();
    void urlLengthLimit();
    void charsets_data();
    void charsets();
    void nulByteCutsItsBlockOnly();
    void emptyBody();
    void pageTooLarge();
    void badServersEndWithinBudget_data();
    void badServersEndWithinBudget();
    void abortEndsPromptly();
    void deleteWhileRunning();
    void connectToMapKeepsHostName();
    void tlsChosenFromAnywhereInAddress();

private:
    CFixtureHttpServer m_server;
};

void HttpGetTest::initTestCase()
{
    // Fixture traffic must never go through a proxy of the machine.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        qunsetenv(name);
}

// The success path: body, response headers, the status texts reported along the way, the progress
// list and the request headers the fetch sent.
void HttpGetTest::plainPage()
{
    m_server.Set(QStringLiteral("/plain"), FixtureAnswer::Page("<html>hello</html>"));
    const FetchRun run = RunFetch(m_server.Url(QStringLiteral("/plain")));
    QVERIFY(run.completed);
    QCOMPARE(run.result.error, QString());
    QCOMPARE(run.result.content, QStringLiteral("<html>hello</html>"));
    QVERIFY(run.result.responseHeaders.startsWith(QStringLiteral("HTTP/1.1 200 OK\r\n")));
    QVERIFY(run.result.responseHeaders.contains(QStringLiteral("Content-Type: text/html\r\n")));
    // No notification may arrive once Completed has been reported.
    QCOMPARE(run.notificationsAfterCompletion, 0);
    // 18 is the body length: "<html>" 6, "hello" 5 and "</html>" 7 characters.
    QCOMPARE(run.progress, QList<qint64>({18, 18})); // one block, then once more at the end
    for (const char* text : {"Connecting to server", "Connected to server", "Sending request to server",
                             "Request sent to server", "Closing connection", "Connection closed"})
        QVERIFY2(run.statuses.contains(QString::fromLatin1(text)), text);

    const FixtureRequest request = m_server.Requests().constLast();
    QCOMPARE(request.method, QByteArray("GET"));
    QVERIFY(request.rawHeaders.contains("\r\nAccept: */*\r\n"));
    QVERIFY(request.rawHeaders.contains(
        "\r\nUser-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/131.0.0.0 Safari/537.36\r\n"));
    QVERIFY(!request.rawHeaders.contains("Cookie"));
}

// Each row gives a path, the answer served there, whether the fetch refuses redirects, and the
// exact error text expected.
void HttpGetTest::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<FixtureAnswer>("answer");
    QTest::addColumn<bool>("noRedirect");
    QTest::addColumn<QString>("error");

    QTest::newRow("401") << "/f401" << FixtureAnswer::Status(401) << false << "Access Denied";
    QTest::newRow("407") << "/f407" << FixtureAnswer::Status(407) << false << "Access Denied";
    // 304 and 307 carry a location but are not followed. They end as a plain "Error: <code>", like
    // 404 and 503.
    QTest::newRow("304 not followed")
        << "/f304" << FixtureAnswer::Redirect(304, "/plain") << false << "Error: 304";
    QTest::newRow("307 not followed")
        << "/f307" << FixtureAnswer::Redirect(307, "/plain") << false << "Error: 307";
    QTest::newRow("404") << "/f404" << FixtureAnswer::Status(404) << false << "Error: 404";
    QTest::newRow("503") << "/f503" << FixtureAnswer::Status(503) << false << "Error: 503";
    QTest::newRow("no location") << "/nolocation" << FixtureAnswer::Status(302) << false
                                 << "Site redirects with no new location";
    // A header spelled "LOCATION" is not read as the new location, while "location" is (see the
    // 302 row in redirects_data). The redirect then counts as having no location.
    QTest::newRow("upper-case header not taken")
        << "/upper" << FixtureAnswer::Redirect(302, "/plain", "LOCATION") << false
        << "Site redirects with no new location";
    QTest::newRow("content-location is not a location")
        << "/contentlocation" << FixtureAnswer::Redirect(302, "/plain", "Content-Location") << false
        << "Site redirects with no new location";
    // The target is this same address in upper case, so the check that a redirect points back at
    // its own address must ignore case.
    QTest::newRow("same location, other case")
        << "/same" << FixtureAnswer::Redirect(302, m_server.Url(QStringLiteral("/SAME")).toUpper().toUtf8())
        << false << "Site redirects to same location";
    // With noRedirect set, even a 301 that has a valid location ends the fetch with "Site
    // Redirects".
    QTest::newRow("refused redirect")
        << "/norefer" << FixtureAnswer::Redirect(301, "/plain") << true << "Site Redirects";
    // /loopa and /loopb point at each other, so the hops never end until the redirect limit stops
    // them.
    QTest::newRow("loop") << "/loopa" << FixtureAnswer::Redirect(302, "/loopb") << false
                          << "Too many redirects";
}

// /plain and /loopb are set on every row so the redirect rows have real targets.
void HttpGetTest::failures()
{
    QFETCH(QString, path);
    QFETCH(FixtureAnswer, answer);
    QFETCH(bool, noRedirect);
    QFETCH(QString, error);
    m_server.Set(QStringLiteral("/plain"), FixtureAnswer::Page("plain"));
    m_server.Set(QStringLiteral("/loopb"), FixtureAnswer::Redirect(302, "/loopa"));
    m_server.Set(path, answer);
    m_server.ClearRequests();
    FetchOptions options;
    options.noRedirect = noRedirect;
    const FetchRun run = RunFetch(m_server.Url(path), options);
    QVERIFY(run.completed);
    QCOMPARE(run.result.error, error);
    QVERIFY(run.result.responseHeaders.startsWith(QStringLiteral("HTTP/1.1 ")));
    QCOMPARE(run.result.content, QString());
    // A failed fetch reports no progress at all.
    QCOMPARE(run.progress.size(), 0);
    if (error == QStringLiteral("Too many redirects"))
        QCOMPARE(m_server.Requests().size(), 21); // the first request and 20 hops
}

// Every row must land on /d/target.htm, whether the location is absolute, root-relative or
// relative to the start.
void HttpGetTest::redirects_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("headerName");
    QTest::addColumn<QString>("landed");

    // The absolute target needs the fixture's port, which is known only at run time.
    const QByteArray target = "http://127.0.0.1:" + QByteArray::number(m_server.Port()) + "/d/target.htm";
    QTest::newRow("301 absolute") << "/d/r.htm" << target << 301 << QByteArray("Location") << "/d/target.htm";
    QTest::newRow("302 lower-case header")
        << "/d/r.htm" << target << 302 << QByteArray("location") << "/d/target.htm";
    // The query on the start address does not affect the root-relative location.
    QTest::newRow("303 root-relative")
        << "/d/r.htm?q=1" << QByteArray("/d/target.htm") << 303 << QByteArray("Location") << "/d/target.htm";
    // "target.htm" resolves against the directory of /d/r.htm, which is /d/.
    QTest::newRow("relative to the directory")
        << "/d/r.htm" << QByteArray("target.htm") << 302 << QByteArray("Location") << "/d/target.htm";
    // "../" from /d/e/ climbs to /d/.
    QTest::newRow("parent") << "/d/e/r.htm" << QByteArray("../target.htm") << 302 << QByteArray("Location")
                            << "/d/target.htm";
}

void HttpGetTest::redirects()
{
    QFETCH(QString, start);
    QFETCH(QByteArray, location);
    QFETCH(int, status);
    QFETCH(QByteArray, headerName);
    QFETCH(QString, landed);
    m_server.Set(start, FixtureAnswer::Redirect(status, location, headerName));
    m_server.Set(landed, FixtureAnswer::Page("landed"));
    m_server.ClearRequests();
    const FetchRun run = RunFetch(m_server.Url(start));
    QCOMPARE(run.result.error, QString());
    QCOMPARE(run.result.content, QStringLiteral("landed"));
    QCOMPARE(run.result.url, m_server.Url(start)); // the address as asked, not as redirected
    // Exactly two requests: the start and the landing page, with no extra hop.
    QCOMPARE(m_server.Requests().size(), 2);
    QCOMPARE(m_server.Requests().at(1).target, landed.toUtf8());
    QVERIFY(run.result.responseHeaders.startsWith(QStringLiteral("HTTP/1.1 200 OK")));
}

// A full address of 2095 characters is fetched and one of 2096 is refused. The filler length
// subtracts base.size() so the totals hit those two values exactly.
void HttpGetTest::urlLengthLimit()
{
    m_server.Set(QStringLiteral("/long"), FixtureAnswer::Page("long"));
    const QString base = m_server.Url(QStringLiteral("/long?q="));
    m_server.ClearRequests();
    const FetchRun fits = RunFetch(base + QString(2095 - base.size(), u'a'));
    QCOMPARE(fits.result.error, QString());
    QCOMPARE(m_server.Requests().size(), 1);
    const FetchRun tooLong = RunFetch(base + QString(2096 - base.size(), u'a'));
    QCOMPARE(tooLong.result.error, QStringLiteral("URL is too long"));
    // The refused fetch adds nothing to the request log, so the length is checked before any
    // connection is made.
    QCOMPARE(m_server.Requests().size(), 1); // no traffic at all

    // A non-http scheme, an address with no host and text with no scheme each fail before any
    // traffic.
    QCOMPARE(RunFetch(QStringLiteral("ftp://127.0.0.1/x")).result.error,
             QStringLiteral("Not an http request"));
    QCOMPARE(RunFetch(QStringLiteral("http://")).result.error, QStringLiteral("Error Parsing URL"));
    QCOMPARE(RunFetch(QStringLiteral("not an address")).result.error, QStringLiteral("Error Parsing URL"));
}

// The body is read in blocks of 2048 bytes (see nulByteCutsItsBlockOnly). These rows check which
// charset is chosen and that a multi-byte character is decoded whole when it crosses a block edge.
void HttpGetTest::charsets_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("content");

    const QByteArray latinMeta =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">";
    // The header says ISO-8859-1, so the two UTF-8 bytes of é decode as two Latin-1 characters,
    // even though the page declares UTF-8.
    QTest::newRow("header wins over the page")
        << QByteArray("text/html; charset=ISO-8859-1") << QByteArray("<meta charset=UTF-8>caf\xc3\xa9")
        << QStringLiteral("<meta charset=UTF-8>caf\u00c3\u00a9");
    // With no charset in the header, a meta tag in the first block decides, so byte E9 reads as é.
    QTest::newRow("meta tag in the first block")
        << QByteArray("text/html") << QByteArray(latinMeta + "caf\xe9")
        << QString(QString::fromLatin1(latinMeta) + QStringLiteral("caf\u00e9"));
    // 2100 spaces push the meta tag past the first 2048-byte block. It is ignored and the body
    // decodes as UTF-8.
    QTest::newRow("meta tag too late: UTF-8")
        << QByteArray("text/html") << QByteArray(QByteArray(2100, ' ') + latinMeta + "caf\xc3\xa9")
        << QString(QString(2100, u' ') + QString::fromLatin1(latinMeta) + QStringLiteral("caf\u00e9"));
    QTest::newRow("nothing declared: UTF-8")
        << QByteArray() << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9");
    // 2047 'a' bytes put the first byte of é at offset 2047 and its second at 2048, so the decoder
    // must carry the partial character into the next block.
    QTest::newRow("character split between blocks")
        << QByteArray("text/html; charset=utf-8") << QByteArray(QByteArray(2047, 'a') + "\xc3\xa9z")
        << QString(QString(2047, u'a') + QStringLiteral("\u00e9z"));
    // 2046 'a' bytes split the four-byte character two bytes before the block edge and two after
    // it.
    QTest::newRow("four-byte character split between blocks")
        << QByteArray() << QByteArray(QByteArray(2046, 'a') + "\xf0\x9f\x98\x80")
        << QString(QString(2046, u'a') + QString::fromUtf8("\xf0\x9f\x98\x80"));
}

void HttpGetTest::charsets()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    FixtureAnswer answer = FixtureAnswer::Page(body, contentType);
    // The fixture sends 1000-byte chunks, so network reads do not line up with the 2048-byte
    // blocks.
    answer.chunkBytes = 1000;
    m_server.Set(QStringLiteral("/charset"), answer);
    const FetchRun run = RunFetch(m_server.Url(QStringLiteral("/charset")));
    QCOMPARE(run.result.error, QString());
    // QTEST compares against this row's "content" column.
    QTEST(run.result.content, "content");
}

// "abc", a NUL, then 'x' padding up to exactly 2048 bytes, so the first block ends where "second
// block" begins.
void HttpGetTest::nulByteCutsItsBlockOnly()
{
    QByteArray body = "abc";
    body += '\0';
    body += QByteArray(2048 - body.size(), 'x');
    body += "second block";
    FixtureAnswer answer = FixtureAnswer::Page(body);
    answer.chunkBytes = 1000; // the network splits the body elsewhere than the blocks
    m_server.Set(QStringLiteral("/nul"), answer);
    const FetchRun run = RunFetch(m_server.Url(QStringLiteral("/nul")));
    QCOMPARE(run.result.error, QString());
    // The NUL drops the rest of its own block, padding included, but the next block is kept whole.
    QCOMPARE(run.result.content, QStringLiteral("abcsecond block"));
    // Progress counts kept characters: 3 after block one, 3 + 12 = 15 after block two, then 15
    // again at the end.
    QCOMPARE(run.progress, QList<qint64>({3, 15, 15}));
}

void HttpGetTest::emptyBody()
{
    m_server.Set(QStringLiteral("/empty"), FixtureAnswer::Page(QByteArray()));
    const FetchRun run = RunFetch(m_server.Url(QStringLiteral("/empty")));
    QVERIFY(run.completed);
    QCOMPARE(run.result.error, QString());
    QCOMPARE(run.result.content, QString());
    // With no blocks, only the final progress report is made.
    QCOMPARE(run.progress, QList<qint64>({0}));
}

void HttpGetTest::pageTooLarge()
{
    FixtureAnswer answer;
    // The body is 10 bytes over the size limit.
    answer.fillBytes = CHttpGet::kMaxBodyBytes + 10;
    m_server.Set(QStringLiteral("/huge"), answer);
    FetchOptions options;
    // The long timeout makes the fetch end on size rather than time.
    options.timeoutMs = 60000;
    const FetchRun run = RunFetch(m_server.Url(QStringLiteral("/huge")), options);
    QCOMPARE(run.result.error, QStringLiteral("Page too large"));
}

// Each row is a server that misbehaves in a different way. All must end well within the 1.5 s
// budget that badServersEndWithinBudget sets.
void HttpGetTest::badServersEndWithinBudget_data()
{
    QTest::addColumn<FixtureAnswer>("answer");
    // 20 bytes at one byte per 300 ms would take 6 s.
    FixtureAnswer trickle = FixtureAnswer::Page("0123456789abcdefghij");
    trickle.chunkBytes = 1;
    trickle.chunkDelayMs = 300;
    FixtureAnswer halfway = FixtureAnswer::Page(QByteArray(10000, 'h'));
    // The server closes after 5000 of the 10000 bytes.
    halfway.stopAfterBytes = 5000;
    FixtureAnswer late = FixtureAnswer::Page("late");
    // The answer comes 5 s late, well after the 1500 ms timeout.
    late.delayMs = 5000;
    QTest::newRow("never answers") << FixtureAnswer::OfKind(FixtureAnswer::Kind::Silent);
    QTest::newRow("resets") << FixtureAnswer::OfKind(FixtureAnswer::Kind::Reset);
    QTest::newRow("drops") << FixtureAnswer::OfKind(FixtureAnswer::Kind::Drop);
    QTest::newRow("trickles") << trickle;
    QTest::newRow("stops halfway") << halfway;
    QTest::newRow("answers too late") << late;
}

void HttpGetTest::badServersEndWithinBudget()
{
    QFETCH(FixtureAnswer, answer);
    m_server.Set(QStringLiteral("/bad"), answer);
    FetchOptions options;
    options.timeoutMs = 1500;
    const FetchRun run = RunFetch(m_server.Url(QStringLiteral("/bad")), options);
    QVERIFY(run.completed);
    // Logs the error text and time taken for each row.
    qInfo() << run.result.error << run.elapsedMs;
    QVERIFY(!run.result.error.isEmpty());
    // Up to one second is allowed past the timeout, so each row must end within 2500 ms.
    QVERIFY2(run.elapsedMs < options.timeoutMs + 1000, qPrintable(QString::number(run.elapsedMs)));
}

// Drives a fetch directly so Abort can be called on it while the server holds the connection open
// without answering.
void HttpGetTest::abortEndsPromptly()
{
    m_server.Set(QStringLiteral("/silent"), FixtureAnswer::OfKind(FixtureAnswer::Kind::Silent));
    CHttpGet fetch;
    // receiver is the connection's context, so the lambda is dropped with it and never touches
    // result or completed after the test returns.
    QObject receiver;
    HttpGetResult result;
    bool completed = false;
    connect(&fetch, &CHttpGet::Completed, &receiver, [&](const HttpGetResult& r) {
        result = r;
        completed = true;
    });
    fetch.Start(m_server.Url(QStringLiteral("/silent")), 60000);
    // Wait until the server has the request, so the abort hits a live connection.
    QTRY_COMPARE(m_server.RequestCount(QStringLiteral("/silent")), 1);
    QElapsedTimer clock;
    clock.start();
    fetch.Abort();
    // Abort must return within a second, and the fetch must stop counting as running at once.
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(!fetch.IsRunning());
    // Completed still comes afterwards, from the event loop, with the canceled text.
    QTRY_VERIFY(completed);
    QCOMPARE(result.error, QStringLiteral("The operation was canceled"));
}

// Each fetch is started against a silent server and then destroyed when its unique_ptr leaves the
// loop body.
void HttpGetTest::deleteWhileRunning()
{
    m_server.Set(QStringLiteral("/silent"), FixtureAnswer::OfKind(FixtureAnswer::Kind::Silent));
    QObject receiver;
    int completions = 0;
    for (int i = 0; i < 5; ++i) {
        auto fetch = std::make_unique<CHttpGet>();
        connect(fetch.get(), &CHttpGet::Completed, &receiver, [&] { ++completions; });
        fetch->Start(m_server.Url(QStringLiteral("/silent")), 60000);
        // Odd passes wait 20 ms, so some fetches are deleted later in the connection than others.
        if (i % 2)
            QTest::qWait(20);
    }
    QTest::qWait(50);
    QCOMPARE(completions, 0); // a deleted fetch reports nothing
}

void HttpGetTest::connectToMapKeepsHostName()
{
    m_server.Set(QStringLiteral("/search?q=x"), FixtureAnswer::Page("mapped"));
    FetchOptions options;
    options.connectTo << m_server.ConnectToEntry(QStringLiteral("www.google.com"));
    const FetchRun run = RunFetch(QStringLiteral("http://www.google.com/search?q=x"), options);
    QCOMPARE(run.result.error, QString());
    QCOMPARE(run.result.content, QStringLiteral("mapped"));
    QCOMPARE(m_server.Requests().constLast().host, QByteArray("www.google.com"));
}

void HttpGetTest::tlsChosenFromAnywhereInAddress()
{
    // "https://" anywhere in the address makes the request a TLS one, on the address's own port.
    m_server.Set(QStringLiteral("/tls"), FixtureAnswer::Page("plain"));
    m_server.ClearRequests();
    // The fixture logs the attempt with the method "TLS", and the fetch fails.
    FetchRun run = RunFetch(m_server.Url(QStringLiteral("/tls?u=https://x.test/")));
    QVERIFY(!run.result.error.isEmpty());
    QCOMPARE(m_server.Requests().size(), 1);
    QCOMPARE(m_server.Requests().at(0).method, QByteArray("TLS"));

    // A redirect to "https://" switches TLS on for the next request.
    const QByteArray secure = "https://127.0.0.1:" + QByteArray::number(m_server.Port()) + "/tls";
    m_server.Set(QStringLiteral("/tohttps"), FixtureAnswer::Redirect(302, secure));
    m_server.ClearRequests();
    run = RunFetch(m_server.Url(QStringLiteral("/tohttps")));
    QVERIFY(!run.result.error.isEmpty());
    QCOMPARE(m_server.Requests().size(), 2);
    QCOMPARE(m_server.Requests().at(0).target, QByteArray("/tohttps"));
    QCOMPARE(m_server.Requests().at(1).method, QByteArray("TLS"));
}

// Runs the tests on a QCoreApplication, with no GUI. The moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(HttpGetTest)
#include "tst_httpget.moc"
