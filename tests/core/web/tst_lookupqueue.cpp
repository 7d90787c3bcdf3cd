/*
 * Tests CLookupQueue, which holds queued lookup requests, starts their fetches on ticks, spaces
 * fetches to the same host apart and reports each finished lookup through the LookupRouted signal.
 * QueueRig builds a queue on a temporary profile whose connect-to entries send the test host names
 * to the fixture server. It gives the queue a fake clock and a fixed random value so that host
 * waits can be computed, and it collects routed results and status texts. Most tests step the
 * queue by calling OnLookupTick themselves, advance the fake clock to pass a host wait, and use
 * QTRY to let fetches finish. NestingQueue and WatchedQueue override StartHttpGet to observe or
 * disturb each start.
 */
#include "FakeClock.h"
#include "FixtureHttpServer.h"
#include "TempProfile.h"
#include "core/app/LookupSession.h"
#include "core/web/LookupEntry.h"
#include "core/web/LookupQueue.h"

#include <QtTest>

namespace {

// Search hosts that take the first connect-to keys.
const QString kHosts[] = {QStringLiteral("www.google.com"), QStringLiteral("search.yahoo.com"),
                          QStringLiteral("www.bing.com")};

// A queue on a profile whose connect-to map sends the test hosts to the fixture server.
struct QueueRig
{
    // Connect-to keys are numbered from 1: the three search hosts first, then h0.test to
    // h<hostCount-1>.test. The default of 10 covers h0 to h9.
    explicit QueueRig(CFixtureHttpServer& server, int hostCount = 10)
    {
        int key = 0;
        for (const QString& host : kHosts)
            temp.profile().WriteProfileString(ProfileKeys::kConnectTo, QString::number(++key),
                                              server.ConnectToEntry(host));
        for (int i = 0; i < hostCount; ++i)
            temp.profile().WriteProfileString(ProfileKeys::kConnectTo, QString::number(++key),
                                              server.ConnectToEntry(QStringLiteral("h%1.test").arg(i)));
        LookupTiming timing;
        timing.now = clock.Function();
        // The lambda reads randomValue at each call, so a test can change it after the rig is
        // built.
        timing.random = [this] { return randomValue; };
        timing.tickMs = 2;
        timing.exitPassMs = 10;
        queue = std::make_unique<CLookupQueue>(temp.profile(), timing);
        // The queue is the context of both connections, so they are removed when the queue is
        // destroyed.
        QObject::connect(queue.get(), &CLookupQueue::LookupRouted, queue.get(),
                         [this](const LookupResult& result) { routed << result; });
        QObject::connect(queue.get(), &CLookupQueue::LookupStatus, queue.get(),
                         [this](const QString& text) { statuses << text; });
    }

    TempProfile temp;
    CFakeClock clock;
    // With 7, the host wait works out to 5 + 7 % 20 = 12 s in hostWaitAfterFirstLookup.
    int randomValue = 7;
    QList<LookupResult> routed;
    QStringList statuses;
    // Declared last, so it is destroyed first, before the profile and the clock it was built from.
    std::unique_ptr<CLookupQueue> queue;
};

} // namespace

class LookupQueueTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void entrySplit_data();
    void entrySplit();
    void typeSuffixesGiveTheFlags();
    void jobKey();
    void duplicatesIgnoreCase();
    void hostWaitAfterFirstLookup();
    void noHcwSkipsTheWait();
    void maxWaitZeroCountsAsOne();
    void connectionLimitAllowsOneMore_data();
    void connectionLimitAllowsOneMore();
    void stopAllAbortsRunningFetches();
    void errorsAreRoutedWithHeaders();
    void progressAndRouting();
    void hostOfQueuedAddressIsTouched();
    void conversionJobComesBackAsType();
    void badServersDoNotStopTheQueue();
    void processIsNotReentered();
    void manyEntriesManyHostsFastClock();

private:
    CFixtureHttpServer m_server;
};

