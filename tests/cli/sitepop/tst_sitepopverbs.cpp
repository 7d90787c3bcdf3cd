/*
 * Drives the CLI's sitepop, page, project and import-ranks verbs end to end, with a local fixture
 * HTTP server standing in for every remote service and for the site a.test. FERNBROOK_CONNECT_TO
 * maps each service host onto that server, so a request that would go to Google or Alexa reaches a
 * fixture path set in initTestCase. Most tests share m_server, whose request log keeps growing
 * across tests; this is why they compare request counts against a snapshot instead of an absolute
 * number. Run turns on the dead-service setting in the profile and appends --data-dir, so projects
 * and figures persist between the separate CLI processes of one test.
 */
#include "CliRunner.h"
#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/settings/ProfileKeys.h"

#include <QTemporaryDir>
#include <QtTest>

class SitePopVerbsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void addThenShowThenLookUpAgain();
    void pageAnalyse();
    void pageThatCannotBeFetched();
    void unknownKindAndProject();
    void importRanksThenAdd();
    void switchedOffKindIsTold();
    void blockedLinkLookupsFail();
    void failedLookupsStoreNoFigure_data();
    void failedLookupsStoreNoFigure();
    void ranksOfInternationalNamesFromAnyLineForm();

private:
    // Builds the child environment: one connect-to entry per service host, joined with commas, and
    // both spellings of the proxy variable set empty so requests are not routed through a proxy.
    QProcessEnvironment ConnectTo() const;
    // Runs the CLI with the given profile and data directory, taking args by value so that
    // --data-dir can be appended to it.
    CliResult Run(const TempProfile& temp, const TempDataDir& data, QStringList args) const;

    // Shared by every test in this class and set up once; tests that need different answers start
    // a server of their own.
    CFixtureHttpServer m_server;
};

void SitePopVerbsTest::initTestCase()
{
    // Alexa's reply carries both figures: LINKSIN NUM gives Alexa Links (77) and POPULARITY TEXT
    // gives Alexa Rank (4321), as addThenShowThenLookUpAgain checks.
    m_server.Set(QStringLiteral("/data"),
                 FixtureAnswer::Page("<LINKSIN NUM=\"77\"/><POPULARITY URL=\"a.test/\" "
                                     "TEXT=\"4321\"/>",
                                     "text/xml"));
    m_server.Set(QStringLiteral("/tbr"), FixtureAnswer::Page("Rank_1:1:6", "text/plain"));
    m_server.Set(QStringLiteral("/ws/link:http://a.test"),
                 FixtureAnswer::Page("<!-- RESULTS OF COUNT --> 1 - 10 of 3K results"));
    m_server.Set(QStringLiteral("/web/results"), FixtureAnswer::Page("AltaVista found 2,500 results"));
    // Answers with the Reset kind, so a fetch of a.test/reset fails; pageThatCannotBeFetched
    // relies on this.
    m_server.Set(QStringLiteral("/reset"), FixtureAnswer::OfKind(FixtureAnswer::Kind::Reset));
    // The site page that page analyse reads: one paragraph and two anchors, one pointing at # and
    // one at a relative file.
    m_server.Set(QStringLiteral("/"), FixtureAnswer::Page("<p>Blue Garden Chairs</p><a href=\"#\">top</a>"
                                                          "<a href=\"/chairs.htm\">chairs</a>"));
}

QProcessEnvironment SitePopVerbsTest::ConnectTo() const
{
    QStringList entries;
    for (const char* host : {"data.alexa.com", "toolbarqueries.google.com", "www.google.com", "blekko.com",
                             "www.bing.com", "www.altavista.com", "a.test"})
        entries << m_server.ConnectToEntry(QString::fromLatin1(host));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("FERNBROOK_CONNECT_TO"), entries.join(u','));
    environment.insert(QStringLiteral("http_proxy"), QString());
    environment.insert(QStringLiteral("HTTP_PROXY"), QString());
    return environment;
}

CliResult SitePopVerbsTest::Run(const TempProfile& temp, const TempDataDir& data, QStringList args) const
{
    // These runs ask the services that are gone as well (the fixture server answers for them).
    CProfile profile(temp.path());
    // The setting is written only while it is still 0, so calling Run many times on one profile
    // leaves a single write.
    if (profile.Get(ProfileKeys::DeadServiceLookups) == 0) {
        profile.Write(ProfileKeys::DeadServiceLookups, 1);
        profile.Sync();
    }
    // --data-dir goes last; every verb used here accepts it after its own arguments.
    args << QStringLiteral("--data-dir") << data.path();
    return RunCli(args, temp.path(), QByteArray(), ConnectTo());
}

