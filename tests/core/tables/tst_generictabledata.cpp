/*
 * Checks CGenericTableData as an in-memory grid of CGenericData cells addressed by row index and
 * column name. Setters grow the table by at most one row and add columns on demand. Column names
 * match ignoring ASCII case only, and rows may hold fewer cells than there are columns. Other
 * tests cover searches by text and by URL, sorting on a column of mixed kinds, removal and
 * clearing, and copying as tab-separated text. The rest check the text each kind of value shows
 * under the default QLocale, which initTestCase fixes to US English.
 */
#include "core/tables/GenericTableData.h"

#include <QLocale>
#include <QtTest>

// Lets CGenericData serve as a column type of the data-driven rows in getText_data.
Q_DECLARE_METATYPE(CGenericData)

namespace {

const QString kKeyword = QStringLiteral("Keyword");
const QString kCount = QStringLiteral("Count");

// The text of the column in each row, in row order.
QStringList ColumnTexts(const CGenericTableData& table, const QString& column)
{
    QStringList texts;
    for (int i = 0; i < table.GetRowCount(); ++i)
        texts << table.GetText(i, column);
    return texts;
}

// "a|b|" as a list of texts.
QStringList Texts(const char* joined)
{
    // Empty parts are kept, so a trailing bar adds a last empty text for an empty row.
    return QString::fromUtf8(joined).split(u'|');
}

} // namespace

class GenericTableDataTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Number and date texts depend on the default locale, so it is fixed before any test runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void setValueGrowth();
    void columnAddedAfterRows();
    void columnsIgnoreAsciiCaseOnly();
    void findRowKinds();
    void findUrlRow_data();
    void findUrlRow();
    void sortRows_data();
    void sortRows();
    void sortCountsOfBothWidths();
    void sortKeepsOrderForUnknownColumn();
    void sortManyRowsIsOrdered();
    void removeRows();
    void clear();
    void copyTableAsText();
    void getText_data();
    void getText();
    void getTextUsesLocaleDecimalSign();
};

void GenericTableDataTest::setValueGrowth()
{
    CGenericTableData table;
    QVERIFY(table.SetText(0, kKeyword, QStringLiteral("a")));
    QCOMPARE(table.GetRowCount(), 1);
    QCOMPARE(table.GetColumnCount(), 1);
    // Row 2 cannot be set while only row 0 exists, yet the new column is kept.
    QVERIFY(!table.SetLong(2, kCount, 5));
    QCOMPARE(table.GetColumnCount(), 2); // the column stays
    QCOMPARE(table.GetRowCount(), 1);
    // Row 1 is the next row, so it is created with one cell for each column.
    QVERIFY(table.SetLong(1, kCount, 5));
    QCOMPARE(table.GetRow(1)->GetCellCount(), 2);
    QVERIFY(table.GetValue(1, kKeyword).IsEmpty());
    QVERIFY(!table.SetLong(-1, kCount, 5));
    // Another kind replaces the cell's value whole.
    QVERIFY(table.SetText(1, kCount, QStringLiteral("x")));
    QCOMPARE(table.GetValue(1, kCount), CGenericData::FromText(QStringLiteral("x")));
    // InsertRowAtTop gives the new row a cell per column and moves row 0 to index 1.
    QCOMPARE(table.InsertRowAtTop().GetCellCount(), 2);
    QCOMPARE(table.GetText(1, kKeyword), QStringLiteral("a"));
}

void GenericTableDataTest::columnAddedAfterRows()
{
    CGenericTableData table;
    table.SetText(0, kKeyword, QStringLiteral("a"));
    table.SetText(1, kKeyword, QStringLiteral("b"));
    QVERIFY(table.AddColumn(kCount));
    // COUNT is refused because it matches Count ignoring case.
    QVERIFY(!table.AddColumn(QStringLiteral("COUNT")));
    // Adding a column leaves existing rows short; reading the missing cell gives an empty value
    // and empty text.
    QCOMPARE(table.GetRow(0)->GetCellCount(), 1);
    QVERIFY(table.GetValue(0, kCount).IsEmpty());
    QCOMPARE(table.GetText(0, kCount), QString());
    table.SetLong(1, kCount, 3);
    // Setting a cell grows only its own row.
    QCOMPARE(table.GetRow(0)->GetCellCount(), 1);
    QCOMPARE(table.GetRow(1)->GetCellCount(), 2);
}

