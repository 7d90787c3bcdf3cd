/*
 * Checks the Qt item models behind lists and the text built when list rows are copied or exported.
 * CTableListModel shows named columns of a CGenericTableData, and COwnerDataListModel asks an
 * IListCellSource for each cell. Both hold a row count that ResetRowCount refreshes from their
 * source. QAbstractItemModelTester watches each model for breaches of the item-model rules.
 * lists::BuildRowsText, QuoteCsvText, ExportText and TableRowsText turn rows into CSV or
 * tab-separated text, reporting to an IListProgress that can cancel the build.
 */
#include "core/lists/ListCopy.h"
#include "core/lists/ListModel.h"
#include "core/lists/OwnerDataListModel.h"
#include "core/lists/TableListModel.h"
#include "core/tables/GenericTableData.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QtTest>

namespace {

// Texts of plain ASCII literals.
QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

const QString kUrl = QStringLiteral("URL");
const QString kPr = QStringLiteral("PR");

// Rows of URL (text) and PR (number); a row without a PR cell when the value is negative.
void Fill(CGenericTableData& table, const QList<std::pair<const char*, int>>& rows)
{
    for (const auto& [url, pr] : rows) {
        // Each pair appends a row at the current row count.
        const int row = table.GetRowCount();
        table.SetText(row, kUrl, QString::fromLatin1(url));
        if (pr >= 0)
            table.SetLong(row, kPr, pr);
    }
}

// Reads one column of every row under the given role, as strings.
QStringList ColumnOf(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, column), role).toString();
    return texts;
}

// Cells "r<row>c<column>", sorting by reversing the rows.
class Owner : public IListCellSource
{
public:
    int GetRowCount() const override { return rows; }
    QString GetCellText(int row, int column, const QString& name) const override
    {
        // The row-number column is left to the base class, which gives the 1-based row.
        if (name == QStringLiteral("#"))
            return IListCellSource::GetCellText(row, column, name);
        // Once sorted descending, row i shows the source row counted from the end, so no data is
        // moved.
        const int shown = reversed ? rows - 1 - row : row;
        return QStringLiteral("r%1c%2").arg(shown).arg(column);
    }
    bool SortRows(int, const QString&, bool ascending) override
    {
        // Only the direction matters; the column is ignored.
        reversed = !ascending;
        return true;
    }
    int rows = 3;
    bool reversed = false;
};

// A progress window that cancels after a number of steps.
class ScriptedProgress : public IListProgress
{
public:
    void Begin(const QString& title) override { titles << title; }
    bool Step(int percent) override
    {
        lastPercent = percent;
        // Counts calls: with cancelAfter 3, the first two calls return true and the third returns
        // false.
        return ++steps < cancelAfter;
    }
    void End() override { ++ended; }
    QStringList titles;
    int steps = 0;
    // Large enough that no build here is cancelled unless a test lowers it.
    int cancelAfter = 1000000;
    int lastPercent = -1;
    int ended = 0;
};

} // namespace

class ListModelsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fixed default locale keeps locale-dependent texts the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void tableCells();
    void rawValuesAndBars();
    void sortByTableRules();
    void rowCountFollowsTable();
    void checkboxes();
    void ownerData();
    void hugeGrowthReachesTheViewsInSteps();
    void quoting_data();
    void quoting();
    void rowsText();
    void progressAndCancel();
    void exportAndTableCopies();
};

void ListModelsTest::tableCells()
{
    CGenericTableData table;
    Fill(table, {{"a.com", 5}, {"b.com", 7}, {"c.com", -1}});
    table.SetText(0, QStringLiteral("#"), QStringLiteral("not a number"));
    // A 300-character title, to exercise the display cap.
    table.SetText(1, QStringLiteral("Title"), QString(300, u'x'));
    CTableListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColumns({QStringLiteral("#"), kUrl, kPr, QStringLiteral("Title"), QStringLiteral("Nothing")});
    model.SetTable(&table);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(ColumnOf(model, 0), (Strings({"1", "2", "3"}))); // whatever the table holds under "#"
    QCOMPARE(ColumnOf(model, 1), (Strings({"a.com", "b.com", "c.com"})));
    QCOMPARE(ColumnOf(model, 2), (Strings({"5", "7", ""})));
    // Display text is cut to 255 characters.
    QCOMPARE(model.DisplayText(1, 3).size(), 255);
    // A column the table lacks shows empty cells.
    QCOMPARE(ColumnOf(model, 4), (Strings({"", "", ""})));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), kUrl);
    // Column lookup ignores case.
    QCOMPARE(model.FindColumn(QStringLiteral("url")), 1);

    model.SetTextAdjuster(
        [](int, const QString& column, const QString& text) -> QString { return column + u'=' + text; });
    QCOMPARE(model.DisplayText(0, 1), QStringLiteral("URL=a.com"));
    QCOMPARE(model.DisplayText(0, 0), QStringLiteral("1")); // the row number is never adjusted
    model.SetColumnAlignment(2, Qt::AlignRight);
    // Only the horizontal alignment bits are compared.
    QCOMPARE(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
             int(Qt::AlignRight));
}