void LookupQueueTest::initTestCase()
{
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        qunsetenv(name);
    m_server.Set(QStringLiteral("/page"), FixtureAnswer::Page("  <html>page</html>\r\n"));
    FixtureAnswer slow = FixtureAnswer::Page("slow");
    slow.delayMs = 400;
    m_server.Set(QStringLiteral("/slow"), slow);
    m_server.Set(QStringLiteral("/busy"), FixtureAnswer::Status(503));
    m_server.Set(QStringLiteral("/reset"), FixtureAnswer::OfKind(FixtureAnswer::Kind::Reset));
    m_server.Set(QStringLiteral("/moved"), FixtureAnswer::Redirect(302, "http://h9.test/page"));
}

// An entry is "url::term::type". The split happens at the first two separators, and anything after
// them stays in the type.
void LookupQueueTest::entrySplit_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("type");
    QTest::newRow("plain") << "http://a.test/x::red shoes::Google"
                           << "http://a.test/x"
                           << "red shoes"
                           << "Google";
    QTest::newRow("type keeps later separators") << "u::t::a::b"
                                                 << "u"
                                                 << "t"
                                                 << "a::b";
    // "u::::Bing" has nothing between its two separators, so the term is empty.
    QTest::newRow("empty term") << "u::::Bing"
                                << "u" << QString() << "Bing";
    QTest::newRow("no type") << "u::t"
                             << "u"
                             << "t" << QString();
}

// A type ending in _NOHCW clears waitForHost and one ending in _NOREDIR clears followRedirects.
// Any other type keeps both flags set.
void LookupQueueTest::typeSuffixesGiveTheFlags()
{
    const LookupRequest page = web::SplitLookupEntry(QStringLiteral("http://a.test/::a::URL_NOHCW"));
    QVERIFY(!page.waitForHost);
    QVERIFY(page.followRedirects);
    const LookupRequest direct = LookupRequest::ForType(QStringLiteral("t_NOREDIR"), QString(), QString());
    QVERIFY(direct.waitForHost);
    QVERIFY(!direct.followRedirects);
    const LookupRequest plain = web::SplitLookupEntry(QStringLiteral("u::t::Google"));
    QVERIFY(plain.waitForHost && plain.followRedirects);
}

void LookupQueueTest::entrySplit()
{
    QFETCH(QString, entry);
    const LookupRequest parts = web::SplitLookupEntry(entry);
    QTEST(parts.url, "url");
    QTEST(parts.term, "term");
    QTEST(parts.type, "type");
}

// MakeJobKey joins term and type with "::::" and leaves out the separator when either side is
// empty. SplitJobKey splits at the first "::::" only.
void LookupQueueTest::jobKey()
{
    QCOMPARE(web::MakeJobKey(QStringLiteral("t"), QStringLiteral("Google")), QStringLiteral("t::::Google"));
    QCOMPARE(web::MakeJobKey(QString(), QStringLiteral("Google")), QStringLiteral("Google"));
    QCOMPARE(web::MakeJobKey(QStringLiteral("t"), QString()), QStringLiteral("t"));
    QString term;
    QString type;
    web::SplitJobKey(QStringLiteral("a::::b::::c"), term, type);
    QCOMPARE(term, QStringLiteral("a"));
    QCOMPARE(type, QStringLiteral("b::::c"));
    web::SplitJobKey(QStringLiteral("Google"), term, type); // no separator: nothing to route
    QVERIFY(term.isEmpty() && type.isEmpty());
}