void GenericTableDataTest::columnsIgnoreAsciiCaseOnly()
{
    CGenericTableData table;
    table.AddColumn(kKeyword);
    table.AddColumn(QString::fromUtf8("Größe"));
    QCOMPARE(table.FindColumn(QStringLiteral("keyword")), 0);
    QCOMPARE(table.FindColumn(QStringLiteral("KEYWORD")), 0);
    QCOMPARE(table.FindColumn(QString()), -1);
    QCOMPARE(table.FindColumn(QStringLiteral("Keywor")), -1);
    // Only G, R and E differ here, all ASCII, so the name is found; ß is not expanded to SS, so
    // GRÖSSE is not found.
    QCOMPARE(table.FindColumn(QString::fromUtf8("GRößE")), 1);
    QCOMPARE(table.FindColumn(QString::fromUtf8("GRÖSSE")), -1);
    QCOMPARE(table.FindColumn(QString::fromUtf8("grÖße")), -1); // Ö is not folded
    // An index past the last column gives empty text.
    QCOMPARE(table.GetColumnName(5), QString());
}

void GenericTableDataTest::findRowKinds()
{
    CGenericTableData table;
    table.SetLong(0, kCount, 5);
    table.SetText(1, kCount, QStringLiteral("Abc"));
    // FindRow does not match the number 5 against the text 5, while FindRowNoCase does; FindRow
    // also compares case exactly.
    QCOMPARE(table.FindRow(kCount, QStringLiteral("5")), -1);
    QCOMPARE(table.FindRowNoCase(kCount, QStringLiteral("5")), 0);
    QCOMPARE(table.FindRow(kCount, QStringLiteral("abc")), -1);
    QCOMPARE(table.FindRow(kCount, QStringLiteral("Abc")), 1);
    QCOMPARE(table.FindRowNoCase(kCount, QStringLiteral("aBC")), 1);
    // Empty search text and an unknown column find no row.
    QCOMPARE(table.FindRowNoCase(kCount, QString()), -1);
    QCOMPARE(table.FindRow(QStringLiteral("nope"), QStringLiteral("Abc")), -1);
}

// An exact match wins, as in the first row. Otherwise one trailing slash is dropped from the
// searched text, never two, and no slash is ever added.
void GenericTableDataTest::findUrlRow_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    const QStringList both{QStringLiteral("http://a.com"), QStringLiteral("http://a.com/")};
    QTest::newRow("exact with slash") << both << QStringLiteral("http://a.com/") << 1;
    QTest::newRow("slash dropped") << QStringList{QStringLiteral("http://a.com")}
                                   << QStringLiteral("http://a.com/") << 0;
    QTest::newRow("one slash only") << QStringList{QStringLiteral("http://a.com")}
                                    << QStringLiteral("http://a.com//") << -1;
    QTest::newRow("two to one") << QStringList{QStringLiteral("http://a.com/")}
                                << QStringLiteral("http://a.com//") << 0;
    QTest::newRow("no slash added") << QStringList{QStringLiteral("http://a.com/")}
                                    << QStringLiteral("http://a.com") << -1;
}

void GenericTableDataTest::findUrlRow()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, text);
    QFETCH(int, row);
    CGenericTableData table;
    for (int i = 0; i < cells.size(); ++i)
        table.SetText(i, QStringLiteral("URL"), cells[i]);
    QCOMPARE(table.FindUrlRow(QStringLiteral("URL"), text), row);
}

// With the flag true, numbers come largest first while text comes in alphabet order, A before b.
// The empty row goes last with true and first with false.
void GenericTableDataTest::sortRows_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("numbers ascending") << true << true << Texts("10|7|3|");
    QTest::newRow("numbers descending") << false << true << Texts("|3|7|10");
    QTest::newRow("text ascending") << true << false << Texts("A|b|c|");
    QTest::newRow("text descending") << false << false << Texts("|c|b|A");
}

void GenericTableDataTest::sortRows()
{
    QFETCH(bool, ascending);
    QFETCH(bool, numbers);
    QFETCH(QStringList, expected);
    CGenericTableData table;
    const QString c = QStringLiteral("C");
    if (numbers) {
        table.SetLong(0, c, 3);
        table.SetLong(1, c, 10);
        table.SetLong(2, c, 7);
    } else {
        table.SetText(0, c, QStringLiteral("b"));
        table.SetText(1, c, QStringLiteral("A"));
        table.SetText(2, c, QStringLiteral("c"));
    }
    table.AddRow(); // an empty cell
    // The column is named in lowercase here, so sorting has to find it ignoring case.
    table.SortRows(QStringLiteral("c"), ascending);
    QCOMPARE(ColumnTexts(table, c), expected);
}

