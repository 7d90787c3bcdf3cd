/*
 * Checks the keyword-suggestion helpers in the research namespace: the stop-word text, title
 * casing, cutting titles and snippets into phrase lists by word count, the rejection rule,
 * counting the lists into suggestions, and the stored "phrase|count*" form. Each test fills a
 * PhraseLists by calling CollectPhrases once per title and snippet pair, then hands the lists and
 * the keyword to CountSuggestions. CountSuggestions sorts the lists in place, as
 * variantsSortInTheOrderFound shows, so a test that inspects the lists after counting sees them
 * reordered.
 */
#include "core/research/KeywordSuggestions.h"

#include <QtTest>

#define S(text) QStringLiteral(text)

class TestKeywordSuggestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopWordText()
    {
        // The length and both space-padded ends pin the whole text, so a word added, dropped or
        // moved to either end makes one of these three checks fail.
        QCOMPARE(research::kSuggestionStopWords.size(), 489);
        QVERIFY(research::kSuggestionStopWords.startsWith(S(" while ")));
        QVERIFY(research::kSuggestionStopWords.endsWith(S(" nbsp ,")));
    }

    void titleCase()
    {
        QCOMPARE(research::ToTitleCase(S("cheap RED shoes")), S("Cheap Red Shoes"));
        // A comma starts no word: only the letter after a space is raised, so "x,y z" gives "X,y
        // Z" and not "X,Y Z".
        QCOMPARE(research::ToTitleCase(S("x,y z")), S("X,y Z"));
    }

    void keywordPhraseFromTwoTitles()
    {
        PhraseLists lists;
        research::CollectPhrases(lists, S("Cheap Red Shoes Online"), QString());
        research::CollectPhrases(lists, S("Red Shoes For Kids"), QString());
        // lists[n] holds phrases of n + 1 words, so lists[1] has the two-word phrases and lists[3]
        // the four-word ones; "Red Shoes" comes once from each title, hence 2.
        QCOMPARE(lists[1].count(S("Red Shoes")), 2);
        QCOMPARE(lists[3], QStringList({S("Cheap Red Shoes Online"), S("Red Shoes For Kids")}));
        // Only the phrase seen twice comes back, with frequency 2; phrases found in one title
        // alone are not returned, and the single words are skipped because the keyword has two
        // words.
        const QList<Suggestion> suggestions = research::CountSuggestions(lists, S("red shoes"));
        QCOMPARE(suggestions.size(), 1);
        QCOMPARE(suggestions.first().phrase, S("Red Shoes"));
        QCOMPARE(suggestions.first().frequency, 2);
    }

    void snippetsGiveNoFourWordPhrases()
    {
        PhraseLists lists;
        // Five snippet words give five single words and three three-word runs (words 1-3, 2-4 and
        // 3-5), so the comma breaks no run; four-word phrases come only from titles, so lists[3]
        // stays empty.
        research::CollectPhrases(lists, QString(), S("one two three four, five"));
        QCOMPARE(lists[0].size(), 5);
        QCOMPARE(lists[2].size(), 3);
        QVERIFY(lists[3].isEmpty());
    }

    void repeatedWordsAndApostrophes()
    {
        PhraseLists lists;
        research::CollectPhrases(lists, S("'quoted' Red red"), QString());
        // The single words lose their enclosing apostrophes and take title case, so "'quoted'"
        // becomes "quoted" and "red" becomes "Red".
        QCOMPARE(lists[0], QStringList({S("quoted"), S("Red"), S("Red")}));
        // "Red Red" repeats a word; the earlier word keeps its apostrophes.
        QCOMPARE(lists[1], QStringList({S("'quoted' Red")}));
        // The only three-word run, "'quoted' Red Red", repeats a word once case is ignored, so it
        // is dropped and lists[2] ends empty.
        QVERIFY(lists[2].isEmpty());
    }

    void rejection_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("rejected");
        // A stop word in the phrase rejects it unless the keyword holds that word too ("the" in
        // "the best"); a one-letter word or a word with an apostrophe rejects a phrase even when
        // the keyword is empty.
        QTest::newRow("stop word") << S("Buy The Shoes") << S("shoes") << true;
        QTest::newRow("keyword stop word") << S("The Best Shoes") << S("the best") << false;
        QTest::newRow("single character") << S("Vitamin C") << S("") << true;
        QTest::newRow("plain") << S("Running Shoes") << S("red shoes") << false;
        QTest::newRow("apostrophe word") << S("Don't Stop") << S("") << true;
    }

    void rejection()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, keyword);
        QFETCH(bool, rejected);
        QCOMPARE(research::IsRejectedPhrase(phrase, keyword), rejected);
    }

    void singleWordsNeedMoreThanAHundred()
    {
        PhraseLists lists;
        // One hundred copies of a single word are not enough: single words must be seen more than
        // 100 times before they become a suggestion.
        for (int i = 0; i < 100; ++i)
            lists[0].append(S("Shoes"));
        QVERIFY(research::CountSuggestions(lists, S("x")).isEmpty());
        // The 101st copy differs only in case; it still counts with the others, giving frequency
        // 101 and one suggestion.
        lists[0].append(S("shoes"));
        const QList<Suggestion> suggestions = research::CountSuggestions(lists, S("x"));
        QCOMPARE(suggestions.size(), 1);
        QCOMPARE(suggestions.first().frequency, 101);
    }

    void lastRunIsCounted()
    {
        PhraseLists lists;
        // After sorting, the zebra pair forms the last run of equal folded phrases; it must still
        // be counted and emitted, with frequency 2 from its two case variants.
        lists[1] = QStringList{S("Zebra Shoes"), S("Apple Shoes"), S("zebra shoes"), S("Apple Shoes")};
        const QList<Suggestion> suggestions = research::CountSuggestions(lists, S("shoes"));
        QCOMPARE(suggestions.size(), 2);
        QCOMPARE(suggestions.at(0).phrase, S("Apple Shoes"));
        // Only the folded form is compared here; which variant becomes the phrase is pinned by
        // variantsSortInTheOrderFound.
        QCOMPARE(suggestions.at(1).phrase.toLower(), S("zebra shoes"));
        QCOMPARE(suggestions.at(1).frequency, 2);
    }

    // Case variants count together; the list ends sorted on the folded form, variants in the order
    // found, and each suggestion is the variant found first.
    void variantsSortInTheOrderFound()
    {
        PhraseLists lists;
        // Three pairs of case variants and one phrase seen once; each pair shares one folded form.
        lists[1] =
            QStringList{S("Bb Xx"), S("Aa Yy"), S("BB XX"), S("aa yy"), S("Ää Zz"), S("ää ZZ"), S("Cc Ww")};
        const QList<Suggestion> suggestions = research::CountSuggestions(lists, QString());
        // "Ää Zz" sorts after "Cc Ww", not beside "Aa Yy", so the order follows the folded
        // characters rather than an alphabet; within each pair the first-found variant stays
        // first.
        QCOMPARE(lists[1], QStringList({S("Aa Yy"), S("aa yy"), S("Bb Xx"), S("BB XX"), S("Cc Ww"),
                                        S("Ää Zz"), S("ää ZZ")}));
        // The stored form keeps the first variant of each pair with its count of 2; "Cc Ww", seen
        // once, is left out.
        QCOMPARE(research::FormatStoredSuggestions(suggestions), S("Aa Yy|2*Bb Xx|2*Ää Zz|2*"));
    }

    void shorterListsThanTheKeywordAreSkipped()
    {
        PhraseLists lists;
        // Two hundred single words would pass the over-100 bar, yet the two-word keyword makes
        // CountSuggestions skip lists[0], so only the two-word phrase is suggested.
        lists[0] = QStringList(200, S("Shoes"));
        lists[1] = QStringList(3, S("Red Shoes"));
        const QList<Suggestion> suggestions = research::CountSuggestions(lists, S("red shoes"));
        QCOMPARE(suggestions.size(), 1);
        QCOMPARE(suggestions.first().phrase, S("Red Shoes"));
    }

    void storedForm()
    {
        const QList<Suggestion> suggestions{{S("phrase one"), 12}, {S("phrase two"), 5}};
        const QString stored = research::FormatStoredSuggestions(suggestions);
        QCOMPARE(stored, S("phrase one|12*phrase two|5*"));
        const QList<Suggestion> back = research::ParseStoredSuggestions(stored);
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.at(1).phrase, S("phrase two"));
        QCOMPARE(back.at(1).frequency, 5);

        // "|3*" has an empty phrase and "no bar*" has no "|" between phrase and count; both
        // entries are dropped, leaving only the first.
        const QList<Suggestion> odd = research::ParseStoredSuggestions(S("Blue Shoes|7*|3*no bar*"));
        QCOMPARE(odd.size(), 1);
        QCOMPARE(odd.first().frequency, 7);
    }
};

QTEST_GUILESS_MAIN(TestKeywordSuggestions)
#include "tst_keywordsuggestions.moc"
