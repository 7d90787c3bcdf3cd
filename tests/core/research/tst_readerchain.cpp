/*
 * Tests the result readers on saved pages of Google, Yahoo and Bing, on hand-built markup and on
 * JSON answers. ReadResults gives the organic results of a page for an engine, ReadResultCount the
 * count the page shows (or -1 when it shows none), NumberInCountText the number in a count text in
 * many languages and digit forms, IsBlockedPage whether the page stands between the user and the
 * results, and IsSearxAnswer whether the text is a readable JSON answer. Further tests check
 * timing on repeated markup, click-counter links, action-link texts kept out of snippets and
 * suggestions, pages joined by kNextPageMark, and markup split by scripts or styles.
 */
#include "Fixtures.h"
#include "SanitizerSlowdown.h"
#include "core/research/KeywordSuggestions.h"
#include "core/research/ReaderChain.h"
#include "core/research/ResultCount.h"
#include "core/research/ResultPager.h"
#include "core/research/SearchSource.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// Reads a page under "realdata/" and decodes its bytes as UTF-8.
QString RealPage(const QString& name)
{
    return QString::fromUtf8(FixtureBytes(S("realdata/") + name));
}

// Takes a bare file or folder name: names starting with "google" or "yahoo" pick those engines and
// anything else is Bing, unlike the page-features test, whose default is Google.
QString EngineOf(const QString& file)
{
    if (file.startsWith(S("google")))
        return S("Google");
    return file.startsWith(S("yahoo")) ? S("Yahoo") : S("Bing");
}

} // namespace

