/*
 * Writes tables with the core table classes and checks what the table dump verb prints for them. A
 * pivoted file prints its escaped pivot first, then a tab-separated header and the rows, while a
 * plain file prints only the header and rows. A file cut short prints the rows read before the
 * error, then exits with 1 and an end-of-file message.
 */
#include "CliRunner.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/tables/PivotedTableData.h"

#include <QtTest>

class TableVerbsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dumpsPlainAndPivoted();
    void brokenAndMissingFiles();
};

void TableVerbsTest::dumpsPlainAndPivoted()
{
    TempProfile profile;
    TempDataDir dir;
    CPivotedTableData table;
    // The pivot holds a tab, and the first cell holds a backslash and a CR LF, to exercise
    // escaping.
    table.SetPivot(QStringLiteral("the\tkey"));
    table.SetText(0, QStringLiteral("Keyword"), QStringLiteral("a\\b\r\nc"));
    table.SetLong(0, QStringLiteral("Count"), 5);
    table.SetText(1, QStringLiteral("Keyword"), QString::fromUtf8("\u00e9t\u00e9"));
    const QString pivotedPath = dir.filePath(QStringLiteral("p.bin"));
    QVERIFY(table.SaveToFile(pivotedPath));
    CliResult result =
        RunCli({QStringLiteral("table"), QStringLiteral("dump"), QStringLiteral("--pivoted"), pivotedPath},
               profile.path());
    QCOMPARE(result.exitCode, 0);
    // A tab prints as \t, a backslash is doubled and CR LF becomes \r\n, so every row stays on one
    // line; row 1 has no Count, so its cell prints empty.
    QCOMPARE(result.out, QString::fromUtf8("the\\tkey\nKeyword\tCount\na\\\\b\\r\\nc\t5\n\u00e9t\u00e9\t\n"));
    QVERIFY(result.err.isEmpty());

    CGenericTableData plain;
    plain.SetText(0, QStringLiteral("URL"), QStringLiteral("http://a.com"));
    const QString plainPath = dir.filePath(QStringLiteral("t.bin"));
    QVERIFY(plain.SaveToFile(plainPath));
    result = RunCli({QStringLiteral("table"), QStringLiteral("dump"), plainPath}, profile.path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("URL\nhttp://a.com\n"));
}

void TableVerbsTest::brokenAndMissingFiles()
{
    TempProfile profile;
    TempDataDir dir;
    CGenericTableData table;
    table.SetText(0, QStringLiteral("Keyword"), QStringLiteral("first"));
    table.SetText(1, QStringLiteral("Keyword"), QStringLiteral("second"));
    const QString path = dir.filePath(QStringLiteral("t.bin"));
    QVERIFY(table.SaveToFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Cutting the last four bytes breaks the second row.
    file.resize(file.size() - 4);
    file.close();
    CliResult result = RunCli({QStringLiteral("table"), QStringLiteral("dump"), path}, profile.path());
    QCOMPARE(result.exitCode, 1);
    // Output read before the failure stays on stdout, and the unreadable second row prints as an
    // empty line.
    QCOMPARE(result.out, QStringLiteral("Keyword\nfirst\n\n"));
    QCOMPARE(result.err, QStringLiteral("Attempted to access %1 past its end.\n").arg(path));

    result =
        RunCli({QStringLiteral("table"), QStringLiteral("dump"), dir.filePath(QStringLiteral("none.bin"))},
               profile.path());
    // A file that cannot be opened is a failure, not wrong usage.
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.isEmpty());
    QVERIFY(!result.err.isEmpty());
}

QTEST_GUILESS_MAIN(TableVerbsTest)
#include "tst_tableverbs.moc"
