/*
 * Checks the text month verb: a recognised month name, lower-case English or the form "3月", prints
 * the English name with one newline and exit 0. An unrecognised name exits 1 with empty stdout and
 * a message on stderr.
 */
#include "CliRunner.h"
#include "TempProfile.h"

#include <QtTest>

class TextMonthTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printsCanonicalName();
    void unknownNameFails();
};

void TextMonthTest::printsCanonicalName()
{
    TempProfile temp;
    const CliResult result =
        RunCli({QStringLiteral("text"), QStringLiteral("month"), QStringLiteral("november")}, temp.path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("November\n"));
    QCOMPARE(
        RunCli({QStringLiteral("text"), QStringLiteral("month"), QStringLiteral("3月")}, temp.path()).out,
        QStringLiteral("March\n"));
}

void TextMonthTest::unknownNameFails()
{
    TempProfile temp;
    const CliResult result =
        RunCli({QStringLiteral("text"), QStringLiteral("month"), QStringLiteral("Noviembre")}, temp.path());
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.isEmpty());
    QVERIFY(!result.err.isEmpty());
}

QTEST_GUILESS_MAIN(TextMonthTest)
#include "tst_textmonth.moc"