void LookupQueueTest::duplicatesIgnoreCase()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    // The second call still returns true, yet it adds nothing, because it differs from the first
    // only in case.
    QVERIFY(q.EnqueueLookup(QStringLiteral("Google"), QStringLiteral("red shoes"),
                            QStringLiteral("http://a.test/")));
    QVERIFY(q.EnqueueLookup(QStringLiteral("GOOGLE"), QStringLiteral("Red Shoes"),
                            QStringLiteral("HTTP://A.test/")));
    QCOMPARE(q.Queue().size(), 1);
    q.EnqueueLookup(QStringLiteral("Bing"), QStringLiteral("b"), QStringLiteral("http://b.test/"));
    // With the last argument true the entry goes to the front, ahead of the two queued before it.
    q.EnqueueLookup(QStringLiteral("alexa"), QStringLiteral("c"), QStringLiteral("http://c.test/"), true);
    QStringList entries;
    for (const LookupRequest& request : q.Queue())
        entries << web::MakeLookupEntry(request);
    QCOMPARE(entries, QStringList({QStringLiteral("http://c.test/::c::alexa"),
                                   QStringLiteral("http://a.test/::red shoes::Google"),
                                   QStringLiteral("http://b.test/::b::Bing")}));
    // Stopping is possible only while something is queued or running.
    QVERIFY(q.CanStopAllLookups());
    q.StopAllLookups();
    QVERIFY(q.Queue().isEmpty());
    QVERIFY(!q.CanStopAllLookups());
    // After stopping, the same entry may be queued again.
    q.EnqueueLookup(QStringLiteral("Bing"), QStringLiteral("b"), QStringLiteral("http://b.test/"));
    QCOMPARE(q.Queue().size(), 1);
}

// The first fetch to a host starts at once. Later fetches to the same host wait a time taken from
// the fake clock and the rig's random value.
void LookupQueueTest::hostWaitAfterFirstLookup()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    for (int i = 0; i < 3; ++i)
        q.EnqueueLookup(QStringLiteral("Google"), QStringLiteral("k%1").arg(i),
                        QStringLiteral("http://www.google.com/page?q=%1").arg(i));
    q.OnLookupTick(); // the first lookup of a host never waits
    QCOMPARE(q.ActiveCount(), 1);
    QCOMPARE(q.Queue().size(), 2);
    QTRY_COMPARE(rig.routed.size(), 1);
    // A lookup that did not wait reports a hostWait of 0.
    QCOMPARE(rig.routed[0].hostWait, 0);
    QCOMPARE(q.ActiveCount(), 0);

    // Wait = 5 + 7 % 20 = 12 seconds from the moment the first fetch was collected.
    rig.statuses.clear();
    q.OnLookupTick();
    QCOMPARE(q.ActiveCount(), 0);
    QCOMPARE(rig.statuses.count(QStringLiteral("Http Connection Wait")), 4);
    // The host waited for and the time left, as the status bar shows them.
    QCOMPARE(q.CurrentHostWait().host, QStringLiteral("www.google.com"));
    QCOMPARE(q.CurrentHostWait().secondsLeft, 12);
    CLookupSession session(q);
    QCOMPARE(session.StatusText(),
             QStringLiteral("Look-ups: 0 running, 2 queued, waiting 12 s for www.google.com"));
    // After 11 of the 12 s, one second is left and nothing starts.
    rig.clock.Advance(11);
    q.OnLookupTick();
    QCOMPARE(q.ActiveCount(), 0);
    QCOMPARE(q.CurrentHostWait().secondsLeft, 1);
    // The final second passes, the wait ends and k1 starts.
    rig.clock.Advance(1);
    q.OnLookupTick();
    QCOMPARE(q.ActiveCount(), 1);
    QVERIFY(q.CurrentHostWait().host.isEmpty());
    QCOMPARE(session.StatusText(), QStringLiteral("Look-ups: 1 running, 1 queued"));
    QTRY_COMPARE(rig.routed.size(), 2);
    QCOMPARE(rig.routed[1].hostWait, 12);
    QCOMPARE(rig.routed[1].term, QStringLiteral("k1"));
}

