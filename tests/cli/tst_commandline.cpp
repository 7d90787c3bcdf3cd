/*
 * Checks what the command-line program's verbs share by running it through RunCli, or
 * RunCliOnTerminal for the terminal case, and comparing exit status, stdout and stderr. init gives
 * every test function a fresh TempProfile and TempDataDir. The Run helper appends --data-dir with
 * the test's directory, while tests of option placement call RunCli themselves. Exit status 0
 * means success, 1 a failure while working, such as a project that cannot be opened, and 2 wrong
 * usage.
 */
#include "CliRunner.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "TerminalRunner.h"

#include <QtTest>

// Shorthand for QStringLiteral, keeping the many literal arguments short.
#define S(text) QStringLiteral(text)

// What every verb shares: help, version, global options anywhere, usage lines, the name of a
// project, and an exit status that tells the truth.
class CommandLineTest : public QObject
{
    Q_OBJECT

    // Runs with the data directory of the test, given after the verb's arguments.
    CliResult Run(QStringList args, const QByteArray& input = QByteArray())
    {
        // Appending puts --data-dir after the verb and its arguments. That works only because
        // global options are accepted anywhere, as optionsGoAnywhere checks.
        args << S("--data-dir") << m_data->path();
        return RunCli(args, m_profile->path(), input);
    }

