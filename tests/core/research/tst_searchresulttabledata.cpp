/*
 * Tests CSearchResultTableData on pages built in memory. StoreSearchPage keeps each engine's page
 * on the keyword's row and, for the current keyword, parses the pages into URL, site, title and
 * suggestion tables with positions and strengths. Helpers write small Google, Yahoo and Bing RSS
 * pages, and a fixed clock makes the stored look-up times known. Further tests cover switching the
 * current keyword, the age rule that decides when a look-up is due, what LookupKeyword queues, and
 * how suggestions are stored and read back.
 */
#include "Fixtures.h"
#include "TempProfile.h"
#include "core/research/SearchResultTableData.h"
#include "core/web/LookupEntry.h"
#include "core/web/LookupQueue.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

// One search hit, written into a page by the helpers below.
struct Result
{
    QString url;
    QString title;
    QString snippet;
};

// Google markup of h3.r links, each title followed by its snippet as bare text; an empty list
// gives a page with no results.
QString GooglePage(const QList<Result>& results)
{
    QString page = S("<html><body>");
    for (const Result& r : results)
        page += QString(S("<h3 class=\"r\"><a href=\"") + r.url + S("\">") + r.title + S("</a></h3>") +
                        r.snippet);
    return page + S("</body></html>");
}

// Yahoo list items carry the address as text in span.url and the snippet in div.abstr.
QString YahooPage(const QList<Result>& results)
{
    QString page = S("<h2>Web Results</h2><ol>");
    for (const Result& r : results)
        page += QString(S("<li id=\"r\"><h3><a>") + r.title + S("</a></h3><span class=url>") + r.url +
                        S("</span><div class=\"abstr\">") + r.snippet + S("</div></li>"));
    return page + S("</ol>");
}

// Bing RSS items carry title, link and description.
QString BingRss(const QList<Result>& results)
{
    QString page = S("<rss><channel>");
    for (const Result& r : results)
        page += QString(S("<item><title>") + r.title + S("</title><link>") + r.url +
                        S("</link><description>") + r.snippet + S("</description></item>"));
    return page + S("</channel></rss>");
}

// A fixed clock, so that stored times and ages are known.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0));

} // namespace

class TestSearchResultTableData : public QObject
{
    Q_OBJECT

private:
    // Engine names are passed as Google, yahoo and BING; the tests expect each to be matched
    // without regard to case.
    static void StoreAll(CSearchResultTableData& data, const QString& keyword, const QString& google,
                         const QString& yahoo, const QString& bing)
    {
        data.StoreSearchPage(keyword, S("Google"), google);
        data.StoreSearchPage(keyword, S("yahoo"), yahoo);
        data.StoreSearchPage(keyword, S("BING"), bing);
    }

    // Row index of text in column, negative when it is absent, which the >= 0 checks rely on.
    static int Row(const CGenericTableData& table, const QString& column, const QString& text)
    {
        return table.FindRow(column, text);
    }

private Q_SLOTS:
    // Two URLs of one site, at Google places 1 and 2.
    void siteWithTwoPositions()
    {
        CSearchResultTableData data;
        data.SetClock([] { return kNow; });
        data.SetCurrentKeyword(S("red shoes"));
        StoreAll(data, S("red shoes"),
                 GooglePage({{S("http://a.test/one"), S("One"), S("x")},
                             {S("http://a.test/two"), S("Two"), S("y")}}),
                 YahooPage({}), BingRss({}));
        const int site = Row(data.m_siteTable, S("Site"), S("a.test"));
        QVERIFY(site >= 0);
        // 1000125, not 1000000 + 250000: the site keeps its best place, and the second URL adds
        // only 125 to it.
        QCOMPARE(data.m_siteTable.GetValue(site, S("Raw Strength")).ToDouble(), 1000125.0);
        QCOMPARE(data.m_siteTable.GetText(site, S("Google #")), S("1"));
        const int two = Row(data.m_urlTable, S("URL"), S("http://a.test/two"));
        // A URL's own second place is worth 250000, against 1000000 for a first place.
        QCOMPARE(data.m_urlTable.GetValue(two, S("Raw Strength")).ToDouble(), 250000.0);
        QCOMPARE(data.m_urlTable.GetText(two, S("Google #")), S("2"));
    }