void ListModelsTest::rawValuesAndBars()
{
    CGenericTableData table;
    for (const int value : {37, 100, 101, 0, -5})
        table.SetLong(table.GetRowCount(), QStringLiteral("Strength"), value);
    table.SetDouble(0, QStringLiteral("Ratio"), 0.5);
    CTableListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetTable(&table);
    model.SetColumns({QStringLiteral("Strength"), QStringLiteral("Ratio"), QStringLiteral("#")});
    // RawValueRole gives the stored value with its own type: qint64 for a long, double for a
    // double, and for # the 1-based row as an int.
    QCOMPARE(model.data(model.index(0, 0), lists::RawValueRole), QVariant(qint64(37)));
    QCOMPARE(model.data(model.index(0, 1), lists::RawValueRole), QVariant(0.5));
    QVERIFY(!model.data(model.index(1, 1), lists::RawValueRole).isValid()); // no cell
    QCOMPARE(model.data(model.index(2, 2), lists::RawValueRole), QVariant(3));
    QVERIFY(!model.data(model.index(0, 0), lists::BarValueRole).isValid()); // not a bar column yet

    // Bar column names also match without case.
    model.SetBarColumns({QStringLiteral("strength")});
    QCOMPARE(model.DisplayText(0, 0), QString(37, u'|'));
    QCOMPARE(model.DisplayText(1, 0), QString(100, u'|'));
    // 37 and 100 draw that many bars, 101 falls back to the number, and 0 or a negative value
    // gives empty text.
    QCOMPARE(model.DisplayText(2, 0), QStringLiteral("101"));
    QCOMPARE(model.DisplayText(3, 0), QString());
    QCOMPARE(model.DisplayText(4, 0), QString());
    QCOMPARE(model.data(model.index(0, 0), lists::BarValueRole), QVariant(37));
    // BarValueRole is empty for the 101 that is not drawn as a bar.
    QVERIFY(!model.data(model.index(2, 0), lists::BarValueRole).isValid());
}

void ListModelsTest::sortByTableRules()
{
    CGenericTableData table;
    Fill(table, {{"b.com", 5}, {"c.com", -1}, {"A.com", 9}, {"d.com", 1}});
    CTableListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColumns({QStringLiteral("#"), kUrl, kPr});
    model.SetTable(&table);
    model.sort(2, Qt::AscendingOrder);
    QCOMPARE(ColumnOf(model, 2), (Strings({"9", "5", "1", ""}))); // largest first, missing last
    // Row numbers stay 1 to n after sorting; they do not move with the rows.
    QCOMPARE(ColumnOf(model, 0), (Strings({"1", "2", "3", "4"})));
    model.sort(2, Qt::DescendingOrder);
    // Descending reverses the order, with missing values first.
    QCOMPARE(ColumnOf(model, 2), (Strings({"", "1", "5", "9"})));
    model.sort(1, Qt::AscendingOrder);
    // Text sorts without case, so A.com comes before b.com.
    QCOMPARE(ColumnOf(model, 1), (Strings({"A.com", "b.com", "c.com", "d.com"})));
    model.sort(0, Qt::DescendingOrder); // "#" leaves the order
    QCOMPARE(ColumnOf(model, 1), (Strings({"A.com", "b.com", "c.com", "d.com"})));
}