// The expected values below were read from the pages themselves: the results a person sees, the
// first and last of their addresses and the count the page shows.
class TestReaderChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("count");
        // A count text gives -1 when it has no digit; otherwise the groups of one number are
        // joined, whatever separates them.
        QTest::newRow("english") << S("About 1,230,000 results") << qint64(1230000);
        // Dots serve as group separators just as commas do.
        QTest::newRow("spanish dots") << S("Aproximadamente 665.000 resultados") << qint64(665000);
        // The entity "&#160;" is decoded to a no-break space before the number is read, so the
        // groups still join.
        QTest::newRow("french nbsp entity")
            << S("Environ 70&#160;900&#160;000 résultats") << qint64(70900000);
        QTest::newRow("french nbsp") << S("Environ 511\u00a0000\u00a0000\u00a0résultats")
                                     << qint64(511000000);
        // The narrow no-break space also separates groups.
        QTest::newRow("narrow nbsp") << S("Environ 4\u202f300 résultats") << qint64(4300);
        // The page number 2 stands apart from the count, so only the grouped count is read, giving
        // 27400000.
        QTest::newRow("spaces") << S("Page 2 sur environ 27 400 000 résultats") << qint64(27400000);
        QTest::newRow("english word, dots") << S("106.000.000 results") << qint64(106000000);
        // In a range the count after "of" is read, not 1 or 10.
        QTest::newRow("range") << S("1-10 of 316,000 results") << qint64(316000);
        // Arabic-Indic digits are read as digits, and the Arabic thousands separator joins their
        // groups.
        QTest::newRow("arabic-indic") << S("حوالى ١٬٨٥٠٬٠٠٠ نتيجة") << qint64(1850000);
        QTest::newRow("japanese") << S("約 1,600,000 件") << qint64(1600000);
        QTest::newRow("tags and entities")
            << S("Ungef&auml;hr <b>521.000.000</b> Ergebnisse") << qint64(521000000);
        QTest::newRow("one") << S("1 result") << qint64(1);
        // A comma followed by two digits is no group separator, so "0,29" is no single number and
        // the reading is 29.
        QTest::newRow("decimal is no group") << S("0,29 Sekunden") << qint64(29);
        // -1 stands for "no count shown", which differs from the 0 of a page with no results.
        QTest::newRow("no digit") << S("About results") << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
        // A count too large for qint64 saturates at its maximum instead of wrapping.
        QTest::newRow("past 64 bits")
            << S("99,999,999,999,999,999,999 results") << std::numeric_limits<qint64>::max();
        // Indian grouping, with groups of two digits before the last three, is accepted:
        // 1,23,40,000 reads as 12340000.
        QTest::newRow("indian grouping") << S("About 1,23,40,000 results") << qint64(12340000);
        QTest::newRow("indian grouping, crore") << S("About 12,34,56,789 results") << qint64(123456789);
        // Both the typographic and the straight apostrophe group digits.
        QTest::newRow("swiss apostrophe") << S("Ungefähr 1’234’000 Ergebnisse") << qint64(1234000);
        QTest::newRow("swiss straight apostrophe") << S("Circa 27'400 risultati") << qint64(27400);
    }

    void countText()
    {
        QFETCH(QString, text);
        QFETCH(qint64, count);
        QCOMPARE(research::NumberInCountText(text), count);
    }

    void realPages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("results");
        QTest::addColumn<QString>("firstUrl");
        QTest::addColumn<QString>("lastUrl");
        QTest::addColumn<qint64>("count");

        // Google, old markup ("h3 class=r") and new ("LC20lb", "zBAuLc"); counts in many languages.
        QTest::newRow("google 2009")
            << S("google/google_2009-04_en_wayback_unquoted-h3-class-r.html") << 2
            << S("http://siris-libraries.si.edu/ipac20/ipac.jsp?uri=full=3100001~!826746!0") << QString()
            << qint64(2);
        QTest::newRow("google 2011")
            << S("google/google_2011-10_en_vcr_raw_link-query_unquoted-id-resultStats.html") << 10
            << S("http://www.google.nl/")
            << S("http://bulletins.psu.edu/bulletins/bluebook/"
                 "ba_requirements.cfm?section=foreignLanguage")
            << qint64(34900);
        // The statistics read "80 personal results. 2,690,000 other results."
        QTest::newRow("google 2013") << S("google/google_2013-03_en_browser-saved_no-resultStats.html") << 10
                                     << S("http://clojure.org/")
                                     << S("http://en.wikibooks.org/wiki/Clojure_Programming")
                                     << qint64(2690000);
        QTest::newRow("google 2015 one") << S("google/google_2015-03_en_wayback_one-result-nobr.html") << 1
                                         << S("http://www.reddit.com/r/TumblrInAction/comments/2fr43q/"
                                              "everything_really_is_that_appalling/")
                                         << QString() << qint64(1);
        QTest::newRow("google 2015 none") << S("google/google_2015-09_en_vcr_raw_no-results.html") << 0
                                          << QString() << QString() << qint64(0);
        QTest::newRow("google 2016 au")
            << S("google/google_2016_en-AU_nojs_raw_simpsons-donuts.html") << 9
            << S("http://simpsons.wikia.com/wiki/Lard_Lad_Donuts")
            << S("http://www.yelp.com.au/biz/lard-lad-donuts-universal-city-2") << qint64(748000);
        QTest::newRow("google 2016 gb")
            << S("google/google_2016_en-GB_js_raw_simpsons-mug-ads.html") << 9
            << S("http://www.amazon.co.uk/Icup-Simpsons-Homer-Simpson-Coffee/dp/B000TYIBPS")
            << S("http://www.bhs.co.uk/en/bhuk/product/simpsons-mug-3428976") << qint64(531000);
        QTest::newRow("google 2016 last page")
            << S("google/google_2016_en_js_raw_last-page-count-without-about.html") << 25 << QString()
            << S("http://baroprema.si/site/2015/12/page/39/") << qint64(25);
        QTest::newRow("google 2016 es") << S("google/google_2016_es_dom_alarmas-para-casa.html") << 10
                                        << S("http://www.securitasdirect.es/es/alarmas-hogar")
                                        << S("https://www.tyco.es/alarma-para-casa/") << qint64(665000);
        QTest::newRow("google 2016 fr nbsp")
            << S("google/google_2016_fr_dom_flights-nbsp-count.html") << 10
            << S("https://www.google.fr/flights/")
            << S("http://www.qantas.com/travel/airlines/flight-search/global/en") << qint64(511000000);
        QTest::newRow("google 2016 fr nojs")
            << S("google/google_2016_fr_nojs_raw_simpsons.html") << 9 << S("https://www.simpsonsworld.com/")
            << S("https://www.facebook.com/TheSimpsons") << qint64(70900000);
        QTest::newRow("google 2016 nl") << S("google/google_2016_nl_dom_cards-design.html") << 9
                                        << S("https://en.wikipedia.org/wiki/Florida")
                                        << S("http://www.interhome.nl/usa/florida/") << qint64(261000000);
        QTest::newRow("google 2017 ru")
            << S("google/google_2017_ru_dom_grouped-results.html") << 9
            << S("https://www.tripadvisor.ru/"
                 "Tourism-g1511486-Kala_Nera_Magnesia_Region_Thessaly-Vacations.html")
            << S("http://grt.travel/location/thessalia-fessaliya/magneziya-magnesia/pelion-pilion/"
                 "kala-nera-kala-nera/")
            << qint64(121000);
        // A page listing a hundred results: all hundred are read.
        QTest::newRow("google 2018 LC20lb")
            << S("google/google_2018-09_de_dom_entity-count.html") << 100
            << S("https://de.wikipedia.org/wiki/Mobile-Device-Management") << QString() << qint64(521000000);
        // Nine results and a news box.
        QTest::newRow("google 2018 uk")
            << S("google/google_2018-10_en-GB_wayback_nojs_finance.html") << 9
            << S("https://finance.yahoo.com/") << S("https://www.aol.com/finance/") << qint64(4340000000);
        // A second page of results reads its own ten results and the count it shows.
        QTest::newRow("google 2018 page 2")
            << S("google/google_2018_fr_dom_foo-bar-page2.html") << 10
            << S("https://www.developpez.net/forums/d506491/systemes/linux/administration-systeme/"
                 "foo-bar-c-quoi/")
            << S("https://news.ycombinator.com/item?id=3263021") << qint64(27400000);
        // 95 results (the six sitelinks below the first are none), a news box and an image box.
        QTest::newRow("google 2019 num=100")
            << S("google/google_2019-01_en_nojs_pretty_num100.html") << 95 << S("https://www.google.com/")
            << QString() << qint64(13160000000);
        QTest::newRow("google 2019 LC20lb")
            << S("google/google_2019-09_de_dom_industrie-pc.html") << 98
            << S("https://www.ico.de/industrie-pcs")
            << S("https://www.tx-team.de/entwicklung-industrie-pc-deutschland") << qint64(120000000);
        // Six results; the sources of the four opened "People also ask" answers are none.
        QTest::newRow("google 2020 mixed")
            << S("google/google_2020-01_en_js_google.html") << 6 << S("https://www.google.com/")
            << S("https://grow.google/") << qint64(25270000000);
        QTest::newRow("google 2020 ja") << S("google/google_2020-12_ja_wayback_newer.html") << 9
                                        << S("https://www.nhk.or.jp/kenko/atc_718.html")
                                        << S("https://www.hijiyaortho.com/blog/219") << qint64(1600000);
        QTest::newRow("google 2021 ar")
            << S("google/google_2021-03_ar_wayback_newer_arabic-indic-digits.html") << 9
            << S("https://www.britannica.com/topic/gnosticism/Influence")
            << S("https://www.amazon.com/What-Gnosticism-Karen-L-King/dp/0674017625") << qint64(1850000);
        QTest::newRow("google 2023") << S("google/google_2023-05_en_js_google.html") << 9
                                     << S("https://google.com/") << S("https://images.google.com/")
                                     << qint64(25150000000);
        QTest::newRow("google 2023 basic")
            << S("google/google_2023-06_en_nojs_google.html") << 10 << S("https://www.google.com/")
            << S("https://edu.google.com/workspace-for-education/classroom/") << qint64(-1);

        // Yahoo: link targets (through Yahoo's click counters), not the shortened addresses.
        QTest::newRow("yahoo 2003") << S("yahoo/yahoo_2003-01_en_wayback_1-20-of-4300.html") << 20
                                    << S("http://www.artistdirect.com/music/artist/card/0,,437746,00.html")
                                    << QString() << qint64(4300);
        QTest::newRow("yahoo 2012") << S("yahoo/yahoo_2012-05_en_vcr_raw_site-query_resultCount.html") << 10
                                    << S("http://www.google.com/") << S("http://www.google.com/finance?q=")
                                    << qint64(2970000);
        // Ten numbered results, two of them in shortcut boxes.
        QTest::newRow("yahoo 2013 au")
            << S("yahoo/yahoo_2013-02_en-AU_wayback_yschttl_resultCount.html") << 10
            << S("http://es.123rf.com/photo_3340913_el-hombre-con-el-pelo-del-pecho.html")
            << S("http://foro.enfemenino.com/forum/pareja1/"
                 "__f57786_pareja1-Prefieren-a-los-hombres-con-pelos-en-el-pecho-o-sin-ellos.html")
            << qint64(905000);
        QTest::newRow("yahoo 2013 de")
            << S("yahoo/yahoo_2013-08_en_wayback_yschttl_german-query.html") << 10
            << S("http://www.ganzefilme.de/") << S("http://www.coolsocial.net/sites/www/ganzefilme.de.html")
            << qint64(-1);
        QTest::newRow("yahoo 2014 none") << S("yahoo/yahoo_2014-07_en_vcr_raw_no-results.html") << 0
                                         << QString() << QString() << qint64(0);
        QTest::newRow("yahoo 2014") << S("yahoo/yahoo_2014-07_en_vcr_raw_site-query.html") << 10
                                    << S("http://www.google.com/") << QString() << qint64(3590000);
        QTest::newRow("yahoo 2015 nl")
            << S("yahoo/yahoo_2015-07_nl_wayback_compTitle_resultaten.html") << 10
            << S("http://www.telekwiaciarnia.pl/")
            << S("http://www.youtube.com/channel/UCq4Q9J80MwWh3ntvxotJTtA") << qint64(5040);
        QTest::newRow("yahoo 2019")
            << S("yahoo/yahoo_2019-11_en_wayback_compTitle.html") << 10
            << S("https://www.amazon.com/Easy-Puzzles-Brain-Teasers-Games/dp/1981196013")
            << S("https://www.popsci.com/puzzles-brain-teasers/") << qint64(342000);
        QTest::newRow("yahoo 2021 it")
            << S("yahoo/yahoo_2021-05_it_wayback_risultati.html") << 10
            << S("https://www.lg.com/it/supporto/prodotto/lg-U8180.HASOR") << QString() << qint64(92900000);
        QTest::newRow("yahoo 2022")
            << S("yahoo/yahoo_2022-03_en_wayback_greek-query_about-18.html") << 4
            << S("https://el.wikipedia.org/wiki/"
                 "%CE%97%CE%BD%CF%89%CE%BC%CE%AD%CE%BD%CE%B5%CF%82_%CE%A0%CE%BF%CE%BB%CE%B9%CF%"
                 "84%CE%B5%CE%AF%CE%B5%CF%82_%CE%91%CE%BC%CE%B5%CF%81%CE%B9%CE%BA%CE%AE%CF%82")
            << S("https://www.mfa.gr/germany/geniko-proxeneio-stoutgardis/") << qint64(18);

        // Bing: the RSS answer, the "sb_results" list and the "b_algo" items.
        QTest::newRow("bing rss") << S("bing/bing_rss_2016-11_en-ui_id-results_inbody-makan.xml") << 10
                                  << S("http://groupon.co.id/") << QString() << qint64(-1);
        QTest::newRow("bing 2010") << S("bing/bing_2010-05_en_wayback_html_sb_results.html") << 10
                                   << S("http://obamaspeeches.com/") << QString() << qint64(316000);
        QTest::newRow("bing 2012") << S("bing/bing_2012-05_en_vcr_raw_site-query_sb_results.html") << 10
                                   << S("http://www.google.com/") << S("http://www.google.com/finance?q=")
                                   << qint64(3080000);
        // A single result is both the first and the last.
        QTest::newRow("bing 2013 one")
            << S("bing/bing_2013-08_en_wayback_html_sb_results_1-results.html") << 1
            << S("http://trade.mar.cx/_index/qu") << S("http://trade.mar.cx/_index/qu") << qint64(1);
        QTest::newRow("bing 2014") << S("bing/bing_2014-01_en_wayback_html_sb_results.html") << 8
                                   << S("http://en.wikipedia.org/wiki/Kumho_Life") << QString()
                                   << qint64(3490);
        // A page with no results gives 0 results and a count of 0, not -1.
        QTest::newRow("bing 2014 none")
            << S("bing/bing_2014-07_en_vcr_raw_no-results.html") << 0 << QString() << QString() << qint64(0);
        QTest::newRow("bing 2015") << S("bing/bing_2015-02_en_wayback_html_b_algo.html") << 8
                                   << S("http://www.allovercr.com/")
                                   << S("https://plus.google.com/113274491997542469232") << qint64(3820);
        QTest::newRow("bing 2015 site")
            << S("bing/bing_2015-09_en_vcr_raw_site-query_b_algo.html") << 8 << S("http://www.google.com/")
            << S("https://www.google.com/ideas/") << qint64(25300000);
        QTest::newRow("bing 2017 da") << S("bing/bing_2017-03_da_wayback_html_b_algo_resultater.html") << 10
                                      << S("http://www.dmoz.org/Computers/Software/Presentation/")
                                      << S("https://www.emaze.com/") << qint64(964000);
        QTest::newRow("bing 2019 de")
            << S("bing/bing_2019-04_de_wayback_html_b_algo_ergebnisse.html") << 10
            << S("https://www.bookdepository.com/Clavarioid-Fungi-New-Zealand-Ronald-H-Petersen/"
                 "9780477025140")
            << S("https://openlibrary.org/works/OL4831859W/The_clavarioid_fungi_of_New_Zealand")
            << qint64(412000);
        QTest::newRow("bing 2021") << S("bing/bing_2021-01_en_html_nojs_bing.html") << 10
                                   << S("https://www.bing.com/") << S("https://about.ads.microsoft.com/es-es")
                                   << qint64(106000000);
        QTest::newRow("bing 2021 none") << S("bing/bing_2021-01_en_html_nojs_no-results.html") << 0
                                        << QString() << QString() << qint64(0);
    }

    void realPages()
    {
        QFETCH(QString, file);
        QFETCH(int, results);
        QFETCH(QString, firstUrl);
        QFETCH(QString, lastUrl);
        QFETCH(qint64, count);
        const QString page = RealPage(file);
        // Guards the "none" rows: a fixture that failed to load would be an empty page and would
        // give zero results anyway.
        QVERIFY(!page.isEmpty());
        // The engine comes from the file name alone, since the path here starts with the folder.
        const QString engine = EngineOf(QFileInfo(file).fileName());
        const SearchResults read = research::ReadResults(engine, page);
        QCOMPARE(read.size(), results);
        if (!firstUrl.isEmpty())
            QCOMPARE(read.first().url, firstUrl);
        if (!lastUrl.isEmpty())
            QCOMPARE(read.last().url, lastUrl);
        for (const SearchResult& result : read) {
            // Addresses are link targets: whole, absolute, without the shortening of shown addresses.
            QVERIFY2(result.url.startsWith(S("http")) && !result.url.contains(QLatin1Char(' ')) &&
                         !result.url.contains(QChar(0x2026)) && result.url.contains(QLatin1Char('.')),
                     qPrintable(result.url));
            QVERIFY2(!result.title.isEmpty(), qPrintable(result.url));
        }
        // A readable results page is never taken for a blocked one.
        QCOMPARE(research::ReadResultCount(engine, page), count);
        QVERIFY(!research::IsBlockedPage(engine, page));
    }

    // The hand-built worst cases of each reader, at a size where a reader that searches again from
    // each opening (or looks at an unfinished reference again for each character after it) takes
    // many seconds: one pass takes a fraction of one.
    void hostilePagesReadInOnePass_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("results");
        QTest::addColumn<int>("megabytes");
        // Each row builds a page as head, then form repeated up to the given size, then tail, and
        // states how many results must come out.
        QTest::newRow("google titles without links")
            << S("Google") << QString() << S("<h3 class=\"LC20lb\">t</h3>") << QString() << 0 << 1;
        QTest::newRow("google unfinished anchors")
            << S("Google") << QString() << S("<a <h3 class=\"LC20lb\"></h3>") << QString() << 0 << 1;
        QTest::newRow("google unclosed titles")
            << S("Google") << QString() << S("<a <h3 class=\"LC20lb\">") << S("</h3>") << 0 << 1;
        // A megabyte of unclosed spans inside one title; both results must still be read.
        QTest::newRow("yahoo nested spans")
            << S("Yahoo") << S("<div class=\"dd algo\"><h3><a href=\"http://x.test/\">") << S("<span>")
            << S("t</span></a></h3></div><div class=\"dd algo\"><h3><a "
                 "href=\"http://y.test/\">u</a></h3></div>")
            << 2 << 1;
        // Four megabytes of "&#" references that never finish inside one RSS title; the item after
        // them must still be read.
        QTest::newRow("bing rss unfinished references")
            << S("Bing") << S("<rss><item><title>") << S("&#")
            << S("</title><link>http://x.test/</link></item>") << 1 << 4;
    }

    void hostilePagesReadInOnePass()
    {
        QFETCH(QString, engine);
        QFETCH(QString, head);
        QFETCH(QString, form);
        QFETCH(QString, tail);
        QFETCH(int, results);
        QFETCH(int, megabytes);
        QString page = head;
        // Size counts QString characters, not bytes: one "megabyte" is 1024 * 1024 = 1048576
        // characters, and the last form may pass that size.
        while (page.size() < megabytes * 1024 * 1024)
            page += form;
        page += tail;
        QElapsedTimer timer;
        timer.start();
        const SearchResults read = research::ReadResults(engine, page);
        // The 3000 ms bound is multiplied by kSanitizerSlowdown; the elapsed time is printed when
        // the bound is passed.
        QVERIFY2(timer.elapsed() < 3000 * kSanitizerSlowdown,
                 qPrintable(QString::number(timer.elapsed()) + S(" ms")));
        QCOMPARE(read.size(), results);
    }

    // Today's Bing links go through its click counter, the target in base64url after "u=a1"; the
    // snippet starts with a label of the result's kind that is no part of it.
    void bingClickCounterAndLabels()
    {
        // The "&amp;" entities in each link are decoded before the u= value is read; the first
        // result's snippet starts with a label span of the result's kind, the second result has a
        // plain paragraph and fewer parameters.
        const QString page = S(
            "<ol id=\"b_results\"><li class=\"b_algo\"><h2><a href=\"https://www.bing.com/ck/a?!&amp;&amp;"
            "p=8d3f&amp;ptn=3&amp;ver=2&amp;u=a1aHR0cHM6Ly93d3cucmVkc2hvZXMuZXhhbXBsZS9zaG9wP2E9MSZiPTI&amp;"
            "ntb=1\">Red Shoes Shop</a></h2><div class=\"b_caption\"><p class=\"b_lineclamp2\">"
            "<span class=\"algoSlug_icon\" data-priority=\"2\">WEB</span>Cheap red shoes for "
            "all.</p></div></li>"
            "<li class=\"b_algo\"><h2><a href=\"https://www.bing.com/ck/a?!&amp;&amp;u=a1aHR0cHM6Ly9ibHVlLmV4"
            "YW1wbGUv&amp;ntb=1\">Blue</a></h2><p>Blue shoes.</p></li></ol>");
        const SearchResults read = research::ReadResults(S("Bing"), page);
        QCOMPARE(read.size(), 2);
        // The target keeps its own query with both parameters, so decoding does not cut it at its
        // "&".
        QCOMPARE(read.at(0).url, S("https://www.redshoes.example/shop?a=1&b=2"));
        // The kind label is dropped from the snippet, and the snippet ends without the page's
        // final full stop.
        QCOMPARE(read.at(0).snippet, S("Cheap red shoes for all"));
        QCOMPARE(read.at(1).url, S("https://blue.example/"));
    }

    // Google's links beside a result (the cached copy, similar pages, the translation) are told by
    // where they lead, in any language: their texts are no part of the snippet.
    void actionLinksAreNoSnippetText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("2009") << S("google/google_2009-04_en_wayback_unquoted-h3-class-r.html");
        QTest::newRow("2011") << S(
            "google/google_2011-10_en_vcr_raw_link-query_unquoted-id-resultStats.html");
        QTest::newRow("2016 last page")
            << S("google/google_2016_en_js_raw_last-page-count-without-about.html");
        QTest::newRow("2016 nl") << S("google/google_2016_nl_dom_cards-design.html");
        QTest::newRow("2016 es") << S("google/google_2016_es_dom_alarmas-para-casa.html");
        QTest::newRow("2019 num=100") << S("google/google_2019-01_en_nojs_pretty_num100.html");
    }

    void actionLinksAreNoSnippetText()
    {
        QFETCH(QString, file);
        const SearchResults read = research::ReadResults(S("Google"), RealPage(file));
        QVERIFY(!read.isEmpty());
        // The action-link texts in English, Dutch and Spanish, bounded by \b so words that merely
        // contain them do not match.
        const QRegularExpression linkTexts(
            S("\\b(Cached|Similar|Translate this page|In cache|Vergelijkbaar|"
              "Vertaal deze pagina|En caché|Similares|Traducir esta página)\\b"));
        for (const SearchResult& result : read)
            QVERIFY2(!result.snippet.contains(linkTexts), qPrintable(result.snippet));
    }

    // The texts of the links beside a result, in any language, become no suggestion, on any page.
    void actionLinksAreNoSuggestions()
    {
        // A longer list, adding German and French texts, matched without regard to case.
        const QRegularExpression linkTexts(
            S("\\b(Cached|Similar|Translate this page|In cache|Vergelijkbaar|Vertaal deze pagina|En caché|"
              "Similares|Traducir esta página|Im Cache|Ähnliche Seiten|Diese Seite übersetzen|En cache|"
              "Pages similaires|Traduire cette page)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QString& folder : {S("google"), S("yahoo"), S("bing")}) {
            // Every saved page of the three folders is read, including pages with no row in
            // realPages.
            const QDir dir(FixturePath(S("realdata/") + folder));
            for (const QString& name : dir.entryList(QDir::Files)) {
                const QString file = folder + u'/' + name;
                PhraseLists lists;
                // EngineOf works on the folder name because each folder is named after its engine.
                for (const SearchResult& result : research::ReadResults(EngineOf(folder), RealPage(file)))
                    research::CollectPhrases(lists, result.title, result.snippet);
                // An empty keyword makes CountSuggestions skip no phrase list for being shorter
                // than the keyword, so every phrase length is checked.
                for (const Suggestion& suggestion : research::CountSuggestions(lists, QString()))
                    QVERIFY2(!suggestion.phrase.contains(linkTexts),
                             qPrintable(file + S(": ") + suggestion.phrase));
            }
        }
    }

    // Yahoo's numbered results count where they stand, in shortcut boxes too; a box of video
    // results ("... - Video Results", "More ... videos") leads to Yahoo's own search and counts not.
    void yahooShortcutAndVideoBoxes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("address");
        QTest::newRow("answers box")
            << S("yahoo/yahoo_2013-02_en-AU_wayback_yschttl_resultCount.html") << 4
            << S("http://es.answers.yahoo.com/question/index?qid=20100523110146AAHYNVQ");
        QTest::newRow("video shortcut") << S("yahoo/yahoo_2013-02_en-AU_wayback_yschttl_resultCount.html")
                                        << 5 << S("http://www.youtube.com/watch?v=-aAuX-jNNCw");
        QTest::newRow("video box and video shortcut")
            << S("yahoo/yahoo_2013-08_en_wayback_yschttl_german-query.html") << 8
            << S("http://www.youtube.com/watch?v=pUufXs2oR7k");
    }

    void yahooShortcutAndVideoBoxes()
    {
        QFETCH(QString, file);
        QFETCH(int, position);
        QFETCH(QString, address);
        const SearchResults read = research::ReadResults(S("Yahoo"), RealPage(file));
        // The pages number ten results ("link-1" to "link-10").
        QCOMPARE(read.size(), 10);
        // The position is an index from 0 into the read results.
        QCOMPARE(read.at(position).url, address);
        for (const SearchResult& result : read)
            QVERIFY2(!result.url.contains(S("search.yahoo.com")), qPrintable(result.url));
    }

    // A page cut inside a script or a style sheet: what was cut ends with the result it stands in.
    void pageCutInsideScriptOrStyle_data()
    {
        QTest::addColumn<QString>("cut");
        // A script cut inside an unclosed string of 100000 characters, and a style sheet cut
        // before its end tag.
        QTest::newRow("script") << S("<script>var tracking = \"") + QString(100000, u'x');
        QTest::newRow("style") << S("<style>.a{color:red} .b{margin:0}");
    }

    void pageCutInsideScriptOrStyle()
    {
        QFETCH(QString, cut);
        // The same result in the newer markup (LC20lb title, VwiC3b snippet) and in the older one
        // (h3 class "r", span class "st"); each page ends with the cut text.
        for (const QString& page : QStringList{
                 S("<div class=\"g\"><a href=\"https://example.com/\"><h3 class=\"LC20lb\">Example</h3></a>"
                   "<div class=\"VwiC3b\">An example page ") +
                     cut,
                 S("<div class=\"g\"><h3 class=\"r\"><a href=\"https://example.com/\">Example</a></h3>"
                   "<div class=\"s\"><span class=\"st\">An example page</span> ") +
                     cut}) {
            const SearchResults read = research::ReadResults(S("Google"), page);
            QCOMPARE(read.size(), 1);
            // The snippet stops where the script or style begins, and the space before it is
            // trimmed.
            QCOMPARE(read.first().snippet, S("An example page"));
        }
    }

    // Pages of one look-up stored together: a result that a later page repeats counts once.
    void repeatedResultsOfLaterPagesCountOnce()
    {
        // Builds one Google result whose address, title and text carry the number i.
        const auto item = [](int i) {
            return S("<div class=\"g\"><a href=\"https://page%1.test/\"><h3 class=\"LC20lb\">Page %1</h3></a>"
                     "<div class=\"VwiC3b\">Text %1</div></div>")
                .arg(i);
        };
        // Two pages joined by kNextPageMark, the second repeating result 2; reading gives three
        // results in page order, so the repeat is dropped where it comes again.
        const QString stored = item(1) + item(2) + research::kNextPageMark + item(2) + item(3);
        const SearchResults read = research::ReadResults(S("Google"), stored);
        QCOMPARE(read.size(), 3);
        QCOMPARE(read.at(2).url, S("https://page3.test/"));
    }

    void searxAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("results");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<qint64>("count");
        // The JSON escapes are decoded; the decoded double quotes do not stay in the title, which
        // must read "Red shoes été".
        QTest::newRow("plain")
            << S("{\"number_of_results\": 1230000, \"results\": [{\"url\": \"https://a.test/\", "
                 "\"title\": \"Red \\\"shoes\\\" \\u00e9t\\u00e9\", \"content\": \"x\"}]}")
            << 1 << S("Red shoes été") << qint64(1230000);
        // Nested arrays and objects, numbers with exponents, null and true are passed over; the
        // relative address and the entries that are no object give no result, and a count of 0
        // reads as -1.
        QTest::newRow("nested values passed over")
            << S("{\"results\":[{\"parsed_url\":[\"https\",{\"a\":[1,2,{}]}],\"url\":\"https://a.test/\","
                 "\"title\":\"A\",\"score\":1.5e2,\"x\":null,\"y\":true},{\"url\":\"/relative\"},3,\"s\"],"
                 "\"number_of_results\":0}")
            << 1 << S("A") << qint64(-1);
        // An exponent count beyond qint64 saturates at its maximum, as the text counts do.
        QTest::newRow("count past 64 bits") << S("{\"number_of_results\":1e300,\"results\":[]}") << 0
                                            << QString() << std::numeric_limits<qint64>::max();
        // A count that is no number gives -1.
        QTest::newRow("count not a number")
            << S("{\"number_of_results\":\"many\",\"results\":[]}") << 0 << QString() << qint64(-1);
    }

    void searxAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, results);
        QFETCH(QString, firstTitle);
        QFETCH(qint64, count);
        // The text counts as a JSON answer, and ReadResults reads it as such even when the engine
        // named is Google.
        QVERIFY(research::IsSearxAnswer(answer));
        const SearchResults read = research::ReadResults(S("Google"), answer);
        QCOMPARE(read.size(), results);
        if (results > 0)
            QCOMPARE(read.first().title, firstTitle);
        QCOMPARE(research::ReadResultCount(S("Google"), answer), count);
    }

    void unreadableSearxAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        // An answer cut short, results that are no list, no results key, text after the closing
        // brace and nesting 5000 levels deep are each refused as a whole, not read in part.
        QTest::newRow("cut") << S("{\"number_of_results\":5,\"results\":[{\"url\":\"https://a.test/\"");
        QTest::newRow("results not a list") << S("{\"results\":{}}");
        QTest::newRow("no results") << S("{\"query\":\"a\"}");
        QTest::newRow("trailing text") << S("{\"results\":[]} x");
        QTest::newRow("deep nesting") << S("{\"results\":[],\"a\":") + QString(5000, u'[');
    }

    void unreadableSearxAnswers()
    {
        QFETCH(QString, answer);
        QVERIFY(!research::IsSearxAnswer(answer));
    }

    // The readers of current markup read the page with its scripts and styles taken out, each
    // replaced by a space: a result whose markup a script section cuts in two is still read.
    void markupAroundAScript_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("page");
        // The script stands between "<h3" and its class; once it is replaced by a space, the tag
        // reads whole.
        QTest::newRow("google") << S("Google")
                                << S("<div><a href=\"https://example.com/a\"><h3<script>var h;</script>"
                                     "class=\"LC20lb\">Result A</h3></a></div>");
        // An upper-case SCRIPT tag is taken out just the same, here inside the opening tag of a
        // result.
        QTest::newRow("bing") << S("Bing")
                              << S("<ol><li<SCRIPT>var b;</SCRIPT>class=\"b_algo\"><h2><a "
                                   "href=\"https://example.com/a\">Result A</a></h2><p>Text</p></li></ol>");
        // A style section is taken out like a script.
        QTest::newRow("yahoo")
            << S("Yahoo")
            << S("<div<style>p{}</style>class=\"res\"><h3><a href=\"https://example.com/a\">"
                 "Result A</a></h3><div class=\"abstr\">Text</div></div>");
    }

    void markupAroundAScript()
    {
        QFETCH(QString, engine);
        QFETCH(QString, page);
        const SearchResults read = research::ReadResults(engine, page);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().url, S("https://example.com/a"));
        QCOMPARE(read.first().title, S("Result A"));
    }

    void blockedPages_data()
    {
        QTest::addColumn<QString>("file");
        // Saved pages that block the search with a warning or a captcha.
        QTest::newRow("sorry 2012") << S("other/google_2012-12_vcr_sorry-page.html");
        QTest::newRow("captcha 2016") << S("other/google_2016_captcha-sorry-page.html");
        QTest::newRow("recaptcha 2020") << S("other/google_2020_recaptcha-block-page.html");
    }

    void blockedPages()
    {
        QFETCH(QString, file);
        const QString page = RealPage(file);
        QVERIFY(!page.isEmpty());
        QVERIFY(research::IsBlockedPage(S("Google"), page));
        // A blocked page gives no results.
        QVERIFY(research::ReadResults(S("Google"), page).isEmpty());
    }

    void consentPageIsBlocked()
    {
        // A form that posts to Google's consent host, with the consent heading, blocks the
        // results.
        const QString consent =
            S("<html><body><form action=\"https://consent.google.com/save\" method=\"POST\">"
              "<h1>Before you continue to Google</h1></form></body></html>");
        QVERIFY(research::IsBlockedPage(S("Google"), consent));
    }

    void resultPageWithConsentBannerIsNotBlocked()
    {
        // A link to the consent host alone does not block; the result after it is read whole.
        const QString page =
            S("<div><a href=\"https://consent.google.com/ml\">Cookies</a></div>"
              "<div class=\"g\"><a href=\"https://example.com/\"><h3 class=\"LC20lb\">Example</h3></a>"
              "<div class=\"VwiC3b\">An example page</div></div>");
        QVERIFY(!research::IsBlockedPage(S("Google"), page));
        const SearchResults read = research::ReadResults(S("Google"), page);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().url, S("https://example.com/"));
        QCOMPARE(read.first().title, S("Example"));
        QCOMPARE(read.first().snippet, S("An example page"));
    }
};

QTEST_GUILESS_MAIN(TestReaderChain)
#include "tst_readerchain.moc"