void SitePopVerbsTest::addThenShowThenLookUpAgain()
{
    TempProfile temp;
    TempDataDir data;
    QCOMPARE(Run(temp, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Garden")})
                 .exitCode,
             0);
    const CliResult added =
        Run(temp, data,
            {QStringLiteral("sitepop"), QStringLiteral("add"), QStringLiteral("--project"),
             QStringLiteral("Garden"), QStringLiteral("a.test/")});
    // The Google and Bing link queries failed (404): the figures are still shown and saved, and the
    // run fails.
    QCOMPARE(added.exitCode, 1);
    // Six look-ups are queued, one each for PR, Alexa, Google, Blekko, Bing and Altavista; only
    // the two engine link queries fail.
    QCOMPARE(added.err, QStringLiteral("googlink look-up of \"http://a.test\" failed: Error: 404\n"
                                       "binglink look-up of \"http://a.test\" failed: Error: 404\n"
                                       "sitepop add: 6 look-ups queued, 2 failed\n"));
    // The output is a heading row and one row per site, both tab-separated; SkipEmptyParts drops
    // the empty piece after the final newline.
    const QStringList lines = added.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList heading = lines[0].split(u'\t');
    const QStringList cells = lines[1].split(u'\t');
    QCOMPARE(cells.size(), heading.size());
    // Cells are found by heading name, not by position. A missing column gives indexOf -1, and
    // value(-1) then returns an empty string.
    const auto cell = [&](const char* column) {
        return cells.value(heading.indexOf(QString::fromLatin1(column)));
    };
    QCOMPARE(cell("URL"), QStringLiteral("http://a.test"));
    QCOMPARE(cell("PR"), QStringLiteral("6"));
    QCOMPARE(cell("Alexa Links"), QStringLiteral("77"));
    QCOMPARE(cell("Alexa Rank"), QStringLiteral("4321"));
    // A failed link look-up stores no figure and no check time.
    QCOMPARE(cell("Google Links"), QString());
    QCOMPARE(cell("Google Checked At"), QString());
    QCOMPARE(cell("Blekko Links"), QStringLiteral("3000"));
    QCOMPARE(cell("Bing Links"), QString());
    QCOMPARE(cell("Bing Checked At"), QString());
    QCOMPARE(cell("Altavista Links"), QStringLiteral("2500"));
    // Each of the four look-ups that succeeded records an ISO date-time as its check time.
    for (const char* column :
         {"PR Checked At", "Alexa Checked At", "Blekko Checked At", "Altavista Checked At"})
        QVERIFY2(QDateTime::fromString(cell(column), Qt::ISODate).isValid(), column);

    // The figures were saved with the project; inside the refresh window nothing is fetched again.
    const int requests = m_server.Requests().size();
    const CliResult shown = Run(temp, data,
                                {QStringLiteral("sitepop"), QStringLiteral("show"),
                                 QStringLiteral("--project"), QStringLiteral("Garden")});
    QCOMPARE(shown.exitCode, 0);
    // show must print exactly what add printed, which proves all the figures and check times were
    // saved with the project.
    QCOMPARE(shown.out, added.out);
    const CliResult again =
        Run(temp, data,
            {QStringLiteral("sitepop"), QStringLiteral("lookup"), QStringLiteral("--project"),
             QStringLiteral("Garden"), QStringLiteral("--kinds"), QStringLiteral("pr,alexa"),
             QStringLiteral("http://a.test")});
    QCOMPARE(again.exitCode, 0);
    QVERIFY(again.err.contains(QStringLiteral("0 look-ups queued")));
    // Each skipped look-up is named with the reason.
    QVERIFY2(
        again.err.contains(QStringLiteral("pr of http://a.test not looked up: checked within the last 1440 "
                                          "minutes")),
        qPrintable(again.err));
    QVERIFY(
        again.err.contains(QStringLiteral("alexa of http://a.test not looked up: checked within the last")));
    // Neither the pr nor the alexa look-up reached the server.
    QCOMPARE(m_server.Requests().size(), requests);

    // The failed link look-ups are asked again at once.
    const CliResult retried =
        Run(temp, data,
            {QStringLiteral("sitepop"), QStringLiteral("lookup"), QStringLiteral("--project"),
             QStringLiteral("Garden"), QStringLiteral("--kinds"), QStringLiteral("google,bing"),
             QStringLiteral("http://a.test")});
    // Both retries fail again with 404, which makes the exit code 1, yet exactly two new requests
    // reach the server.
    QCOMPARE(retried.exitCode, 1);
    QVERIFY2(retried.err.contains(QStringLiteral("2 look-ups queued, 2 failed")), qPrintable(retried.err));
    QCOMPARE(m_server.Requests().size(), requests + 2);
}

// A switched-off service is named as such, not as "0 look-ups queued" alone.
void SitePopVerbsTest::switchedOffKindIsTold()
{
    TempProfile temp;
    TempDataDir data;
    // RunCli is called directly instead of Run, so the profile keeps its default dead-service
    // setting, and the expected message shows that this default is off.
    QCOMPARE(RunCli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Garden"),
                     QStringLiteral("--data-dir"), data.path()},
                    temp.path())
                 .exitCode,
             0);
    const CliResult result =
        RunCli({QStringLiteral("sitepop"), QStringLiteral("lookup"), QStringLiteral("--project"),
                QStringLiteral("Garden"), QStringLiteral("--kinds"), QStringLiteral("alexa"),
                QStringLiteral("a.test"), QStringLiteral("--data-dir"), data.path()},
               temp.path(), QByteArray(), ConnectTo());
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(
        result.err.contains(QStringLiteral("alexa of http://a.test not looked up: the service no longer "
                                           "answers; \"Dead Service Lookups\" in \"Settings\" is off\n")),
        qPrintable(result.err));
    // A look-up skipped because its service is switched off counts neither as queued nor as
    // failed, so the command still exits with 0.
    QVERIFY(result.err.endsWith(QStringLiteral("sitepop lookup: 0 look-ups queued, 0 failed\n")));
}