// The second lookup to h1.test starts on the very next tick, with no host wait, because its type
// ends in _NOHCW.
void LookupQueueTest::noHcwSkipsTheWait()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    q.EnqueueLookup(QStringLiteral("URL"), QStringLiteral("a"), QStringLiteral("http://h1.test/page"));
    q.OnLookupTick();
    QTRY_COMPARE(rig.routed.size(), 1);
    q.EnqueueLookup(QStringLiteral("URL_NOHCW"), QStringLiteral("b"), QStringLiteral("http://h1.test/page"));
    q.OnLookupTick();
    QCOMPARE(q.ActiveCount(), 1);
    QTRY_COMPARE(rig.routed.size(), 2);
    QCOMPARE(rig.routed[1].type, QStringLiteral("URL_NOHCW"));
    // The request's flag decides, whatever its type is called.
    LookupRequest request = LookupRequest::ForType(QStringLiteral("URL"), QStringLiteral("c"),
                                                   QStringLiteral("http://h1.test/page"));
    // A type without the suffix, with the flag cleared by hand, also skips the wait.
    request.waitForHost = false;
    q.EnqueueLookup(request);
    q.OnLookupTick();
    QCOMPARE(q.ActiveCount(), 1);
    QTRY_COMPARE(rig.routed.size(), 3);
}

// Host h2.test has a minimum wait of 3 and a maximum of 0. The maximum is taken as 1, so the wait
// is 3 + 12345 % 1 = 3 s.
void LookupQueueTest::maxWaitZeroCountsAsOne()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    rig.temp.profile().WriteProfileInt(QStringLiteral("h2.test"), QStringLiteral("Connection Min Wait"), 3);
    rig.temp.profile().WriteProfileInt(QStringLiteral("h2.test"), QStringLiteral("Connection Max Wait"), 0);
    rig.randomValue = 12345;
    q.EnqueueLookup(QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("http://h2.test/page"));
    q.EnqueueLookup(QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("http://h2.test/page?b"));
    q.OnLookupTick();
    QTRY_COMPARE(rig.routed.size(), 1);
    // Two seconds is one short of the wait, so nothing starts.
    rig.clock.Advance(2);
    q.OnLookupTick();
    QCOMPARE(q.ActiveCount(), 0);
    rig.clock.Advance(1);
    q.OnLookupTick();
    QCOMPARE(q.ActiveCount(), 1);
    QTRY_COMPARE(rig.routed.size(), 2);
    QCOMPARE(rig.routed[1].hostWait, 3);
}

void LookupQueueTest::connectionLimitAllowsOneMore_data()
{
    QTest::addColumn<int>("max");
    QTest::newRow("0 still runs one") << 0;
    QTest::newRow("default 4 runs five") << 4;
}

// With a connection limit of max, max + 1 fetches may run at once. Each of the eight lookups goes
// to its own host, so no host wait holds them back.
void LookupQueueTest::connectionLimitAllowsOneMore()
{
    QFETCH(int, max);
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    // 4 is the default, so only other values are written to the profile.
    if (max != 4)
        rig.temp.profile().WriteProfileInt(QStringLiteral("Settings"),
                                           QStringLiteral("Max Simul Http Connections"), max);
    for (int i = 0; i < 8; ++i)
        q.EnqueueLookup(QStringLiteral("t"), QStringLiteral("k%1").arg(i),
                        QStringLiteral("http://h%1.test/slow").arg(i));
    // Eight ticks could start all eight lookups. The limit caps how many start.
    for (int i = 0; i < 8; ++i)
        q.OnLookupTick(); // one start per tick at most
    // /slow answers after 400 ms, so every started fetch is still active when counted.
    QCOMPARE(q.ActiveCount(), max + 1);
    QVERIFY(q.IsLookupBusy());
    QTRY_COMPARE(rig.routed.size(), max + 1);
    QCOMPARE(q.ActiveCount(), 0);
}