    void samePageFirstEverywhere()
    {
        CSearchResultTableData data;
        data.SetCurrentKeyword(S("k"));
        const QList<Result> results{{S("http://top.test/"), S("Top"), S("t")}};
        StoreAll(data, S("k"), GooglePage(results), YahooPage(results), BingRss(results));
        QCOMPARE(data.m_urlTable.GetRowCount(), 1);
        // The URL is stored without its trailing slash.
        QCOMPARE(data.m_urlTable.GetText(0, S("URL")), S("http://top.test"));
        // Place 1 on all three engines gives 3 × 1000000; as the only row, it gets Strength 100.
        QCOMPARE(data.m_urlTable.GetValue(0, S("Raw Strength")).ToDouble(), 3000000.0);
        for (const QString& column : {S("Google #"), S("Yahoo #"), S("Bing #")})
            QCOMPARE(data.m_urlTable.GetText(0, column), S("1"));
        QCOMPARE(data.m_urlTable.GetText(0, S("Strength")), S("100"));
    }

    void trailingSlashSharesTheUrlRow()
    {
        CSearchResultTableData data;
        data.SetCurrentKeyword(S("k"));
        StoreAll(data, S("k"), GooglePage({{S("http://s.test/p/"), S("A"), S("")}}),
                 YahooPage({{S("http://s.test/p"), S("B"), S("")}}), BingRss({}));
        QCOMPARE(data.m_urlTable.GetRowCount(), 1);
        // /p/ and /p share one row, which scores two first places: 2000000.
        QCOMPARE(data.m_urlTable.GetValue(0, S("Raw Strength")).ToDouble(), 2000000.0);
    }

    void titleFirstFoundInYahoo()
    {
        CSearchResultTableData data;
        data.SetCurrentKeyword(S("k"));
        StoreAll(
            data, S("k"),
            GooglePage({{S("http://g.test/"), S("Other"), S("")}, {S("http://h.test/"), S("Shared"), S("")}}),
            YahooPage({{S("http://y.test/"), S("Shared"), S("")}}), BingRss({}));
        const int row = Row(data.m_titleTable, S("Title"), S("Shared"));
        QVERIFY(row >= 0);
        // The title's Yahoo column holds 1 while its Google column stays empty, yet Google's place
        // 2 is kept under Google #. The raw strength is 1250000 = 1000000 for Yahoo's first place
        // + 250000 for Google's second.
        QCOMPARE(data.m_titleTable.GetText(row, S("Yahoo")), S("1"));
        QVERIFY(data.m_titleTable.GetValue(row, S("Google")).IsEmpty());
        QCOMPARE(data.m_titleTable.GetText(row, S("Google #")), S("2"));
        QCOMPARE(data.m_titleTable.GetValue(row, S("Raw Strength")).ToDouble(), 1250000.0);
    }

    // ComputeStrength puts the largest raw strength in row 0 and scales the rest by digit count:
    // 3000000 (7 digits) gives 100, 250000 and 111111.1 (6 digits) give 85, and 40000 (5 digits)
    // gives 71.
    void strength()
    {
        CGenericTableData table;
        for (double raw : {40000.0, 3000000.0, 250000.0, 111111.1})
            table.SetDouble(table.GetRowCount(), S("Raw Strength"), raw);
        // Digits are counted on the number, whatever the locale writes as decimal separator.
        const QLocale saved;
        // German writes 111111.1 with a comma, so running under it checks that the result does not
        // depend on the locale. The saved default is restored so that later tests run as before.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CSearchResultTableData::ComputeStrength(table);
        QLocale::setDefault(saved);
        QCOMPARE(table.GetValue(0, S("Raw Strength")).ToDouble(), 3000000.0);
        QList<int> strengths;
        for (int row = 0; row < table.GetRowCount(); ++row)
            strengths.append(int(table.GetValue(row, S("Strength")).GetInteger()));
        QCOMPARE(strengths, QList<int>({100, 85, 85, 71}));
    }

