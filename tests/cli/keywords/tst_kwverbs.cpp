/*
 * Checks the kw verbs that read a keyword list on standard input and print the result on standard
 * output. Each run gets its own temporary profile. stdinToStdout_data gives the command line, the
 * input bytes and the exact expected output for each operation, and stdinToStdout runs each row
 * and expects exit code 0. The other tests cover the dedupe count message on stderr and refusals
 * that exit with 1 and print nothing. They also cover the entry limit read from the profile, and
 * malformed arguments that exit with 2 and begin stderr with a usage or operation message.
 */
#include "CliRunner.h"
#include "TempProfile.h"
#include "core/settings/ProfileKeys.h"

#include <QTest>

class TestKwVerbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stdinToStdout_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("out");
        // Splits on single spaces, so no argument can hold a space; the join row builds its list
        // by hand for that reason.
        auto args = [](const char* text) { return QString::fromUtf8(text).split(u' '); };
        // The CRLF line equals b, the blank line is dropped, and "A " folds into a; two entries
        // remain, printed sorted.
        QTest::newRow("dedupe") << args("kw dedupe") << QByteArray("b\r\nb\n\nA \na\n")
                                << QStringLiteral("a\nb\n");
        // Bytes that are not UTF-8 read as Windows-1252, as the windows read keyword files.
        QTest::newRow("dedupe, not UTF-8")
            << args("kw dedupe") << QByteArray("b\xFF\nB\xFF\na\n") << QStringLiteral("a\nB\u00FF\n");
        // ß folds to ss, so Straße and strasse count as one entry. The output keeps the strasse
        // spelling, after Maße.
        QTest::newRow("dedupe folds fully") << args("kw dedupe") << QByteArray("Straße\nstrasse\nMaße\n")
                                            << QStringLiteral("Maße\nstrasse\n");
        // ab matches AB and xaB, leaving only cd.
        QTest::newRow("remove-containing ignores case")
            << args("kw remove-containing anywhere ab") << QByteArray("AB\ncd\nxaB\n")
            << QStringLiteral("cd\n");
        // A run of 300 equal characters collapses to one.
        QTest::newRow("collapse-repeats of 300") << args("kw collapse-repeats") << QByteArray(300, 'a') + "\n"
                                                 << QStringLiteral("a\n");
        // Input separated by CR only, with no final line break, still gives LF-terminated lines,
        // the last one included.
        QTest::newRow("CR-only lines")
            << args("kw sort text") << QByteArray("b\ra\rc") << QStringLiteral("a\nb\nc\n");
        // The byte-order mark is dropped and the UTF-8 text comes out unchanged.
        QTest::newRow("UTF-8 with its mark")
            << args("kw sort text") << QByteArray("\xEF\xBB\xBFna\xC3\xAFve\n日本\n")
            << QStringLiteral("na\u00EFve\n日本\n");
        // Removes one-word entries: c, and "  d  ", whose surrounding spaces do not add words.
        QTest::newRow("remove-words")
            << args("kw remove-words equal 1") << QByteArray("a b\nc\n  d  \n") << QStringLiteral("a b\n");
        // Matching at the end works on whole words: "ab cab" is kept because its last word is cab,
        // while "c ab" and zz are removed.
        QTest::newRow("remove-containing") << args("kw remove-containing end ab zz")
                                           << QByteArray("ab cab\nc ab\nzz\n") << QStringLiteral("ab cab\n");
        QTest::newRow("select-words")
            << args("kw select-words more 1") << QByteArray("a b\nc\n") << QStringLiteral("a b\n");
        QTest::newRow("select-containing") << args("kw select-containing anywhere ab")
                                           << QByteArray("AB\ncd\nxab\n") << QStringLiteral("AB\nxab\n");
        // Only x characters inside the text go; the leading and trailing runs of x stay.
        QTest::newRow("remove-chars")
            << args("kw remove-chars middle x") << QByteArray("xxaxbxx\n") << QStringLiteral("xxabxx\n");
        // Both leading repetitions of "the" are removed, and the space before "end" is kept.
        QTest::newRow("remove-substrings") << args("kw remove-substrings start the")
                                           << QByteArray("thethe end\n") << QStringLiteral(" end\n");
        QTest::newRow("collapse-repeats")
            << args("kw collapse-repeats") << QByteArray("book\n") << QStringLiteral("bok\n");
        QTest::newRow("collapse-spaces")
            << args("kw collapse-spaces") << QByteArray("a   b\n") << QStringLiteral("a b\n");
        QTest::newRow("replace") << args("kw replace colour color") << QByteArray("colourful colour\n")
                                 << QStringLiteral("colorful color\n");
        // Each word gets a capital first letter and the rest lower case; the double space is kept.
        QTest::newRow("case first") << args("kw case first") << QByteArray("RED  shoes\n")
                                    << QStringLiteral("Red  Shoes\n");
        QTest::newRow("wrap exact") << args("kw wrap exact") << QByteArray("\"red shoes\"\n")
                                    << QStringLiteral("[red shoes]\n");
        QTest::newRow("wrap broad") << args("kw wrap broad") << QByteArray("[red shoes]\n")
                                    << QStringLiteral("red shoes\n");
        // The original entries stay and a variant is added only for the entry that contains red.
        QTest::newRow("multiply replace") << args("kw multiply replace red blue") << QByteArray("red\nx\n")
                                          << QStringLiteral("red\nx\nblue\n");
        // With the other kinds of misspelling turned off, each character of a1 is doubled once in
        // turn.
        QTest::newRow("multiply misspell")
            << args("kw multiply misspell --no-missing --no-swapped --no-qwerty") << QByteArray("a1\n")
            << QStringLiteral("a1\naa1\na11\n");
        QTest::newRow("multiply match")
            << args("kw multiply match exact") << QByteArray("red\n") << QStringLiteral("[red]\nred\n");
        QTest::newRow("multiply append")
            << args("kw multiply append end x y") << QByteArray("A\n") << QStringLiteral("A\nAx\nAy\n");
        // The expected output lists the prefixed entries in reverse of their input order.
        QTest::newRow("append") << args("kw append start x") << QByteArray("A\nB\n")
                                << QStringLiteral("xB\nxA\n");
        // The two-word entry gains its reordering b a; the one-word x gains nothing.
        QTest::newRow("recombine") << args("kw recombine") << QByteArray("a b\nx\n")
                                   << QStringLiteral("x\na b\nb a\n");
        // Descending order ignores case, so A comes after b.
        QTest::newRow("sort desc") << args("kw sort text --desc") << QByteArray("b\nA\nc\n")
                                   << QStringLiteral("c\nb\nA\n");
        // Sorting by words puts the one-word entry before the three-word one.
        QTest::newRow("sort words") << args("kw sort words") << QByteArray("a b c\nd\n")
                                    << QStringLiteral("d\na b c\n");
        // The separator follows every entry, the last included, and no line break is added.
        QTest::newRow("join") << (QStringList{QStringLiteral("kw"), QStringLiteral("join"),
                                              QStringLiteral(", ")})
                              << QByteArray("a\nb\n") << QStringLiteral("a, b, ");
        QTest::newRow("utf-8") << args("kw case upper") << QByteArray("élan ✓\n")
                               << QStringLiteral("ÉLAN ✓\n");
        // Empty input still exits with 0 and prints nothing.
        QTest::newRow("empty input") << args("kw sort text") << QByteArray() << QString();
    }
    void stdinToStdout()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, out);
        // A fresh profile per row, so no row sees settings left by another.
        TempProfile temp;
        const CliResult result = RunCli(args, temp.path(), input);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, out);
    }

    void dedupeTellsOnStderr()
    {
        TempProfile temp;
        CliResult result =
            RunCli({QStringLiteral("kw"), QStringLiteral("dedupe")}, temp.path(), "b\nA\na \nB\na\n");
        // Of the five entries, b, A and "a " duplicate others after folding, giving 3.
        QCOMPARE(result.err, QStringLiteral("3 duplicate entries removed.\n"));
        result = RunCli({QStringLiteral("kw"), QStringLiteral("dedupe")}, temp.path(), "b\na\n");
        // Even with nothing removed, the output comes back sorted.
        QCOMPARE(result.err, QStringLiteral("No duplicates found\n"));
        QCOMPARE(result.out, QStringLiteral("a\nb\n"));
    }

    // An operation that refuses its arguments fails and says why, and prints no list.
    void refusalsFail_data()
    {
        QTest::addColumn<QString>("args");
        QTest::newRow("replace with nothing") << QStringLiteral("kw replace cheap ");
        QTest::newRow("replace nothing") << QStringLiteral("kw replace  cheap");
        QTest::newRow("multiply replace with nothing") << QStringLiteral("kw multiply replace cheap ");
        QTest::newRow("remove no characters") << QStringLiteral("kw remove-chars anywhere ");
    }
    void refusalsFail()
    {
        QFETCH(QString, args);
        TempProfile temp;
        const CliResult result = RunCli(args.split(u' '), temp.path(), "cheap shoes\n");
        QCOMPARE(result.exitCode, 1);
        // QVERIFY2 prints the actual stderr when the prefix does not match.
        QVERIFY2(result.err.startsWith(QStringLiteral("Refused: ")), qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
    }

    void multiplyingPastTheLimitIsRefused()
    {
        TempProfile temp;
        // A single 20000-character keyword makes more misspellings than the default limit allows.
        const QByteArray line = QByteArray(20000, 'k') + '\n';
        CliResult result =
            RunCli({QStringLiteral("kw"), QStringLiteral("multiply"), QStringLiteral("misspell")},
                   temp.path(), line);
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.out.isEmpty());
        QVERIFY(result.err.contains(QStringLiteral("nothing was changed")));

        // Sync writes the limit out before the next process reads the profile.
        temp.profile().Write(ProfileKeys::KwMultiplyLimit, 3);
        temp.profile().Sync();
        result = RunCli({QStringLiteral("kw"), QStringLiteral("recombine")}, temp.path(), "a b\n");
        QCOMPARE(result.exitCode, 0);
        // Recombining "a b" gives two entries, within the limit of 3.
        QCOMPARE(result.out, QStringLiteral("a b\nb a\n"));
        result = RunCli({QStringLiteral("kw"), QStringLiteral("recombine")}, temp.path(), "a b c\n");
        QCOMPARE(result.exitCode, 1);
        // Recombining three words goes past the limit, and the refusal gives the count of 7
        // entries.
        QVERIFY(result.err.contains(QStringLiteral("7 entries")));
    }

    // Argument errors give exit code 2, unlike the refusals above, which give 1.
    void badArgumentsFail_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("told");
        const QString usage = QStringLiteral("Usage: fernbrook-cli kw OP");
        QTest::newRow("no operation")
            << QStringLiteral("kw") << QStringLiteral("kw: missing operation; expected ");
        QTest::newRow("unknown operation")
            << QStringLiteral("kw shuffle") << QStringLiteral("kw: unknown operation \"shuffle\"; expected ");
        // "fewer" is not an accepted comparison word, unlike the equal, more and less used above.
        QTest::newRow("bad comparison") << QStringLiteral("kw remove-words fewer 2") << usage;
        QTest::newRow("bad number") << QStringLiteral("kw remove-words less two") << usage;
        QTest::newRow("no terms") << QStringLiteral("kw remove-containing start") << usage;
        QTest::newRow("select at start or end")
            << QStringLiteral("kw select-containing start-or-end a") << usage;
        QTest::newRow("append in middle") << QStringLiteral("kw append middle x") << usage;
        QTest::newRow("unknown case") << QStringLiteral("kw case title") << usage;
        // recombine takes no arguments, so any extra word is an error.
        QTest::newRow("extra argument") << QStringLiteral("kw recombine now") << usage;
    }
    void badArgumentsFail()
    {
        QFETCH(QString, args);
        TempProfile temp;
        const CliResult result = RunCli(args.split(u' '), temp.path(), "a\n");
        QFETCH(QString, told);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith(told), qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKwVerbs)
#include "tst_kwverbs.moc"
