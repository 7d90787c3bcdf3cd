#include "CliRunner.h"
#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "TempDataDir.h"
#include "TempProfile.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// A Google result page of the current markup with the given addresses, in page order.
QByteArray GooglePage(const QList<QByteArray>& urls)
{
    QByteArray page =
        "<html><body><div id=\"result-stats\">About " + QByteArray::number(urls.size()) + " results</div>";
    for (const QByteArray& url : urls)
        page += "<div class=\"g\"><a href=\"" + url + "\"><h3 class=\"LC20lb\">Page " + url +
                "</h3></a><div class=\"VwiC3b\">About shoes.</div></div>";
    return page + "</body></html>";
}

QString GooglePath(const QString& keyword)
{
    return S("/search?q=") + QString(keyword).replace(u' ', u'+') + S("&num=100&gl=us&hl=en");
}

const QByteArray kBingRss = "<rss><channel><item><title>Crimson Pumps</title>"
                            "<link>http://pumps.test/crimson</link><description>Pumps.</description></item>"
                            "</channel></rss>";

} // namespace

// Keywords of a project grouped by the addresses their stored pages share, through the program.
class TestClusterVerbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clustersOfAProject()
    {
        CFixtureHttpServer server;
        // Addresses as result pages give them: the same page with and without "www.", a trailing
        // slash, a fragment or tracking parameters.
        server.Set(
            GooglePath(S("red shoes")),
            FixtureAnswer::Page(GooglePage({"https://www.shop.test/red/", "https://a.test/1",
                                            "https://b.test/2", "https://c.test/3", "https://d.test/4"})));
        server.Set(
            GooglePath(S("red shoe")),
            FixtureAnswer::Page(GooglePage({"http://shop.test/sale?utm_source=news", "https://www.a.test/1#x",
                                            "https://b.test/2/", "https://e.test/5", "https://f.test/6"})));
        server.Set(
            GooglePath(S("buy red shoes")),
            FixtureAnswer::Page(GooglePage({"https://c.test/3?gclid=1", "https://d.test/4",
                                            "https://g.test/7", "https://h.test/8", "https://i.test/9"})));
        server.Set(
            GooglePath(S("ruby slippers")),
            FixtureAnswer::Page(GooglePage({"https://j.test/10", "https://a.test/1", "https://k.test/11"})));
        server.Set(
            GooglePath(S("red shoes sale")),
            FixtureAnswer::Page(FixtureBytes(S("realdata/other/google_2016_captcha-sorry-page.html"))));
        server.Set(S("/search?q=crimson+pumps&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1"),
                   FixtureAnswer::Page(kBingRss));

        TempProfile temp;
        for (const QString& host : {S("www.google.com"), S("www.bing.com")}) {
            temp.profile().WriteProfileInt(host, S("Connection Min Wait"), 0);
            temp.profile().WriteProfileInt(host, S("Connection Max Wait"), 1);
        }
        temp.profile().WriteProfileString(S("Own Site"), S("Shoes"), S("www.shop.test"));
        temp.profile().Sync();
        QProcessEnvironment environment;
        environment.insert(S("FERNBROOK_CONNECT_TO"), server.ConnectToEntry(S("www.google.com")) + u',' +
                                                          server.ConnectToEntry(S("www.bing.com")));
        TempDataDir data;
        const QStringList dataDir{S("--data-dir"), data.path() + S("/")};
        const auto run = [&](const QStringList& args) {
            return RunCli(args + dataDir, temp.path(), QByteArray(), environment);
        };

        QCOMPARE(run({S("project"), S("new"), S("Shoes")}).exitCode, 0);
        QCOMPARE(run({S("research"), S("add"), S("--project"), S("Shoes"), S("--engine"), S("google"),
                      S("red shoes"), S("red shoe"), S("buy red shoes"), S("ruby slippers")})
                     .exitCode,
                 0);
        QCOMPARE(run({S("research"), S("add"), S("--project"), S("Shoes"), S("--engine"), S("bing"),
                      S("crimson pumps")})
                     .exitCode,
                 0);
        const CliResult blocked = run({S("research"), S("add"), S("--project"), S("Shoes"), S("--engine"),
                                       S("google"), S("red shoes sale")});
        QVERIFY2(blocked.out.contains(S("Google\tred shoes sale\tblocked\n")), qPrintable(blocked.out));
        const QString csv = data.write(S("volumes.csv"), "Keyword,Avg. monthly searches,Competition\n"
                                                         "Red Shoes,1000,0.5\nred shoe,800,0.5\n"
                                                         "buy red shoes,500,0.5\nred shoes sale,200,0.5\n");
        QCOMPARE(run({S("db"), S("import"), csv}).exitCode, 0);

        const QStringList clusters{S("research"), S("clusters"),     S("--project"),
                                   S("Shoes"),    S("--min-shared"), S("2")};
        const CliResult soft = run(clusters);
        QCOMPARE(soft.exitCode, 0);
        const QString heading = S("cluster\tpilot\tkeyword\tshared_urls\tvolume\tflags\tcluster_volume\n");
        const QString noData = S("\t\tcrimson pumps\t\t\tno data\t\n"
                                 "\t\tred shoes sale\t\t200\tno data\t\n");
        QCOMPARE(soft.out,
                 heading +
                     S("1\tred shoes\tred shoes\ta.test/1 b.test/2 c.test/3 d.test/4\t1000\tcannibal\t2300\n"
                       "1\tred shoes\tred shoe\ta.test/1 b.test/2\t800\tcannibal\t2300\n"
                       "1\tred shoes\tbuy red shoes\tc.test/3 d.test/4\t500\tcannibal\t2300\n"
                       "2\truby slippers\truby slippers\t\t\t\t\n") +
                     noData);
        QCOMPARE(soft.err, S("research clusters: 2 clusters, 2 keywords without data\n"
                             "2 keywords have no volume in the keyword database\n"));

        // Hard mode: buy red shoes shares nothing with red shoe. --own-site stands in for the setting.
        const CliResult hard =
            run(clusters + QStringList{S("--mode"), S("hard"), S("--own-site"), S("other.test")});
        QCOMPARE(hard.exitCode, 0);
        QCOMPARE(hard.out, heading +
                               S("1\tred shoes\tred shoes\ta.test/1 b.test/2\t1000\t\t1800\n"
                                 "1\tred shoes\tred shoe\ta.test/1 b.test/2\t800\t\t1800\n"
                                 "2\tbuy red shoes\tbuy red shoes\t\t500\t\t500\n"
                                 "3\truby slippers\truby slippers\t\t\t\t\n") +
                               noData);

        // Every engine: crimson pumps has data (from Bing); Bing groups none of the red shoes.
        const CliResult all = run(clusters + QStringList{S("--engine"), S("all")});
        QCOMPARE(all.exitCode, 0);
        const QStringList lines = all.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), S("cluster\tpilot\tkeyword\tshared_urls\tvolume\tflags\tcluster_volume\t"
                                   "google_bing_agreement"));
        QCOMPARE(lines.value(1),
                 S("1\tred shoes\tred shoes\ta.test/1 b.test/2 c.test/3 d.test/4\t1000\tcannibal\t"
                   "2300\t0.00"));
        QVERIFY2(lines.contains(S("2\tcrimson pumps\tcrimson pumps\t\t\t\t\t")), qPrintable(all.out));
        QCOMPARE(lines.constLast(), S("\t\tred shoes sale\t\t200\tno data\t\t"));

        // Wrong usage is refused before the project is read.
        for (const QStringList& wrong :
             {QStringList{S("--mode"), S("loose")}, QStringList{S("--engine"), S("altavista")},
              QStringList{S("--min-shared"), S("11")}, QStringList{S("--top"), S("0")}}) {
            const CliResult refused = run(clusters.mid(0, 4) + wrong);
            QCOMPARE(refused.exitCode, 2);
            QVERIFY(refused.err.startsWith(S("Usage: fernbrook-cli research clusters ")));
        }
    }
};

QTEST_GUILESS_MAIN(TestClusterVerbs)
#include "tst_clusterverbs.moc"
