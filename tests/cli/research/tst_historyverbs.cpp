#include "Fixtures.h"
#include "HistoryRig.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#define S(text) QStringLiteral(text)

using namespace historyrig;

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestHistoryVerbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_rig.Build()); }

    // The own site's history over the four days matches the golden file byte for byte.
    void siteHistoryMatchesGolden()
    {
        const CliResult history = m_rig.Run(
            {S("research"), S("history"), S("--project"), S("Shoes"), S("--site"), S("shoes.test")});
        QCOMPARE(history.exitCode, 0);
        QCOMPARE(history.err, QString());
        const QString golden = QString::fromUtf8(FixtureBytes(S("golden/history/research-history-site.tsv")));
        QVERIFY(!golden.isEmpty());
        QCOMPARE(history.out, golden);
    }

    // The blocked Bing look-up shows as blocked, keeps the earlier position as "previous", and
    // the next answer compares with the answer before the block.
    void blockedIsAGap()
    {
        const CliResult history =
            m_rig.Run({S("research"), S("history"), S("--project"), S("Shoes"), S("--site"), S("shoes.test"),
                       S("--keyword"), S("green shoes"), S("--engine"), S("bing")});
        QCOMPARE(history.exitCode, 0);
        const QStringList lines = history.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + kDays);
        QCOMPARE(lines.at(0),
                 S("date\tengine\tkeyword\tsite\tposition\tprevious\tchange\tbest\turl\tstatus\tfeatures"));
        const QStringList blocked = lines.at(3).split(u'\t');
        QCOMPARE(blocked.at(0), S("2026-01-07T10:00:00Z"));
        QCOMPARE(blocked.at(4), QString());
        QCOMPARE(blocked.at(9), S("blocked"));
        QCOMPARE(blocked.at(5), lines.at(2).split(u'\t').at(4)); // previous: the day before's position
        QCOMPARE(lines.at(4).split(u'\t').at(5), lines.at(2).split(u'\t').at(4));
    }

    // Without a site: one line per result; --since prints only later days but still compares
    // with the days before.
    void resultsSince()
    {
        const CliResult history =
            m_rig.Run({S("research"), S("history"), S("--project"), S("Shoes"), S("--keyword"),
                       S("red shoes"), S("--engine"), S("google"), S("--since"), S("2026-01-08")});
        QCOMPARE(history.exitCode, 0);
        const QStringList lines = history.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 6, qPrintable(history.out));
        for (const QString& line : lines.mid(1)) {
            QVERIFY2(line.startsWith(S("2026-01-08T10:00:00Z\tGoogle\tred shoes\t")), qPrintable(line));
            // The page's related searches, kept with its snapshot.
            QVERIFY2(line.endsWith(S("\trelated_searches 2")), qPrintable(line));
            QVERIFY(!line.split(u'\t').at(6).isEmpty()); // compared with the day before
        }
        QCOMPARE(
            m_rig.Run({S("research"), S("history"), S("--project"), S("Shoes"), S("--since"), S("8 Jan")})
                .exitCode,
            2);
        QCOMPARE(
            m_rig
                .Run({S("research"), S("history"), S("--project"), S("Shoes"), S("--engine"), S("altavista")})
                .exitCode,
            2);
    }

    // Export, import into a new project, export again: the same bytes, in every format.
    void exportImportRoundTrip_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("csv") << S("csv");
        QTest::newRow("json") << S("json");
        QTest::newRow("ndjson") << S("ndjson");
    }
    void exportImportRoundTrip()
    {
        QFETCH(QString, format);
        const QString first = m_rig.DataPath(S("first.") + format);
        const CliResult exported = m_rig.Run({S("export"), S("--project"), S("Shoes"), S("--what"),
                                              S("history"), S("--format"), format, S("--out"), first});
        QCOMPARE(exported.exitCode, 0);
        const QByteArray bytes = ReadFile(first);
        // 4 days x 15 look-ups, 5 results each, the blocked one a row of its own.
        const int rows = 59 * 5 + 1;
        if (format == S("csv"))
            QCOMPARE(bytes.count("\r\n"), 1 + rows);
        else if (format == S("ndjson"))
            QCOMPARE(bytes.count("\n"), 1 + rows);
        QVERIFY(bytes.contains("blocked"));

        const QString project = S("Copy ") + format;
        const CliResult imported =
            m_rig.Run({S("import"), S("--project"), project, S("--format"), format, first});
        QCOMPARE(imported.exitCode, 0);
        QCOMPARE(imported.out, QString(S("60 snapshots imported into \"") + project + S("\"\n")));
        const QString second = m_rig.DataPath(S("second.") + format);
        QCOMPARE(m_rig
                     .Run({S("export"), S("--project"), project, S("--what"), S("history"), S("--format"),
                           format, S("--out"), second})
                     .exitCode,
                 0);
        QCOMPARE(ReadFile(second), bytes);
        // An existing project is never written into.
        const CliResult again =
            m_rig.Run({S("import"), S("--project"), project, S("--format"), format, first});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains(S("already exists")), qPrintable(again.err));
    }

    void exportSinceAndResults()
    {
        const CliResult since = m_rig.Run({S("export"), S("--project"), S("Shoes"), S("--what"), S("history"),
                                           S("--format"), S("csv"), S("--since"), S("2026-01-08")});
        QCOMPARE(since.exitCode, 0);
        QCOMPARE(since.out.count(S("\r\n")), 1 + 15 * 5);
        QVERIFY(!since.out.contains(S("2026-01-07")));
        // The results the project holds now: the last page of each engine (the block Bing met on
        // the third day is older than its last page).
        const CliResult results = m_rig.Run(
            {S("export"), S("--project"), S("Shoes"), S("--what"), S("results"), S("--format"), S("ndjson")});
        QCOMPARE(results.exitCode, 0);
        QVERIFY(results.out.startsWith(S("{\"schema\":\"fernbrook.results/1\"}\n")));
        QCOMPARE(results.out.count(u'\n'), 1 + 15 * 5);
        QCOMPARE(results.out.count(S("{\"date\":\"2026-01-08T10:00:00Z\",")), 15 * 5);
    }

    // The volume-weighted visibility of the own site, with a keyword without volume told apart.
    void visibility()
    {
        const QString csv = m_rig.DataPath(S("volumes.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Keyword,Avg. monthly searches,Competition\nred shoes,1000,0.5\nblue shoes,3000,0.5\n"
                   "green shoes,500,0.5\nblack boots,200,0.5\n");
        file.close();
        const QString db = m_rig.DataPath(S("kw.sqlite"));
        QCOMPARE(m_rig.Run({S("db"), S("create"), db}).exitCode, 0);
        QCOMPARE(m_rig.Run({S("db"), S("import"), S("--db"), db, csv}).exitCode, 0);
        const CliResult visibility =
            m_rig.Run({S("research"), S("visibility"), S("--project"), S("Shoes"), S("--site"),
                       S("shoes.test"), S("--engine"), S("bing"), S("--db"), db});
        QCOMPARE(visibility.exitCode, 0);
        QCOMPARE(visibility.err,
                 S("1 keyword(s) without a volume in the keyword database, not counted: white boots\n"));
        const QStringList lines = visibility.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + kDays);
        QCOMPARE(lines.at(0), S("date\tengine\tsite\tvisibility\tkeywords\tno volume\tno answer"));
        QVERIFY2(lines.at(3).startsWith(S("2026-01-07\tBing\tshoes.test\t")), qPrintable(lines.at(3)));
        QVERIFY2(lines.at(3).endsWith(S("\t3\t1\t1")), qPrintable(lines.at(3)));
        QVERIFY2(lines.at(1).endsWith(S("\t4\t1\t0")), qPrintable(lines.at(1)));
    }

    // "Save As" takes the history along.
    void copyTakesTheHistory()
    {
        QCOMPARE(m_rig.Run({S("project"), S("copy"), S("Shoes"), S("Shoes Copy")}).exitCode, 0);
        const QStringList args{S("research"), S("history"), S("--site"), S("shoes.test"), S("--project")};
        const CliResult copied = m_rig.Run(args + QStringList{S("Shoes Copy")});
        QCOMPARE(copied.exitCode, 0);
        QCOMPARE(copied.out, m_rig.Run(args + QStringList{S("Shoes")}).out);
        QVERIFY(QFile::exists(m_rig.DataPath(S("Shoes Copy/history.sqlite"))));
    }

    // A project read without a history starts one from the pages it holds, dated by their look-ups.
    void historyStartsFromThePages()
    {
        QVERIFY(QDir(m_rig.DataPath(S("Shoes Copy"))).exists());
        for (const QString& suffix : {S(""), S("-wal"), S("-shm")})
            QFile::remove(m_rig.DataPath(S("Shoes Copy/history.sqlite") + suffix));
        const CliResult history = m_rig.Run({S("research"), S("history"), S("--project"), S("Shoes Copy"),
                                             S("--site"), S("shoes.test"), S("--keyword"), S("green shoes")});
        QCOMPARE(history.exitCode, 0);
        const QStringList lines = history.out.split(u'\n', Qt::SkipEmptyParts);
        // Google, Yahoo and Bing of the last day; the block Bing met is older than its last page.
        QCOMPARE(lines.size(), 1 + 3);
        for (const QString& line : lines.mid(1))
            QVERIFY2(line.startsWith(S("2026-01-08T10:00:00Z\t")), qPrintable(line));
    }

private:
    HistoryRig m_rig;
};

QTEST_GUILESS_MAIN(TestHistoryVerbs)
#include "tst_historyverbs.moc"
