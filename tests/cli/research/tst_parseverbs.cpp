/*
 * Runs the command-line tool's parse verbs on saved search-engine pages and checks what they
 * print. Each run gets a fresh temporary profile and one fixture file, and the test compares the
 * exit code and the output text. parseVerbs goes through several verbs in one slot, including a
 * file that does not exist, which must fail with an error message. The data-driven pair gives a
 * verb and a fixture path per row and checks only the start of the output.
 */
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
        // Two newlines mean the heading line plus exactly one result row for this one-result page.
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
        // 4340000000 is above the 32-bit signed maximum of 2147483647, so this row checks that a
        // large count is printed whole.
        QCOMPARE(large.out, S("4340000000\n"));

        const CliResult links =
            RunCli({S("parse"), S("bing-links"),
                    FixturePath(S("realdata/bing/bing_2014-07_en_vcr_raw_no-results.html"))},
                   temp.path());
        // For this no-results fixture the expected output is -1, not 0.
        QCOMPARE(links.out, S("-1\n"));

        const CliResult rss =
            RunCli({S("parse"), S("bing-rss"),
                    FixturePath(S("realdata/bing/bing_rss_2016-11_en-ui_id-results_inbody-makan.xml"))},
                   temp.path());
        // Only the number of lines is checked here, not the content of the rows.
        QCOMPARE(rss.out.count(QLatin1Char('\n')), 11);

        const CliResult missing = RunCli({S("parse"), S("yahoo"), S("/no/such/file.html")}, temp.path());
        // Only a nonzero exit code and some error text are required; the exact code and wording
        // are left open.
        QVERIFY(missing.exitCode != 0);
        QVERIFY(!missing.err.isEmpty());
    }

    void parseVerbsReadCurrentMarkup_data()
    {
        // Each row holds the verb and a fixture path; the test adds "parse" and resolves the path
        // itself.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("LC20lb results")
            << QStringList{S("google"), S("realdata/google/google_2020-12_ja_wayback_newer.html")}
            << S("URL\tTitle\tSnippet\nhttps://www.nhk.or.jp/kenko/atc_718.html\t");
        QTest::newRow("spanish count")
            << QStringList{S("google-count"), S("realdata/google/google_2016_es_dom_alarmas-para-casa.html")}
            << S("665000\n");
        QTest::newRow("danish bing count")
            << QStringList{S("bing-count"),
                           S("realdata/bing/bing_2017-03_da_wayback_html_b_algo_resultater.html")}
            << S("964000\n");
        QTest::newRow("yahoo count")
            << QStringList{S("yahoo-count"), S("realdata/yahoo/yahoo_2021-05_it_wayback_risultati.html")}
            << S("92900000\n");
        // A captcha page must print "blocked", not an empty result list.
        QTest::newRow("captcha") << QStringList{S("google"),
                                                S("realdata/other/google_2016_captcha-sorry-page.html")}
                                 << S("blocked\n");
    }

    void parseVerbsReadCurrentMarkup()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        TempProfile temp;
        const CliResult result = RunCli({S("parse"), args.at(0), FixturePath(args.at(1))}, temp.path());
        QCOMPARE(result.exitCode, 0);
        // Only the start of the output is compared; on failure the message shows the first 200
        // characters of the output.
        QVERIFY2(result.out.startsWith(out), qPrintable(result.out.left(200)));
    }
};

QTEST_GUILESS_MAIN(TestParseVerbs)
#include "tst_parseverbs.moc"
