/*
 * Checks the project and list verbs of the command line end to end: creating, showing, listing and
 * copying projects, how list add splits and decodes stdin, and the exit codes and messages of
 * refusals. Each test uses fresh temporary profile and data folders, and Run appends the data
 * folder option to every call.
 */
#include "CliRunner.h"
#include "TempDataDir.h"
#include "TempProfile.h"

#include <QtTest>

class ProjectVerbsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newShowListCopy();
    void refusals();
    void listAddReadsLinesAsKwDoes_data();
    void listAddReadsLinesAsKwDoes();
};

namespace {

// args is taken by value, so the option can be appended to a copy.
CliResult Run(const TempProfile& profile, const TempDataDir& data, QStringList args,
              const QByteArray& input = QByteArray())
{
    args << QStringLiteral("--data-dir") << data.path();
    return RunCli(args, profile.path(), input);
}

} // namespace

void ProjectVerbsTest::newShowListCopy()
{
    TempProfile profile;
    TempDataDir data;
    // The typed name is cleaned to "my site test", which is both the name printed and the
    // project's folder.
    CliResult r = Run(profile, data,
                      {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("my.site: test")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("my site test\n"));
    // A new project consists of four files.
    QCOMPARE(QDir(data.filePath(QStringLiteral("my site test"))).entryList(QDir::Files).size(), 4);
    QFile organizer(data.filePath(QStringLiteral("my site test/organizer.bin")));
    QVERIFY(organizer.open(QIODevice::ReadOnly));
    // A new project's organizer is twenty zero bytes.
    QCOMPARE(organizer.readAll(), QByteArray(20, '\0'));
    // "Data Directory" of the profile is not changed by the option.
    QVERIFY(!profile.reopen().HasValue(QStringLiteral("Settings"), QStringLiteral("Data Directory")));

    // Lower-case c names list C, and the CR LF after the first word counts as a single line end.
    r = Run(
        profile, data,
        {QStringLiteral("list"), QStringLiteral("add"), QStringLiteral("my site test"), QStringLiteral("c")},
        QString::fromUtf8("caf\u00e9\r\nsecond\n").toUtf8());
    QCOMPARE(r.exitCode, 0);
    // Upper-case C reads the same list back, so list letters are case-insensitive.
    r = Run(profile, data,
            {QStringLiteral("list"), QStringLiteral("show"), QStringLiteral("my site test"),
             QStringLiteral("C")});
    QCOMPARE(r.out, QString::fromUtf8("caf\u00e9\nsecond\n"));
    r = Run(profile, data,
            {QStringLiteral("project"), QStringLiteral("show"), QStringLiteral("my site test")});
    QCOMPARE(r.exitCode, 0);
    // These are a new project's defaults; only list C has entries, the two just added.
    QCOMPARE(r.out, QStringLiteral(
                        "region: us:United States\nlanguage: en\npivot: \nsites: 0\nlist A: 0\nlist B: 0\n"
                        "list C: 2\nlist D: 0\nlist E: 0\n"));

    // "Second[1]" is cleaned to "Second 1", and the copy keeps list C.
    r = Run(profile, data,
            {QStringLiteral("project"), QStringLiteral("copy"), QStringLiteral("my site test"),
             QStringLiteral("Second[1]")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("Second 1\n"));
    r = Run(
        profile, data,
        {QStringLiteral("list"), QStringLiteral("show"), QStringLiteral("Second 1"), QStringLiteral("c")});
    QCOMPARE(r.out, QString::fromUtf8("caf\u00e9\nsecond\n"));
    r = Run(profile, data, {QStringLiteral("project"), QStringLiteral("list")});
    // Both projects are listed, one per line.
    QCOMPARE(r.out, QStringLiteral("my site test\nSecond 1\n"));
}

void ProjectVerbsTest::listAddReadsLinesAsKwDoes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("entries");
    // Each row pairs raw stdin bytes with the entries list show prints. A last line without an end
    // still counts, and blank lines are dropped.
    QTest::newRow("CR only") << QByteArray("red\rblue\rgreen") << QStringLiteral("red\nblue\ngreen\n");
    QTest::newRow("CR LF and blank lines")
        << QByteArray("red\r\n\r\nblue\n\n") << QStringLiteral("red\nblue\n");
    // The byte order mark is dropped, not kept as part of the first entry.
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBFna\xC3\xAFve\n\xE6\x97\xA5\xE6\x9C\xAC\n")
                                         << QStringLiteral("na\u00EFve\n\u65E5\u672C\n");
    // The explicit length keeps the zero bytes, where a plain C string would end.
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEr\0\n\0b\0", 8) << QStringLiteral("r\nb\n");
    // Input that is not valid UTF-8 is still read as text, as the expected entry shows.
    QTest::newRow("8-bit") << QByteArray("caf\xE9\n") << QStringLiteral("caf\u00E9\n");
}

void ProjectVerbsTest::listAddReadsLinesAsKwDoes()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, entries);
    TempProfile profile;
    TempDataDir data;
    QCOMPARE(Run(profile, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Lines")})
                 .exitCode,
             0);
    QCOMPARE(
        Run(profile, data,
            {QStringLiteral("list"), QStringLiteral("add"), QStringLiteral("Lines"), QStringLiteral("A")},
            input)
            .exitCode,
        0);
    const CliResult shown =
        Run(profile, data,
            {QStringLiteral("list"), QStringLiteral("show"), QStringLiteral("Lines"), QStringLiteral("A")});
    QCOMPARE(shown.out, entries);
    // The same input through a keyword verb gives the same lines.
    const CliResult sorted =
        RunCli({QStringLiteral("kw"), QStringLiteral("join"), QStringLiteral("\n")}, profile.path(), input);
    QCOMPARE(sorted.out, entries);
}

void ProjectVerbsTest::refusals()
{
    TempProfile profile;
    TempDataDir data;
    CliResult r =
        Run(profile, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral(" .:; ")});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QStringLiteral("Invalid or empty project name\n"));
    QVERIFY(r.out.isEmpty());
    QVERIFY(Run(profile, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("P")})
                .exitCode == 0);
    // Creating a project that already exists fails with exit code 1.
    r = Run(profile, data, {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("P")});
    QCOMPARE(r.exitCode, 1);
    r = Run(profile, data, {QStringLiteral("project"), QStringLiteral("show"), QStringLiteral("none")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.endsWith(QStringLiteral("none.dvq3 was not found.\nCannot open the project \"none\"\n")),
             qPrintable(r.err));
    r = Run(profile, data,
            {QStringLiteral("list"), QStringLiteral("show"), QStringLiteral("P"), QStringLiteral("F")});
    // List letter F is out of range and gives exit code 2, the usage error, where failures give 1.
    QCOMPARE(r.exitCode, 2);
}

QTEST_GUILESS_MAIN(ProjectVerbsTest)
#include "tst_projectverbs.moc"