// Stop All ends the running transfers: they come back at once as canceled, and nothing more is
// sent.
void LookupQueueTest::stopAllAbortsRunningFetches()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    for (int i = 0; i < 6; ++i)
        q.EnqueueLookup(QStringLiteral("t"), QStringLiteral("k%1").arg(i),
                        QStringLiteral("http://h%1.test/slow").arg(i));
    // One start per tick: three ticks, three running fetches.
    for (int i = 0; i < 3; ++i)
        q.OnLookupTick();
    QCOMPARE(q.ActiveCount(), 3);
    q.StopAllLookups();
    QVERIFY(q.Queue().isEmpty());
    QCOMPARE(q.RunningCount(), 0);
    // The canceled results must come back within a second, not after the 400 ms server delay plus
    // a timeout.
    QTRY_COMPARE_WITH_TIMEOUT(rig.routed.size(), 3, 1000);
    for (const LookupResult& result : std::as_const(rig.routed)) {
        QVERIFY(!result.ok);
        QCOMPARE(result.text, QStringLiteral("The operation was canceled"));
    }
    QVERIFY(!q.IsLookupBusy());
    // Ticks after the stop must send no new requests.
    const qsizetype requests = m_server.Requests().size();
    for (int i = 0; i < 3; ++i)
        q.OnLookupTick();
    QCOMPARE(m_server.Requests().size(), requests);
}

// A 503 answer and a reset connection are both routed as failures that carry the response headers.
void LookupQueueTest::errorsAreRoutedWithHeaders()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    q.EnqueueLookup(QStringLiteral("Google"), QStringLiteral("red"),
                    QStringLiteral("http://www.google.com/busy"));
    q.EnqueueLookup(QStringLiteral("Bing"), QStringLiteral("blue"),
                    QStringLiteral("http://www.bing.com/reset"));
    q.OnLookupTick();
    q.OnLookupTick();
    QTRY_COMPARE(rig.routed.size(), 2);
    // Sorting by type puts "Bing" (the reset) first and "Google" (the 503) second, whatever order
    // they finished in.
    std::sort(rig.routed.begin(), rig.routed.end(),
              [](const LookupResult& a, const LookupResult& b) { return a.type < b.type; });
    const LookupResult& busy = rig.routed[1];
    QCOMPARE(busy.term, QStringLiteral("red"));
    QCOMPARE(busy.type, QStringLiteral("Google"));
    QCOMPARE(busy.text, QStringLiteral("Error: 503"));
    QVERIFY(busy.headers.startsWith(QStringLiteral("HTTP/1.1 503 Service Unavailable\r\n")));
    QVERIFY(!busy.ok);
    const LookupResult& reset = rig.routed[0];
    QVERIFY(!reset.ok);
    QVERIFY(!reset.text.isEmpty());
    QCOMPARE(reset.headers, reset.text); // no answer: the headers are the error text
    // The failures are kept for whoever reports them, once.
    const QList<LookupResult> failed = q.TakeFailedLookups();
    QCOMPARE(failed.size(), 2);
    QVERIFY(failed[0].term != failed[1].term);
    QVERIFY(q.TakeFailedLookups().isEmpty());
}

void LookupQueueTest::progressAndRouting()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    QList<LookupResult> handled;
    // The handler is registered as "google" and still receives the "Google" lookup, but not the
    // "Other" one. Both lookups are routed through LookupRouted all the same.
    q.SetRouteHandler(QStringLiteral("google"), [&](const LookupResult& result) { handled << result; });
    q.EnqueueLookup(QStringLiteral("Google"), QStringLiteral("red"),
                    QStringLiteral("http://www.google.com/page"));
    q.EnqueueLookup(QStringLiteral("Other"), QStringLiteral("red"),
                    QStringLiteral("http://www.bing.com/page"));
    q.OnLookupTick();
    q.OnLookupTick();
    // Two fetches have been started, so the next id is 2.
    QCOMPARE(q.NextFetchId(), quint16(2));
    QTRY_COMPARE(rig.routed.size(), 2);
    QCOMPARE(handled.size(), 1);
    QCOMPARE(handled[0].text, QStringLiteral("<html>page</html>")); // trimmed
    QVERIFY(handled[0].ok);
    QVERIFY(handled[0].headers.startsWith(QStringLiteral("HTTP/1.1 200 OK")));
    // The body "  <html>page</html>\r\n" is 2 + 17 + 2 = 21 bytes. The routed text is that body
    // trimmed.
    QVERIFY(rig.statuses.contains(QStringLiteral("21 bytes received")));
    QVERIFY(rig.statuses.contains(QStringLiteral("Connected to server")));
}