// Blocked link look-ups fail the command and pause the engine for the next process.
void SitePopVerbsTest::blockedLinkLookupsFail()
{
    // Uses a private server so that its request log starts empty and both engines' /search queries
    // get the captcha page.
    CFixtureHttpServer server;
    server.Set(QStringLiteral("/search"), FixtureAnswer::Page(FixtureBytes(QStringLiteral(
                                              "realdata/other/google_2020_recaptcha-block-page.html"))));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("FERNBROOK_CONNECT_TO"),
                       QStringList{server.ConnectToEntry(QStringLiteral("www.google.com")),
                                   server.ConnectToEntry(QStringLiteral("www.bing.com")),
                                   server.ConnectToEntry(QStringLiteral("a.test"))}
                           .join(u','));
    TempProfile temp;
    TempDataDir data;
    const QStringList dataDir{QStringLiteral("--data-dir"), data.path()};
    QCOMPARE(RunCli(QStringList{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Garden")} +
                        dataDir,
                    temp.path())
                 .exitCode,
             0);
    const QStringList add =
        QStringList{QStringLiteral("sitepop"), QStringLiteral("add"), QStringLiteral("--project"),
                    QStringLiteral("Garden"), QStringLiteral("a.test")} +
        dataDir;
    const CliResult added = RunCli(add, temp.path(), QByteArray(), environment);
    // Blocked look-ups make the exit code 1, and the summary counts them as blocked, not as
    // failed.
    QCOMPARE(added.exitCode, 1);
    QVERIFY2(
        added.err.contains(QStringLiteral("googlink look-up of \"http://a.test\" blocked: a captcha page\n")),
        qPrintable(added.err));
    QVERIFY(added.err.contains(QStringLiteral("binglink look-up of \"http://a.test\" blocked: ")));
    QVERIFY(added.err.contains(QStringLiteral(", 2 blocked")));
    const int requests = server.Requests().size();
    // Exactly two requests went to /search, one from each engine.
    int linkQueries = 0;
    for (const FixtureRequest& request : server.Requests())
        linkQueries += request.target.startsWith("/search") ? 1 : 0;
    QCOMPARE(linkQueries, 2);

    // The same command run in a new process makes no request at all: the pause recorded by the
    // first run keeps both engine queries from being sent, and they are counted as not made.
    const CliResult again = RunCli(add, temp.path(), QByteArray(), environment);
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains(QStringLiteral("www.google.com is paused after a block until ")),
             qPrintable(again.err));
    QVERIFY(again.err.contains(QStringLiteral(", 2 not made")));
    QCOMPARE(server.Requests().size(), requests);
}

