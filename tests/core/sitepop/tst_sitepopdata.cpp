/*
 * Tests CSitePopData, a table keyed by its URL column. Each Store call finds or adds the row for a
 * site, writes a value column and stamps a "<kind> Checked At" date. NeedsSitePopLookup uses that
 * date to decide whether a site is due for another lookup. Tests seed rows with SetText, SetByte
 * and SetDate and read them back with GetValue and GetText.
 */
#include "core/sitepop/SitePopData.h"
#include "core/sitepop/SitePopRefresh.h"
#include "core/text/Dates.h"

#include <QtTest>

class SitePopDataTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storesAddTheirRow();
    void pageRank_data();
    void pageRank();
    void alexa();
    void linkCounts();
    void pageAndKeywords();
    void needsLookup_data();
    void needsLookup();
};

namespace {

const QString kSite = QStringLiteral("http://a.test");

// True only when the cell holds a Date-kind value whose OLE date, turned back into a QDateTime,
// lies between 0 and 59 seconds before now. A text cell or a time later than now fails.
bool CheckedNow(const CSitePopData& table, int row, const QString& column)
{
    const CGenericData value = table.GetValue(row, column);
    if (value.GetKind() != CGenericData::Date)
        return false;
    const qint64 age = text::FromOleDate(value.GetReal()).secsTo(QDateTime::currentDateTime());
    return age >= 0 && age < 60;
}

} // namespace

void SitePopDataTest::storesAddTheirRow()
{
    CSitePopData table;
    // Store calls return the row they wrote: a.test gets row 0, b.test gets row 1, and a second
    // count for a.test reuses row 0.
    QCOMPARE(table.StoreLinkCount(kSite, QStringLiteral("Bing"), 5), 0);
    QCOMPARE(table.StoreLinkCount(QStringLiteral("http://b.test"), QStringLiteral("Bing"), 6), 1);
    QCOMPARE(table.StoreLinkCount(kSite, QStringLiteral("Google"), 7), 0);
    // Letter case matters: another spelling is another row.
    QCOMPARE(table.FindOrAddSite(QStringLiteral("http://A.test")), 2);
    QCOMPARE(table.GetRowCount(), 3);
}

// Values from 0 to 10 are stored. Any other value keeps the 7 set beforehand, including 258, which
// would become 2 if it were cut to a byte.
void SitePopDataTest::pageRank_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("none") << -1 << 7;
    QTest::newRow("eleven") << 11 << 7;
    QTest::newRow("beyond a byte") << 258 << 7;
}

void SitePopDataTest::pageRank()
{
    QFETCH(int, value);
    QFETCH(int, stored);
    CSitePopData table;
    table.SetText(0, QStringLiteral("URL"), kSite);
    table.SetByte(0, QStringLiteral("PR"), 7);
    QCOMPARE(table.StorePageRank(kSite, value), 0);
    // The PR cell must stay of Byte kind, and the check date is stamped even when the value is
    // refused.
    QCOMPARE(table.GetValue(0, QStringLiteral("PR")).GetKind(), quint16(CGenericData::Byte));
    QCOMPARE(table.GetValue(0, QStringLiteral("PR")).GetInteger(), stored);
    QVERIFY(CheckedNow(table, 0, QStringLiteral("PR Checked At")));
}

void SitePopDataTest::alexa()
{
    CSitePopData table;
    table.StoreAlexaData(kSite, 5, 9);
    QCOMPARE(table.GetValue(0, QStringLiteral("Alexa Rank")).GetInteger(), 5);
    QCOMPARE(table.GetValue(0, QStringLiteral("Alexa Links")).GetInteger(), 9);
    // Passing -1 for both leaves the stored rank and link count as they were, yet the check date
    // is still set.
    table.StoreAlexaData(kSite, -1, -1);
    QCOMPARE(table.GetValue(0, QStringLiteral("Alexa Rank")).GetInteger(), 5);
    QCOMPARE(table.GetValue(0, QStringLiteral("Alexa Links")).GetInteger(), 9);
    QVERIFY(CheckedNow(table, 0, QStringLiteral("Alexa Checked At")));
    // An answer holding only a creation date reads as 0 and 0.
    table.StoreAlexaData(kSite, 0, 0);
    QCOMPARE(table.GetValue(0, QStringLiteral("Alexa Rank")).GetInteger(), 0);
}

