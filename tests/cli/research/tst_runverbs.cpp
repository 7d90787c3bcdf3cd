#include "CliRunner.h"
#include "FixtureHttpServer.h"
#include "SanitizerSlowdown.h"
#include "TempProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

const QStringList kKeywords{S("kw a"), S("kw b"), S("kw c"), S("kw d"), S("kw e")};

QString Plus(const QString& keyword)
{
    return QString(keyword).replace(u' ', u'+');
}

QString BingPath(const QString& keyword)
{
    return S("/search?q=") + Plus(keyword) +
           S("&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1");
}

QString GooglePath(const QString& keyword)
{
    return S("/search?q=") + Plus(keyword) + S("&num=100&gl=us&hl=en");
}

QByteArray BingRss(const QString& keyword)
{
    return "<rss><channel><item><title>" + keyword.toUtf8() +
           "</title><link>http://shop.test/a</link><description>Shoes.</description></item></channel></rss>";
}

QByteArray GooglePage(const QString& keyword)
{
    return "<h3 class=\"r\"><a href=\"http://shop.test/" + Plus(keyword).toUtf8() + "\">" + keyword.toUtf8() +
           "</a></h3>Snippet.";
}

const QByteArray kCaptcha = "<html><body><form id=\"captcha-form\">Solve it</form></body></html>";

// "2026-01-05T" + time + ":00Z".
QString On5th(const QString& time)
{
    return S("2026-01-05T") + time + S(":00Z");
}

// A project "Shoes" with five keywords (looked up in Yahoo at 09:00), its look-ups sent to the
// fixture server, one look-up at a time without host waits, and a block pausing an engine for 30
// minutes, doubled for each further block.
class RunRig
{
public:
    // The data folder is a folder of that name in a temporary one.
    explicit RunRig(const QString& folder = QString())
        : m_dataPath(m_data.path() + u'/' + (folder.isEmpty() ? QString() : folder + u'/'))
    {
        for (const QString& host : {S("www.google.com"), S("search.yahoo.com"), S("www.bing.com")}) {
            m_entries.append(m_server.ConnectToEntry(host));
            m_temp.profile().WriteProfileInt(host, S("Connection Min Wait"), 0);
            m_temp.profile().WriteProfileInt(host, S("Connection Max Wait"), 0);
        }
        m_temp.profile().WriteProfileInt(S("Settings"), S("Blocked Pause (Minutes)"), 30);
        m_temp.profile().WriteProfileInt(S("Settings"), S("Max Simul Http Connections"), 0);
        m_temp.profile().Sync();
        QDir().mkpath(m_dataPath);
        m_dataDir = QStringList{S("--data-dir"), m_dataPath};
        for (const QString& keyword : kKeywords) {
            m_server.Set(S("/search?p=") + Plus(keyword) + S("&n=100&vc=us"),
                         FixtureAnswer::Page("<h2>Web Results</h2><ol><li id=\"1\"><h3>" + keyword.toUtf8() +
                                             "</h3><span class=url>shop.test/a</span></li></ol>"));
            ServeBing(keyword, FixtureAnswer::Page(BingRss(keyword), "application/rss+xml"));
            m_server.Set(GooglePath(keyword), FixtureAnswer::Page(GooglePage(keyword)));
        }
    }

    bool Build()
    {
        if (Run({S("project"), S("new"), S("Shoes")}).exitCode != 0)
            return false;
        const CliResult add =
            Run(QStringList{S("research"), S("add"), S("--project"), S("Shoes"), S("--engine"), S("yahoo")} +
                    kKeywords,
                On5th(S("09:00")));
        m_server.ClearRequests();
        return add.exitCode == 0;
    }

    // The project as another rig left it (its history included).
    bool CopyProjectFrom(const RunRig& other)
    {
        const QDir from(other.m_dataPath + S("Shoes"));
        QDir().mkpath(m_dataPath + S("Shoes"));
        for (const QString& name : from.entryList(QDir::Files | QDir::Hidden)) {
            if (!QFile::copy(from.filePath(name), m_dataPath + S("Shoes/") + name))
                return false;
        }
        return true;
    }