void SitePopVerbsTest::failedLookupsStoreNoFigure_data()
{
    // Both a client error and a server error must take the same path through the code.
    QTest::addColumn<int>("status");
    QTest::newRow("not found") << 404;
    QTest::newRow("server error") << 500;
}

// Every figure look-up that fails, the engines' and the gone services' alike, stores no figure and
// no check time: the next look-up asks again.
void SitePopVerbsTest::failedLookupsStoreNoFigure()
{
    QFETCH(int, status);
    // A fresh server per data row, so the request counts of 6 and 12 below are absolute numbers.
    CFixtureHttpServer server;
    // Every figure path answers with the chosen status. The Google and Bing link queries both land
    // on /search, so five paths cover all six look-ups.
    for (const char* path : {"/data", "/tbr", "/ws/link:http://a.test", "/web/results", "/search"})
        server.Set(QString::fromLatin1(path), FixtureAnswer::Status(status));
    QStringList entries;
    for (const char* host : {"data.alexa.com", "toolbarqueries.google.com", "www.google.com", "blekko.com",
                             "www.bing.com", "www.altavista.com"})
        entries << server.ConnectToEntry(QString::fromLatin1(host));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("FERNBROOK_CONNECT_TO"), entries.join(u','));
    environment.insert(QStringLiteral("http_proxy"), QString());
    environment.insert(QStringLiteral("HTTP_PROXY"), QString());
    TempProfile temp;
    TempDataDir data;
    {
        CProfile profile(temp.path());
        profile.Write(ProfileKeys::DeadServiceLookups, 1);
        profile.Sync();
    }
    const QStringList dataDir{QStringLiteral("--data-dir"), data.path()};
    QCOMPARE(RunCli(QStringList{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Garden")} +
                        dataDir,
                    temp.path())
                 .exitCode,
             0);
    const QStringList kinds{QStringLiteral("pr"),     QStringLiteral("alexa"), QStringLiteral("google"),
                            QStringLiteral("blekko"), QStringLiteral("bing"),  QStringLiteral("altavista")};
    const QStringList lookup =
        QStringList{QStringLiteral("sitepop"),      QStringLiteral("lookup"),  QStringLiteral("--project"),
                    QStringLiteral("Garden"),       QStringLiteral("--kinds"), kinds.join(u','),
                    QStringLiteral("http://a.test")} +
        dataDir;
    const CliResult first =
        RunCli(QStringList{QStringLiteral("sitepop"), QStringLiteral("add"), QStringLiteral("--project"),
                           QStringLiteral("Garden"), QStringLiteral("a.test")} +
                   dataDir,
               temp.path(), QByteArray(), environment);
    QCOMPARE(first.exitCode, 1);
    QVERIFY2(first.err.endsWith(QStringLiteral("6 look-ups queued, 6 failed\n")), qPrintable(first.err));
    // One request per kind: each of the six look-ups was really sent, not refused before it left.
    QCOMPARE(server.Requests().size(), 6);

    const CliResult shown = RunCli(QStringList{QStringLiteral("sitepop"), QStringLiteral("show"),
                                               QStringLiteral("--project"), QStringLiteral("Garden")} +
                                       dataDir,
                                   temp.path());
    const QStringList lines = shown.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList heading = lines[0].split(u'\t');
    const QStringList cells = lines[1].split(u'\t');
    for (const char* column : {"PR", "PR Checked At", "Alexa Links", "Alexa Rank", "Alexa Checked At",
                               "Google Links", "Google Checked At", "Blekko Links", "Blekko Checked At",
                               "Bing Links", "Bing Checked At", "Altavista Links", "Altavista Checked At"}) {
        // A column that nothing was written to is not there at all.
        const QString cell = cells.value(int(heading.indexOf(QString::fromLatin1(column))));
        QVERIFY2(cell.isEmpty(), qPrintable(QString::fromLatin1(column) + u'=' + cell));
    }

    // Nothing counts as checked: every look-up is asked again at once.
    const CliResult again = RunCli(lookup, temp.path(), QByteArray(), environment);
    QVERIFY2(again.err.endsWith(QStringLiteral("6 look-ups queued, 6 failed\n")), qPrintable(again.err));
    QCOMPARE(server.Requests().size(), 12);
}

