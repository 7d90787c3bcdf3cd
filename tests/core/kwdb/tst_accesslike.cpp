/*
 * Table-driven checks of kwdb::AccessLikeMatch, a LIKE matcher in which % matches any run, _
 * matches one character and brackets form classes, with ! to negate and - for ranges. Matching
 * ignores case, non-ASCII letters included, and the pattern must cover the whole text. A class
 * that is never closed gives BadPattern rather than a plain no-match. Results are stored as ints
 * so that the enum can be a test column.
 */
#include "core/kwdb/AccessLike.h"

#include <QtTest>

class AccessLikeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void match_data();
    void match();
};

void AccessLikeTest::match_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    // The enum values become ints, so the column and the comparison avoid registering LikeResult
    // as a metatype.
    const int yes = int(LikeResult::Match);
    const int no = int(LikeResult::NoMatch);
    const int bad = int(LikeResult::BadPattern);
    QTest::newRow("anywhere") << QStringLiteral("%shoe%") << QStringLiteral("red shoes") << yes;
    QTest::newRow("case") << QStringLiteral("%SHOE%") << QStringLiteral("Red Shoes") << yes;
    QTest::newRow("case beyond ASCII") << QStringLiteral("%äpfel%") << QStringLiteral("ÄPFEL kaufen") << yes;
    QTest::newRow("prefix") << QStringLiteral("a%") << QStringLiteral("apple") << yes;
    QTest::newRow("prefix fails") << QStringLiteral("a%") << QStringLiteral("banana") << no;
    QTest::newRow("one char") << QStringLiteral("c_t") << QStringLiteral("cat") << yes;
    QTest::newRow("one char needs one") << QStringLiteral("c_t") << QStringLiteral("ct") << no;
    QTest::newRow("whole text") << QStringLiteral("shoe") << QStringLiteral("shoes") << no;
    QTest::newRow("class") << QStringLiteral("[bc]at") << QStringLiteral("cat") << yes;
    QTest::newRow("negated class") << QStringLiteral("[!bc]at") << QStringLiteral("cat") << no;
    QTest::newRow("negated class other") << QStringLiteral("[!bc]at") << QStringLiteral("hat") << yes;
    // The range matches the upper-case 'D', so ranges ignore case as well.
    QTest::newRow("range") << QStringLiteral("[a-f]%") << QStringLiteral("Dog") << yes;
    QTest::newRow("range outside") << QStringLiteral("[a-f]%") << QStringLiteral("zebra") << no;
    // "[[]" stands for a literal '[' and "[]]" for a literal ']'.
    QTest::newRow("literal open bracket") << QStringLiteral("%[[]x[]]%") << QStringLiteral("a [x] b") << yes;
    QTest::newRow("literal brackets need them")
        << QStringLiteral("%[[]x[]]%") << QStringLiteral("a x b") << no;
    // A % inside brackets matches only a literal percent sign.
    QTest::newRow("percent in text") << QStringLiteral("100[%]") << QStringLiteral("100%") << yes;
    // The first 'a' and 'b' do not lead to a match on their own; the matcher has to retry later
    // positions before "bc" ends the text.
    QTest::newRow("backtracking") << QStringLiteral("%a%b%c") << QStringLiteral("aXbYaZbc") << yes;
    // After "aa" matches, the third 'a' fails against 'b', and the match must restart one
    // character later instead of skipping the whole run.
    QTest::newRow("restart inside a run") << QStringLiteral("%aab") << QStringLiteral("aaab") << yes;
    QTest::newRow("overlapping candidates") << QStringLiteral("%ab%") << QStringLiteral("aab") << yes;
    QTest::newRow("literal never comes") << QStringLiteral("%z%") << QStringLiteral("abc") << no;
    QTest::newRow("star at end needs nothing") << QStringLiteral("abc%") << QStringLiteral("abc") << yes;
    QTest::newRow("empty pattern") << QString() << QString() << yes;
    // The class opened by '[' has no closing bracket.
    QTest::newRow("unclosed class") << QStringLiteral("[abc") << QStringLiteral("a") << bad;
    // The emoji is two UTF-16 units in a QString, yet '_' consumes it as a single character.
    QTest::newRow("surrogate pair") << QStringLiteral("_x") << QStringLiteral("😀x") << yes;
}

void AccessLikeTest::match()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(int, result);
    QCOMPARE(int(kwdb::AccessLikeMatch(pattern, text)), result);
}

QTEST_GUILESS_MAIN(AccessLikeTest)
#include "tst_accesslike.moc"
