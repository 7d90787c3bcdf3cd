/*
 * Sets up a local fixture HTTP server with faulty answers: redirect loops, oversized and endless
 * bodies, endless headers, a connection reset and undecodable text. It then checks that each page
 * fetch ends with the expected error text within its timeout plus one second of slack.
 * initTestCase clears proxy variables and registers every fault path on the one shared server, and
 * AddFaults turns each path into a data row of path, budget and expected error. A last test sends
 * the same paths through the lookup queue on a fake clock. It checks that every lookup is routed,
 * that failed fetches leave the page stored beforehand, and that only the healthy path replaces
 * it.
 */
#include "FakeClock.h"
#include "FetchRunner.h"
#include "FixtureHttpServer.h"
#include "TempProfile.h"
#include "core/research/SearchResultTableData.h"
#include "core/research/SearchRoutes.h"
#include "core/settings/ProfileKeys.h"
#include "core/web/LookupQueue.h"

#include <QtTest>
#include <limits>

// Servers that misbehave in every way a page fetch meets: each fetch ends with a clear outcome
// within its time budget, the lookup queue goes on past them, and no stored page is lost.
class NetworkFaultsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void faultsEndWithinBudget_data();
    void faultsEndWithinBudget();
    void undecodableBytesStillGiveThePage_data();
    void undecodableBytesStillGiveThePage();
    void compressionIsNotAsked();
    void queueGoesOnAndKeepsStoredPages();

private:
    static void AddFaults();
    // Shared by every test, so requests it records pile up across tests until cleared.
    CFixtureHttpServer m_server;
};

namespace {

// Per-fetch timeout for most rows. The queue test writes it as 3000 / 1000 = 3 to the profile's
// HTTP timeout.
constexpr int kBudgetMs = 3000;
// 1 << 30 = 1,073,741,824 bytes.
constexpr qint64 kGigabyte = qint64(1) << 30;

// The rows "1 GB body" (true) and "1 GB body of no declared size" (false) show that contentLength
// selects whether the size is declared.
FixtureAnswer Body(qint64 bytes, bool contentLength)
{
    FixtureAnswer answer;
    answer.fillBytes = bytes;
    answer.contentLength = contentLength;
    return answer;
}

} // namespace

void NetworkFaultsTest::initTestCase()
{
    // Unset so that a proxy configured in the environment cannot stand between the fetch and the
    // local server.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        qunsetenv(name);
    // The two paths redirect to each other, so no page is ever reached and only the redirect limit
    // ends the fetch.
    m_server.Set(QStringLiteral("/loop-a"), FixtureAnswer::Redirect(302, "/loop-b"));
    m_server.Set(QStringLiteral("/loop-b"), FixtureAnswer::Redirect(302, "/loop-a"));
    m_server.Set(QStringLiteral("/gigabyte"), Body(kGigabyte, true));
    m_server.Set(QStringLiteral("/gigabyte-unsized"), Body(kGigabyte, false));
    // Too large to ever finish. At 100 bytes every 50 ms, about 2000 bytes arrive per second, so
    // roughly 6000 bytes arrive in a 3000 ms budget and only the timeout can end it.
    FixtureAnswer endless = Body(std::numeric_limits<qint64>::max() / 2, false);
    endless.chunkBytes = 100;
    endless.chunkDelayMs = 50; // always something new, never the end
    m_server.Set(QStringLiteral("/endless-body"), endless);
    m_server.Set(QStringLiteral("/endless-header"),
                 FixtureAnswer::OfKind(FixtureAnswer::Kind::EndlessHeaders));
    // The reset replaces a clean close, so the fetch must report a receive failure rather than
    // return a short page.
    FixtureAnswer reset = FixtureAnswer::Page(QByteArray(10000, 'r'));
    reset.stopAfterBytes = 3000; // in the middle of the second 2048-byte block
    reset.resetAtStop = true;
    m_server.Set(QStringLiteral("/reset-mid-block"), reset);
    // The one healthy answer, used by compressionIsNotAsked and as the last path of the queue
    // test.
    m_server.Set(QStringLiteral("/page"), FixtureAnswer::Page("<html>fresh page</html>"));
}

void NetworkFaultsTest::AddFaults()
{
    // Column order and types must match the QFETCH calls in faultsEndWithinBudget.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("budgetMs");
    QTest::addColumn<QString>("error");
    QTest::newRow("redirect loop") << "/loop-a" << kBudgetMs << "Too many redirects";
    QTest::newRow("1 GB body") << "/gigabyte" << kBudgetMs << "Page too large";
    // Read up to the limit, which takes a while on a slow machine.
    QTest::newRow("1 GB body of no declared size") << "/gigabyte-unsized" << 60000 << "Page too large";
    // Bytes keep arriving, so this row checks the overall timeout rather than the size limit.
    QTest::newRow("body that never ends") << "/endless-body" << kBudgetMs << "The operation timed out";
    QTest::newRow("header that never ends") << "/endless-header" << kBudgetMs << "Header too large";
    QTest::newRow("reset in the middle of a block")
        << "/reset-mid-block" << kBudgetMs << "Recv failure: Connection reset by peer";
}

void NetworkFaultsTest::faultsEndWithinBudget_data()
{
    AddFaults();
}