// /moved on h8.test redirects to h9.test. The finish time is recorded for the queued host only,
// and it is found when looked up in upper case.
void LookupQueueTest::hostOfQueuedAddressIsTouched()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    q.EnqueueLookup(QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("http://h8.test/moved"));
    q.OnLookupTick();
    QTRY_COMPARE(rig.routed.size(), 1);
    QCOMPARE(rig.routed[0].text, QStringLiteral("<html>page</html>"));
    QVERIFY(q.HostThrottle().GetLastFinish(QStringLiteral("H8.TEST")).isValid());
    QVERIFY(!q.HostThrottle().GetLastFinish(QStringLiteral("h9.test")).isValid());
}

void LookupQueueTest::conversionJobComesBackAsType()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    // The function runs over the given text, and the result is routed with the address as its
    // term.
    q.StartConversion(QStringLiteral("http://a.test/"), QStringLiteral("some page"),
                      [](const QString& input) { return input.toUpper(); });
    QCOMPARE(q.ConversionCount(), 1);
    QTRY_COMPARE(rig.routed.size(), 1);
    QCOMPARE(rig.routed[0].term, QStringLiteral("http://a.test/"));
    QCOMPARE(rig.routed[0].type, QStringLiteral("URLKWX_NOHCW"));
    QCOMPARE(rig.routed[0].text, QStringLiteral("SOME PAGE"));
    QCOMPARE(q.ConversionCount(), 0);
}

// With the profile's HTTP Timeout at 1, a silent, a reset and a trickling server must all fail
// quickly, while /page on its own host still succeeds.
void LookupQueueTest::badServersDoNotStopTheQueue()
{
    QueueRig rig(m_server);
    CLookupQueue& q = *rig.queue;
    rig.temp.profile().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("HTTP Timeout"), 1);
    FixtureAnswer trickle = FixtureAnswer::Page(QByteArray(100, 't'));
    trickle.chunkBytes = 1;
    trickle.chunkDelayMs = 200;
    m_server.Set(QStringLiteral("/trickle"), trickle);
    m_server.Set(QStringLiteral("/silent"), FixtureAnswer::OfKind(FixtureAnswer::Kind::Silent));
    const QStringList paths = {QStringLiteral("/silent"), QStringLiteral("/reset"),
                               QStringLiteral("/trickle"), QStringLiteral("/page")};
    for (int i = 0; i < paths.size(); ++i)
        q.EnqueueLookup(QStringLiteral("t"), paths[i], QStringLiteral("http://h%1.test").arg(i) + paths[i]);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < paths.size(); ++i)
        q.OnLookupTick();
    QTRY_COMPARE_WITH_TIMEOUT(rig.routed.size(), 4, 5000);
    // All four must be routed within 3 s of real time.
    QVERIFY(clock.elapsed() < 3000);
    for (const LookupResult& result : std::as_const(rig.routed)) {
        QCOMPARE(result.ok, result.term == QStringLiteral("/page"));
        QVERIFY(!result.text.isEmpty());
    }
}

namespace {

// Starts a nested pass from inside a start, as a modal loop in a handler would.
class NestingQueue : public CLookupQueue
{
public:
    using CLookupQueue::CLookupQueue;
    // Stays -1 until the override has run.
    int nestedResult = -1;

protected:
    // Calls ProcessLookupQueue from inside a start, then starts normally.
    bool StartHttpGet(const LookupRequest& request, quint32 readLimit, const QString& contentType) override
    {
        nestedResult = ProcessLookupQueue();
        return CLookupQueue::StartHttpGet(request, readLimit, contentType);
    }
};

} // namespace

