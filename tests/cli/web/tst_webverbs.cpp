/*
 * Runs the fetch and queue run verbs against a local fixture HTTP server, whose paths answer with
 * a page, a redirect, an error status or a late page. Host names are routed to that server, either
 * through a profile section or through an environment variable built by ConnectTo, so the named
 * public hosts are never reached. initTestCase clears the proxy variables first, so the child runs
 * connect straight to the fixture.
 */
#include "CliRunner.h"
#include "FixtureHttpServer.h"
#include "TempDataDir.h"
#include "TempProfile.h"

#include <QtTest>

class WebVerbsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fetchPrintsThePage();
    void fetchWithHeaders();
    void fetchFailure_data();
    void fetchFailure();
    void fetchThroughConnectToMap();
    void queueRunPrintsRoutedResults();

private:
    QProcessEnvironment ConnectTo(const QStringList& hosts) const;

    // One server serves every test, and its request log keeps the requests of all of them.
    CFixtureHttpServer m_server;
};

void WebVerbsTest::initTestCase()
{
    // Both the lower-case and the upper-case spellings are cleared.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        qunsetenv(name);
    m_server.Set(QStringLiteral("/page"),
                 FixtureAnswer::Page("<p>caf\xc3\xa9</p>", "text/html; charset=utf-8"));
    m_server.Set(QStringLiteral("/moved"), FixtureAnswer::Redirect(301, "/page"));
    m_server.Set(QStringLiteral("/busy"), FixtureAnswer::Status(503));
    FixtureAnswer slow = FixtureAnswer::Page("late");
    // Three seconds is well past the 600 ms timeout that fetchFailure uses.
    slow.delayMs = 3000;
    m_server.Set(QStringLiteral("/slow"), slow);
}

// Joins one routing entry per host with commas. The environment holds only that variable and is
// passed to RunCli as the extra environment.
QProcessEnvironment WebVerbsTest::ConnectTo(const QStringList& hosts) const
{
    QStringList entries;
    for (const QString& host : hosts)
        entries << m_server.ConnectToEntry(host);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("FERNBROOK_CONNECT_TO"), entries.join(u','));
    return environment;
}

void WebVerbsTest::fetchPrintsThePage()
{
    TempProfile temp;
    const CliResult result =
        RunCli({QStringLiteral("fetch"), m_server.Url(QStringLiteral("/moved"))}, temp.path());
    QCOMPARE(result.exitCode, 0);
    // The body is printed as it came, decoded from UTF-8, with no newline added.
    QCOMPARE(result.out, QStringLiteral("<p>caf\u00e9</p>"));
    QCOMPARE(result.err, QString());
}

void WebVerbsTest::fetchWithHeaders()
{
    TempProfile temp;
    const CliResult result =
        RunCli({QStringLiteral("fetch"), QStringLiteral("--headers"), m_server.Url(QStringLiteral("/page"))},
               temp.path());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.startsWith(QStringLiteral("HTTP/1.1 200 OK\r\n")));
    // With --headers, the status line and headers come first, then the blank line and the body.
    QVERIFY(result.out.endsWith(QStringLiteral("\r\n\r\n<p>caf\u00e9</p>")));
}

void WebVerbsTest::fetchFailure_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    // args go after the fetch verb, and error is the whole expected stderr.
    QTest::newRow("status") << QStringList{m_server.Url(QStringLiteral("/busy"))} << "Error: 503\n";
    QTest::newRow("refused redirect")
        << QStringList{QStringLiteral("--no-redirect"), m_server.Url(QStringLiteral("/moved"))}
        << "Site Redirects\n";
    QTest::newRow("time-out") << QStringList{QStringLiteral("--timeout"), QStringLiteral("600"),
                                             m_server.Url(QStringLiteral("/slow"))}
                              << "The operation timed out\n";
}

void WebVerbsTest::fetchFailure()
{
    QFETCH(QStringList, args);
    TempProfile temp;
    const CliResult result = RunCli(QStringList{QStringLiteral("fetch")} + args, temp.path());
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QTEST(result.err, "error");
}

void WebVerbsTest::fetchThroughConnectToMap()
{
    TempProfile temp;
    // Entry "1" of the Connect To section routes this host to the fixture.
    temp.profile().WriteProfileString(QStringLiteral("Connect To"), QStringLiteral("1"),
                                      m_server.ConnectToEntry(QStringLiteral("www.bing.com")));
    temp.profile().Sync();
    CliResult result =
        RunCli({QStringLiteral("fetch"), QStringLiteral("http://www.bing.com/page")}, temp.path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("<p>caf\u00e9</p>"));
    // The request still carries the requested host name, not the fixture's address.
    QCOMPARE(m_server.Requests().constLast().host, QByteArray("www.bing.com"));

    TempProfile bare;
    // The bare profile has no routing, so the environment variable alone does it.
    result = RunCli({QStringLiteral("fetch"), QStringLiteral("http://www.google.com/page")}, bare.path(),
                    QByteArray(), ConnectTo({QStringLiteral("www.google.com")}));
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(m_server.Requests().constLast().host, QByteArray("www.google.com"));
}

void WebVerbsTest::queueRunPrintsRoutedResults()
{
    TempProfile temp;
    // No wait for this host, so that the run takes milliseconds.
    temp.profile().WriteProfileInt(QStringLiteral("www.google.com"), QStringLiteral("Connection Min Wait"),
                                   0);
    temp.profile().WriteProfileInt(QStringLiteral("www.google.com"), QStringLiteral("Connection Max Wait"),
                                   1);
    temp.profile().Sync();
    TempDataDir dir;
    // Each line is url::term::type. The blank line is skipped, and the upper-case fourth line
    // repeats the first, so only two look-ups are queued.
    const QString file =
        dir.write(QStringLiteral("queue.txt"), "http://www.google.com/page::red shoes::Google\n"
                                               "http://www.google.com/busy::blue shoes::Google\n"
                                               "\n"
                                               "HTTP://WWW.GOOGLE.COM/PAGE::RED SHOES::GOOGLE\n");
    // A tick of 20 ms keeps the queue moving quickly.
    const CliResult result = RunCli({QStringLiteral("queue"), QStringLiteral("run"), QStringLiteral("--tick"),
                                     QStringLiteral("20"), file},
                                    temp.path(), QByteArray(), ConnectTo({QStringLiteral("www.google.com")}));
    // A failed entry fails the run, and says so on stderr.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("Google look-up of \"blue shoes\" failed: Error: 503\n")),
             qPrintable(result.err));
    QVERIFY(result.err.contains(QStringLiteral("queue run: 2 look-ups queued, 1 failed\n")));
    QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // The header stays first, and sorting the rest gives a fixed order whichever look-up finished
    // first. Characters is 11, the length of <p>café</p>.
    std::sort(lines.begin() + 1, lines.end(), std::greater<QString>()); // in order of arrival
    QCOMPARE(lines, QStringList({QStringLiteral("Term\tType\tResult\tCharacters\tWait\tError"),
                                 QStringLiteral("red shoes\tGoogle\tok\t11\t0\t"),
                                 QStringLiteral("blue shoes\tGoogle\terror\t0\t0\tError: 503")}));
}

QTEST_GUILESS_MAIN(WebVerbsTest)
#include "tst_webverbs.moc"