    QProcessEnvironment Environment(const QString& now) const
    {
        QProcessEnvironment environment;
        environment.insert(S("FERNBROOK_CONNECT_TO"), m_entries.join(u','));
        environment.insert(S("FERNBROOK_NOW"), now);
        return environment;
    }

    CliResult Run(const QStringList& args, const QString& now = On5th(S("08:00")))
    {
        return RunCli(args + m_dataDir, m_temp.path(), QByteArray(), Environment(now));
    }

    CliResult RunProject(const QStringList& args, const QString& now)
    {
        return Run(QStringList{S("run"), S("--project"), S("Shoes")} + args, now);
    }

    // The run started, not waited for.
    std::unique_ptr<QProcess> Start(const QStringList& args, const QString& now)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(S("FERNBROOK_PROFILE"), m_temp.path());
        const QProcessEnvironment extra = Environment(now);
        for (const QString& key : extra.keys())
            environment.insert(key, extra.value(key));
        process->setProcessEnvironment(environment);
        process->start(S(FERNBROOK_CLI_PATH),
                       QStringList{S("run"), S("--project"), S("Shoes")} + args + m_dataDir);
        process->waitForStarted();
        return process;
    }

    void ServeBing(const QString& keyword, const FixtureAnswer& answer)
    {
        m_server.Set(BingPath(keyword), answer);
    }
    void ServeGoogle(const QString& keyword, const FixtureAnswer& answer)
    {
        m_server.Set(GooglePath(keyword), answer);
    }

    int BingRequests() const { return RequestsTo("www.bing.com"); }
    QString Targets() const
    {
        QString all;
        for (const FixtureRequest& request : m_server.Requests())
            all += QString::fromUtf8(request.target) + u' ' + QString::number(request.atMs) + u'\n';
        return all;
    }
    int RequestsTo(const QByteArray& host) const
    {
        int count = 0;
        for (const FixtureRequest& request : m_server.Requests())
            count += request.host.startsWith(host) ? 1 : 0;
        return count;
    }
    void ClearRequests() { m_server.ClearRequests(); }

    // The rows of "run log" without its heading, as cells.
    QList<QStringList> RunLog()
    {
        QList<QStringList> rows;
        const CliResult log = Run({S("run"), S("log"), S("--project"), S("Shoes")});
        const QStringList lines = log.out.split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < lines.size(); ++i)
            rows.append(lines.at(i).split(u'\t'));
        return rows;
    }

    // Runs a query on the project's history file; the first column of every row.
    QStringList HistoryQuery(const QString& statement)
    {
        QStringList values;
        const QString name = S("runverbs-check");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), name);
            db.setDatabaseName(m_dataPath + S("Shoes/history.sqlite"));
            if (db.open()) {
                QSqlQuery query(db);
                if (query.exec(statement)) {
                    while (query.next())
                        values.append(query.value(0).toString());
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return values;
    }

private:
    CFixtureHttpServer m_server;
    TempProfile m_temp;
    QTemporaryDir m_data;
    QString m_dataPath;
    QStringList m_entries;
    QStringList m_dataDir;
};

} // namespace

class RunVerbsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Bing answers "kw d" with a captcha twice, then with results; the runs take what has no answer
    // of the last day. A run never waits for the pause that follows a block, and sends the engine
    // nothing until it ends.
    void blockedEngineWaitsInTheQueue()
    {
        RunRig rig;
        QVERIFY(rig.Build());
        struct Step
        {
            const char* now;
            bool captcha; // "kw d" answers with a captcha
            int exitCode;
            int bingRequests;
            const char* summary;
        };
        const Step steps[] = {
            // kw a-c answered, kw d blocked (pause to 10:30), kw e not made while Bing is paused.
            {"10:00", true, 3, 4, "4 looked up (3 ok, 1 blocked, 0 failed), 1 not made, 2 left queued"},
            // Before the pause ends: nothing is sent.
            {"10:10", true, 3, 0, "0 looked up (0 ok, 0 blocked, 0 failed), 0 not made, 2 left queued"},
            // After it: kw d blocked again, the pause doubles (to 11:31); kw e not made.
            {"10:31", true, 3, 1, "1 looked up (0 ok, 1 blocked, 0 failed), 1 not made, 2 left queued"},
            // A single pause would have ended by now; the doubled one has not.
            {"11:10", false, 3, 0, "0 looked up (0 ok, 0 blocked, 0 failed), 0 not made, 2 left queued"},
            {"11:40", false, 0, 2, "2 looked up (2 ok, 0 blocked, 0 failed), 0 not made, 0 left queued"},
        };
        int number = 0;
        for (const Step& step : steps) {
            ++number;
            rig.ServeBing(S("kw d"), step.captcha
                                         ? FixtureAnswer::Page(kCaptcha)
                                         : FixtureAnswer::Page(BingRss(S("kw d")), "application/rss+xml"));
            rig.ClearRequests();
            const CliResult run = rig.RunProject({S("--engines"), S("bing"), S("--only"), S("stale:1")},
                                                 On5th(QString::fromLatin1(step.now)));
            const QString at = QString::fromLatin1(step.now);
            QVERIFY2(run.exitCode == step.exitCode, qPrintable(at + S(": ") + run.err));
            QVERIFY2(rig.BingRequests() == step.bingRequests,
                     qPrintable(at + S(": ") + run.err + rig.Targets()));
            QVERIFY2(run.err.contains(S("run %1: ").arg(number) + QString::fromLatin1(step.summary)),
                     qPrintable(run.err));
            QCOMPARE(run.err.count(u'\n'), 1); // one summary line
            QVERIFY(run.out.isEmpty());
        }
        const QList<QStringList> log = rig.RunLog();
        QCOMPARE(log.size(), 5);
        // run started ended by only state looked_up ok blocked failed not_made queued exit
        QCOMPARE(log.at(0).mid(3), (QStringList{S("hand"), S("stale:1"), S("done"), S("4"), S("3"), S("1"),
                                                S("0"), S("1"), S("2"), S("3")}));
        QCOMPARE(log.at(0).at(1), On5th(S("10:00")));
        QCOMPARE(log.at(4).mid(3), (QStringList{S("hand"), S("stale:1"), S("done"), S("2"), S("2"), S("0"),
                                                S("0"), S("0"), S("0"), S("0")}));
        // Every Bing look-up of the five keywords ended answered exactly once.
        QCOMPARE(
            rig.HistoryQuery(S("SELECT COUNT(*) FROM history_snapshots WHERE engine = 'Bing' AND status = "
                               "'ok' AND run_id BETWEEN 1 AND 5")),
            QStringList{S("5")});
    }

    void secondRunAtOnceIsHeld()
    {
        RunRig rig;
        QVERIFY(rig.Build());
        // The first run's first answer is slow: it holds the project meanwhile.
        FixtureAnswer slow = FixtureAnswer::Page(BingRss(S("kw a")), "application/rss+xml");
        slow.delayMs = 1500 * kSanitizerSlowdown;
        rig.ServeBing(S("kw a"), slow);
        const auto first = rig.Start({S("--engines"), S("bing")}, On5th(S("10:00")));
        QElapsedTimer waited;
        waited.start();
        while (rig.BingRequests() == 0 && waited.elapsed() < 20000 * kSanitizerSlowdown)
            QTest::qWait(20);
        QCOMPARE(rig.BingRequests(), 1);
        const CliResult second = rig.RunProject({S("--engines"), S("bing")}, On5th(S("10:00")));
        QCOMPARE(second.exitCode, 4);
        QVERIFY2(second.err.contains(S("open in another process")), qPrintable(second.err));
        QVERIFY(first->waitForFinished(60000 * kSanitizerSlowdown));
        QCOMPARE(first->exitCode(), 0);
        QCOMPARE(rig.BingRequests(), 5);
        // The held run touched nothing: one run in the log.
        QCOMPARE(rig.RunLog().size(), 1);
    }

    void maxLookupsLeavesTheRestQueued()
    {
        RunRig rig;
        QVERIFY(rig.Build());
        const CliResult budget =
            rig.RunProject({S("--engines"), S("bing"), S("--max-lookups"), S("2")}, On5th(S("10:00")));
        QCOMPARE(budget.exitCode, 3);
        QCOMPARE(rig.BingRequests(), 2);
        QVERIFY2(budget.err.contains(S("2 looked up (2 ok, 0 blocked, 0 failed), 3 not made, 3 left queued")),
                 qPrintable(budget.err));
        rig.ClearRequests();
        // The next run takes the three left, and plans nothing twice.
        const CliResult rest =
            rig.RunProject({S("--engines"), S("bing"), S("--only"), S("new")}, On5th(S("10:05")));
        QCOMPARE(rest.exitCode, 0);
        QCOMPARE(rig.BingRequests(), 3);
    }

    void noMinutesMakesNothing()
    {
        RunRig rig;
        QVERIFY(rig.Build());
        const CliResult run =
            rig.RunProject({S("--engines"), S("bing"), S("--max-minutes"), S("0")}, On5th(S("10:00")));
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(rig.BingRequests(), 0);
        QVERIFY2(run.err.contains(S("0 looked up (0 ok, 0 blocked, 0 failed), 5 not made, 5 left queued")),
                 qPrintable(run.err));
    }

    // A minutes budget ends the run when it runs out: the look-up under way ends as it does, the
    // ones not started stay queued.
    void minutesBudgetLeavesTheRestQueued()
    {
        RunRig rig;
        QVERIFY(rig.Build());
        for (const QString& keyword : kKeywords) {
            FixtureAnswer slow = FixtureAnswer::Page(BingRss(keyword), "application/rss+xml");
            slow.delayMs = 800 * kSanitizerSlowdown;
            rig.ServeBing(keyword, slow);
        }
        // 1.2 seconds (longer under the sanitizers, whose runs are slower).
        const QString minutes = QString::number(0.02 * kSanitizerSlowdown);
        const CliResult run =
            rig.RunProject({S("--engines"), S("bing"), S("--max-minutes"), minutes}, On5th(S("10:00")));
        QCOMPARE(run.exitCode, 3);
        const QList<QStringList> log = rig.RunLog();
        QCOMPARE(log.size(), 1);
        const int lookedUp = log.first().value(6).toInt();
        QVERIFY2(lookedUp >= 1 && lookedUp < kKeywords.size(), qPrintable(run.err));
        QCOMPARE(log.first().value(11).toInt(), kKeywords.size() - lookedUp); // queued
        QCOMPARE(rig.BingRequests(), lookedUp);
        // The next run without a budget takes the queued ones (and nothing the choice adds).
        const CliResult next =
            rig.RunProject({S("--engines"), S("bing"), S("--only"), S("failed")}, On5th(S("10:05")));
        QCOMPARE(next.exitCode, 0);
        QCOMPARE(rig.BingRequests(), kKeywords.size());
    }

    // The tracked sites are asked again with the keywords, by the run's engines only; a site asked
    // lately is left alone.
    void trackedSitesRefreshed()
    {
        RunRig rig;
        QVERIFY(rig.Build());
        // The link look-ups of the fixture server fail (404), so the site is never "checked".
        rig.Run({S("sitepop"), S("add"), S("--project"), S("Shoes"), S("a.test")});
        rig.ClearRequests();
        const CliResult run = rig.RunProject({S("--engines"), S("bing")}, On5th(S("10:00")));
        QVERIFY2(run.err.contains(S("; 1 site look-ups")), qPrintable(run.err));
        QVERIFY2(rig.Targets().contains(S("linkdomain")), qPrintable(rig.Targets()));
        QCOMPARE(rig.RequestsTo("www.google.com"), 0);
        QCOMPARE(rig.BingRequests(), kKeywords.size() + 1);
        const CliResult both = rig.RunProject({S("--engines"), S("google,bing")}, On5th(S("11:00")));
        QVERIFY2(both.err.contains(S("; 2 site look-ups")), qPrintable(both.err));
    }

    // A failed look-up waits 15 minutes before its next try; the runs before that leave it queued.
    void failedLookupRetriedWhenDue()
    {
        RunRig rig;
        QVERIFY(rig.Build());
        rig.ServeBing(S("kw c"), FixtureAnswer::Status(500));
        const CliResult first = rig.RunProject({S("--engines"), S("bing")}, On5th(S("10:00")));
        QCOMPARE(first.exitCode, 3);
        QVERIFY2(first.err.contains(S("5 looked up (4 ok, 0 blocked, 1 failed), 0 not made, 1 left queued")),
                 qPrintable(first.err));
        rig.ServeBing(S("kw c"), FixtureAnswer::Page(BingRss(S("kw c")), "application/rss+xml"));
        rig.ClearRequests();
        const CliResult early =
            rig.RunProject({S("--engines"), S("bing"), S("--only"), S("new")}, On5th(S("10:10")));
        QCOMPARE(early.exitCode, 3);
        QCOMPARE(rig.BingRequests(), 0);
        const CliResult due =
            rig.RunProject({S("--engines"), S("bing"), S("--only"), S("new")}, On5th(S("10:16")));
        QCOMPARE(due.exitCode, 0);
        QCOMPARE(rig.BingRequests(), 1);
        QVERIFY2(due.err.contains(S("1 looked up (1 ok, 0 blocked, 0 failed), 0 not made, 0 left queued")),
                 qPrintable(due.err));
    }

    // What a choice takes, told by a run whose budget is nothing: it makes no look-up and names
    // the due ones as not made.
    void selections_data()
    {
        QTest::addColumn<QString>("only");
        QTest::addColumn<int>("due");
        // On the 8th at 09:30: Yahoo answered the five keywords on the 5th at 09:00, Bing kw a-d at
        // 10:00 and failed kw e (queued for retry, so every run takes it); Google never looked them up.
        QTest::newRow("all") << S("all") << 15;
        QTest::newRow("new") << S("new") << 6;
        QTest::newRow("failed") << S("failed") << 1;
        QTest::newRow("stale:1") << S("stale:1") << 15;
        QTest::newRow("stale:3") << S("stale:3") << 11;
    }

    void selections()
    {
        QFETCH(QString, only);
        QFETCH(int, due);
        if (!m_looked) {
            m_looked = std::make_unique<RunRig>();
            QVERIFY(m_looked->Build());
            m_looked->ServeBing(S("kw e"), FixtureAnswer::Status(500));
            QCOMPARE(m_looked->RunProject({S("--engines"), S("bing")}, On5th(S("10:00"))).exitCode, 3);
        }
        RunRig rig;
        QVERIFY(rig.CopyProjectFrom(*m_looked));
        const CliResult run =
            rig.RunProject({S("--only"), only, S("--max-lookups"), S("0")}, S("2026-01-08T09:30:00Z"));
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(rig.RequestsTo("www.") + rig.RequestsTo("search."), 0);
        QVERIFY2(run.err.contains(
                     S("0 looked up (0 ok, 0 blocked, 0 failed), %1 not made, %1 left queued").arg(due)),
                 qPrintable(run.err));
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("selection") << QStringList{S("--only"), S("stale")};
        QTest::newRow("engine") << QStringList{S("--engines"), S("google,altavista")};
        QTest::newRow("budget") << QStringList{S("--max-lookups"), S("-1")};
        QTest::newRow("minutes") << QStringList{S("--max-minutes"), S("soon")};
    }

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        RunRig rig;
        QCOMPARE(rig.Run({S("project"), S("new"), S("Shoes")}).exitCode, 0);
        QCOMPARE(rig.RunProject(args, On5th(S("10:00"))).exitCode, 2);
        QCOMPARE(rig.BingRequests(), 0);
    }

    void missingProjectFails()
    {
        RunRig rig;
        const CliResult run = rig.Run({S("run"), S("--project"), S("Nowhere")});
        QCOMPARE(run.exitCode, 1);
    }

    // The crontab line that "schedule print" writes runs the project through a shell as cron
    // would, with quotes, '$' and '%' in the data folder's path.
    void scheduledLineRunsTheProject()
    {
        RunRig rig(S("it's \"my\" $data 100%"));
        QCOMPARE(rig.Run({S("project"), S("new"), S("Shoes")}).exitCode, 0);
        const CliResult printed = rig.Run({S("schedule"), S("print"), S("--project"), S("Shoes"),
                                           S("--every"), S("daily"), S("--at"), S("04:15")});
        QCOMPARE(printed.exitCode, 0);
        QVERIFY(printed.out.contains(S("\nPersistent=true\n")));
        QVERIFY(printed.out.contains(S("\nOnCalendar=*-*-* 04:15:00\n")));
        QVERIFY(printed.out.contains(S("$$data 100%%")));
        const QStringList lines = printed.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.last().startsWith(S("15 4 * * * '")));
        QString command = lines.last().mid(QStringLiteral("15 4 * * * ").size());
        command.replace(S("\\%"), S("%"));
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(S("FERNBROOK_PROFILE"));
        shell.setProcessEnvironment(environment);
        shell.start(S("/bin/sh"), {S("-c"), command});
        QVERIFY(shell.waitForFinished(60000 * kSanitizerSlowdown));
        QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
        const QList<QStringList> log = rig.RunLog();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().at(3), S("cron"));
        QCOMPARE(log.first().last(), S("0"));
        QCOMPARE(rig.Run({S("schedule"), S("print"), S("--project"), S("Shoes"), S("--every"), S("monthly")})
                     .exitCode,
                 2);
        QCOMPARE(rig.Run({S("schedule"), S("print"), S("--project"), S("Nowhere"), S("--every"), S("daily")})
                     .exitCode,
                 1);
    }

    // Killed at random moments, the runs that follow finish the work: every look-up is made once,
    // none is lost.
    void killedRunsRepeatAndLoseNothing()
    {
        RunRig rig;
        QVERIFY(rig.Build());
        for (const QString& keyword : kKeywords) {
            FixtureAnswer bing = FixtureAnswer::Page(BingRss(keyword), "application/rss+xml");
            bing.delayMs = 40;
            rig.ServeBing(keyword, bing);
            FixtureAnswer google = FixtureAnswer::Page(GooglePage(keyword));
            google.delayMs = 40;
            rig.ServeGoogle(keyword, google);
        }
        const QStringList engines{S("--engines"), S("google,bing")};
        // A whole run's length, from a first run that ends.
        QElapsedTimer whole;
        whole.start();
        QCOMPARE(rig.RunProject(engines, On5th(S("10:00"))).exitCode, 0);
        const qint64 length = whole.elapsed();
        int killed = 0;
        for (int attempt = 0; attempt < 6; ++attempt) {
            const auto run = rig.Start(engines, On5th(S("10:00")));
            QTest::qWait(int(QRandomGenerator::global()->bounded(length)));
            if (run->state() != QProcess::NotRunning) {
                run->kill();
                ++killed;
            }
            run->waitForFinished(30000 * kSanitizerSlowdown);
        }
        qInfo() << killed << "of 6 runs killed; a whole run takes" << length << "ms";
        const CliResult last = rig.RunProject(engines, On5th(S("10:00")));
        QVERIFY2(last.exitCode == 0, qPrintable(last.err));
        // Each run that ended looked every pair up once, the killed runs before it included: each of
        // the ten look-ups has one snapshot per ended run, and nothing is left queued.
        const QStringList ended =
            rig.HistoryQuery(S("SELECT COUNT(*) FROM history_runs WHERE state = 'done'"));
        QCOMPARE(ended.size(), 1);
        QVERIFY(ended.first().toInt() >= 8 - killed);
        QCOMPARE(
            rig.HistoryQuery(S("SELECT COUNT(*) FROM (SELECT COUNT(*) AS made FROM history_snapshots WHERE "
                               "run_id IS NOT NULL GROUP BY keyword_id, engine HAVING made = ") +
                             ended.first() + u')'),
            QStringList{S("10")});
        QCOMPARE(rig.HistoryQuery(S("SELECT COUNT(*) FROM history_snapshots WHERE run_id IS NOT NULL")),
                 QStringList{QString::number(10 * ended.first().toInt())});
        QCOMPARE(rig.HistoryQuery(S("SELECT COUNT(*) FROM history_queue")), QStringList{S("0")});
    }

private:
    std::unique_ptr<RunRig> m_looked; // the project of the selections, looked up on the 5th
};

QTEST_GUILESS_MAIN(RunVerbsTest)
#include "tst_runverbs.moc"