void LookupQueueTest::processIsNotReentered()
{
    TempProfile temp;
    // Built with the queue's default timing, which QueueRig is not used to set.
    NestingQueue q(temp.profile());
    q.EnqueueLookup(QStringLiteral("t"), QStringLiteral("a"), m_server.Url(QStringLiteral("/page")));
    q.EnqueueLookup(QStringLiteral("t"), QStringLiteral("b"), m_server.Url(QStringLiteral("/page?b")));
    // The outer pass starts "a". The nested pass inside that start must report kQueueEmpty and
    // start nothing, leaving "b" queued.
    QCOMPARE(q.ProcessLookupQueue(), int(CLookupQueue::kStarted));
    QCOMPARE(q.nestedResult, int(CLookupQueue::kQueueEmpty));
    QCOMPARE(q.Queue().size(), 1);
    QTRY_VERIFY(!q.IsLookupBusy());
}

namespace {

// Checks every start against the host's wait and the connection limit.
class WatchedQueue : public CLookupQueue
{
public:
    using CLookupQueue::CLookupQueue;
    // One entry per start that came before the host's wait was over.
    QStringList violations;
    int maxActive = 0;

protected:
    // Before each start, compares the host's last finish with the pending wait. After the start,
    // records the highest active count seen.
    bool StartHttpGet(const LookupRequest& request, quint32 readLimit, const QString& contentType) override
    {
        const QString host = QUrl(request.url).host();
        const QDateTime last = HostThrottle().GetLastFinish(host);
        // A start counts as too early when the host has finished before and either the pending
        // wait is under 5 s or the clock has not yet reached the last finish plus that wait.
        if (last.isValid() && (PendingHostWait() < 5 || Now() < last.addSecs(PendingHostWait())))
            violations << QStringLiteral("%1 contacted too early").arg(request.term);
        const bool started = CLookupQueue::StartHttpGet(request, readLimit, contentType);
        maxActive = qMax(maxActive, ActiveCount());
        return started;
    }
};

} // namespace

// 200 lookups over ten hosts, 20 per host, run by the queue's own timer with product timing and a
// clock 1000 times fast. The test checks that no start comes early, that at most 5 fetches run at
// once and that each term is routed exactly once.
void LookupQueueTest::manyEntriesManyHostsFastClock()
{
    TempProfile temp;
    for (int i = 0; i < 10; ++i)
        temp.profile().WriteProfileString(ProfileKeys::kConnectTo, QString::number(i),
                                          m_server.ConnectToEntry(QStringLiteral("h%1.test").arg(i)));
    CFakeClock clock(1000); // a second passes in a millisecond
    LookupTiming timing = LookupTiming::Product();
    timing.now = clock.Function();
    timing.tickMs = 1;
    WatchedQueue q(temp.profile(), timing);
    QHash<QString, int> routedCount;
    // Every routed lookup must have succeeded.
    connect(&q, &CLookupQueue::LookupRouted, &q, [&](const LookupResult& result) {
        ++routedCount[result.term];
        QVERIFY(result.ok);
    });
    for (int i = 0; i < 200; ++i)
        q.EnqueueLookup(QStringLiteral("Google"), QStringLiteral("k%1").arg(i),
                        QStringLiteral("http://h%1.test/page?k=%2").arg(i % 10).arg(i));
    q.StartTimer();
    // Waits for all 200 terms and for the queue to go idle.
    QTRY_VERIFY_WITH_TIMEOUT(routedCount.size() == 200 && !q.IsLookupBusy(), 60000);
    q.StopTimer();
    QCOMPARE(q.violations, QStringList());
    // 5 is the default limit of 4 plus the one extra start that connectionLimitAllowsOneMore
    // shows.
    QVERIFY(q.maxActive <= 5);
    for (auto it = routedCount.cbegin(); it != routedCount.cend(); ++it)
        QCOMPARE(it.value(), 1);
    QVERIFY(q.Queue().isEmpty());
}

QTEST_GUILESS_MAIN(LookupQueueTest)
#include "tst_lookupqueue.moc"