    void incompleteKeywordBuildsFromPresentPages()
    {
        CSearchResultTableData data;
        data.SetCurrentKeyword(S("k"));
        data.StoreSearchPage(
            S("k"), S("Google"),
            GooglePage({{S("http://a.test/"), S("Green Garden Tools"), S("Garden tools.")}}));
        data.StoreSearchPage(S("k"), S("Yahoo"), YahooPage({}));
        // Two of three engines have pages, so the keyword is not complete.
        QVERIFY(!data.HasAllLookups(S("k")));
        // Bing failed: the pages present still give their tables and suggestions.
        QCOMPARE(data.m_urlTable.GetRowCount(), 1);
        QCOMPARE(data.m_urlTable.GetText(0, S("URL")), S("http://a.test"));
        QCOMPARE(data.m_siteTable.GetRowCount(), 1);
        QVERIFY(data.m_suggestionTable.FindRow(S("Keyword"), S("Garden Tools")) >= 0);
        QVERIFY(data.m_results[CSearchResultTableData::kBing].isEmpty());
        // Its page arrives later: the tables and suggestions are built again with it.
        data.StoreSearchPage(S("k"), S("Bing"),
                             BingRss({{S("http://b.test/x"), S("Blue Water Pumps"), S("Water pumps here")}}));
        QCOMPARE(data.m_urlTable.GetRowCount(), 2);
        QVERIFY(data.m_suggestionTable.FindRow(S("Keyword"), S("Water Pumps")) >= 0);
        QVERIFY(data.m_suggestionTable.FindRow(S("Keyword"), S("Garden Tools")) >= 0);
        // An older project's Bing page counts as well.
        data.SetDate(0, S("Live Lookup At"), 46000.5);
        QVERIFY(data.HasAllLookups(S("k")));
    }

    void currentKeyword()
    {
        CSearchResultTableData data;
        data.SetText(0, S("Keyword"), S("old"));
        // When the current keyword changes, the call returns its row. A new keyword is inserted at
        // row 0 and pushes "old" to row 1. The same keyword in other case, or an empty one, gives
        // -1 and adds no row.
        QCOMPARE(data.SetCurrentKeyword(S("new one")), 0);
        QCOMPARE(data.GetText(0, S("Keyword")), S("new one"));
        QCOMPARE(data.GetRowCount(), 2);
        QCOMPARE(data.GetPivot(), S("new one"));
        QCOMPARE(data.SetCurrentKeyword(S("NEW ONE")), -1);
        QCOMPARE(data.SetCurrentKeyword(S("old")), 1);
        QCOMPARE(data.SetCurrentKeyword(QString()), -1);
        QCOMPARE(data.GetRowCount(), 2);
    }

    void storingOtherKeywordsDoesNotRebuild()
    {
        CSearchResultTableData data;
        data.SetCurrentKeyword(S("current"));
        // The result is true only when the tables were rebuilt, that is, for the current keyword;
        // a page for another keyword is still kept in its own row.
        QVERIFY(!data.StoreSearchPage(S("other"), S("Google"), S("x")));
        // The current keyword is matched without regard to case.
        QVERIFY(data.StoreSearchPage(S("CURRENT"), S("Google"), S("x")));
        QVERIFY(!data.StoreSearchPage(QString(), S("Google"), S("x")));
        // An unknown engine is refused and gets no Data column.
        QVERIFY(!data.StoreSearchPage(S("k"), S("Altavista"), S("x")));
        QVERIFY(data.FindRow(S("Keyword"), S("other")) >= 0);
        QCOMPARE(data.FindColumn(S("Altavista Data")), -1);
    }

    void lookupAgeRule_data()
    {
        QTest::addColumn<double>("ageDays");
        QTest::addColumn<bool>("needed");
        // The limit is ten days: exactly 10 days is still fresh, and 10.5 days needs a new
        // look-up.
        QTest::newRow("3 days") << 3.0 << false;
        QTest::newRow("exactly 10 days") << 10.0 << false;
        QTest::newRow("older") << 10.5 << true;
    }

