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
        const QString file =
            dir.write(QStringLiteral("p.html"),
                      QByteArray("<meta charset=utf-8><p>Caf\xC3\xA9&nbsp;<b>ok</b></p>a<BR>b"));
        const CliResult result =
            RunCli({QStringLiteral("text"), QStringLiteral("html2text"), file}, profile.path());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("Caf\u00E9 ok\na\nb\n"));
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
        QCOMPARE(result.out, QStringLiteral("Target\tText\n/x.htm\tX\nmailto:m\tM\nq.htm\t\n"));

        result = RunCli({QStringLiteral("text"), QStringLiteral("links"), file, QStringLiteral("--base"),
                         QStringLiteral("h.test/d/p.htm")},
                        profile.path());
        QCOMPARE(result.out,
                 QStringLiteral("Target\tText\tAddress\n/x.htm\tX\t\nmailto:m\tM\th.test/d/p.htm\n"
                                "q.htm\t\th.test/d/q.htm\n"));
    }

    void decodeAndCodePage()
    {
        TempProfile profile;
        TempDataDir dir;
        const QString file = dir.write(QStringLiteral("l.html"), QByteArray("charset=ISO-8859-15 \xA4"));
        CliResult result = RunCli({QStringLiteral("text"), QStringLiteral("codepage"), file}, profile.path());
        QCOMPARE(result.out, QStringLiteral("28605\n"));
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
        const QString korean =
            FixturePath(QStringLiteral("realdata/other/naver_2000-11_ko_wayback_meta-euc-kr.html"));
        CliResult result =
            RunCli({QStringLiteral("text"), QStringLiteral("codepage"), korean}, profile.path());
        QCOMPARE(result.out, QStringLiteral("51949\n"));
        result = RunCli({QStringLiteral("text"), QStringLiteral("html2text"), korean}, profile.path());
        QVERIFY(!result.out.contains(QChar(0xFFFD)));
        QVERIFY(result.out.contains(QStringLiteral("\uB124\uC774\uBC84"))); // the site's own name

        TempDataDir dir;
        const QString file = dir.write(QStringLiteral("j.txt"), QByteArray("\x82\xA0"));
        result = RunCli({QStringLiteral("text"), QStringLiteral("decode"), QStringLiteral("Shift_JIS"), file},
                        profile.path());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("\u3042"));
        result =
            RunCli({QStringLiteral("text"), QStringLiteral("decode"), QStringLiteral("no-such-set"), file},
                   profile.path());
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.contains(QStringLiteral("no-such-set")));
    }

    void url_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::newRow("encode") << QStringList{QStringLiteral("encode"), QStringLiteral("red shoes")} << 0
                                << QStringLiteral("red%20shoes\n");
        QTest::newRow("host") << QStringList{QStringLiteral("host"), QStringLiteral("http://a.test/x")} << 0
                              << QStringLiteral("a.test\n");
        QTest::newRow("normalise") << QStringList{QStringLiteral("normalise"), QStringLiteral("a.test/")} << 0
                                   << QStringLiteral("http://a.test\n");
        QTest::newRow("cut-host fails")
            << QStringList{QStringLiteral("cut-host"), QStringLiteral("x http://a")} << 1 << QString();
        QTest::newRow("cut-last") << QStringList{QStringLiteral("cut-last"),
                                                 QStringLiteral("http://a.test/b/c")}
                                  << 0 << QStringLiteral("http://a.test/b\n");
        QTest::newRow("absolute") << QStringList{QStringLiteral("absolute"), QStringLiteral("../x.htm"),
                                                 QStringLiteral("http://h.test/d/p.htm")}
                                  << 0 << QStringLiteral("http://h.test/x.htm\n");
        QTest::newRow("absolute fails")
            << QStringList{QStringLiteral("absolute"), QString(), QStringLiteral("http://h")} << 1
            << QString();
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