    // Both are replaced in init before each test function, which destroys the previous ones, so no
    // test sees another's profile or data.
    std::unique_ptr<TempProfile> m_profile;
    std::unique_ptr<TempDataDir> m_data;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TempProfile>();
        m_data = std::make_unique<TempDataDir>();
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{S("--help")};
        QTest::newRow("-h") << QStringList{S("-h")};
        QTest::newRow("help") << QStringList{S("help")};
    }
    void helpAndVersion()
    {
        QFETCH(QStringList, args);
        // Each help spelling runs on its own, with no other argument.
        const CliResult help = RunCli(args, m_profile->path());
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.err.isEmpty());
        // The help starts with this exact usage line and goes to stdout, with nothing on stderr.
        QVERIFY(help.out.startsWith(S("Usage: fernbrook-cli [OPTIONS] COMMAND [ARGS]\n")));
        // Usage lines come from the registrations: every verb is there once.
        QCOMPARE(help.out.count(S("\n  project new NAME | --project NAME\n")), 1);
        QCOMPARE(help.out.count(S("\n  db query [TEXT] ")), 1);
        QVERIFY(help.out.contains(S("FERNBROOK_PROFILE")));
        QVERIFY(help.out.contains(S("FERNBROOK_CONNECT_TO")));
        QVERIFY(help.out.contains(S("\"_\" stands for one character, \"%\" for any run")));

        const CliResult version = RunCli({S("--version")}, m_profile->path());
        QCOMPARE(version.exitCode, 0);
        // The version is the program name and two or three dot-separated numbers, then one
        // newline; the output is printed on failure.
        QVERIFY2(
            QRegularExpression(S("^fernbrook-cli \\d+\\.\\d+(\\.\\d+)?\n$")).match(version.out).hasMatch(),
            qPrintable(version.out));

        // Nothing at all is wrong usage: the help goes to stderr.
        const CliResult nothing = RunCli({}, m_profile->path());
        // Exit 2 marks wrong usage here and in the usage rows below.
        QCOMPARE(nothing.exitCode, 2);
        QVERIFY(nothing.out.isEmpty());
        QVERIFY(nothing.err.startsWith(S("Usage: fernbrook-cli")));
    }

    void verbHelpAndWrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The same usage line goes to stdout when asked for and to stderr when the verb is used
        // wrongly.
        const QString projectShow = S("Usage: fernbrook-cli project show NAME | --project NAME\n");
        QTest::newRow("verb --help") << QStringList{S("project"), S("show"), S("--help")} << 0 << projectShow
                                     << QString();
        // -h is honoured even with a positional argument after it.
        QTest::newRow("verb -h before its arguments")
            << QStringList{S("project"), S("show"), S("-h"), S("P")} << 0 << projectShow << QString();
        // project show takes one NAME, so a second one is wrong usage.
        QTest::newRow("wrong usage") << QStringList{S("project"), S("show"), S("P"), S("Q")} << 2 << QString()
                                     << projectShow;
        // Help on a group prints the usage line of each of its sub-verbs, one per line.
        QTest::newRow("group --help") << QStringList{S("profile"), S("--help")} << 0
                                      << S("Usage: fernbrook-cli profile get SECTION KEY [--int]\n"
                                           "Usage: fernbrook-cli profile set SECTION KEY VALUE [--int]\n")
                                      << QString();
        // A missing and an unknown sub-verb get the same message, naming the choices in
        // alphabetical order.
        QTest::newRow("missing sub-verb") << QStringList{S("project")} << 2 << QString()
                                          << S("project: expected copy, list, new or show\n");
        QTest::newRow("unknown sub-verb") << QStringList{S("project"), S("rename"), S("P")} << 2 << QString()
                                          << S("project: expected copy, list, new or show\n");
        QTest::newRow("unknown sitepop verb") << QStringList{S("sitepop"), S("remove")} << 2 << QString()
                                              << S("sitepop: expected add, import-ranks, lookup or show\n");
        QTest::newRow("unknown command")
            << QStringList{S("frobnicate")} << 2 << QString()
            << S("Unknown command: frobnicate (fernbrook-cli --help lists them)\n");
    }
    void verbHelpAndWrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const CliResult result = RunCli(args, m_profile->path());
        QCOMPARE(result.exitCode, exitCode);
        // QTEST compares with the row's column of that name, so out and err need no QFETCH.
        QTEST(result.out, "out");
        QTEST(result.err, "err");
    }

    // --profile, --data-dir and --db mean the same before and after the verb.
    void optionsGoAnywhere()
    {
        const QString data = m_data->path();
        // The project is created with --data-dir before the verb here, and after its arguments in
        // the next run.
        CliResult r = RunCli({S("--data-dir"), data, S("project"), S("new"), S("Before")}, m_profile->path());
        QCOMPARE(r.exitCode, 0);
        r = RunCli({S("project"), S("new"), S("After"), S("--data-dir"), data}, m_profile->path());
        QCOMPARE(r.exitCode, 0);
        // An option between the group and its sub-verb is accepted too.
        r = RunCli({S("project"), S("--data-dir"), data, S("list")}, m_profile->path());
        // Both projects landed in the same directory, and list prints them sorted by name.
        QCOMPARE(r.out, S("After\nBefore\n"));

        TempProfile other;
        // The value is written to the other profile only.
        r = RunCli(
            {S("profile"), S("set"), S("Settings"), S("Where"), S("after"), S("--profile"), other.path()},
            m_profile->path());
        QCOMPARE(r.exitCode, 0);
        r = RunCli({S("--profile"), other.path(), S("profile"), S("get"), S("Settings"), S("Where")},
                   m_profile->path());
        QCOMPARE(r.out, S("after\n"));
        // The default profile was never written, so the key reads back as an empty line.
        r = RunCli({S("profile"), S("get"), S("Settings"), S("Where")}, m_profile->path());
        QCOMPARE(r.out, S("\n"));

        const QString database = m_data->filePath(S("words.sqlite"));
        // db create takes the database path as its argument; the later runs find the database
        // through --db instead.
        QCOMPARE(RunCli({S("db"), S("create"), database}, m_profile->path()).exitCode, 0);
        r = RunCli({S("--db"), database, S("db"), S("count")}, m_profile->path());
        QCOMPARE(r.exitCode, 0);
        // count prints 0 for the database just created.
        QCOMPARE(r.out, S("0\n"));
        r = RunCli({S("db"), S("columns"), S("--db"), database}, m_profile->path());
        QCOMPARE(r.exitCode, 0);
        // The column list begins with SID and Keyword.
        QVERIFY(r.out.startsWith(S("SID\nKeyword\n")));

        // A value option at the very end has nothing to take, which is wrong usage with this exact
        // message.
        r = RunCli({S("project"), S("list"), S("--data-dir")}, m_profile->path());
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, S("--data-dir needs a value\n"));
    }

    // "--name=VALUE" means "--name VALUE"; --project goes before the command as well as after it.
    void optionsWithValuesJoinedOrFirst()
    {
        const QString data = m_data->path();
        TempProfile other;
        // --profile=PATH sets the profile as --profile PATH does; the next run reads the value
        // back with the separated form.
        CliResult r = RunCli(
            {S("--profile=") + other.path(), S("profile"), S("set"), S("Settings"), S("Where"), S("joined")},
            m_profile->path());
        QCOMPARE(r.exitCode, 0);
        r = RunCli({S("profile"), S("get"), S("Settings"), S("Where"), S("--profile"), other.path()},
                   m_profile->path());
        QCOMPARE(r.out, S("joined\n"));

        r = RunCli({S("--data-dir=") + data, S("project"), S("new"), S("Shoes")}, m_profile->path());
        QCOMPARE(r.exitCode, 0);
        // With --project given, project show needs no NAME.
        r = RunCli({S("--project"), S("Shoes"), S("--data-dir"), data, S("project"), S("show")},
                   m_profile->path());
        QCOMPARE(r.exitCode, 0);
        // A new project's details start with its region line.
        QVERIFY2(r.out.startsWith(S("region: us:United States\n")), qPrintable(r.out));
        // list add reads keywords from stdin; here the single line "red shoes" goes into list A.
        r = RunCli({S("--project=Shoes"), S("list"), S("add"), S("--list"), S("A"), S("--data-dir=") + data},
                   m_profile->path(), "red shoes\n");
        QCOMPARE(r.exitCode, 0);
        r = RunCli({S("list"), S("show"), S("--data-dir"), data, S("--project=Shoes"), S("A")},
                   m_profile->path());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, S("red shoes\n"));

        // An empty joined value counts as missing and gets the same message as a separated option
        // with no value.
        r = RunCli({S("--project="), S("project"), S("list")}, m_profile->path());
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, S("--project needs a value\n"));
    }

    // A typed name is cleaned the same way by every verb, and the stored name is told.
    void projectNamesAreCleanedEverywhere()
    {
        // The typed name's dash and dot become spaces, while the underscore and digits stay.
        CliResult r = Run({S("project"), S("new"), S("my-project_2024.v1")});
        QCOMPARE(r.exitCode, 0);
        // stdout carries only the stored name; the notice of the change goes to stderr.
        QCOMPARE(r.out, S("my project_2024 v1\n"));
        QCOMPARE(r.err, S("The project is stored as \"my project_2024 v1\"\n"));
        const QString typed = S("my-project_2024.v1");
        // From here on the typed name, not the stored one, is used. List A gets "red shoes" twice,
        // and kw dedupe in the loop below leaves one.
        QCOMPARE(Run({S("list"), S("add"), typed, S("A")}, "red shoes\nred shoes\n").exitCode, 0);

        const QList<QStringList> verbs{
            {S("project"), S("show"), typed},
            {S("project"), S("show"), S("--project"), typed},
            {S("list"), S("show"), typed, S("A")},
            {S("list"), S("show"), S("--project"), typed, S("--list"), S("A")},
            {S("research"), S("show"), S("--project"), typed, S("--table"), S("urls")},
            {S("sitepop"), S("show"), S("--project"), typed},
            {S("kw"), S("dedupe"), S("--project"), typed, S("--list"), S("A")},
        };
        // A failing verb is reported with its arguments and its stderr.
        for (const QStringList& verb : verbs) {
            r = Run(verb);
            QVERIFY2(r.exitCode == 0, qPrintable(verb.join(u' ') + S(": ") + r.err));
        }
        // One line left shows that kw dedupe reached the same list through the typed name.
        QCOMPARE(Run({S("list"), S("show"), S("--project"), typed, S("--list"), S("A")}).out,
                 S("red shoes\n"));
        // project copy prints the name of the new project.
        QCOMPARE(Run({S("project"), S("copy"), S("--project"), typed, S("Copy")}).out, S("Copy\n"));
    }

    // One exit status and one message for a project that cannot be opened, whatever the verb.
    void missingProjectFailsAlike_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("project show") << QStringList{S("project"), S("show"), S("none")};
        QTest::newRow("list show") << QStringList{S("list"), S("show"), S("none"), S("A")};
        QTest::newRow("research show")
            << QStringList{S("research"), S("show"), S("--project"), S("none"), S("--table"), S("urls")};
        QTest::newRow("research add")
            << QStringList{S("research"), S("add"), S("--project"), S("none"), S("k")};
        QTest::newRow("sitepop show") << QStringList{S("sitepop"), S("show"), S("--project"), S("none")};
        QTest::newRow("sitepop lookup")
            << QStringList{S("sitepop"), S("lookup"), S("--project"), S("none"), S("http://a.test")};
        QTest::newRow("page analyse")
            << QStringList{S("page"), S("analyse"), S("--project"), S("none"), S("http://a.test")};
        QTest::newRow("report") << QStringList{S("report"), S("--project"), S("none"), S("--out"),
                                               S("r.htm")};
        QTest::newRow("kw") << QStringList{S("kw"),   S("dedupe"), S("--project"),
                                           S("none"), S("--list"), S("A")};
    }
    void missingProjectFailsAlike()
    {
        QFETCH(QStringList, args);
        // Run adds --data-dir, so the project named none is looked for in the test's fresh data
        // directory, where it does not exist.
        const CliResult r = Run(args);
        QCOMPARE(r.exitCode, 1);
        // Only the end of stderr is fixed: the file named after the project with a .dvq3
        // extension, then the same closing line for every verb.
        QVERIFY2(r.err.endsWith(S("none.dvq3 was not found.\nCannot open the project \"none\"\n")),
                 qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    // A project whose files are broken is not shown as if it were whole.
    void brokenProjectFails_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("project file") << S("P.dvq3");
        QTest::newRow("search results") << S("seresults.bin");
        QTest::newRow("site table") << S("sitepop.bin");
    }
    void brokenProjectFails()
    {
        QFETCH(QString, file);
        // A real project P is made first so that only one of its files is broken.
        QCOMPARE(Run({S("project"), S("new"), S("P")}).exitCode, 0);
        // The files sit in a directory named after the project inside the data directory.
        QFile broken(m_data->filePath(S("P/") + file));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The length is given explicitly because the bytes contain zeros, which would end a plain
        // C string early.
        broken.write(QByteArray("\x05\x00\x00\x00\xff\xfe\xff\x30garbage", 15));
        broken.close();
        const CliResult r = Run({S("project"), S("show"), S("P")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.endsWith(S("Cannot open the project \"P\"\n")), qPrintable(r.err));
        QVERIFY(r.err.count(u'\n') >= 2); // the reader's reason comes first
        QVERIFY(r.out.isEmpty());
    }

    // Long work shows its progress only on a terminal, where it ends with its summary.
    void progressOnlyOnATerminal()
    {
        QCOMPARE(Run({S("project"), S("new"), S("P")}).exitCode, 0);
        // The list gets b, a, b, c, one duplicate included.
        QCOMPARE(Run({S("list"), S("add"), S("P"), S("A")}, "b\na\nb\nc\n").exitCode, 0);
        const QStringList upper{S("kw"),     S("case"), S("upper"),      S("--project"), S("P"),
                                S("--list"), S("A"),    S("--data-dir"), m_data->path()};
        // Run through RunCli, the same verb writes nothing to stderr.
        const CliResult piped = RunCli(upper, m_profile->path());
        QCOMPARE(piped.exitCode, 0);
        QCOMPARE(piped.err, QString());

        // On the terminal, progress lines start with a carriage return, so each one overwrites the
        // last.
        const CliResult shown = RunCliOnTerminal(upper, m_profile->path());
        QCOMPARE(shown.exitCode, 0);
        QVERIFY2(shown.err.contains(S("\rkw case: 4/4 (100%)")), qPrintable(shown.err));
        // The summary counts 4 in and 4 out: changing case keeps the duplicate b.
        QVERIFY(shown.err.endsWith(S("kw case: 4 entries in, 4 out\r\n")));
        // The entries keep their order and their duplicate, only upper-cased.
        QCOMPARE(Run({S("list"), S("show"), S("P"), S("A")}).out, S("B\nA\nB\nC\n"));

        // The keyword database's long loops report through the same display.
        const QString database = m_data->filePath(S("words.sqlite"));
        QCOMPARE(RunCli({S("db"), S("create"), database}, m_profile->path()).exitCode, 0);
        // Keys k0 to k100, 101 in all, none of which are in the database just created.
        QStringList remove{S("db"), S("delete"), S("--db"), database};
        for (int i = 0; i < 101; ++i)
            remove.append(S("k") + QString::number(i));
        // Deleting absent keys still succeeds, and off a terminal nothing reaches stderr.
        const CliResult quiet = RunCli(remove, m_profile->path());
        QCOMPARE(quiet.exitCode, 0);
        QCOMPARE(quiet.err, QString());
        const CliResult deleting = RunCliOnTerminal(remove, m_profile->path());
        QCOMPARE(deleting.exitCode, 0);
        // The first progress line reports 0% with the name of the step in brackets.
        QVERIFY2(deleting.err.startsWith(S("\rdb delete: 0% (Deleting Keywords)")), qPrintable(deleting.err));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
