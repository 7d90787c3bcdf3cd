#include "CliRunner.h"
#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "TempProfile.h"

#include <QTemporaryDir>
#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

const QByteArray kGooglePage =
    "<h3 class=\"r\"><a href=\"http://www.shoes.test/red/\">Cheap Red Shoes Online</a></h3>"
    "Red shoes delivered."
    "<h3 class=\"r\"><a href=\"http://www.shoes.test/kids\">Red Shoes For Kids</a></h3>"
    "Kids love red shoes.";
const QByteArray kYahooPage =
    "<h2>Web Results</h2><ol><li id=\"1\"><h3>Red Shoes For Kids</h3>"
    "<span class=url>www.kids.test/shoes</span><div class=\"abstr\">Sale.</div></li></ol>";
const QByteArray kBingRss = "<rss><channel><item><title>Cheap Red Shoes Online</title>"
                            "<link>http://www.shoes.test/red</link><description>Boots.</description></item>"
                            "</channel></rss>";

} // namespace

class TestResearchVerbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void researchAddShowAndReport()
    {
        CFixtureHttpServer server;
        server.Set(S("/search?q=red+shoes&num=100&gl=us&hl=en"), FixtureAnswer::Page(kGooglePage));
        server.Set(S("/search?p=red+shoes&n=100&vc=us"), FixtureAnswer::Page(kYahooPage));
        server.Set(S("/search?q=red+shoes&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1"),
                   FixtureAnswer::Page(kBingRss));
        TempProfile temp;
        QStringList entries;
        for (const QString& host : {S("www.google.com"), S("search.yahoo.com"), S("www.bing.com")})
            entries.append(server.ConnectToEntry(host));
        QProcessEnvironment environment;
        environment.insert(S("FERNBROOK_CONNECT_TO"), entries.join(QLatin1Char(',')));
        QTemporaryDir data;
        const QStringList dataDir{S("--data-dir"), data.path() + S("/")};

        QCOMPARE(RunCli(QStringList{S("project"), S("new"), S("Shoes")} + dataDir, temp.path()).exitCode, 0);
        const CliResult add =
            RunCli(QStringList{S("research"), S("add"), S("--project"), S("Shoes"), S("red shoes")} + dataDir,
                   temp.path(), QByteArray(), environment);
        QCOMPARE(add.exitCode, 0);
        QVERIFY2(add.out.contains(S("Google\tred shoes\t2 results\n")), qPrintable(add.out));
        QVERIFY(add.out.contains(S("Yahoo\tred shoes\t1 results\n")));
        QVERIFY(add.out.contains(S("Bing\tred shoes\t1 results\n")));
        QCOMPARE(server.Requests().size(), 3);
        // Not a terminal: no progress, only the summary.
        QCOMPARE(add.err, S("research add: 3 look-ups queued, 0 failed\n"));

        const CliResult urls = RunCli(
            QStringList{S("research"), S("show"), S("--project"), S("Shoes"), S("--table"), S("urls")} +
                dataDir,
            temp.path());
        QCOMPARE(urls.exitCode, 0);
        const QStringList lines = urls.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(0).startsWith(S("URL\tRaw Strength\t")));
        QVERIFY(lines.at(1).startsWith(S("http://www.shoes.test/red\t2000000\t")));

        const CliResult sites = RunCli(QStringList{S("research"), S("show"), S("--project"), S("Shoes"),
                                                   S("--keyword"), S("red shoes"), S("--table"), S("sites")} +
                                           dataDir,
                                       temp.path());
        QVERIFY(sites.out.contains(S("www.shoes.test\t2000125\t")));

        const CliResult suggestions = RunCli(QStringList{S("research"), S("show"), S("--project"), S("Shoes"),
                                                         S("--table"), S("suggestions")} +
                                                 dataDir,
                                             temp.path());
        QVERIFY2(suggestions.out.startsWith(S("Keyword\tFrequency\tRank\nRed Shoes\t")),
                 qPrintable(suggestions.out));

        const CliResult results = RunCli(
            QStringList{S("research"), S("show"), S("--project"), S("Shoes"), S("--table"), S("results")} +
                dataDir,
            temp.path());
        QVERIFY(results.out.contains(S("Yahoo\t1\thttp://www.kids.test/shoes\tRed Shoes For Kids\tSale\n")));

        // Fresh pages are not fetched again.
        const CliResult again =
            RunCli(QStringList{S("research"), S("add"), S("--project"), S("Shoes"), S("red shoes")} + dataDir,
                   temp.path(), QByteArray(), environment);
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(server.Requests().size(), 3);

        const QString report = data.filePath(S("report.htm"));
        const CliResult written = RunCli(
            QStringList{S("report"), S("--project"), S("Shoes"), S("--out"), report} + dataDir, temp.path());
        QCOMPARE(written.exitCode, 0);
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF<html>\r\n<head>\r\n"));
        QVERIFY(bytes.contains("<h3>Keyword: red shoes</h3>\r\n"));
        QVERIFY(!bytes.contains("\r\r\n"));
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
    }

    // A region outside the table, a keyword the project does not hold: refused with the reason.
    void refusals()
    {
        CFixtureHttpServer server;
        TempProfile temp;
        QProcessEnvironment environment;
        environment.insert(S("FERNBROOK_CONNECT_TO"), server.ConnectToEntry(S("www.google.zz")));
        QTemporaryDir data;
        const QStringList dataDir{S("--data-dir"), data.path() + S("/")};
        QCOMPARE(RunCli(QStringList{S("project"), S("new"), S("Shoes")} + dataDir, temp.path()).exitCode, 0);

        const CliResult region = RunCli(QStringList{S("research"), S("add"), S("--project"), S("Shoes"),
                                                    S("--region"), S("zz"), S("red shoes")} +
                                            dataDir,
                                        temp.path(), QByteArray(), environment);
        QCOMPARE(region.exitCode, 2);
        QVERIFY2(region.err.startsWith(S("Unknown region \"zz\"; the regions are: ")),
                 qPrintable(region.err));
        QVERIFY(region.err.contains(S(" us ")));
        QVERIFY(region.err.contains(S(" uk ")));
        QVERIFY(server.Requests().isEmpty());
        const CliResult show =
            RunCli(QStringList{S("project"), S("show"), S("Shoes")} + dataDir, temp.path());
        QVERIFY(show.out.startsWith(S("region: us:United States\n")));
        QVERIFY(!show.out.contains(S("keyword: ")));

        const QString report = data.filePath(S("report.htm"));
        const CliResult unknown = RunCli(QStringList{S("report"), S("--project"), S("Shoes"), S("--keyword"),
                                                     S("blue shoes"), S("--out"), report} +
                                             dataDir,
                                         temp.path());
        QCOMPARE(unknown.exitCode, 1);
        QCOMPARE(unknown.err, S("The project has no keyword \"blue shoes\"\n"));
        QVERIFY(!QFile::exists(report));
        const CliResult table = RunCli(QStringList{S("research"), S("show"), S("--project"), S("Shoes"),
                                                   S("--keyword"), S("blue shoes"), S("--table"), S("urls")} +
                                           dataDir,
                                       temp.path());
        QCOMPARE(table.exitCode, 1);
        QCOMPARE(table.err, S("The project has no keyword \"blue shoes\"\n"));
    }

    void forcedLookupsReplaceOnlyWhatArrives()
    {
        const QString bingPath =
            S("/search?q=red+shoes&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1");
        CFixtureHttpServer server;
        server.Set(S("/search?q=red+shoes&num=100&gl=us&hl=en"), FixtureAnswer::Page(kGooglePage));
        server.Set(S("/search?p=red+shoes&n=100&vc=us"), FixtureAnswer::Page(kYahooPage));
        server.Set(bingPath, FixtureAnswer::Page(kBingRss));
        TempProfile temp;
        QStringList entries;
        for (const QString& host : {S("www.google.com"), S("search.yahoo.com"), S("www.bing.com")})
            entries.append(server.ConnectToEntry(host));
        QProcessEnvironment environment;
        environment.insert(S("FERNBROOK_CONNECT_TO"), entries.join(QLatin1Char(',')));
        QTemporaryDir data;
        const QStringList dataDir{S("--data-dir"), data.path() + S("/")};
        const auto run = [&](const QStringList& args) {
            return RunCli(args + dataDir, temp.path(), QByteArray(), environment);
        };
        const QStringList add{S("research"), S("add"), S("--project"), S("Shoes")};
        const QStringList forceBing =
            add + QStringList{S("--engine"), S("bing"), S("--force"), S("red shoes")};
        const QStringList show{S("research"), S("show"),    S("--project"),
                               S("Shoes"),    S("--table"), S("results")};
        QCOMPARE(run({S("project"), S("new"), S("Shoes")}).exitCode, 0);
        QCOMPARE(run(add + QStringList{S("red shoes")}).exitCode, 0);
        const QString before = run(show).out;
        QCOMPARE(before.count(QLatin1Char('\n')), 5); // heading, two Google, one Yahoo, one Bing

        // Bing fails: every page stays, the failure is told and the command fails.
        server.Set(bingPath, FixtureAnswer::Status(503));
        const CliResult failed = run(forceBing);
        QCOMPARE(failed.exitCode, 1);
        QVERIFY2(failed.err.contains(S("Bing look-up of \"red shoes\" failed: Error: 503")),
                 qPrintable(failed.err));
        QCOMPARE(server.Requests().size(), 4);
        QCOMPARE(run(show).out, before);

        // Bing answers: only its page is replaced; Google's and Yahoo's results stay.
        server.Set(bingPath,
                   FixtureAnswer::Page("<rss><channel><item><title>Red Boots</title>"
                                       "<link>http://www.boots.test/</link></item></channel></rss>"));
        QCOMPARE(run(forceBing).exitCode, 0);
        const QString after = run(show).out;
        QVERIFY2(after.contains(S("Google\t2\thttp://www.shoes.test/kids\t")), qPrintable(after));
        QVERIFY(after.contains(S("Yahoo\t1\thttp://www.kids.test/shoes\t")));
        QVERIFY(after.contains(S("Bing\t1\thttp://www.boots.test/\tRed Boots\t")));
        QVERIFY(!after.contains(S("Boots.")));

        // A valid answer without results is no failure.
        server.Set(bingPath, FixtureAnswer::Page("<rss><channel></channel></rss>"));
        QCOMPARE(run(forceBing).exitCode, 0);
    }

    void badArguments()
    {
        TempProfile temp;
        QCOMPARE(RunCli({S("research"), S("add"), S("--project"), S("X")}, temp.path()).exitCode, 2);
        QCOMPARE(
            RunCli({S("research"), S("add"), S("--project"), S("X"), S("--engine"), S("altavista"), S("k")},
                   temp.path())
                .exitCode,
            2);
        QCOMPARE(RunCli({S("research"), S("show"), S("--project"), S("X"), S("--table"), S("nothing")},
                        temp.path())
                     .exitCode,
                 2);
        QCOMPARE(RunCli({S("report"), S("--project"), S("X")}, temp.path()).exitCode, 2);
    }

    // A captcha instead of results: the look-up says "blocked", the keyword keeps no page of that
    // engine, and show marks the engine.
    void blockedLookupIsShownAsBlocked()
    {
        CFixtureHttpServer server;
        server.Set(
            S("/search?q=red+shoes&num=100&gl=us&hl=en"),
            FixtureAnswer::Page(FixtureBytes(S("realdata/other/google_2020_recaptcha-block-page.html"))));
        TempProfile temp;
        QProcessEnvironment environment;
        environment.insert(S("FERNBROOK_CONNECT_TO"), server.ConnectToEntry(S("www.google.com")));
        QTemporaryDir data;
        const QStringList dataDir{S("--data-dir"), data.path() + S("/")};
        QCOMPARE(RunCli(QStringList{S("project"), S("new"), S("Shoes")} + dataDir, temp.path()).exitCode, 0);
        const CliResult add = RunCli(QStringList{S("research"), S("add"), S("--project"), S("Shoes"),
                                                 S("--engine"), S("google"), S("red shoes")} +
                                         dataDir,
                                     temp.path(), QByteArray(), environment);
        QVERIFY2(add.out.contains(S("Google\tred shoes\tblocked\n")), qPrintable(add.out));

        const CliResult results = RunCli(
            QStringList{S("research"), S("show"), S("--project"), S("Shoes"), S("--table"), S("results")} +
                dataDir,
            temp.path());
        QCOMPARE(results.exitCode, 0);
        QCOMPARE(results.out, S("Engine\t#\tURL\tTitle\tSnippet\nGoogle\tblocked\t\t\t\n"));
        const CliResult sites = RunCli(
            QStringList{S("research"), S("show"), S("--project"), S("Shoes"), S("--table"), S("sites")} +
                dataDir,
            temp.path());
        QCOMPARE(sites.err, S("Google: blocked\n"));
    }
};

QTEST_GUILESS_MAIN(TestResearchVerbs)
#include "tst_researchverbs.moc"
