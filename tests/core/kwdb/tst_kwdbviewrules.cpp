/*
 * Checks the pure rules that turn the query box's text, a raw SQL condition and a sort name into a
 * KeywordSelect, and that format cells and column specs for the keyword view. filter is
 * data-driven: each row of filter_data gives the typed text, a sort label and direction, and the
 * expected WHERE text, bound values and ORDER BY. The other tests cover raw SQL, the sort choice
 * table, cell display text and the available column spec.
 */
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDbViewRules.h"

#include <QtTest>

class KwDbViewRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filter_data();
    void filter();
    void rawSql();
    void sortChoices();
    void cellText();
    void availableSpec();
};

void KwDbViewRulesTest::filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("orderBy");
    const QString like = QStringLiteral("[Keyword] Like ?");
    // Empty text with sort "None" yields no condition, no values and no order.
    QTest::newRow("empty") << QString() << QStringLiteral("None") << false << QString() << QVariantList{}
                           << QString();
    // A text ending in its own % becomes a key range plus the LIKE. The upper bound is the prefix
    // with its last character raised by one ("a" gives "b"), so an index on [Keyword] can be used.
    // Descending has no effect when the sort is None.
    QTest::newRow("prefix") << QStringLiteral("a%") << QStringLiteral("None") << true
                            << QStringLiteral("[Keyword] >= ? AND [Keyword] < ? AND [Keyword] Like ?")
                            << QVariantList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a%")}
                            << QString();
    // The sort label is matched without regard to case, so "none" also means no order.
    QTest::newRow("anywhere") << QStringLiteral("shoe") << QStringLiteral("none") << false << like
                              << QVariantList{QStringLiteral("%shoe%")} << QString();
    // [ and ] are escaped as [[] and []], so the brackets are matched literally.
    QTest::newRow("brackets") << QStringLiteral("[x]") << QStringLiteral("None") << false << like
                              << QVariantList{QStringLiteral("%[[]x[]]%")} << QString();
    // The apostrophe stays inside a bound value and needs no quoting.
    QTest::newRow("apostrophe") << QStringLiteral("men's") << QStringLiteral("None") << false << like
                                << QVariantList{QStringLiteral("%men's%")} << QString();
    QTest::newRow("or") << QStringLiteral("red|blue") << QStringLiteral("None") << false
                        << QStringLiteral("[Keyword] Like ? OR [Keyword] Like ?")
                        << QVariantList{QStringLiteral("%red%"), QStringLiteral("%blue%")} << QString();
    QTest::newRow("and") << QStringLiteral("red+shoes") << QStringLiteral("None") << false
                         << QStringLiteral("[Keyword] Like ? AND [Keyword] Like ?")
                         << QVariantList{QStringLiteral("%red%"), QStringLiteral("%shoes%")} << QString();
    // The terms are joined without parentheses, so SQL's own precedence reads this as a OR (b AND
    // c).
    QTest::newRow("and within or")
        << QStringLiteral("a|b+c") << QStringLiteral("None") << false
        << QStringLiteral("[Keyword] Like ? OR [Keyword] Like ? AND [Keyword] Like ?")
        << QVariantList{QStringLiteral("%a%"), QStringLiteral("%b%"), QStringLiteral("%c%")} << QString();
    // With an OR, the term carrying its own wildcard gets no key range; each term is only a LIKE
    // pattern.
    QTest::newRow("own wildcard and or")
        << QStringLiteral("a%|b") << QStringLiteral("None") << false
        << QStringLiteral("[Keyword] Like ? OR [Keyword] Like ?")
        << QVariantList{QStringLiteral("a%%"), QStringLiteral("%b")} << QString();
    // "Original Order" sorts on [SID], here descending.
    QTest::newRow("original order") << QStringLiteral("a") << QStringLiteral("Original Order") << true << like
                                    << QVariantList{QStringLiteral("%a%")}
                                    << QStringLiteral("ORDER BY [SID] DESC");
    QTest::newRow("volume") << QStringLiteral("a") << QStringLiteral("Avg Search Volume") << false << like
                            << QVariantList{QStringLiteral("%a%")}
                            << QStringLiteral("ORDER BY [Avg Search Volume] ASC");
    // "VOLUME" is matched as a choice's command-line option in upper case and maps to the same
    // column as its label.
    QTest::newRow("volume option") << QStringLiteral("a") << QStringLiteral("VOLUME") << false << like
                                   << QVariantList{QStringLiteral("%a%")}
                                   << QStringLiteral("ORDER BY [Avg Search Volume] ASC");
    // An unknown sort name is taken as a column name and put in double quotes, so its ] and ; stay
    // part of the identifier.
    QTest::newRow("odd column quoted")
        << QStringLiteral("a") << QStringLiteral("x] DESC; DROP") << false << like
        << QVariantList{QStringLiteral("%a%")} << QStringLiteral("ORDER BY \"x] DESC; DROP\" ASC");
}

// The query box's text becomes bound LIKE patterns; no part of it is SQL text.
void KwDbViewRulesTest::filter()
{
    QFETCH(QString, text);
    QFETCH(QString, sort);
    QFETCH(bool, descending);
    QFETCH(QString, where);
    QFETCH(QVariantList, values);
    QFETCH(QString, orderBy);
    const kwdb::KeywordSelect select = kwdb::BuildKeywordSelect(
        kwdb::KeywordQuery::FromFilterText(text, kwdb::SortColumnFor(sort), descending));
    QCOMPARE(select.where, where);
    QCOMPARE(select.values, values);
    QCOMPARE(select.orderBy, orderBy);
    QVERIFY(!select.failed);
}

