/*
 * Feeds saved service answers to the CLI's parse verb and checks the figure it prints, its exit
 * code and its messages. Each case either writes an answer into a throwaway directory or points at
 * a stored fixture, then runs the CLI against a fresh temporary profile and compares stdout,
 * stderr and the exit status.
 */
#include "CliRunner.h"
#include "Fixtures.h"
#include "TempProfile.h"

#include <QTemporaryDir>
#include <QtTest>

class SitePopParseVerbsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void counts_data();
    void counts();
    void alexa();
    void alexaWithoutData();
    void missingFile();
};

namespace {

// Writes text to answer.txt inside dir and returns that path; the file lives only as long as dir,
// so the caller keeps dir alive until the CLI has run.
QString WriteAnswer(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("answer.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

} // namespace

void SitePopParseVerbsTest::counts_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("printed");
    // The pagerank answer Rank_1:1:6 prints 6, and an answer with no rank in it prints -1 while
    // still exiting with 0.
    QTest::newRow("pagerank") << QStringLiteral("pagerank") << QByteArray("Rank_1:1:6")
                              << QStringLiteral("6\n");
    QTest::newRow("pagerank none") << QStringLiteral("pagerank") << QByteArray("nothing")
                                   << QStringLiteral("-1\n");
    // Link counts are printed as whole numbers: 12K in the blekko answer becomes 12000, and the
    // thousands comma in 1,234 is dropped to give 1234.
    QTest::newRow("blekko") << QStringLiteral("blekko-links")
                            << QByteArray("<!-- RESULTS OF COUNT --> 1 - 10 of 12K results")
                            << QStringLiteral("12000\n");
    QTest::newRow("altavista") << QStringLiteral("altavista-links")
                               << QByteArray("AltaVista found 1,234 results") << QStringLiteral("1234\n");
}

void SitePopParseVerbsTest::counts()
{
    QFETCH(QString, verb);
    QFETCH(QByteArray, answer);
    QFETCH(QString, printed);
    TempProfile profile;
    QTemporaryDir dir;
    const CliResult result =
        RunCli({QStringLiteral("parse"), verb, WriteAnswer(dir, answer)}, profile.path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, printed);
}

void SitePopParseVerbsTest::alexa()
{
    TempProfile profile;
    const CliResult result = RunCli(
        {QStringLiteral("parse"), QStringLiteral("alexa"),
         FixturePath(QStringLiteral("realdata/alexa/alexa_2014-07_slocourts_popularity-url-is-parent.xml"))},
        profile.path());
    QCOMPARE(result.exitCode, 0);
    // The stored answer gives two tab-separated figures on a single line.
    QCOMPARE(result.out, QStringLiteral("77239\t670\n"));
}

void SitePopParseVerbsTest::alexaWithoutData()
{
    TempProfile profile;
    const CliResult result = RunCli({QStringLiteral("parse"), QStringLiteral("alexa"),
                                     FixturePath(QStringLiteral("realdata/alexa/alexa_2012-12_url-404.xml"))},
                                    profile.path());
    // An answer that holds no figures exits with 1, prints nothing on stdout and explains itself
    // on stderr.
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.isEmpty());
    QVERIFY(!result.err.isEmpty());
}

void SitePopParseVerbsTest::missingFile()
{
    TempProfile profile;
    const CliResult result =
        RunCli({QStringLiteral("parse"), QStringLiteral("pagerank"), QStringLiteral("/nonexistent/answer")},
               profile.path());
    // An input file that cannot be read exits with 2, and the message names the path that was
    // given.
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(QStringLiteral("/nonexistent/answer")));
}

QTEST_GUILESS_MAIN(SitePopParseVerbsTest)
#include "tst_parseverbs.moc"