void NetworkFaultsTest::faultsEndWithinBudget()
{
    QFETCH(QString, path);
    QFETCH(int, budgetMs);
    QFETCH(QString, error);
    FetchOptions options;
    options.timeoutMs = budgetMs;
    const FetchRun run = RunFetch(m_server.Url(path), options);
    // Logs each outcome and its time so that slow fault handling shows in the test log even when
    // it passes.
    qInfo().noquote() << QTest::currentDataTag() << "->" << run.result.error << "after" << run.elapsedMs
                      << "ms";
    QVERIFY(run.completed);
    QCOMPARE(run.result.error, error);
    // Allows one second of slack. With a 3000 ms budget, 3999 ms passes and 4000 ms fails; the
    // elapsed time is printed on failure.
    QVERIFY2(run.elapsedMs < budgetMs + 1000, qPrintable(QString::number(run.elapsedMs)));
}

void NetworkFaultsTest::undecodableBytesStillGiveThePage_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("content");

    // Broken sequences become replacement characters; what follows them is read as ever.
    QTest::newRow("invalid UTF-8") << QByteArray("text/html; charset=utf-8")
                                   << QByteArray("a\xff\xfe"
                                                 "b\xc3(c\xe2\x82"
                                                 "d\xed\xa0\x80"
                                                 "e")
                                   << QStringLiteral("a\ufffd\ufffdb\ufffd(c\ufffdd\ufffd\ufffd\ufffde");
    // A page in UTF-8 that declares Shift_JIS: its ASCII survives, its other letters become
    // half-width katakana, nothing fails.
    QTest::newRow("declared charset is wrong")
        << QByteArray("text/html; charset=Shift_JIS") << QByteArray("<p>caf\xc3\xa9 ok</p>")
        << QStringLiteral("<p>caf\uff83\uff69 ok</p>");
}

void NetworkFaultsTest::undecodableBytesStillGiveThePage()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    // Every row overwrites the same path, so the fetch sees only this row's body and header.
    m_server.Set(QStringLiteral("/undecodable"), FixtureAnswer::Page(body, contentType));
    const FetchRun run = RunFetch(m_server.Url(QStringLiteral("/undecodable")));
    // An empty error string is how a successful fetch reports itself.
    QCOMPARE(run.result.error, QString());
    QTEST(run.result.content, "content");
}

void NetworkFaultsTest::compressionIsNotAsked()
{
    m_server.ClearRequests();
    RunFetch(m_server.Url(QStringLiteral("/page")));
    // Exactly one request, so the check below reads the headers of this fetch and of no earlier
    // one.
    QCOMPARE(m_server.Requests().size(), 1);
    // Without the request header no server may send a compressed body, so none can expand.
    QVERIFY(!m_server.Requests().constFirst().rawHeaders.toLower().contains("accept-encoding"));
}

void NetworkFaultsTest::queueGoesOnAndKeepsStoredPages()
{
    TempProfile temp;
    // 3000 / 1000 = 3, the same budget as the single fetches.
    temp.profile().Write(ProfileKeys::HttpTimeout, kBudgetMs / 1000);
    const QStringList paths = {QStringLiteral("/loop-a"),
                               QStringLiteral("/gigabyte"),
                               QStringLiteral("/gigabyte-unsized"),
                               QStringLiteral("/endless-body"),
                               QStringLiteral("/endless-header"),
                               QStringLiteral("/reset-mid-block"),
                               QStringLiteral("/page")};
    // Each path gets its own host name, h0.test to h6.test, under keys "1" to "7". These are
    // mapped to the fixture server, so the URLs enqueued below reach it.
    for (int i = 0; i < paths.size(); ++i)
        temp.profile().WriteProfileString(ProfileKeys::kConnectTo, QString::number(i + 1),
                                          m_server.ConnectToEntry(QStringLiteral("h%1.test").arg(i)));
    // The fake clock and a random source fixed at 7 keep the queue's timing repeatable from run to
    // run.
    CFakeClock clock;
    LookupTiming timing;
    timing.now = clock.Function();
    timing.random = [] { return 7; };
    timing.tickMs = 2;
    timing.exitPassMs = 10;
    CLookupQueue queue(temp.profile(), timing);
    CSearchResultTableData results;
    const QString engine = CSearchResultTableData::kEngineNames[CSearchResultTableData::kGoogle];
    // Stores a page for every path first, so a failed lookup can be seen to leave it in place.
    for (const QString& path : paths)
        results.StoreSearchPage(path, engine, QStringLiteral("<html>stored for %1</html>").arg(path));
    research::RegisterSearchRoutes(queue, results, nullptr);
    QList<LookupResult> routed;
    connect(&queue, &CLookupQueue::LookupRouted, this, [&](const LookupResult& result) { routed << result; });

    for (int i = 0; i < paths.size(); ++i)
        queue.EnqueueLookup(engine, paths[i], QStringLiteral("http://h%1.test").arg(i) + paths[i]);
    queue.StartTimer();
    // Waits up to 10 × 3000 = 30000 ms for all seven lookups to be routed, failed ones included.
    QTRY_COMPARE_WITH_TIMEOUT(routed.size(), int(paths.size()), 10 * kBudgetMs);

    const QString dataColumn = engine + QStringLiteral(" Data");
    for (const LookupResult& result : std::as_const(routed)) {
        // Only "/page" answers normally; every other path is a fault.
        const bool fresh = result.term == QStringLiteral("/page");
        QCOMPARE(result.ok, fresh);
        // The row is found by the Keyword column holding the term stored earlier by
        // StoreSearchPage.
        const int row = results.FindRow(QStringLiteral("Keyword"), result.term);
        QVERIFY(row >= 0);
        // Failed lookups keep the stored HTML, and the healthy one overwrites it with the fetched
        // page.
        QCOMPARE(results.GetText(row, dataColumn),
                 fresh ? QStringLiteral("<html>fresh page</html>")
                       : QStringLiteral("<html>stored for %1</html>").arg(result.term));
    }
}

QTEST_GUILESS_MAIN(NetworkFaultsTest)
#include "tst_networkfaults.moc"