// The user's own condition is the one case taken as SQL; its own order is kept apart from it, and
// a chosen sort takes its place.
void KwDbViewRulesTest::rawSql()
{
    const QString condition = QStringLiteral("[Keyword] Like 'a%' ORDER BY [Keyword] DESC");
    kwdb::KeywordSelect select = kwdb::BuildKeywordSelect(kwdb::KeywordQuery::FromSql(condition));
    // The condition's own ORDER BY is split off, and the WHERE keeps only the condition; nothing
    // is bound because the text is taken as SQL.
    QCOMPARE(select.where, QStringLiteral("[Keyword] Like 'a%'"));
    QVERIFY(select.values.isEmpty());
    QCOMPARE(select.orderBy, QStringLiteral("ORDER BY [Keyword] DESC"));
    select = kwdb::BuildKeywordSelect(kwdb::KeywordQuery::FromSql(condition, QStringLiteral("SID")));
    // A chosen sort column replaces the condition's own order, ascending by default.
    QCOMPARE(select.orderBy, QStringLiteral("ORDER BY [SID] ASC"));
    // Text that is only whitespace selects every row.
    QCOMPARE(kwdb::KeywordQuery::FromSql(QStringLiteral("  ")).kind, kwdb::KeywordQuery::Kind::Everything);
    // A prompt nobody answers fails the query instead of running its text.
    QVERIFY(kwdb::BuildKeywordSelect(kwdb::KeywordQuery::FromSql(QStringLiteral("[Keyword] = '{UITEXT:x}'")))
                .failed);
    QVERIFY(
        kwdb::BuildKeywordSelect(kwdb::KeywordQuery::FromFilterText(QStringLiteral("{UITEXT:x}"))).failed);
}

// The window's sort list and the command line's --sort name the same choices.
void KwDbViewRulesTest::sortChoices()
{
    QCOMPARE(kwdb::SortChoiceLabels(),
             (QStringList{QStringLiteral("None"), QStringLiteral("Original Order"), QStringLiteral("Keyword"),
                          QStringLiteral("Avg Search Volume"), QStringLiteral("Advertiser Competition")}));
    // Each choice's label and its upper-cased option must both resolve to the same column.
    for (const kwdb::SortChoice& choice : kwdb::SortChoices()) {
        QCOMPARE(kwdb::SortColumnFor(choice.label), choice.column);
        QCOMPARE(kwdb::SortColumnFor(choice.option.toUpper()), choice.column);
    }
    // A name that is no choice, such as a month column, passes through unchanged.
    QCOMPARE(kwdb::SortColumnFor(QStringLiteral("March 2011")), QStringLiteral("March 2011"));
    QCOMPARE(kwdb::SortColumnFor(QString()), QString());
}

void KwDbViewRulesTest::cellText()
{
    // Cells that are no competition value show no bar, whatever a conversion of them would give.
    for (const char* text : {"nan", "-nan", "inf", "1e300", "-1e300"})
        QCOMPARE(kwdb::CompetitionBarText(QString::fromLatin1(text)), QString());
    // The bar has 20 steps for a value of 1, so 0.35 times 20 gives 7 bars.
    QCOMPARE(kwdb::KwDbCellDisplayText(QStringLiteral("Advertiser Competition"), QStringLiteral("0.35")),
             QStringLiteral("|||||||"));
    QCOMPARE(kwdb::CompetitionBarText(QStringLiteral("1")), QString(20, u'|'));
    // Values above 1 are out of range and show no bar.
    QCOMPARE(kwdb::CompetitionBarText(QStringLiteral("1.05")), QString());
    QCOMPARE(kwdb::CompetitionBarText(QString()), QString());
    // A volume of -1 is shown as "-", while the same kind of text in the Keyword column is shown
    // as it stands.
    QCOMPARE(kwdb::KwDbCellDisplayText(QStringLiteral("Avg Search Volume"), QStringLiteral("-1")),
             QStringLiteral("-"));
    QCOMPARE(kwdb::KwDbCellDisplayText(QStringLiteral("Keyword"), QStringLiteral("-10")),
             QStringLiteral("-10"));
    QCOMPARE(kwdb::SortColumnFor(QStringLiteral("NONE")), QString());
}

void KwDbViewRulesTest::availableSpec()
{
    const QStringList columns = {QStringLiteral("SID"), QStringLiteral("Keyword"),
                                 QStringLiteral("avg search volume"),
                                 QStringLiteral("Advertiser Competition"), QStringLiteral("March 2011")};
    // Columns in the default spec are matched without regard to case, so "avg search volume" adds
    // nothing. SID and March 2011 are appended in the order given, each with the entry ":w120f".
    QCOMPARE(kwdb::AvailableKwDbColumnSpec(columns),
             kwdb::DefaultKwDbColumnSpec() + QStringLiteral(",SID:w120f,March 2011:w120f"));
}

QTEST_GUILESS_MAIN(KwDbViewRulesTest)
#include "tst_kwdbviewrules.moc"