void SitePopVerbsTest::pageAnalyse()
{
    TempProfile temp;
    TempDataDir data;
    QCOMPARE(
        Run(temp, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Own")}).exitCode,
        0);
    const CliResult result =
        Run(temp, data,
            {QStringLiteral("page"), QStringLiteral("analyse"), QStringLiteral("--project"),
             QStringLiteral("Own"), QStringLiteral("http://a.test")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("001*Blue\n001*Blue Garden\n001*Blue Garden Chairs\n002*Chairs\n"
                                        "001*Garden\n001*Garden Chairs\n001*Top\n001*Top Chairs\n"
                                        "Anchor\tURL\tFull URL\tChecked?\n"
                                        "top\t#\thttp://a.test/\tU\n"
                                        "chairs\t/chairs.htm\thttp://a.test/chairs.htm\tN\n"));
}

void SitePopVerbsTest::pageThatCannotBeFetched()
{
    TempProfile temp;
    TempDataDir data;
    QCOMPARE(
        Run(temp, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Own")}).exitCode,
        0);
    const CliResult result =
        Run(temp, data,
            {QStringLiteral("page"), QStringLiteral("analyse"), QStringLiteral("--project"),
             QStringLiteral("Own"), QStringLiteral("http://a.test/reset")});
    // A page that cannot be fetched exits with 1, prints nothing on stdout and names the URL on
    // stderr.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith(QStringLiteral("Cannot fetch http://a.test/reset: ")),
             qPrintable(result.err));
    QCOMPARE(result.out, QString());

    // The failure is stored with the page's row.
    const CliResult shown = Run(temp, data,
                                {QStringLiteral("sitepop"), QStringLiteral("show"),
                                 QStringLiteral("--project"), QStringLiteral("Own")});
    const QStringList lines = shown.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The Error cell is found by its heading name, and its text must appear in the message the
    // analyse run printed.
    const QString error = lines[1].split(u'\t').value(lines[0].split(u'\t').indexOf(QStringLiteral("Error")));
    QVERIFY(!error.isEmpty());
    QVERIFY(result.err.contains(error));
}

void SitePopVerbsTest::unknownKindAndProject()
{
    TempProfile temp;
    TempDataDir data;
    const CliResult kind = Run(temp, data,
                               {QStringLiteral("sitepop"), QStringLiteral("lookup"),
                                QStringLiteral("--project"), QStringLiteral("None"),
                                QStringLiteral("--kinds"), QStringLiteral("ask"), QStringLiteral("a.test")});
    // The kind is checked before the project: the project None does not exist, yet the unknown
    // kind is what gets reported, with exit code 2.
    QCOMPARE(kind.exitCode, 2);
    QVERIFY(kind.err.contains(QStringLiteral("Unknown kind: ask")));
    const CliResult project = Run(temp, data,
                                  {QStringLiteral("sitepop"), QStringLiteral("show"),
                                   QStringLiteral("--project"), QStringLiteral("None")});
    // A missing project gives exit code 1, not the 2 used for a bad argument.
    QCOMPARE(project.exitCode, 1);
    QVERIFY(project.err.endsWith(QStringLiteral("Cannot open the project \"None\"\n")));
}

QTEST_GUILESS_MAIN(SitePopVerbsTest)
#include "tst_sitepopverbs.moc"

void SitePopVerbsTest::importRanksThenAdd()
{
    TempProfile temp;
    TempDataDir data;
    QTemporaryDir lists;
    // A Tranco-style list, one rank,domain pair per line.
    QFile tranco(lists.filePath(QStringLiteral("top-1m.csv")));
    QVERIFY(tranco.open(QIODevice::WriteOnly));
    tranco.write("1,google.com\n2,a.test\n");
    tranco.close();
    QFile cc(lists.filePath(QStringLiteral("ranks.txt")));
    QVERIFY(cc.open(QIODevice::WriteOnly));
    // The Common Crawl list starts with a heading line, and each host is written in reverse order
    // (test.a). The short line with only two fields is not counted, so one rank is imported:
    // harmonic position 7 and PageRank position 9.
    cc.write("#harmonicc_pos\t#harmonicc_val\t#pr_pos\t#pr_val\t#host_rev\ntest.a\t1\n"
             "7\t1.5E7\t9\t0.001\ttest.a\n");
    cc.close();

    const CliResult imported =
        Run(temp, data,
            {QStringLiteral("sitepop"), QStringLiteral("import-ranks"), QStringLiteral("--date"),
             QStringLiteral("2026-11-30"), QStringLiteral("tranco"), tranco.fileName()});
    QCOMPARE(imported.exitCode, 0);
    QCOMPARE(imported.out, QStringLiteral("2 Tranco ranks of 2026-11-30 imported\n"));
    const CliResult importedCc =
        Run(temp, data,
            {QStringLiteral("sitepop"), QStringLiteral("import-ranks"), QStringLiteral("--date"),
             QStringLiteral("2026-09-01"), QStringLiteral("cc"), cc.fileName()});
    QCOMPARE(importedCc.out, QStringLiteral("1 Common Crawl ranks of 2026-09-01 imported\n"));
    // Naming alexa as the list, with no --date, is rejected with exit code 2.
    const CliResult wrong = Run(temp, data,
                                {QStringLiteral("sitepop"), QStringLiteral("import-ranks"),
                                 QStringLiteral("alexa"), tranco.fileName()});
    QCOMPARE(wrong.exitCode, 2);

    QCOMPARE(Run(temp, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Garden")})
                 .exitCode,
             0);
    const CliResult added =
        Run(temp, data,
            {QStringLiteral("sitepop"), QStringLiteral("add"), QStringLiteral("--project"),
             QStringLiteral("Garden"), QStringLiteral("www.a.test")});
    const QStringList lines = added.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 2);
    const QStringList heading = lines[0].split(u'\t');
    const QStringList cells = lines[1].split(u'\t');
    const auto cell = [&](const char* column) {
        return cells.value(heading.indexOf(QString::fromLatin1(column)));
    };
    QCOMPARE(cell("Tranco Rank"), QStringLiteral("2"));
    QCOMPARE(cell("CC Harmonic Rank"), QStringLiteral("7"));
    QCOMPARE(cell("CC PageRank Rank"), QStringLiteral("9"));
    // The list dates are checked only by prefix, since the cells may hold more than the date.
    QVERIFY(cell("Tranco List Date").startsWith(QStringLiteral("2026-11-30")));
    QVERIFY(cell("CC List Date").startsWith(QStringLiteral("2026-09-01")));
}

// Two sites are added, so the sorted Tranco ranks must be 1 for google.com and 2 for the entry
// that matches the international name.
void SitePopVerbsTest::ranksOfInternationalNamesFromAnyLineForm()
{
    // A list with a byte-order mark, lines ended by CR alone, padded fields, a line far longer
    // than a buffer and one cut by a NUL; the site is added under its international name.
    TempProfile temp;
    TempDataDir data;
    QTemporaryDir lists;
    QFile tranco(lists.filePath(QStringLiteral("top-1m.csv")));
    QVERIFY(tranco.open(QIODevice::WriteOnly));
    // The QByteArray length 22 keeps the NUL byte and the text after it inside the written data;
    // without the explicit length, the literal would stop at the NUL.
    tranco.write("\xEF\xBB\xBF"
                 "1,google.com\r 2 , xn--mller-kva.de \r3," +
                 QByteArray(10000, 'x') + ".test\r" + QByteArray("4,evil.test\0tail.test\r", 22) +
                 "5,b.test\r");
    tranco.close();
    const CliResult imported =
        Run(temp, data,
            {QStringLiteral("sitepop"), QStringLiteral("import-ranks"), QStringLiteral("--date"),
             QStringLiteral("2026-11-30"), QStringLiteral("tranco"), tranco.fileName()});
    QCOMPARE(imported.exitCode, 0);
    QCOMPARE(imported.out, QStringLiteral("3 Tranco ranks of 2026-11-30 imported\n"));
    QVERIFY2(
        imported.err.contains(QStringLiteral("2 lines skipped, not \"rank,domain\" (the first is line 3)")),
        qPrintable(imported.err));

    QCOMPARE(Run(temp, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Garden")})
                 .exitCode,
             0);
    // The international name is given with a non-ASCII letter, a www prefix and a path, and it
    // must still match the padded line in the list.
    const CliResult added = Run(temp, data,
                                {QStringLiteral("sitepop"), QStringLiteral("add"),
                                 QStringLiteral("--project"), QStringLiteral("Garden"),
                                 QStringLiteral("http://www.m\u00FCller.de/"), QStringLiteral("google.com")});
    const QStringList lines = added.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 3, qPrintable(added.out + added.err));
    const QStringList heading = lines[0].split(u'\t');
    const int rank = int(heading.indexOf(QStringLiteral("Tranco Rank")));
    QVERIFY(rank >= 0);
    QStringList ranks;
    // Row 0 is the heading, so the loop starts at 1. The ranks are sorted because the order of the
    // rows is not checked.
    for (qsizetype i = 1; i < lines.size(); ++i)
        ranks.append(lines[i].split(u'\t').value(rank));
    ranks.sort();
    QCOMPARE(ranks, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}
