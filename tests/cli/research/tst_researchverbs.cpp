/*
 * Runs the research, project, show and report verbs of the command-line tool end to end against a
 * local fixture HTTP server that answers exact search paths. The server gives a connect-to entry
 * for each engine host, and the test passes these in FERNBROOK_CONNECT_TO. The server's request
 * list then shows which look-ups reached it. Each slot creates its own temporary profile and data
 * folder and makes the project "Shoes" first. The verbs run in order because later ones read what
 * earlier ones stored. The checks cover printed tables, exit codes, request counts, the pause
 * entries a block writes into the profile, and a report compared byte for byte with a golden file.
 */
#include "CliRunner.h"
#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "TempProfile.h"
#include "core/settings/Profile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// Two Google results, each with a snippet, followed by a related-searches block that holds one
// link, "red heels". That block is the only feature the features table shows later.
const QByteArray kGooglePage =
    "<h3 class=\"r\"><a href=\"http://www.shoes.test/red/\">Cheap Red Shoes Online</a></h3>"
    "Red shoes delivered."
    "<h3 class=\"r\"><a href=\"http://www.shoes.test/kids\">Red Shoes For Kids</a></h3>"
    "Kids love red shoes."
    "<div id=\"brs\"><p><a href=\"/search?q=red+heels&amp;sa=X&amp;ved=0ENUCKAA\">red "
    "<b>heels</b></a></p></div>";
const QByteArray kYahooPage =
    "<h2>Web Results</h2><ol><li id=\"1\"><h3>Red Shoes For Kids</h3>"
    "<span class=url>www.kids.test/shoes</span><div class=\"abstr\">Sale.</div></li></ol>";
// One Bing RSS item with a description. The forced look-up test replaces this item and checks that
// "Boots." is gone.
const QByteArray kBingRss = "<rss><channel><item><title>Cheap Red Shoes Online</title>"
                            "<link>http://www.shoes.test/red</link><description>Boots.</description></item>"
                            "</channel></rss>";

// These request targets must equal the tool's own Google targets exactly, or the server has no
// answer for them. Spaces in the keyword become '+'.
const QString kRedGoogle = QStringLiteral("/search?q=red+shoes&num=100&gl=us&hl=en");
const QString kBlueGoogle = QStringLiteral("/search?q=blue+shoes&num=100&gl=us&hl=en");

// What Google sends a client that runs no scripts.
const QByteArray kScriptOnlyPage =
    "<!DOCTYPE html><html lang=\"en\"><head><title>Google Search</title></head><body><noscript>"
    "<meta content=\"0;url=/httpservice/retry/enablejs?sei=Xy\" http-equiv=\"refresh\">"
    "<div>Please click <a href=\"/httpservice/retry/enablejs?sei=Xy\">here</a> if you are not "
    "redirected within a few seconds.</div></noscript></body></html>";

} // namespace

class TestResearchVerbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One add asks all three engines; then every show table and the report are read from what was
    // stored.
    void researchAddShowAndReport()
    {
        CFixtureHttpServer server;
        // The three engines use different parameter names for the same keyword, so each needs its
        // own exact path.
        server.Set(S("/search?q=red+shoes&num=100&gl=us&hl=en"), FixtureAnswer::Page(kGooglePage));
        server.Set(S("/search?p=red+shoes&n=100&vc=us"), FixtureAnswer::Page(kYahooPage));
        server.Set(S("/search?q=red+shoes&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1"),
                   FixtureAnswer::Page(kBingRss));
        TempProfile temp;
        QStringList entries;
        // One entry per engine host, joined with commas, so that all three engines' look-ups reach
        // this one server.
        for (const QString& host : {S("www.google.com"), S("search.yahoo.com"), S("www.bing.com")})
            entries.append(server.ConnectToEntry(host));
        QProcessEnvironment environment;
        environment.insert(S("FERNBROOK_CONNECT_TO"), entries.join(QLatin1Char(',')));
        QTemporaryDir data;
        // Every verb gets the same data folder, so each one sees the project that "project new"
        // made.
        const QStringList dataDir{S("--data-dir"), data.path() + S("/")};

        QCOMPARE(RunCli(QStringList{S("project"), S("new"), S("Shoes")} + dataDir, temp.path()).exitCode, 0);
        const CliResult add =
            RunCli(QStringList{S("research"), S("add"), S("--project"), S("Shoes"), S("red shoes")} + dataDir,
                   temp.path(), QByteArray(), environment);
        QCOMPARE(add.exitCode, 0);
        // The counts follow the fixture pages: two h3 results for Google, one list item for Yahoo
        // and one RSS item for Bing.
        QVERIFY2(add.out.contains(S("Google\tred shoes\t2 results\n")), qPrintable(add.out));
        QVERIFY(add.out.contains(S("Yahoo\tred shoes\t1 results\n")));
        QVERIFY(add.out.contains(S("Bing\tred shoes\t1 results\n")));
        // Three requests, one per engine. The count is checked again after the second add.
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
        // With --keyword, the sites table still lists the host that Google and Bing both returned.
        QVERIFY(sites.out.contains(S("www.shoes.test\t2000125\t")));

        const CliResult suggestions = RunCli(QStringList{S("research"), S("show"), S("--project"), S("Shoes"),
                                                         S("--table"), S("suggestions")} +
                                                 dataDir,
                                             temp.path());
        // The related search of the page first, with where it came from.
        QVERIFY2(suggestions.out.startsWith(S("Keyword\tFrequency\tRank\tSource\nred heels\t1\t1\tGoogle: "
                                              "related searches\nRed Shoes\t")),
                 qPrintable(suggestions.out));

        const CliResult features = RunCli(
            QStringList{S("research"), S("show"), S("--project"), S("Shoes"), S("--table"), S("features")} +
                dataDir,
            temp.path());
        QCOMPARE(features.exitCode, 0);
        // The whole features table: one row, taken from kGooglePage's related-searches block with
        // its single item. The addresses and owner cells are empty.
        QCOMPARE(
            features.out,
            S("engine\ttype\tabove\titems\taddresses\towner\nGoogle\trelated_searches\t2\tred heels\t\t\n"));

        const CliResult results = RunCli(
            QStringList{S("research"), S("show"), S("--project"), S("Shoes"), S("--table"), S("results")} +
                dataDir,
            temp.path());
        QVERIFY(results.out.contains(S("Yahoo\t1\thttp://www.kids.test/shoes\tRed Shoes For Kids\tSale\n")));

        // Fresh pages are not fetched again.
        const CliResult again =
            RunCli(QStringList{S("research"), S("add"), S("--project"), S("Shoes"), S("red shoes")} + dataDir,
                   temp.path(), QByteArray(), environment);
        // Skipping fresh pages is not a failure, so the exit code stays 0.
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(server.Requests().size(), 3);

        const QString report = data.filePath(S("report.htm"));
        const CliResult written = RunCli(
            QStringList{S("report"), S("--project"), S("Shoes"), S("--out"), report} + dataDir, temp.path());
        QCOMPARE(written.exitCode, 0);
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The report starts with the UTF-8 byte order mark, and its lines end in CRLF.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF<html>\r\n<head>\r\n"));
        QVERIFY(bytes.contains("<h3>Keyword: red shoes</h3>\r\n"));
        // These two checks find no doubled carriage return and no bare LF: every newline belongs
        // to a CRLF.
        QVERIFY(!bytes.contains("\r\r\n"));
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
        // The whole page, as the program wrote it once and a reader checked it.
        const QByteArray golden = FixtureBytes(S("golden/report/red-shoes.htm"));
        // On a mismatch, the new report is copied to the system temporary folder for comparison.
        // The old copy is removed first because QFile::copy does not overwrite an existing file.
        if (golden != bytes) {
            QFile::remove(QDir::temp().filePath(S("red-shoes.htm")));
            QFile::copy(report, QDir::temp().filePath(S("red-shoes.htm")));
        }
        QVERIFY2(golden == bytes, "the report differs from golden/report/red-shoes.htm (written to the "
                                  "temporary folder)");
    }

    // A region outside the table, a keyword the project does not hold: refused with the reason.
    void refusals()
    {
        CFixtureHttpServer server;
        TempProfile temp;
        QProcessEnvironment environment;
        // Only the host for region zz is routed to the server, so any request at all would show
        // that the refusal came too late.
        environment.insert(S("FERNBROOK_CONNECT_TO"), server.ConnectToEntry(S("www.google.zz")));
        QTemporaryDir data;
        const QStringList dataDir{S("--data-dir"), data.path() + S("/")};
        QCOMPARE(RunCli(QStringList{S("project"), S("new"), S("Shoes")} + dataDir, temp.path()).exitCode, 0);

        const CliResult region = RunCli(QStringList{S("research"), S("add"), S("--project"), S("Shoes"),
                                                    S("--region"), S("zz"), S("red shoes")} +
                                            dataDir,
                                        temp.path(), QByteArray(), environment);
        // An unknown region exits with 2. The message must list the known regions, and us and uk
        // must each appear with spaces around them.
        QCOMPARE(region.exitCode, 2);
        QVERIFY2(region.err.startsWith(S("Unknown region \"zz\"; the regions are: ")),
                 qPrintable(region.err));
        QVERIFY(region.err.contains(S(" us ")));
        QVERIFY(region.err.contains(S(" uk ")));
        // No request reached the server, so the region was refused before any look-up.
        QVERIFY(server.Requests().isEmpty());
        const CliResult show =
            RunCli(QStringList{S("project"), S("show"), S("Shoes")} + dataDir, temp.path());
        // The refused add left the project as it was: the region is still us and no keyword was
        // stored.
        QVERIFY(show.out.startsWith(S("region: us:United States\n")));
        QVERIFY(!show.out.contains(S("keyword: ")));

        const QString report = data.filePath(S("report.htm"));
        const CliResult unknown = RunCli(QStringList{S("report"), S("--project"), S("Shoes"), S("--keyword"),
                                                     S("blue shoes"), S("--out"), report} +
                                             dataDir,
                                         temp.path());
        // An unknown keyword exits with 1, not 2, and no report file is created.
        QCOMPARE(unknown.exitCode, 1);
        QCOMPARE(unknown.err, S("The project has no keyword \"blue shoes\"\n"));
        QVERIFY(!QFile::exists(report));
        // show refuses the same keyword with the same message and exit code.
        const CliResult table = RunCli(QStringList{S("research"), S("show"), S("--project"), S("Shoes"),
                                                   S("--keyword"), S("blue shoes"), S("--table"), S("urls")} +
                                           dataDir,
                                       temp.path());
        QCOMPARE(table.exitCode, 1);
        QCOMPARE(table.err, S("The project has no keyword \"blue shoes\"\n"));
    }

    // After a full add, a forced Bing look-up is tried three times. A failure keeps every stored
    // page. A success replaces only Bing's page. An empty valid answer still succeeds.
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
        // Every call gets the data folder and the routing environment. Between calls, the test
        // changes the server's answers for the Bing path.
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
        // Four requests: three from the first add plus the forced Bing one. So --force fetched a
        // page that was still fresh, and --engine kept Google and Yahoo out.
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
        // The old Bing description "Boots." is gone, so the old page was replaced rather than
        // merged. The new item has no description.
        QVERIFY(!after.contains(S("Boots.")));

        // A valid answer without results is no failure.
        server.Set(bingPath, FixtureAnswer::Page("<rss><channel></channel></rss>"));
        // An RSS channel with no items counts as an answer with zero results, so the exit code is
        // 0.
        QCOMPARE(run(forceBing).exitCode, 0);
    }

    // Each call exits with 2 even though project X was never made: a missing keyword, an unknown
    // engine, an unknown table, and a report with no output file.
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
        // The blocked engine's line shows "blocked" where a result count would be.
        QVERIFY2(add.out.contains(S("Google\tred shoes\tblocked\n")), qPrintable(add.out));

        const CliResult results = RunCli(
            QStringList{S("research"), S("show"), S("--project"), S("Shoes"), S("--table"), S("results")} +
                dataDir,
            temp.path());
        QCOMPARE(results.exitCode, 0);
        // The results table keeps one Google row, marked blocked, with empty URL, title and
        // snippet cells.
        QCOMPARE(results.out, S("Engine\t#\tURL\tTitle\tSnippet\nGoogle\tblocked\t\t\t\n"));
        const CliResult sites = RunCli(
            QStringList{S("research"), S("show"), S("--project"), S("Shoes"), S("--table"), S("sites")} +
                dataDir,
            temp.path());
        // The sites table reports the blocked engine on standard error.
        QCOMPARE(sites.err, S("Google: blocked\n"));
    }

    // A block fails the command at once: the blocked look-up is named, the engine's other look-ups
    // are not made while it is paused, in this process and in the next one.
    void blockedEnginePausesAcrossProcesses()
    {
        CFixtureHttpServer server;
        server.Set(kRedGoogle, FixtureAnswer::Page(FixtureBytes(
                                   QStringLiteral("realdata/other/google_2020_recaptcha-block-page.html"))));
        server.Set(kBlueGoogle, FixtureAnswer::Page(kGooglePage));
        TempProfile temp;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("FERNBROOK_CONNECT_TO"),
                           server.ConnectToEntry(QStringLiteral("www.google.com")));
        QTemporaryDir data;
        const QStringList dataDir{QStringLiteral("--data-dir"), data.path() + QStringLiteral("/")};
        QCOMPARE(
            RunCli(QStringList{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shoes")} +
                       dataDir,
                   temp.path())
                .exitCode,
            0);
        const QStringList add{QStringLiteral("research"),  QStringLiteral("add"),
                              QStringLiteral("--project"), QStringLiteral("Shoes"),
                              QStringLiteral("--engine"),  QStringLiteral("google")};
        // The clock covers the first two runs. The later check shows that the second run did not
        // sit out the pause.
        QElapsedTimer clock;
        clock.start();
        const CliResult first =
            RunCli(add + QStringList{QStringLiteral("red shoes"), QStringLiteral("blue shoes")} + dataDir,
                   temp.path(), QByteArray(), environment);
        // The run exits with 1. "red shoes" was asked and blocked; "blue shoes" was not made while
        // Google was paused, so the server saw one request.
        QCOMPARE(first.exitCode, 1);
        QVERIFY2(first.out.contains(QStringLiteral("Google\tred shoes\tblocked\n")), qPrintable(first.out));
        QVERIFY2(
            first.err.contains(QStringLiteral("Google look-up of \"red shoes\" blocked: a captcha page\n")),
            qPrintable(first.err));
        const QRegularExpression paused(
            QStringLiteral("Google is paused after a block until \\d\\d:\\d\\d; 1 look-up not made\n"));
        QVERIFY2(first.err.contains(paused), qPrintable(first.err));
        QVERIFY(first.err.endsWith(
            QStringLiteral("research add: 2 look-ups queued, 0 failed, 1 blocked, 1 not made\n")));
        QCOMPARE(server.Requests().size(), 1);

        // The pause is in the profile, with its end and the row of blocks.
        {
            CProfile profile(temp.path());
            const QDateTime until = QDateTime::fromString(
                profile.GetProfileString(QStringLiteral("www.google.com"), QStringLiteral("Blocked Until")),
                Qt::ISODateWithMs);
            QVERIFY(until.isValid());
            // Whole minutes left until the stored end; integer division truncates. The range
            // allows for that truncation and for the time the runs took.
            const qint64 minutes = QDateTime::currentDateTime().secsTo(until) / 60;
            QVERIFY2(minutes >= 28 && minutes <= 30, qPrintable(QString::number(minutes)));
            // The profile holds a count of one block.
            QCOMPARE(
                profile.GetProfileInt(QStringLiteral("www.google.com"), QStringLiteral("Blocks In Row"), 0),
                1);
        }

        // The next process keeps to it and does not wait for it.
        const CliResult second = RunCli(add + QStringList{QStringLiteral("blue shoes")} + dataDir,
                                        temp.path(), QByteArray(), environment);
        QCOMPARE(second.exitCode, 1);
        QVERIFY2(second.err.contains(paused), qPrintable(second.err));
        // Still one request: the second process read the pause from the profile and sent nothing
        // to Google.
        QCOMPARE(server.Requests().size(), 1);
        QVERIFY(clock.elapsed() < 20000);

        // Once the pause is over the engine is asked again; the look-up goes out with a current
        // browser's name.
        {
            CProfile profile(temp.path());
            // Writes the stored end one minute in the past, in ISO format with milliseconds, so
            // the pause is over without waiting.
            profile.WriteProfileString(
                QStringLiteral("www.google.com"), QStringLiteral("Blocked Until"),
                QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs));
        }
        const CliResult third = RunCli(add + QStringList{QStringLiteral("blue shoes")} + dataDir, temp.path(),
                                       QByteArray(), environment);
        QCOMPARE(third.exitCode, 0);
        QCOMPARE(server.Requests().size(), 2);
        // No user agent is written to this profile. The request's User-Agent must still start with
        // "Mozilla/5.0 (" and contain "Chrome/".
        QVERIFY2(server.Requests().last().rawHeaders.contains("User-Agent: Mozilla/5.0 ("),
                 server.Requests().last().rawHeaders.constData());
        QVERIFY(server.Requests().last().rawHeaders.contains("Chrome/"));
    }

    // Google's page for clients without JavaScript is no "0 results": blocked, and the reason says
    // that the engine wants a browser.
    void scriptOnlyPageIsBlocked()
    {
        CFixtureHttpServer server;
        server.Set(kRedGoogle, FixtureAnswer::Page(kScriptOnlyPage));
        TempProfile temp;
        // The agent is written and synced before the tool starts, so the child process reads it
        // from the profile.
        temp.profile().Write(ProfileKeys::UserAgent, QStringLiteral("Fernbrook Test Agent/1.0"));
        temp.profile().Sync();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("FERNBROOK_CONNECT_TO"),
                           server.ConnectToEntry(QStringLiteral("www.google.com")));
        QTemporaryDir data;
        const QStringList dataDir{QStringLiteral("--data-dir"), data.path() + QStringLiteral("/")};
        QCOMPARE(
            RunCli(QStringList{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shoes")} +
                       dataDir,
                   temp.path())
                .exitCode,
            0);
        const CliResult add =
            RunCli(QStringList{QStringLiteral("research"), QStringLiteral("add"), QStringLiteral("--project"),
                               QStringLiteral("Shoes"), QStringLiteral("--engine"), QStringLiteral("google"),
                               QStringLiteral("red shoes")} +
                       dataDir,
                   temp.path(), QByteArray(), environment);
        QCOMPARE(add.exitCode, 1);
        QVERIFY2(add.out.contains(QStringLiteral("Google\tred shoes\tblocked\n")), qPrintable(add.out));
        // The page has no captcha, yet the look-up counts as blocked, and the reason says that the
        // engine wants a browser.
        QVERIFY2(add.err.contains(QStringLiteral("the engine wants a browser")), qPrintable(add.err));
        QVERIFY(add.err.contains(QStringLiteral(", 1 blocked")));
        // The user agent is a setting.
        QCOMPARE(server.Requests().size(), 1);
        // The header must carry exactly the written agent, followed by CRLF.
        QVERIFY(server.Requests().first().rawHeaders.contains("User-Agent: Fernbrook Test Agent/1.0\r\n"));
    }

    // A SearXNG answer cut short is a failed look-up; one that reports the engine suspended is a
    // blocked one. Neither reads as "0 results", and the instance is asked again next time.
    void searxAnswersThatAreNoResults_data()
    {
        // Per row: answer is the body the server returns, said is the expected error line, and
        // shown is the expected printed row.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("shown");
        // The JSON stops in the middle of a string, so it cannot be parsed.
        QTest::newRow("cut short") << QByteArray("{\"query\": \"red shoes\", \"number_of_results\": 0, "
                                                 "\"results\": [{\"url\": \"https://www.shoes.test/\", \"ti")
                                   << QStringLiteral(
                                          "Google look-up of \"red shoes\" failed: The SearXNG answer "
                                          "cannot be read (cut short, or not JSON)\n")
                                   << QStringLiteral("Google\tred shoes\tThe SearXNG answer cannot be read");
        QTest::newRow("engine suspended")
            << QByteArray("{\"query\": \"red shoes\", \"number_of_results\": 0, \"results\": [], "
                          "\"unresponsive_engines\": [[\"google\", \"Suspended: CAPTCHA\"]]}")
            << QStringLiteral("Google look-up of \"red shoes\" blocked: the SearXNG instance reports Google "
                              "unresponsive: Suspended: CAPTCHA\n")
            << QStringLiteral("Google\tred shoes\tblocked\n");
    }

    void searxAnswersThatAreNoResults()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, said);
        QFETCH(QString, shown);
        CFixtureHttpServer server;
        // The only path the server answers is this SearXNG-style JSON target, so the Google
        // look-up must be sent there.
        server.Set(QStringLiteral("/search?q=red+shoes&format=json&engines=google&pageno=1"),
                   FixtureAnswer::Page(answer, "application/json"));
        TempProfile temp;
        // The profile points Google's Search Source at the server's base URL. No
        // FERNBROOK_CONNECT_TO is set in this test.
        temp.profile().WriteProfileString(QStringLiteral("Google"), QStringLiteral("Search Source"),
                                          server.Url(QString()));
        temp.profile().Sync();
        QTemporaryDir data;
        const QStringList dataDir{QStringLiteral("--data-dir"), data.path() + QStringLiteral("/")};
        QCOMPARE(
            RunCli(QStringList{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shoes")} +
                       dataDir,
                   temp.path())
                .exitCode,
            0);
        const QStringList add =
            QStringList{QStringLiteral("research"), QStringLiteral("add"),      QStringLiteral("--project"),
                        QStringLiteral("Shoes"),    QStringLiteral("--engine"), QStringLiteral("google"),
                        QStringLiteral("red shoes")} +
            dataDir;
        const CliResult first = RunCli(add, temp.path());
        QCOMPARE(first.exitCode, 1);
        QVERIFY2(first.err.contains(said), qPrintable(first.err));
        QVERIFY2(first.out.contains(shown), qPrintable(first.out));
        QVERIFY(!first.out.contains(QStringLiteral("0 results")));
        const CliResult second = RunCli(add, temp.path());
        QCOMPARE(second.exitCode, 1);
        // Two requests: neither answer was kept as a fresh page, and even the suspended row did
        // not stop the second add from asking again.
        QCOMPARE(server.Requests().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestResearchVerbs)
#include "tst_researchverbs.moc"