void ListModelsTest::rowCountFollowsTable()
{
    CGenericTableData table;
    Fill(table, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    CTableListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColumns({kUrl});
    model.SetTable(&table);
    // Removes b and d, leaving three rows in the table.
    table.RemoveRows({1, 3});
    QCOMPARE(model.rowCount(), 5);                // until the list is told
    QCOMPARE(model.DisplayText(4, 0), QString()); // rows beyond the table give no text
    model.ResetRowCount();
    QCOMPARE(ColumnOf(model, 0), (Strings({"a", "c", "e"})));
    Fill(table, {{"f", 6}});
    model.ResetRowCount();
    QCOMPARE(model.rowCount(), 4);
    // With no table, the model has no rows.
    model.SetTable(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

void ListModelsTest::checkboxes()
{
    CGenericTableData table;
    Fill(table, {{"a", 1}, {"b", 2}});
    // Check states are kept in the table's # Check byte column.
    table.SetByte(1, QStringLiteral("# Check"), 1);
    CTableListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColumns({kUrl, kPr});
    model.SetTable(&table);
    // There is no check state until checkboxes are turned on.
    QVERIFY(!model.data(model.index(0, 0), Qt::CheckStateRole).isValid());
    model.SetShowCheckboxes(true);
    QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    // Only column 0 is checkable.
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
    QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    const CGenericData stored = table.GetValue(0, QStringLiteral("# Check"));
    // setData writes a Byte value of 1 for Checked.
    QCOMPARE(stored.GetKind(), quint16(CGenericData::Byte));
    QCOMPARE(stored.GetInteger(), 1);
    QVERIFY(model.ToggleCheck(1));
    QCOMPARE(table.GetValue(1, QStringLiteral("# Check")).GetInteger(), 0);
    // Row 2 is past the end of the two-row table, so the toggle returns false.
    QVERIFY(!model.ToggleCheck(2));
}

void ListModelsTest::ownerData()
{
    Owner owner;
    COwnerDataListModel model(owner);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColumns({QStringLiteral("#"), QStringLiteral("Keyword")});
    QCOMPARE(ColumnOf(model, 0), (Strings({"1", "2", "3"})));
    QCOMPARE(ColumnOf(model, 1), (Strings({"r0c1", "r1c1", "r2c1"})));
    // Owner cells give their text as the raw value.
    QCOMPARE(model.data(model.index(1, 1), lists::RawValueRole).toString(), QStringLiteral("r1c1"));
    model.sort(1, Qt::DescendingOrder);
    // sort passes the direction to SortRows, and the reversed Owner then reports the rows in
    // reverse.
    QCOMPARE(ColumnOf(model, 1), (Strings({"r2c1", "r1c1", "r0c1"})));
    owner.rows = 5;
    model.ResetRowCount();
    // The new source count shows only after ResetRowCount.
    QCOMPARE(model.rowCount(), 5);
    owner.rows = 0;
    model.ResetRowCount();
    QCOMPARE(model.rowCount(), 0);

    struct Plain : IListCellSource
    {
        int GetRowCount() const override { return 0; }
    } base;
    // The base class fills # with the 1-based row and leaves other columns empty.
    QCOMPARE(base.GetCellText(4, 0, QStringLiteral("#")), QStringLiteral("5"));
    QCOMPARE(base.GetCellText(4, 1, QStringLiteral("Keyword")), QString());
}

// A view keeps a record per row: millions of new rows come in steps, one per pass of the event
// loop, so that no step stops the window for long; the full count is known at once.
void ListModelsTest::hugeGrowthReachesTheViewsInSteps()
{
    Owner owner;
    COwnerDataListModel model(owner);
    model.SetColumns({QStringLiteral("#"), QStringLiteral("Keyword")});
    owner.rows = CListModel::kRowStep * 2 + 10;
    model.ResetRowCount();
    // Right after the reset, the model holds the earlier 3 rows plus one step of kRowStep rows.
    QCOMPARE(model.rowCount(), 3 + CListModel::kRowStep);
    // FullRowCount gives the source count at once.
    QCOMPARE(model.FullRowCount(), owner.rows);
    // QTRY_COMPARE spins the event loop until the remaining steps have arrived.
    QTRY_COMPARE(model.rowCount(), owner.rows);
    QCOMPARE(model.data(model.index(owner.rows - 1, 1)).toString(),
             QStringLiteral("r%1c1").arg(owner.rows - 1));
    // A shrink while the steps run ends at the new count.
    owner.rows = CListModel::kRowStep * 5;
    model.ResetRowCount();
    // The count is still stepping up towards the new total.
    QVERIFY(model.rowCount() < owner.rows);
    owner.rows = 7;
    // The source shrinks without another ResetRowCount, and the running steps settle at 7.
    QTRY_COMPARE(model.rowCount(), 7);
    QTest::qWait(10);
    // After a short wait, the count has not grown again.
    QCOMPARE(model.rowCount(), 7);
}

void ListModelsTest::quoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "garden tools"
                           << "garden tools";
    // An empty text is written as two quotes.
    QTest::newRow("empty") << ""
                           << "\"\"";
    QTest::newRow("comma") << "a,b"
                           << "\"a,b\"";
    // Inner quotes are doubled, and the whole text is quoted.
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    QTest::newRow("line break") << "a\r\nb"
                                << "\"a\r\nb\"";
    // A lone LF needs quotes, just as CR LF does.
    QTest::newRow("lone LF") << "a\nb"
                             << "\"a\nb\"";
}

void ListModelsTest::quoting()
{
    QFETCH(QString, text);
    QTEST(lists::QuoteCsvText(text), "quoted");
}

void ListModelsTest::rowsText()
{
    const QStringList headers{QStringLiteral("#"), QStringLiteral("Keyword"), QStringLiteral("URL")};
    const QList<QStringList> cells{Strings({"1", "garden, tools", "a.com"}), Strings({"2", "", "b.com"})};
    const auto cell = [&](int row, int column) { return cells[row][column]; };
    // One column never quotes.
    QCOMPARE(
        lists::BuildRowsText(headers, cell, {0, 1}, QStringLiteral("keyword"), lists::RowsTextStyle::Quoted),
        QStringLiteral("garden, tools\r\n\r\n"));
    // Two columns quote a comma and an empty cell.
    QCOMPARE(lists::BuildRowsText(headers, cell, {0, 1}, QStringLiteral("Keyword,URL"),
                                  lists::RowsTextStyle::Quoted),
             QStringLiteral("\"garden, tools\",a.com\r\n\"\",b.com\r\n"));
    // A list control never quotes.
    QCOMPARE(
        lists::BuildRowsText(headers, cell, {1}, QStringLiteral("Keyword;URL"), lists::RowsTextStyle::Plain),
        QStringLiteral(",b.com\r\n"));
    // A name the list lacks leaves its field empty.
    QCOMPARE(lists::BuildRowsText(headers, cell, {0}, QStringLiteral("#,Missing,URL"),
                                  lists::RowsTextStyle::Quoted),
             QStringLiteral("1,,a.com\r\n"));
    // Missing as the only name still gives a line end for the row. Names match without case, as
    // keyword finding Keyword above shows.
    QCOMPARE(
        lists::BuildRowsText(headers, cell, {0}, QStringLiteral("Missing"), lists::RowsTextStyle::Quoted),
        QStringLiteral("\r\n"));
    // A spec with no names at all gives no text, not even line ends.
    QCOMPARE(lists::BuildRowsText(headers, cell, {0}, QStringLiteral(",;"), lists::RowsTextStyle::Quoted),
             QString());
}

void ListModelsTest::progressAndCancel()
{
    const QStringList headers{QStringLiteral("A")};
    const auto cell = [](int row, int) { return QString::number(row); };
    ScriptedProgress quiet;
    lists::BuildRowsText(headers, cell, lists::AllRows(100), QStringLiteral("A"),
                         lists::RowsTextStyle::Quoted, &quiet);
    QVERIFY(quiet.titles.isEmpty()); // 100 rows show no progress window
    ScriptedProgress shown;
    const QString all = lists::BuildRowsText(headers, cell, lists::AllRows(101), QStringLiteral("A"),
                                             lists::RowsTextStyle::Quoted, &shown, lists::kExportingTitle);
    // Passing kExportingTitle sets the progress window's title.
    QCOMPARE(shown.titles, QStringList{QStringLiteral("Exporting Data")});
    // The last step reports 100 percent, and End is called once.
    QCOMPARE(shown.lastPercent, 100);
    QCOMPARE(shown.ended, 1);
    // Each of the 101 rows ends in CR LF.
    QCOMPARE(all.count(QStringLiteral("\r\n")), 101);
    ScriptedProgress cancelled;
    cancelled.cancelAfter = 3;
    const QString part = lists::BuildRowsText(headers, cell, lists::AllRows(200), QStringLiteral("A"),
                                              lists::RowsTextStyle::Quoted, &cancelled);
    QCOMPARE(part, QStringLiteral("0\r\n1\r\n2\r\n")); // the text so far is kept
    // Without a title argument, the window is titled for copying to the clipboard.
    QCOMPARE(cancelled.titles, QStringList{QStringLiteral("Copying Data To Clipboard")});
}

void ListModelsTest::exportAndTableCopies()
{
    // ExportText puts the header line first and turns each CR LF into LF.
    QCOMPARE(lists::ExportText(QStringLiteral("URL,PR"), QStringLiteral("a,1\r\nb,2\r\nc,3\r\n")),
             QStringLiteral("URL,PR\na,1\nb,2\nc,3\n"));
    // With no rows there is no text at all, not even the header.
    QCOMPARE(lists::ExportText(QStringLiteral("URL,PR"), QString()), QString());

    CGenericTableData table;
    Fill(table, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    const QList<int> selected{4, 1}; // selected in that order
    // Rows are tab-separated and come out in table order, not selection order; # gives the 1-based
    // row number.
    QCOMPARE(lists::TableRowsText(table, QStringLiteral("#,URL,PR"), &selected),
             QStringLiteral("2\tb\t2\r\n5\te\t5\r\n"));
    // Without a selection, every row is copied.
    QCOMPARE(lists::TableRowsText(table, QStringLiteral("URL")), QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\n"));
}

QTEST_GUILESS_MAIN(ListModelsTest)
#include "tst_listmodels.moc"