    void lookupAgeRule()
    {
        QFETCH(double, ageDays);
        QFETCH(bool, needed);
        CSearchResultTableData data;
        data.SetClock([] { return kNow; });
        // No keyword was made current, so the page lands on row 0 with its look-up time taken from
        // kNow.
        data.StoreSearchPage(S("k"), S("Google"), S("page"));
        const double stored = data.GetValue(0, S("Google Lookup At")).GetReal();
        data.SetDate(0, S("Google Lookup At"), stored - ageDays);
        QCOMPARE(data.NeedsLookup(S("Google"), S("k"), 10), needed);
        // An engine with no stored page, or a keyword with no row, needs a look-up.
        QVERIFY(data.NeedsLookup(S("Yahoo"), S("k"), 10));
        QVERIFY(data.NeedsLookup(S("Google"), S("unknown"), 10));
        data.SetDate(0, S("Google Lookup At"), 25000); // 1968: not a valid look-up time
        QVERIFY(data.NeedsLookup(S("Google"), S("k"), 10));
    }

    void lookupKeyword()
    {
        TempProfile temp;
        CLookupQueue queue(temp.profile());
        CSearchResultTableData data;
        data.SetClock([] { return kNow; });
        StoreAll(data, S("red shoes"), S("g"), S("y"), S("b"));
        data.SetText(0, S("Keyword Suggestions"), S("Red Shoes|2*"));
        const double threeDaysAgo = data.GetValue(0, S("Google Lookup At")).GetReal() - 3;
        for (const QString& engine : {S("Google"), S("Yahoo"), S("Bing")})
            data.SetDate(0, QString(engine + S(" Lookup At")), threeDaysAgo);

        // The pages are three days old, so without force nothing is queued; forced, all three
        // engines are queued. "All" is matched in any case.
        QCOMPARE(data.LookupKeyword(queue, S("red shoes"), S("All"), false, S("us:United States")), 0);
        QCOMPARE(data.LookupKeyword(queue, S("red shoes"), S("all"), true, S("uk:United Kingdom")), 3);
        QStringList entries;
        for (const LookupRequest& request : queue.Queue())
            entries << web::MakeLookupEntry(request);
        // Region uk gives google.co.uk with gl=uk, Yahoo's vc=gb and Bing's setmkt=en-GB.
        QCOMPARE(
            entries,
            QStringList(
                {S("http://www.google.co.uk/search?q=red+shoes&num=100&gl=uk::red shoes::Google"),
                 S("http://search.yahoo.com/search?p=red+shoes&n=100&vc=gb::red shoes::Yahoo"),
                 S("http://www.bing.com/search?q=red+shoes&count=50&setlang=en-US&format=rss&setmkt=en-GB&"
                   "showResults=1::red shoes::Bing")}));
        // The stored pages, their dates and the suggestions stay until new pages arrive.
        QCOMPARE(data.GetText(0, S("Google Data")), S("g"));
        QCOMPARE(data.GetValue(0, S("Bing Lookup At")).GetReal(), threeDaysAgo);
        QCOMPARE(data.GetText(0, S("Keyword Suggestions")), S("Red Shoes|2*"));
        // A new page replaces only its own engine's data and date, and it clears the stored
        // suggestions.
        data.StoreSearchPage(S("red shoes"), S("Bing"), S("b2"));
        QCOMPARE(data.GetText(0, S("Bing Data")), S("b2"));
        QCOMPARE(data.GetText(0, S("Google Data")), S("g"));
        QCOMPARE(data.GetText(0, S("Keyword Suggestions")), QString());
        // Equal entries are not queued twice.
        QCOMPARE(data.LookupKeyword(queue, S("red shoes"), S("BING"), true, S("uk")), 0);
        QCOMPARE(data.LookupKeyword(queue, S("blue"), S("Yahoo"), false, S("us")), 1);
        QCOMPARE(queue.Queue().size(), 4);
    }