void GenericTableDataTest::sortCountsOfBothWidths()
{
    // Counts of older projects are 32-bit cells, newer ones 64-bit: one column can hold both.
    CGenericTableData table;
    const QString c = QStringLiteral("Links");
    table.SetLong(0, c, 3);
    table.SetLongLong(1, c, 4340000000);
    table.SetLong(2, c, 2147483647);
    table.SetLongLong(3, c, 7);
    // Values compare by size across widths, so with the flag true 4340000000 goes above the
    // largest 32-bit value.
    table.SortRows(c, true);
    QCOMPARE(ColumnTexts(table, c), Texts("4340000000|2147483647|7|3"));
    table.SortRows(c, false);
    QCOMPARE(ColumnTexts(table, c), Texts("3|7|2147483647|4340000000"));
}

void GenericTableDataTest::sortKeepsOrderForUnknownColumn()
{
    CGenericTableData table;
    for (int i = 0; i < 20; ++i)
        table.SetLong(i, kCount, (i * 7) % 5);
    const QStringList before = ColumnTexts(table, kCount);
    // An unknown column leaves the order unchanged, even with repeated values.
    table.SortRows(QStringLiteral("nothing"), true);
    QCOMPARE(ColumnTexts(table, kCount), before);
    // Rows lacking the cell go after rows holding it.
    CGenericTableData ragged;
    ragged.SetText(0, kKeyword, QStringLiteral("no count"));
    ragged.SetLong(1, kCount, 1);
    ragged.SortRows(kCount, true);
    QCOMPARE(ragged.GetText(0, kCount), QStringLiteral("1"));
    // With the flag false, the row lacking the cell comes first.
    ragged.SortRows(kCount, false);
    QCOMPARE(ragged.GetText(0, kKeyword), QStringLiteral("no count"));
}

void GenericTableDataTest::sortManyRowsIsOrdered()
{
    CGenericTableData table;
    for (int i = 0; i < 1000; ++i) {
        // 7919 shares no factor with 1000, so (i * 7919) % 1000 gives each value from 0 to 999
        // once, making doubles 0.0 to 99.9. The keywords repeat.
        table.SetDouble(i, kCount, double((i * 7919) % 1000) / 10.0);
        table.SetText(i, kKeyword, QString::number((i * 31) % 977));
    }
    table.SortRows(kCount, true);
    for (int i = 1; i < 1000; ++i)
        QVERIFY(table.GetValue(i - 1, kCount).GetReal() >= table.GetValue(i, kCount).GetReal());
    table.SortRows(kKeyword, false);
    for (int i = 1; i < 1000; ++i)
        QVERIFY(table.GetText(i - 1, kKeyword) >= table.GetText(i, kKeyword));
}

void GenericTableDataTest::removeRows()
{
    CGenericTableData table;
    for (int i = 0; i < 7; ++i)
        table.SetLong(i, kCount, i);
    // The expected rows match taking the indices from highest to lowest. 40 and -1 are out of
    // range, 5 removes value 5, and the first 2 removes value 2. The repeated 2 then removes value
    // 3, which has moved into that place, three removals in all.
    QCOMPARE(table.RemoveRows({2, 5, 2, 40, -1}), 3);
    QCOMPARE(ColumnTexts(table, kCount), (Texts("0|1|4|6")));
    // Four rows remain, so index 4 is past the end.
    QVERIFY(!table.RemoveRow(4));
}

void GenericTableDataTest::clear()
{
    CGenericTableData table;
    table.SetLong(0, kCount, 1);
    // Clear(false) drops the rows but keeps the columns; Clear(true) below drops both.
    table.Clear(false);
    QCOMPARE(table.GetRowCount(), 0);
    QCOMPARE(table.GetColumnCount(), 1);
    table.SetLong(0, kCount, 1);
    table.Clear(true);
    QCOMPARE(table.GetColumnCount(), 0);
}

void GenericTableDataTest::copyTableAsText()
{
    CGenericTableData table;
    table.SetText(0, kKeyword, QStringLiteral("a"));
    table.SetLong(0, kCount, 5);
    table.SetText(1, kKeyword, QStringLiteral("b"));
    // Names are split at ; , CR, LF and tab, and empty names are skipped. # gives the row number
    // from 1, and an unknown name gives an empty field. Each row becomes its fields joined by tabs
    // and ended by CR LF, so two rows of four fields count 8 cells.
    const TableTextCopy all = table.CopyTableAsText(QStringLiteral("#;Keyword,,\r\nCount\tmissing"));
    QCOMPARE(all.text, QStringLiteral("1\ta\t5\t\r\n2\tb\t\t\r\n"));
    QCOMPARE(all.cellCount, 8);
    const QList<int> rows{1, 0};
    // A row list gives rows in its own order, here row 1 before row 0.
    const TableTextCopy some = table.CopyTableAsText(QStringLiteral("Keyword"), &rows);
    QCOMPARE(some.text, QStringLiteral("b\r\na\r\n"));
    QCOMPARE(some.cellCount, 2);
    // An empty table copies no cells.
    QCOMPARE(CGenericTableData().CopyTableAsText(QStringLiteral("#")).cellCount, 0);
}

