/*
 * Tests the page-feature readers, which find the blocks a results page shows besides its plain
 * results: ads, related searches, knowledge panels, featured snippets, question boxes and the
 * like. ReadPageFeatures gives, per engine and page, a list of PageFeature values, each with a
 * type, items, addresses, an "above" position and an owner, and FeatureSummary turns that list
 * into "type count" text in page order. The tests also check that ReadPage gives the same as the
 * separate readers, that AbsolutePosition places organic results among the features, that
 * MarkFeatureOwners ties features to tracked sites, that JSON answers and pages joined by
 * kNextPageMark are read, and that repeated markup stays fast.
 */
#include "Fixtures.h"
#include "core/research/PageFeatureReaders.h"
#include "core/research/ReaderChain.h"
#include "core/research/ResultPager.h"
#include "core/research/SearchSource.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// Decodes the bytes FixtureBytes returns for the given name as UTF-8.
QString Page(const QString& name)
{
    return QString::fromUtf8(FixtureBytes(name));
}

// Picks the engine from the prefix of the last path segment; for example
// "realdata/bing/bing_…html" gives "bing_…html", hence Bing. Any other name, such as the
// "features/google-…" pages or the blocked pages under "other/", is read as Google.
QString EngineOf(const QString& name)
{
    const QString file = name.section(u'/', -1);
    if (file.startsWith(S("bing")))
        return S("Bing");
    if (file.startsWith(S("yahoo")))
        return S("Yahoo");
    return S("Google");
}

// Returns a pointer into the given list, valid only while that list lives, to the first feature of
// the type; nullptr when the page has none of that type.
const PageFeature* Find(const PageFeatures& features, const QString& type)
{
    for (const PageFeature& feature : features) {
        if (feature.type == type)
            return &feature;
    }
    return nullptr;
}

} // namespace

class TestPageFeatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The types and counts of every page, in page order, as read by looking at the pages.
    void featuresOfPages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("summary");
        // The file path doubles as the row name; the summary is decoded as UTF-8 so non-Latin text
        // in expected items would survive.
        const auto row = [](const char* file, const char* summary) {
            QTest::newRow(file) << QString::fromLatin1(file) << QString::fromUtf8(summary);
        };
        // Before Google showed related searches at the foot of the page.
        row("realdata/google/google_2009-04_en_wayback_unquoted-h3-class-r.html", "");
        row("realdata/google/google_2011-10_en_vcr_raw_link-query_unquoted-id-resultStats.html", "");
        row("realdata/google/google_2013-03_en_browser-saved_no-resultStats.html", "related_searches 8");
        // One result, a last page and no results: no related searches.
        row("realdata/google/google_2015-03_en_wayback_one-result-nobr.html", "");
        row("realdata/google/google_2016_en_js_raw_last-page-count-without-about.html", "");
        row("realdata/google/google_2015-09_en_vcr_raw_no-results.html", "");
        row("realdata/google/google_2016_en-AU_nojs_raw_simpsons-donuts.html", "related_searches 8");
        row("realdata/google/google_2016_en-GB_js_raw_simpsons-mug-ads.html",
            "ad_top 2, images 1, ad_bottom 3, related_searches 8");
        row("realdata/google/google_2016_es_dom_alarmas-para-casa.html", "ad_top 4, ad_bottom 3");
        row("realdata/google/google_2016_fr_nojs_raw_simpsons.html", "related_searches 8");
        row("realdata/google/google_2016_nl_dom_cards-design.html",
            "images 1, local_pack 1, related_searches 8, knowledge_panel 1");
        row("realdata/google/google_2017_ru_dom_grouped-results.html",
            "ad_top 1, images 1, ad_bottom 1, local_pack 1");
        row("realdata/google/google_2018-09_de_dom_entity-count.html",
            "ad_top 4, ad_bottom 3, related_searches 8, knowledge_panel 1");
        row("realdata/google/google_2018-10_en-GB_wayback_nojs_finance.html",
            "local_pack 1, related_searches 8");
        row("realdata/google/google_2019-01_en_nojs_pretty_num100.html", "related_searches 8");
        row("realdata/google/google_2019-09_de_dom_industrie-pc.html",
            "local_pack 3, images 1, related_searches 8, knowledge_panel 1");
        row("realdata/google/google_2020-01_en_js_google.html",
            "news 3, people_also_ask 4, related_searches 8, knowledge_panel 1");
        row("realdata/google/google_2020-12_ja_wayback_newer.html", "images 1, related_searches 10");
        row("realdata/google/google_2021-03_ar_wayback_newer_arabic-indic-digits.html",
            "people_also_ask 4, related_searches 8");
        row("realdata/google/google_2023-05_en_js_google.html",
            "people_also_ask 4, news 6, related_searches 8, knowledge_panel 1");
        row("realdata/google/google_2023-06_en_nojs_google.html", "related_searches 8");
        row("realdata/bing/bing_2015-02_en_wayback_html_b_algo.html", "");
        row("realdata/bing/bing_2017-03_da_wayback_html_b_algo_resultater.html", "related_searches 8");
        row("realdata/bing/bing_2019-04_de_wayback_html_b_algo_ergebnisse.html",
            "featured_snippet 1, related_searches 8, knowledge_panel 1");
        row("realdata/bing/bing_2021-01_en_html_nojs_bing.html", "knowledge_panel 1");
        row("realdata/yahoo/yahoo_2015-07_nl_wayback_compTitle_resultaten.html", "");
        row("realdata/yahoo/yahoo_2019-11_en_wayback_compTitle.html", "related_searches 8");
        row("realdata/yahoo/yahoo_2021-05_it_wayback_risultati.html", "ad_top 2, ad_bottom 2");
        // Written after today's layouts.
        row("features/google-2026.html",
            "ad_top 2, featured_snippet 1, ai_overview 2, people_also_ask 2, "
            "local_pack 2, video 1, ad_bottom 1, related_searches 3, knowledge_panel 1");
        row("features/bing-2026.html", "ad_top 1, featured_snippet 1, people_also_ask 3, ad_bottom 2, "
                                       "related_searches 2, knowledge_panel 1");
        row("features/yahoo-2026.html", "ad_top 1, related_searches 2");
        // A page that stands between the user and the results has no features.
        row("realdata/other/google_2016_captcha-sorry-page.html", "");
        row("realdata/other/google_2020_recaptcha-block-page.html", "");
    }
    void featuresOfPages()
    {
        QFETCH(QString, file);
        QFETCH(QString, summary);
        const QString page = Page(file);
        // The summary lists features in the order the page shows them; a type may appear once for
        // each block of that kind.
        QCOMPARE(research::FeatureSummary(research::ReadPageFeatures(EngineOf(file), page)), summary);
        // Read together with the results, the page gives the same.
        const research::PageReading reading = research::ReadPage(EngineOf(file), page);
        // ReadPage reads features and results together; both halves must equal the separate
        // readers, so the combined reading cannot drift from either.
        QCOMPARE(reading.features, research::ReadPageFeatures(EngineOf(file), page));
        QCOMPARE(reading.results, research::ReadResults(EngineOf(file), page));
    }

    // The items as the pages show them.
    void itemsOfRealPages()
    {
        const PageFeatures google2023 = research::ReadPageFeatures(
            S("Google"), Page(S("realdata/google/google_2023-05_en_js_google.html")));
        // Items hold what the page shows in the block: the questions of a question box and the
        // phrases of related searches.
        QCOMPARE(Find(google2023, research::kFeaturePeopleAlsoAsk)->items.first(),
                 S("What does Google stand for?"));
        QCOMPARE(Find(google2023, research::kFeatureRelatedSearches)->items.first(), S("Google map"));
        QCOMPARE(Find(google2023, research::kFeatureKnowledgePanel)->items, QStringList{S("Google")});
        // For the knowledge panel, the items hold its name and the addresses hold the link it
        // points to.
        QCOMPARE(Find(google2023, research::kFeatureKnowledgePanel)->addresses,
                 QStringList{S("https://en.wikipedia.org/wiki/Google")});
        // kBeside marks a block shown beside the results rather than at a place among them, which
        // is why it gives no number of results above it.
        QCOMPARE(Find(google2023, research::kFeatureKnowledgePanel)->above, PageFeature::kBeside);

        const PageFeatures arabic = research::ReadPageFeatures(
            S("Google"), Page(S("realdata/google/google_2021-03_ar_wayback_newer_arabic-indic-digits.html")));
        QCOMPARE(Find(arabic, research::kFeaturePeopleAlsoAsk)->items.first(),
                 S("What do the Gnostics believe?"));
        const PageFeatures japanese = research::ReadPageFeatures(
            S("Google"), Page(S("realdata/google/google_2020-12_ja_wayback_newer.html")));
        // The expected text is decoded from UTF-8, so Japanese items are compared as the page
        // shows them.
        QCOMPARE(Find(japanese, research::kFeatureRelatedSearches)->items.first(),
                 QString::fromUtf8("歯が溶ける 治療"));
        const PageFeatures ads = research::ReadPageFeatures(
            S("Google"), Page(S("realdata/google/google_2016_es_dom_alarmas-para-casa.html")));
        // Ad items are the shown hosts of the ads, not their titles.
        QCOMPARE(Find(ads, research::kFeatureAdTop)->items.first(), S("www.prosegur.es"));
        const PageFeatures bing = research::ReadPageFeatures(
            S("Bing"), Page(S("realdata/bing/bing_2019-04_de_wayback_html_b_algo_ergebnisse.html")));
        QCOMPARE(Find(bing, research::kFeatureRelatedSearches)->items.first(), S("ronald petersen"));
    }

    void itemsOfTodaysLayouts()
    {
        const PageFeatures google =
            research::ReadPageFeatures(S("Google"), Page(S("features/google-2026.html")));
        // Two top ads give two items, and their order is the page order.
        QCOMPARE(Find(google, research::kFeatureAdTop)->items,
                 (QStringList{S("www.shoes-shop.test"), S("ads.example.test")}));
        QCOMPARE(Find(google, research::kFeatureAdBottom)->items, QStringList{S("bottom.test")});
        QCOMPARE(Find(google, research::kFeatureFeaturedSnippet)->addresses,
                 QStringList{S("https://style.test/wear-red-shoes")});
        QCOMPARE(Find(google, research::kFeatureAiOverview)->addresses,
                 (QStringList{S("https://www.own-site.test/guide/red-shoes"),
                              S("https://encyclopedia.test/wiki/Red_shoes")}));
        QCOMPARE(Find(google, research::kFeaturePeopleAlsoAsk)->items,
                 (QStringList{S("Are red shoes in style in 2026?"), S("What colour goes with red shoes?")}));
        // The question box stands after the first organic result, so one result is above it.
        QCOMPARE(Find(google, research::kFeaturePeopleAlsoAsk)->above, 1);
        QCOMPARE(Find(google, research::kFeatureLocalPack)->items,
                 (QStringList{S("Main Street Shoes"), S("Red Shoe Corner")}));
        // Related searches keep the order in which the page lists them.
        QCOMPARE(Find(google, research::kFeatureRelatedSearches)->items,
                 (QStringList{S("red shoes women"), S("red heels"), S("red shoes men")}));
        QCOMPARE(Find(google, research::kFeatureKnowledgePanel)->items, QStringList{S("Red Shoes")});

        const PageFeatures bing = research::ReadPageFeatures(S("Bing"), Page(S("features/bing-2026.html")));
        // Bing's question box has three items; the last one is compared.
        QCOMPARE(Find(bing, research::kFeaturePeopleAlsoAsk)->items.last(), S("Are red shoes formal?"));
        // Bing's bottom ads are two, listed in the order shown.
        QCOMPARE(Find(bing, research::kFeatureAdBottom)->items,
                 (QStringList{S("bottom.test"), S("www.own-site.test")}));
        QCOMPARE(Find(bing, research::kFeatureKnowledgePanel)->addresses,
                 QStringList{S("https://en.wikipedia.test/wiki/The_Red_Shoes")});
        const PageFeatures yahoo =
            research::ReadPageFeatures(S("Yahoo"), Page(S("features/yahoo-2026.html")));
        // On Yahoo the top ad item is the ad's title text, unlike Google's shown host.
        QCOMPARE(Find(yahoo, research::kFeatureAdTop)->items, QStringList{S("Red Shoes Sale")});
    }

    // Organic positions leave ads and features out; the absolute position counts them.
    void positionsLeaveFeaturesOut_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("organic");
        QTest::addColumn<QList<int>>("absolute");
        // Organic results skip every ad and block; on this page the first organic result stands
        // fifth on the page and the second seventh, because the question box (above 1) stands
        // between them.
        QTest::newRow("google") << S("features/google-2026.html")
                                << QStringList{S("https://www.shoes-shop.test/red"),
                                               S("https://style.test/red"),
                                               S("https://www.own-site.test/red-shoes")}
                                << QList<int>{5, 7, 10};
        // On this Bing page one top ad and one featured snippet come before the first result, so
        // it stands third.
        QTest::newRow("bing") << S("features/bing-2026.html")
                              << QStringList{S("https://www.shoes-shop.test/red"),
                                             S("https://style.test/red")}
                              << QList<int>{3, 5};
        // The single top ad on this Yahoo page puts the first result second and the next one right
        // after it.
        QTest::newRow("yahoo") << S("features/yahoo-2026.html")
                               << QStringList{S("https://www.shoes-shop.test/red"),
                                              S("https://style.test/red")}
                               << QList<int>{2, 3};
    }
    void positionsLeaveFeaturesOut()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, organic);
        QFETCH(QList<int>, absolute);
        const QString page = Page(file);
        QStringList urls;
        // ReadResults gives only organic results: no ad or block link appears among the addresses.
        for (const SearchResult& result : research::ReadResults(EngineOf(file), page))
            urls.append(result.url);
        QCOMPARE(urls, organic);
        const PageFeatures features = research::ReadPageFeatures(EngineOf(file), page);
        QList<int> positions;
        // AbsolutePosition maps each 1-based organic position to its place on the page, counting
        // the features read from the same page.
        for (int position = 1; position <= organic.size(); ++position)
            positions.append(research::AbsolutePosition(position, features));
        QCOMPARE(positions, absolute);
    }

    void ownersAreTrackedSites()
    {
        PageFeatures features = research::ReadPageFeatures(S("Google"), Page(S("features/google-2026.html")));
        // The tracked sites are given as bare hosts; a feature is owned when a host in its items
        // or addresses is the site itself or lies under it.
        research::MarkFeatureOwners(features, {S("shoes-shop.test"), S("own-site.test")});
        QCOMPARE(Find(features, research::kFeatureAdTop)->owner, S("shoes-shop.test"));
        QCOMPARE(Find(features, research::kFeatureAiOverview)->owner, S("own-site.test"));
        QCOMPARE(Find(features, research::kFeatureKnowledgePanel)->owner, S("own-site.test"));
        // Blocks whose hosts match no tracked site keep an empty owner.
        QCOMPARE(Find(features, research::kFeatureFeaturedSnippet)->owner, QString());
        QCOMPARE(Find(features, research::kFeatureRelatedSearches)->owner, QString());
        // The summary adds the owner in parentheses after the count of an owned feature; the first
        // three entries show one owned, one plain and one owned feature.
        QCOMPARE(research::FeatureSummary(features).section(S(", "), 0, 2),
                 S("ad_top 2 (shoes-shop.test), featured_snippet 1, ai_overview 2 (own-site.test)"));
        // A host that only ends like the site is another site.
        research::MarkFeatureOwners(features, {S("site.test")});
        QCOMPARE(Find(features, research::kFeatureAiOverview)->owner, QString());
    }

    void searxAnswerFeatures()
    {
        // A JSON answer read as features: each answer becomes one featured snippet (a plain string
        // answer too), the suggestions one related-searches block and the infobox a knowledge
        // panel; the results themselves give no feature.
        const QString answer = S(
            R"({"query":"red shoes","results":[{"url":"https://a.test/","title":"A"},{"url":"https://b.test/","title":"B"}],)"
            R"("answers":[{"answer":"Red shoes are red.","url":"https://www.own-site.test/faq"},"A second answer"],)"
            R"("infoboxes":[{"infobox":"Red Shoes","id":"https://en.wikipedia.test/wiki/Red_Shoes","content":"A film","urls":[]}],)"
            R"("suggestions":["red shoes women","red heels"],"unresponsive_engines":[]})");
        const PageFeatures features = research::ReadPageFeatures(S("Google"), answer);
        QCOMPARE(research::FeatureSummary(features),
                 S("featured_snippet 1, featured_snippet 1, related_searches 2, knowledge_panel 1"));
        QCOMPARE(features.at(0).items, QStringList{S("Red shoes are red.")});
        QCOMPARE(features.at(0).addresses, QStringList{S("https://www.own-site.test/faq")});
        QCOMPARE(features.at(2).items, (QStringList{S("red shoes women"), S("red heels")}));
        // The related searches follow the two results of the answer, so two results stand above
        // them.
        QCOMPARE(features.at(2).above, 2);
        QCOMPARE(features.at(3).items, QStringList{S("Red Shoes")});
        // The infobox becomes a knowledge panel shown beside the results.
        QCOMPARE(features.at(3).above, PageFeature::kBeside);
        // An answer without them, and one cut short.
        QVERIFY(research::ReadPageFeatures(S("Google"), S(R"({"results":[]})")).isEmpty());
        // Three characters cut from the end leave JSON that does not parse; nothing is read from
        // it, not even the blocks that came before the cut.
        QVERIFY(research::ReadPageFeatures(S("Google"), answer.left(answer.size() - 3)).isEmpty());
    }

    // Pages fetched one after another: the features of the first.
    void pagesStoredTogether()
    {
        const QString first = Page(S("features/google-2026.html"));
        // kNextPageMark joins pages fetched for one search; only the part before the first mark
        // gives features, so the second page adds none.
        const QString stored = first + research::kNextPageMark +
                               Page(S("realdata/google/google_2016_fr_nojs_raw_simpsons.html"));
        QCOMPARE(research::ReadPageFeatures(S("Google"), stored),
                 research::ReadPageFeatures(S("Google"), first));
    }

    // Hostile pages: unfinished tags and markers by the thousand cost one pass.
    void hostilePagesStayLinear()
    {
        // No timer here: a reader that searched again from each of the 100000 unfinished anchors
        // would keep this slot running far longer, so the run time of the suite is the check.
        const QString unfinished = S("<a href=\"/search?q=x&ved=0ENUCKAA\"").repeated(100000);
        QVERIFY(research::ReadGoogleFeatures(unfinished).isEmpty());
        const QString pairs =
            S("<div class=\"related-question-pair\" data-q=\"q\"><div role=\"button\">").repeated(20000);
        // Question openings that never close give no question box.
        QCOMPARE(research::ReadGoogleFeatures(pairs).size(), 0);
        const QString ads = S("<li class=\"b_algo\"><div class=\"sb_add\"><cite>").repeated(20000);
        // However many ad markers appear, Bing ads form at most two blocks.
        QVERIFY(research::ReadBingFeatures(ads).size() <= 2);
    }
};

QTEST_GUILESS_MAIN(TestPageFeatures)
#include "tst_pagefeatures.moc"
