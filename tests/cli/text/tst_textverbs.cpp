/*
 * Runs the text verbs html2text, links, codepage, decode and url against small pages, written into
 * a temporary data directory or taken from a fixture, and compares exit status and stdout exactly.
 * Each test builds its own TempProfile and passes its path to RunCli. Data-driven tests pair a
 * _data function, which declares columns and rows, with a test function that fetches them by
 * column name.
 */
#include "CliRunner.h"
#include "Fixtures.h"
#include "TempDataDir.h"
#include "TempProfile.h"

#include <QTest>

class TestTextVerbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void html2text()
    {
        TempProfile profile;
        TempDataDir dir;
        // The meta declares UTF-8, so the two bytes after "Caf" must come out as one é. The page
        // also mixes a non-breaking space reference, an inline bold tag, text after the closing
        // paragraph and an upper-case BR tag.
        const QString file =
            dir.write(QStringLiteral("p.html"),
                      QByteArray("<meta charset=utf-8><p>Caf\xC3\xA9&nbsp;<b>ok</b></p>a<BR>b"));
        const CliResult result =
            RunCli({QStringLiteral("text"), QStringLiteral("html2text"), file}, profile.path());
        QCOMPARE(result.exitCode, 0);
        // The expected text shows how each part is handled: &nbsp; turns into an ordinary space,
        // and the bold tag vanishes without a break. The paragraph end and the BR each start a new
        // line, and the output ends with one newline.
        QCOMPARE(result.out, QStringLiteral("Caf\u00E9 ok\na\nb\n"));
    }

    // A byte-order mark names the page's encoding before any declaration; the references of HTML
    // are decoded, also the first ones written without ";".
    void html2textReadsMarkedPagesAndHtmlReferences_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString page =
            QStringLiteral("<meta charset=iso-8859-1><p>Caf\u00E9 &check; &copy 2020 &amp &gt</p>");
        QByteArray utf16le("\xFF\xFE");
        // Each QChar is one UTF-16 code unit here, since the page has no character outside the
        // Basic Multilingual Plane. Little-endian puts the low byte first, so é (U+00E9) becomes
        // E9 00 after the FF FE mark.
        for (const QChar c : page)
            utf16le += char(c.unicode() & 0xFF), utf16le += char(c.unicode() >> 8);
        QByteArray utf16be("\xFE\xFF");
        // Big-endian writes the high byte first: é becomes 00 E9 after the FE FF mark.
        for (const QChar c : page)
            utf16be += char(c.unicode() >> 8), utf16be += char(c.unicode() & 0xFF);
        QTest::newRow("UTF-16 LE") << utf16le;
        QTest::newRow("UTF-16 BE") << utf16be;
        // This row keeps the page's iso-8859-1 declaration beside a UTF-8 mark, so the mark must
        // outrank it for é to come out as one character.
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") + page.toUtf8();
    }

    void html2textReadsMarkedPagesAndHtmlReferences()
    {
        QFETCH(QByteArray, bytes);
        TempProfile profile;
        TempDataDir dir;
        const QString file = dir.write(QStringLiteral("p.html"), bytes);
        const CliResult result =
            RunCli({QStringLiteral("text"), QStringLiteral("html2text"), file}, profile.path());
        QCOMPARE(result.exitCode, 0);
        // All three rows expect the same text: ✓ and © from the named references, the bare &amp
        // and &gt as & and >, and one newline for the end of the paragraph.
        QCOMPARE(result.out, QStringLiteral("Caf\u00E9 \u2713 \u00A9 2020 & >\n"));
    }

    // Charset names that the converter library knows without a Windows code page of their own.
    void charsetNamesWithoutTheirOwnCodePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Each row gives a charset name, raw bytes in that charset and the text they must decode
        // to. The bytes are written unchanged, with no mark or declaration.
        QTest::newRow("cp949") << QStringLiteral("cp949") << QByteArray("\xB3\xD7\xC0\xCC\xB9\xF6")
                               << QStringLiteral("\uB124\uC774\uBC84");
        QTest::newRow("big5-hkscs") << QStringLiteral("big5-hkscs") << QByteArray("\xA4\xA4\xA4\xE5")
                                    << QStringLiteral("\u4E2D\u6587");
    }

    void charsetNamesWithoutTheirOwnCodePage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        TempProfile profile;
        TempDataDir dir;
        const QString plain = dir.write(QStringLiteral("t.txt"), bytes);
        CliResult result =
            RunCli({QStringLiteral("text"), QStringLiteral("decode"), name, plain}, profile.path());
        QCOMPARE(result.exitCode, 0);
        // decode prints the text with no newline added, unlike html2text below.
        QCOMPARE(result.out, text);
        // The same bytes are then wrapped in a page whose quoted meta charset carries the name, so
        // html2text must resolve the name the same way decode does.
        const QString page = dir.write(QStringLiteral("p.html"),
                                       "<meta charset=\"" + name.toLatin1() + "\"><p>" + bytes + "</p>");
        result = RunCli({QStringLiteral("text"), QStringLiteral("html2text"), page}, profile.path());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, text + QStringLiteral("\n"));
    }

    void links()
    {
        TempProfile profile;
        TempDataDir dir;
        const QString file =
            dir.write(QStringLiteral("p.html"), QByteArray("<a href=\"/x.htm\">X</a><a href=mailto:m>M</a>"
                                                           "<a href=\"q.htm\">Q"));
        CliResult result = RunCli({QStringLiteral("text"), QStringLiteral("links"), file}, profile.path());
        QCOMPARE(result.exitCode, 0);
        // links prints a tab-separated table with a header row and one row per anchor in page
        // order, with the href kept as written.
        QCOMPARE(result.out, QStringLiteral("Target\tText\n/x.htm\tX\nmailto:m\tM\nq.htm\t\n"));

        // With --base a third Address column is added; the base here has no scheme.
        result = RunCli({QStringLiteral("text"), QStringLiteral("links"), file, QStringLiteral("--base"),
                         QStringLiteral("h.test/d/p.htm")},
                        profile.path());
        // q.htm is resolved against the directory of the base page, h.test/d/, giving
        // h.test/d/q.htm.
        QCOMPARE(result.out,
                 QStringLiteral("Target\tText\tAddress\n/x.htm\tX\t\nmailto:m\tM\th.test/d/p.htm\n"
                                "q.htm\t\th.test/d/q.htm\n"));
    }

    void decodeAndCodePage()
    {
        TempProfile profile;
        TempDataDir dir;
        // The file is not HTML: a bare charset= text is enough for codepage to find the
        // declaration, followed by one raw byte.
        const QString file = dir.write(QStringLiteral("l.html"), QByteArray("charset=ISO-8859-15 \xA4"));
        CliResult result = RunCli({QStringLiteral("text"), QStringLiteral("codepage"), file}, profile.path());
        // codepage prints a number, not the declared name.
        QCOMPARE(result.out, QStringLiteral("28605\n"));
        // decode accepts that number in place of a charset name. It prints the whole file,
        // declaration included, with the byte decoded in that charset and no trailing newline.
        result = RunCli({QStringLiteral("text"), QStringLiteral("decode"), QStringLiteral("28605"), file},
                        profile.path());
        QCOMPARE(result.out, QStringLiteral("charset=ISO-8859-15 \u20AC"));
        result =
            RunCli({QStringLiteral("text"), QStringLiteral("codepage"), dir.filePath(QStringLiteral("none"))},
                   profile.path());
        QCOMPARE(result.exitCode, 1);
        QVERIFY(!result.err.isEmpty());
    }

    void charsetNames()
    {
        TempProfile profile;
        // A fixture page on disk whose meta declares its charset.
        const QString korean =
            FixturePath(QStringLiteral("realdata/other/naver_2000-11_ko_wayback_meta-euc-kr.html"));
        CliResult result =
            RunCli({QStringLiteral("text"), QStringLiteral("codepage"), korean}, profile.path());
        // codepage reports the number it maps the fixture's declaration to.
        QCOMPARE(result.out, QStringLiteral("51949\n"));
        result = RunCli({QStringLiteral("text"), QStringLiteral("html2text"), korean}, profile.path());
        // U+FFFD is what decoders put in place of bytes they cannot read, so its absence means the
        // whole page decoded.
        QVERIFY(!result.out.contains(QChar(0xFFFD)));
        QVERIFY(result.out.contains(QStringLiteral("\uB124\uC774\uBC84"))); // the site's own name

        TempDataDir dir;
        // Two raw bytes, read below with the charset named Shift_JIS.
        const QString file = dir.write(QStringLiteral("j.txt"), QByteArray("\x82\xA0"));
        result = RunCli({QStringLiteral("text"), QStringLiteral("decode"), QStringLiteral("Shift_JIS"), file},
                        profile.path());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("\u3042"));
        result =
            RunCli({QStringLiteral("text"), QStringLiteral("decode"), QStringLiteral("no-such-set"), file},
                   profile.path());
        // An unknown charset name is wrong usage, exit 2, unlike the exit 1 for a missing file,
        // and the message repeats the name.
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.contains(QStringLiteral("no-such-set")));
    }

    // Each row lists the arguments after "text url", the exit status and the exact stdout; failing
    // rows expect nothing on stdout.
    void url_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        // encode turns the space into %20.
        QTest::newRow("encode") << QStringList{QStringLiteral("encode"), QStringLiteral("red shoes")} << 0
                                << QStringLiteral("red%20shoes\n");
        QTest::newRow("host") << QStringList{QStringLiteral("host"), QStringLiteral("http://a.test/x")} << 0
                              << QStringLiteral("a.test\n");
        QTest::newRow("normalise") << QStringList{QStringLiteral("normalise"), QStringLiteral("a.test/")} << 0
                                   << QStringLiteral("http://a.test\n");
        // The argument holds a space before the scheme; cut-host rejects it with exit 1 and prints
        // nothing.
        QTest::newRow("cut-host fails")
            << QStringList{QStringLiteral("cut-host"), QStringLiteral("x http://a")} << 1 << QString();
        // cut-last drops the final path segment, c.
        QTest::newRow("cut-last") << QStringList{QStringLiteral("cut-last"),
                                                 QStringLiteral("http://a.test/b/c")}
                                  << 0 << QStringLiteral("http://a.test/b\n");
        QTest::newRow("absolute") << QStringList{QStringLiteral("absolute"), QStringLiteral("../x.htm"),
                                                 QStringLiteral("http://h.test/d/p.htm")}
                                  << 0 << QStringLiteral("http://h.test/x.htm\n");
        // An empty relative address is refused with exit 1.
        QTest::newRow("absolute fails")
            << QStringList{QStringLiteral("absolute"), QString(), QStringLiteral("http://h")} << 1
            << QString();
        // host with no URL is wrong usage, exit 2.
        QTest::newRow("usage") << QStringList{QStringLiteral("host")} << 2 << QString();
    }
    void url()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        TempProfile profile;
        const CliResult result =
            RunCli(QStringList{QStringLiteral("text"), QStringLiteral("url")} + args, profile.path());
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, out);
    }
};

QTEST_GUILESS_MAIN(TestTextVerbs)
#include "tst_textverbs.moc"
