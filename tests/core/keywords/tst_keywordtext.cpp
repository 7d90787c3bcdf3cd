/*
 * Tests the text helpers used on keyword entries: splitting text at a set of delimiters, counting
 * words, finding where a term sits in an entry, and case-insensitive comparison and sorting. Most
 * tests are data-driven, with each row pairing an input and its expected result. The sort test
 * checks SortNoCase against CompareNoCase over random entries.
 */
#include "core/keywords/KeywordText.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

// Registers TermPosition so QTest can carry it in a data column and QFETCH can read it.
Q_DECLARE_METATYPE(TermPosition)

class TestKeywordText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitText_data()
    {
        // Runs of delimiters give no empty pieces, and pieces are not trimmed, so a line holding
        // one space survives. The entry delimiters leave tabs inside pieces, while the term
        // delimiters also cut at tabs.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiters");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("empty lines vanish, a space stays")
            << QStringLiteral("a\r\n\r\nb\n \nc") << keywords::kEntryDelimiters
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" "),
                           QStringLiteral("c")};
        QTest::newRow("not trimmed") << QStringLiteral("  red shoes  \r\n") << keywords::kEntryDelimiters
                                     << QStringList{QStringLiteral("  red shoes  ")};
        QTest::newRow("tab kept for entries")
            << QStringLiteral("a\tb") << keywords::kEntryDelimiters << QStringList{QStringLiteral("a\tb")};
        QTest::newRow("tab cuts terms") << QStringLiteral("\ta\t\tb\r") << keywords::kTermDelimiters
                                        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("only delimiters")
            << QStringLiteral("\r\n\n") << keywords::kEntryDelimiters << QStringList();
        QTest::newRow("empty") << QString() << keywords::kEntryDelimiters << QStringList();
    }
    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiters);
        QFETCH(QStringList, pieces);
        QCOMPARE(keywords::SplitText(text, delimiters), pieces);
    }

    void countWords_data()
    {
        // Words are runs between spaces only, so outer and doubled spaces add none, a tab joins
        // two words into one, and a lone space counts as one word. In the 300-character row the
        // words start at offsets 0, 2 and so on up to 298, and those from 0 to 254 number 128.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("words");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one") << QStringLiteral("shoes") << 1;
        QTest::newRow("two spaces") << QStringLiteral("red  shoes") << 2;
        QTest::newRow("outer spaces") << QStringLiteral(" red shoes ") << 2;
        QTest::newRow("tab is no separator") << QStringLiteral("red\tshoes") << 1;
        QTest::newRow("single space") << QStringLiteral(" ") << 1;
        QTest::newRow("two characters") << QStringLiteral(" a") << 1;
        // 150 two-character words: only those starting within the first 256 characters count.
        QTest::newRow("300 characters") << QStringLiteral("a ").repeated(150) << 128;
    }
    void countWords()
    {
        QFETCH(QString, entry);
        QFETCH(int, words);
        QCOMPARE(keywords::CountWords(entry), words);
    }

    void termPosition_data()
    {
        // AtEnd is judged on the term's first occurrence: in "ab cab" that occurrence is at 0, so
        // the check fails although the entry ends in "ab". InMiddle needs the term clear of both
        // ends, so an entry equal to the term matches at the start, at the end and at start or
        // end, but not in the middle. Matching is case-sensitive, ignores word boundaries and
        // fails for a term longer than the entry.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("term");
        QTest::addColumn<TermPosition>("position");
        QTest::addColumn<bool>("matches");
        const QString ab = QStringLiteral("ab");
        QTest::newRow("end: first occurrence inside")
            << QStringLiteral("ab cab") << ab << TermPosition::AtEnd << false;
        QTest::newRow("end") << QStringLiteral("c ab") << ab << TermPosition::AtEnd << true;
        QTest::newRow("middle") << QStringLiteral("xaby") << ab << TermPosition::InMiddle << true;
        QTest::newRow("middle: at start") << QStringLiteral("abx") << ab << TermPosition::InMiddle << false;
        QTest::newRow("middle: at end") << QStringLiteral("xab") << ab << TermPosition::InMiddle << false;
        QTest::newRow("start or end: equal") << ab << ab << TermPosition::AtStartOrEnd << true;
        QTest::newRow("start: equal") << ab << ab << TermPosition::AtStart << true;
        QTest::newRow("end: equal") << ab << ab << TermPosition::AtEnd << true;
        QTest::newRow("middle: equal") << ab << ab << TermPosition::InMiddle << false;
        QTest::newRow("anywhere: case matters")
            << QStringLiteral("AB") << ab << TermPosition::Anywhere << false;
        QTest::newRow("anywhere: no word boundary")
            << QStringLiteral("cabs") << ab << TermPosition::Anywhere << true;
        QTest::newRow("term longer than entry") << QStringLiteral("a") << ab << TermPosition::AtEnd << false;
    }
    void termPosition()
    {
        QFETCH(QString, entry);
        QFETCH(QString, term);
        QFETCH(TermPosition, position);
        QFETCH(bool, matches);
        QCOMPARE(keywords::MatchesAtPosition(entry, term, position), matches);
    }

    void caseFoldsEveryScript()
    {
        // Case mapping covers accented Latin, Cyrillic and a pair outside the basic plane, but
        // accents still count, so e and é differ. Zebra sorts before école because the folded z
        // lies below é, and a text that is a prefix of another sorts first.
        QCOMPARE(keywords::ToLowerCase(QStringLiteral("ÉLAN Shoes")), QStringLiteral("élan shoes"));
        QCOMPARE(keywords::ToUpperCase(QStringLiteral("élan shoes")), QStringLiteral("ÉLAN SHOES"));
        QVERIFY(keywords::EqualsNoCase(QStringLiteral("Red"), QStringLiteral("rED")));
        QVERIFY(keywords::EqualsNoCase(QStringLiteral("É"), QStringLiteral("é")));
        QVERIFY(keywords::EqualsNoCase(QStringLiteral("Москва"), QStringLiteral("москва")));
        QVERIFY(
            keywords::EqualsNoCase(QStringLiteral("\U00010400"), QStringLiteral("\U00010428"))); // Deseret
        QVERIFY(!keywords::EqualsNoCase(QStringLiteral("e"), QStringLiteral("é")));
        QVERIFY(keywords::CompareNoCase(QStringLiteral("Zebra"), QStringLiteral("école")) < 0);
        // Brackets sort before letters because letters fold to lower case.
        QVERIFY(keywords::CompareNoCase(QStringLiteral("[red]"), QStringLiteral("Red")) < 0);
        QVERIFY(keywords::CompareNoCase(QStringLiteral("A"), QStringLiteral("b")) < 0);
        QVERIFY(keywords::CompareNoCase(QStringLiteral("ab"), QStringLiteral("AB c")) < 0);
    }

    // The packed sort keys must order exactly as CompareNoCase, also for long shared prefixes,
    // code units from 0xFF up and embedded zeros.
    void sortNoCaseMatchesComparison()
    {
        // The alphabet mixes letter cases, the bracket and space that sort below letters,
        // characters on both sides of 0xFF and 0x100, Greek and Cyrillic pairs, and a zero.
        const QString alphabet =
            QStringLiteral("aAbB[ \u00FF\u0100\u0101\u00C9\u00E9\u00B5\u039C\u03BC\u0416\u0436") +
            QChar(u'\0');
        const QString prefix(23, u'k');
        // A fixed seed makes the 3000 entries the same on every run. About half of them start with
        // the shared 23-character prefix, and each adds 0 to 29 random characters.
        QRandomGenerator random(3);
        QStringList entries;
        for (int i = 0; i < 3000; ++i) {
            QString entry = random.bounded(2) ? prefix : QString();
            const int length = random.bounded(30);
            for (int k = 0; k < length; ++k)
                entry += alphabet.at(random.bounded(int(alphabet.size())));
            entries.append(entry);
        }
        // Both directions must follow CompareNoCase. Sorting both lists plainly shows that
        // SortNoCase only reorders, losing or changing no entry.
        for (const bool ascending : {true, false}) {
            QStringList sorted = entries;
            keywords::SortNoCase(sorted, ascending);
            QVERIFY(std::is_sorted(sorted.cbegin(), sorted.cend(), [&](const QString& a, const QString& b) {
                return ascending ? keywords::CompareNoCase(a, b) < 0 : keywords::CompareNoCase(a, b) > 0;
            }));
            QStringList expected = entries;
            std::sort(expected.begin(), expected.end());
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestKeywordText)
#include "tst_keywordtext.moc"