    void suggestionsAreComputedOnceAndStored()
    {
        CSearchResultTableData data;
        data.SetCurrentKeyword(S("red shoes"));
        StoreAll(data, S("red shoes"),
                 GooglePage({{S("http://a.test/"), S("Cheap Red Shoes Online"), S("")},
                             {S("http://b.test/"), S("Red Shoes For Kids"), S("")}}),
                 YahooPage({}), BingRss({}));
        // Stored as phrase|frequency, with * after each entry: both titles hold Red Shoes, so its
        // frequency is 2.
        QCOMPARE(data.GetText(0, S("Keyword Suggestions")), S("Red Shoes|2*"));
        QCOMPARE(data.m_suggestionTable.GetRowCount(), 1);
        QCOMPARE(data.m_suggestionTable.GetText(0, S("Keyword")), S("Red Shoes"));
        QCOMPARE(data.m_suggestionTable.GetText(0, S("Frequency")), S("2"));
        QCOMPARE(data.m_suggestionTable.GetText(0, S("Rank")), S("1"));
    }

    // The questions and related searches of the pages come first, once each and never the keyword
    // itself, with their source; the phrases of titles and snippets follow.
    void shownSuggestionsComeFirst()
    {
        CSearchResultTableData data;
        data.SetCurrentKeyword(S("red shoes"));
        // Google also relates the keyword itself; Bing a phrase that the titles hold too.
        const QString google = QString::fromUtf8(FixtureBytes(S("features/google-2026.html")))
                                   .replace(S("red+shoes+men"), S("Red+Shoes"));
        const QString bing = QString::fromUtf8(FixtureBytes(S("features/bing-2026.html")))
                                 .replace(S("red+heels"), S("shoes+shop"));
        StoreAll(data, S("red shoes"), google, YahooPage({}), bing);
        const CGenericTableData& table = data.m_suggestionTable;
        QStringList rows;
        for (int r = 0; r < table.GetRowCount(); ++r)
            rows.append(table.GetText(r, S("Rank")) + u' ' + table.GetText(r, S("Keyword")) + u' ' +
                        table.GetText(r, S("Frequency")) + u' ' + table.GetText(r, S("Source")));
        // For each engine, people-also-ask questions come before related searches, and Google
        // comes before Bing. The Red Shoes that Google now relates is left out there and shows up
        // only among the title phrases, which follow, ranked by frequency.
        QCOMPARE(rows,
                 (QStringList{S("1 Are red shoes in style in 2026? 1 Google: people also ask"),
                              S("2 What colour goes with red shoes? 1 Google: people also ask"),
                              S("3 red shoes women 2 Google: related searches"),
                              S("4 red heels 1 Google: related searches"),
                              S("5 Why are red shoes popular? 1 Bing: people also ask"),
                              S("6 Who makes the best red shoes? 1 Bing: people also ask"),
                              S("7 Are red shoes formal? 1 Bing: people also ask"),
                              S("8 shoes shop 1 Bing: related searches"),
                              S("9 Red Shoes 9 titles and snippets"), S("10 Buy Red 2 titles and snippets"),
                              S("11 Buy Red Shoes 2 titles and snippets")}));
    }

    void storedSuggestionsAreRead()
    {
        CSearchResultTableData data;
        StoreAll(data, S("shoes"), S("no results"), S("no results"), S("no results"));
        data.SetText(0, S("Keyword Suggestions"), S("Blue Shoes|7*Green Shoes|9*"));
        data.SetCurrentKeyword(S("shoes"));
        QCOMPARE(data.m_suggestionTable.GetRowCount(), 2);
        // Suggestions are read back from the stored text when the keyword becomes current and
        // ranked by frequency, so Green Shoes (9) comes before Blue Shoes (7).
        QCOMPARE(data.m_suggestionTable.GetText(0, S("Keyword")), S("Green Shoes"));
        QCOMPARE(data.m_suggestionTable.GetText(0, S("Rank")), S("1"));
        QCOMPARE(data.m_suggestionTable.GetText(1, S("Frequency")), S("7"));
        QCOMPARE(data.m_suggestionTable.GetText(1, S("Rank")), S("2"));
    }
};

QTEST_GUILESS_MAIN(TestSearchResultTableData)
#include "tst_searchresulttabledata.moc"
