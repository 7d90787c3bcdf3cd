#include "CliRunner.h"
#include "Fixtures.h"
#include "TempProfile.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

class TestParseVerbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseVerbs()
    {
        TempProfile temp;
        const CliResult google =
            RunCli({S("parse"), S("google"),
                    FixturePath(S("realdata/google/google_2015-03_en_wayback_one-result-nobr.html"))},
                   temp.path());
        QCOMPARE(google.exitCode, 0);
        QVERIFY(google.out.startsWith(
            S("URL\tTitle\tSnippet\nhttp://www.reddit.com/r/TumblrInAction/comments/2fr43q/"
              "everything_really_is_that_appalling/\t")));
        QCOMPARE(google.out.count(QLatin1Char('\n')), 2);

        const CliResult count = RunCli(
            {S("parse"), S("google-count"),
             FixturePath(
                 S("realdata/google/google_2011-10_en_vcr_raw_link-query_unquoted-id-resultStats.html"))},
            temp.path());
        QCOMPARE(count.out, S("34900\n"));
        const CliResult large =
            RunCli({S("parse"), S("google-count"),
                    FixturePath(S("realdata/google/google_2018-10_en-GB_wayback_nojs_finance.html"))},
                   temp.path());
        QCOMPARE(large.out, S("4340000000\n"));

        const CliResult links =
            RunCli({S("parse"), S("bing-links"),
                    FixturePath(S("realdata/bing/bing_2014-07_en_vcr_raw_no-results.html"))},
                   temp.path());
        QCOMPARE(links.out, S("-1\n"));

        const CliResult rss =
            RunCli({S("parse"), S("bing-rss"),
                    FixturePath(S("realdata/bing/bing_rss_2016-11_en-ui_id-results_inbody-makan.xml"))},
                   temp.path());
        QCOMPARE(rss.out.count(QLatin1Char('\n')), 11);

        const CliResult missing = RunCli({S("parse"), S("yahoo"), S("/no/such/file.html")}, temp.path());
        QVERIFY(missing.exitCode != 0);
        QVERIFY(!missing.err.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestParseVerbs)
#include "tst_parseverbs.moc"
