#include "core/kwdb/KwDbViewRules.h"

#include <QtTest>

class KwDbViewRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filter_data();
    void filter();
    void cellText();
    void availableSpec();
};

void KwDbViewRulesTest::filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("filter");
    QTest::newRow("empty") << QString() << QStringLiteral("None") << false
                           << QStringLiteral("SQL:[Keyword] Like '%'");
    QTest::newRow("prefix") << QStringLiteral("a%") << QStringLiteral("None") << true
                            << QStringLiteral("SQL:[Keyword] Like 'a%'");
    QTest::newRow("anywhere") << QStringLiteral("shoe") << QStringLiteral("none") << false
                              << QStringLiteral("SQL:[Keyword] Like '%shoe%'");
    QTest::newRow("brackets") << QStringLiteral("[x]") << QStringLiteral("None") << false
                              << QStringLiteral("SQL:[Keyword] Like '%[[]x[]]%'");
    QTest::newRow("apostrophe") << QStringLiteral("men's") << QStringLiteral("None") << false
                                << QStringLiteral("SQL:[Keyword] Like '%men''s%'");
    QTest::newRow("or") << QStringLiteral("red|blue") << QStringLiteral("None") << false
                        << QStringLiteral("SQL:[Keyword] Like '%red%' OR [Keyword] Like '%blue%'");
    QTest::newRow("and") << QStringLiteral("red+shoes") << QStringLiteral("None") << false
                         << QStringLiteral("SQL:[Keyword] Like '%red%' AND [Keyword] Like '%shoes%'");
    QTest::newRow("original order") << QStringLiteral("a") << QStringLiteral("Original Order") << true
                                    << QStringLiteral("SQL:[Keyword] Like '%a%' ORDER BY [SID] DESC");
    QTest::newRow("volume") << QStringLiteral("a") << QStringLiteral("Avg Search Volume") << false
                            << QStringLiteral("SQL:[Keyword] Like '%a%' ORDER BY [Avg Search Volume] ASC");
    QTest::newRow("odd column quoted")
        << QStringLiteral("a") << QStringLiteral("x] DESC; DROP") << false
        << QStringLiteral("SQL:[Keyword] Like '%a%' ORDER BY \"x] DESC; DROP\" ASC");
}

void KwDbViewRulesTest::filter()
{
    QFETCH(QString, text);
    QFETCH(QString, sort);
    QFETCH(bool, descending);
    QFETCH(QString, filter);
    QCOMPARE(kwdb::BuildDisplayFilter(text, sort, descending), filter);
}

void KwDbViewRulesTest::cellText()
{
    // Cells that are no competition value show no bar, whatever a conversion of them would give.
    for (const char* text : {"nan", "-nan", "inf", "1e300", "-1e300"})
        QCOMPARE(kwdb::CompetitionBarText(QString::fromLatin1(text)), QString());
    QCOMPARE(kwdb::KwDbCellDisplayText(QStringLiteral("Advertiser Competition"), QStringLiteral("0.35")),
             QStringLiteral("|||||||"));
    QCOMPARE(kwdb::CompetitionBarText(QStringLiteral("1")), QString(20, u'|'));
    QCOMPARE(kwdb::CompetitionBarText(QStringLiteral("1.05")), QString());
    QCOMPARE(kwdb::CompetitionBarText(QString()), QString());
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
    QCOMPARE(kwdb::AvailableKwDbColumnSpec(columns),
             kwdb::DefaultKwDbColumnSpec() + QStringLiteral(",SID:w120f,March 2011:w120f"));
}

QTEST_GUILESS_MAIN(KwDbViewRulesTest)
#include "tst_kwdbviewrules.moc"