// Doubles show up to 15 significant digits, no point for whole numbers, and past that range an
// exponent of at least two digits. Dates count days from 30 December 1899, so 40544 is 1/1/2011. A
// whole number shows no time and a zero day shows only the time. In -1.25 the day is -1, while the
// quarter day still reads as 6:00 AM.
void GenericTableDataTest::getText_data()
{
    QTest::addColumn<CGenericData>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << CGenericData() << QString();
    QTest::newRow("short") << CGenericData::FromShort(-12) << QStringLiteral("-12");
    QTest::newRow("long") << CGenericData::FromLong(2147483647) << QStringLiteral("2147483647");
    QTest::newRow("long long") << CGenericData::FromLongLong(4340000000) << QStringLiteral("4340000000");
    QTest::newRow("long long negative") << CGenericData::FromLongLong(-1) << QStringLiteral("-1");
    QTest::newRow("byte") << CGenericData::FromByte(255) << QStringLiteral("255");
    QTest::newRow("double") << CGenericData::FromDouble(1.5) << QStringLiteral("1.5");
    QTest::newRow("double whole") << CGenericData::FromDouble(42.0) << QStringLiteral("42");
    QTest::newRow("double 15 digits")
        << CGenericData::FromDouble(1.0 / 3.0) << QStringLiteral("0.333333333333333");
    QTest::newRow("double large") << CGenericData::FromDouble(1e16) << QStringLiteral("1E+16");
    QTest::newRow("double 15 places")
        << CGenericData::FromDouble(123456789012345.0) << QStringLiteral("123456789012345");
    QTest::newRow("double small") << CGenericData::FromDouble(0.00001) << QStringLiteral("1E-05");
    QTest::newRow("double negative") << CGenericData::FromDouble(-0.25) << QStringLiteral("-0.25");
    QTest::newRow("date only") << CGenericData::FromDate(40544.0) << QStringLiteral("1/1/2011");
    QTest::newRow("date and time") << CGenericData::FromDate(40544.75)
                                   << QStringLiteral("1/1/2011 6:00:00 PM");
    QTest::newRow("time only") << CGenericData::FromDate(0.5) << QStringLiteral("12:00:00 PM");
    QTest::newRow("before 1899") << CGenericData::FromDate(-1.25) << QStringLiteral("12/29/1899 6:00:00 AM");
    // Out of the date range, as a damaged file may hold: no text rather than an overflowing day.
    QTest::newRow("date far before year 100") << CGenericData::FromDate(-7.66586e168) << QString();
    QTest::newRow("date after 9999") << CGenericData::FromDate(1e20) << QString();
    // 2958465 days is the last day given a text here; 1e20 lies beyond it.
    QTest::newRow("date 31 December 9999")
        << CGenericData::FromDate(2958465.0) << QStringLiteral("12/31/9999");
    QTest::newRow("text") << CGenericData::FromText(QStringLiteral("x y")) << QStringLiteral("x y");
}

void GenericTableDataTest::getText()
{
    QFETCH(CGenericData, value);
    QFETCH(QString, text);
    CGenericTableData table;
    table.SetValue(0, kCount, value);
    QCOMPARE(table.GetText(0, kCount), text);
}

void GenericTableDataTest::getTextUsesLocaleDecimalSign()
{
    // German uses a comma, no group separator in this case, and a 24-hour day.month.year date.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CGenericTableData table;
    table.SetDouble(0, kCount, 1234.5);
    table.SetDate(1, kCount, 40544.75);
    const QString number = table.GetText(0, kCount);
    const QString date = table.GetText(1, kCount);
    // The US locale is restored before any comparison, since a failing QCOMPARE returns at once
    // and would leave German for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(number, QStringLiteral("1234,5"));
    QCOMPARE(date, QStringLiteral("01.01.2011 18:00:00"));
}

QTEST_GUILESS_MAIN(GenericTableDataTest)
#include "tst_generictabledata.moc"