void SitePopDataTest::linkCounts()
{
    CSitePopData table;
    // A link count of -1 is kept as a LongLong -1 rather than dropped.
    table.StoreLinkCount(kSite, QStringLiteral("Altavista"), -1);
    const CGenericData count = table.GetValue(0, QStringLiteral("Altavista Links"));
    QCOMPARE(count.GetKind(), quint16(CGenericData::LongLong));
    QCOMPARE(count.GetInteger(), -1);
    QVERIFY(CheckedNow(table, 0, QStringLiteral("Altavista Checked At")));
    // Counts past the 32-bit range are kept whole.
    table.StoreLinkCount(kSite, QStringLiteral("Google"), 4340000000);
    QCOMPARE(table.GetText(0, QStringLiteral("Google Links")), QStringLiteral("4340000000"));
    // Alexa links beyond 32 bits are stored as LongLong, while the rank stays a Long.
    table.StoreAlexaData(kSite, 12, 3000000000);
    QCOMPARE(table.GetValue(0, QStringLiteral("Alexa Links")), CGenericData::FromLongLong(3000000000));
    QCOMPARE(table.GetValue(0, QStringLiteral("Alexa Rank")), CGenericData::FromLong(12));
}

void SitePopDataTest::pageAndKeywords()
{
    CSitePopData table;
    // StorePageKeywords adds no row: for an unknown site it returns -1 and the table stays empty.
    // StorePageResult, by contrast, adds row 0.
    QCOMPARE(table.StorePageKeywords(kSite, QStringLiteral("001*Red\n->Red")), -1);
    QCOMPARE(table.GetRowCount(), 0);
    QCOMPARE(table.StorePageResult(kSite, QStringLiteral("Error: 404"), QStringLiteral("Error: 404")), 0);
    QCOMPARE(table.GetText(0, QStringLiteral("HTML")), QStringLiteral("Error: 404"));
    QVERIFY(CheckedNow(table, 0, QStringLiteral("URL Checked At")));
    // Text with no "->" is refused and leaves Keywords empty.
    QCOMPARE(table.StorePageKeywords(kSite, QStringLiteral("no arrow")), -1);
    QVERIFY(table.GetText(0, QStringLiteral("Keywords")).isEmpty());
    // The text splits at its first "->". What comes before it, newline included, becomes Keywords,
    // and the rest becomes Text.
    QCOMPARE(table.StorePageKeywords(kSite, QStringLiteral("001*Red\n->Red->x")), 0);
    QCOMPARE(table.GetText(0, QStringLiteral("Keywords")), QStringLiteral("001*Red\n"));
    QCOMPARE(table.GetText(0, QStringLiteral("Text")), QStringLiteral("Red->x"));
}

// Each row ages the PR check by minutesOld and asks with a window given in minutes. An empty kind
// switches to a site that is not in the table, asked about "pr".
void SitePopDataTest::needsLookup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("minutesOld");
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("needed");
    QTest::newRow("fresh, kind case ignored") << QStringLiteral("pr") << 10 << 1440 << false;
    // A window of zero makes even a ten-minute-old check due.
    QTest::newRow("window of zero") << QStringLiteral("pr") << 10 << 0 << true;
    QTest::newRow("older than the window") << QStringLiteral("pr") << 30 << 20 << true;
    QTest::newRow("never checked") << QStringLiteral("alexa") << 10 << 1440 << true;
    QTest::newRow("unknown site") << QString() << 10 << 1440 << true;
}

void SitePopDataTest::needsLookup()
{
    QFETCH(QString, kind);
    QFETCH(int, minutesOld);
    QFETCH(int, window);
    QFETCH(bool, needed);
    CSitePopData table;
    table.SetText(0, QStringLiteral("URL"), kSite);
    table.SetDate(0, QStringLiteral("PR Checked At"),
                  text::ToOleDate(QDateTime::currentDateTime().addSecs(-60 * minutesOld)));
    // A check date stored as text is not a date, so the "alexa" row is due however wide the
    // window.
    table.SetText(0, QStringLiteral("Alexa Checked At"), QStringLiteral("yesterday"));
    const QString site = kind.isEmpty() ? QStringLiteral("http://b.test") : kSite;
    QCOMPARE(table.NeedsSitePopLookup(site, kind.isEmpty() ? QStringLiteral("pr") : kind, window), needed);
}

QTEST_GUILESS_MAIN(SitePopDataTest)
#include "tst_sitepopdata.moc"
