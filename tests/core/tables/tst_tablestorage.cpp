/*
 * Checks how tables are stored through the archive. A table is a count of column names and the
 * names, a row count, then one CGenericDataRow record per row with a cell count and one
 * CGenericData record per cell holding a kind word and its value. Stored and Read run Serialize in
 * each direction over a QBuffer, and Read turns every failure into report texts, so tests can see
 * how much of a cut or damaged input survives. The rest covers every cell kind, pivoted tables,
 * file load statuses, write failure, and a save that keeps the old file until the new bytes are
 * complete.
 */
#include "FailingDevice.h"
#include "TempDataDir.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"
#include "core/tables/ArchiveWriter.h"
#include "core/tables/PivotedTableData.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QtTest>

namespace {

const QString kKeyword = QStringLiteral("Keyword");
const QString kCount = QStringLiteral("Count");

// The UTF-16 units of ASCII text as raw bytes, two per character, as names and text cells appear
// in the examples.
QByteArray Utf16(const char* ascii)
{
    const QString text = QString::fromLatin1(ascii);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QByteArray Stored(const CGenericTableData& table)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchiveWriter writer(buffer);
    table.Serialize(writer);
    return buffer.data();
}

// Reads the bytes into the table; returns the failure texts, the last one thrown to the top.
QStringList Read(CGenericTableData& table, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchiveReportList reports;
    CArchiveReader reader(buffer, QStringLiteral("t.bin"), reports);
    try {
        table.Serialize(reader);
    } catch (const CArchiveException& e) {
        // The failure that stopped the read is reported like the inner ones, so it comes last.
        reader.Report(e);
    }
    return reports.Texts();
}

// The worked example: "Keyword" and "Count", one row of "abc" and 5.
QByteArray ExampleBytes()
{
    return QByteArray::fromHex("0200fffeff07") + Utf16("Keyword") + QByteArray::fromHex("fffeff05") +
           Utf16("Count") + QByteArray::fromHex("01000000") + QByteArray::fromHex("ffff01000f00") +
           "CGenericDataRow" + QByteArray::fromHex("02000000") + QByteArray::fromHex("ffff01000c00") +
           "CGenericData" + QByteArray::fromHex("080006000000610062006300") + QByteArray::fromHex("0380") +
           QByteArray::fromHex("030005000000");
}

const QString kEnd = QStringLiteral("Attempted to access t.bin past its end.");

} // namespace

class TableStorageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workedExample();
    void secondRowReusesTheClass();
    void emptyTables();
    void everyKindRoundTrips();
    void labelsAndMarkerlessNames();
    void brokenInsideARow();
    void brokenAtEachLevel_data();
    void brokenAtEachLevel();
    void fourBillionRowsInHundredBytes();
    void noObjectRecords();
    void brokenNamesLeaveTheTable();
    void files();
    void writeFailure();
    void saveKeepsTheOldFileUntilComplete();
};

void TableStorageTest::workedExample()
{
    CGenericTableData table;
    table.SetText(0, kKeyword, QStringLiteral("abc"));
    table.SetLong(0, kCount, 5);
    QCOMPARE(Stored(table).toHex(' '), ExampleBytes().toHex(' '));
    CGenericTableData back;
    QVERIFY(Read(back, ExampleBytes()).isEmpty());
    // Names come back in their stored order.
    QCOMPARE(back.GetHeadings().Names(), (QStringList{kKeyword, kCount}));
    QCOMPARE(back.GetValue(0, kKeyword), CGenericData::FromText(QStringLiteral("abc")));
    QCOMPARE(back.GetValue(0, kCount), CGenericData::FromLong(5));
}

void TableStorageTest::secondRowReusesTheClass()
{
    CGenericTableData table;
    table.SetText(0, kKeyword, QStringLiteral("abc"));
    table.SetLong(0, kCount, 5);
    table.SetText(1, kKeyword, QString());
    QByteArray expected = ExampleBytes();
    // The row count is the dword just before the first ffff class record; making it 2 announces
    // the added row.
    expected[expected.indexOf(QByteArray::fromHex("01000000ffff"))] = 2; // two rows
    // Row object 6 (class 1), one cell... (the row has two cells: text and an empty cell).
    expected += QByteArray::fromHex("0180") + QByteArray::fromHex("02000000") + QByteArray::fromHex("0380") +
                QByteArray::fromHex("080000000000") + QByteArray::fromHex("0380") +
                QByteArray::fromHex("0000");
    QCOMPARE(Stored(table).toHex(' '), expected.toHex(' '));
    CGenericTableData back;
    QVERIFY(Read(back, expected).isEmpty());
    // The text cell reads back as empty text, not an empty value, unlike the Count cell.
    QCOMPARE(back.GetValue(1, kKeyword), CGenericData::FromText(QString()));
    QVERIFY(back.GetValue(1, kCount).IsEmpty());
    QCOMPARE(back.GetRow(1)->GetCellCount(), 2);
}

void TableStorageTest::emptyTables()
{
    // An empty table is a zero word of names and a zero dword of rows; the pivoted form puts its
    // empty pivot text, ff fe ff 00, in front.
    QCOMPARE(Stored(CGenericTableData()).toHex(), QByteArray("000000000000"));
    QCOMPARE(Stored(CSimplePivotedTableData()).toHex(), QByteArray("000000000000"));
    QCOMPARE(Stored(CPivotedTableData()).toHex(), QByteArray("fffeff00000000000000"));
}

void TableStorageTest::everyKindRoundTrips()
{
    // One cell of every kind the reader knows, written as another program would.
    const QList<QByteArray> cells = {
        "0000",
        "0100",
        "0200feff",
        "0300feffffff",
        "04000000c03f",
        "0500000000000000f83f",
        "060010270000ffffffff",
        "0700000000000000e040",
        "080004000000e9004e2d",
        "080000000000",
        "0a0004000a80",
        "0b00ffff",
        "10007f",
        "1100ff",
        "1200ffff",
        "1300ffffffff",
        "1400ffffffffffffff7f",
        "1500ffffffffffffffff",
        "0320",
        "0840",
    };
    QByteArray bytes = QByteArray::fromHex("0100fffeff01") + Utf16("V") + QByteArray::fromHex("01000000") +
                       QByteArray::fromHex("ffff01000f00") + "CGenericDataRow";
    // The cell count as a dword; two hex digits serve up to 255 cells.
    bytes += QByteArray::fromHex(QByteArray::number(cells.size(), 16).rightJustified(2, '0') + "000000");
    for (int i = 0; i < cells.size(); ++i) {
        // The first cell brings in the CGenericData class, numbered 3 after the row's 1 and 2, and
        // later cells refer to it as 03 80.
        bytes += i == 0 ? QByteArray::fromHex("ffff01000c00") + "CGenericData" : QByteArray::fromHex("0380");
        bytes += QByteArray::fromHex(cells[i]);
    }
    CGenericTableData table;
    QVERIFY(Read(table, bytes).isEmpty());
    QCOMPARE(table.GetRow(0)->GetCellCount(), cells.size());
    // Writing back must give the same bytes, so each kind is kept as read.
    QCOMPARE(Stored(table).toHex(' '), bytes.toHex(' '));
    QCOMPARE(table.GetRow(0)->GetCell(2)->GetInteger(), -2);
    QCOMPARE(table.GetRow(0)->GetCell(4)->GetReal(), 1.5);
    // The four bytes e9 00 4e 2d are two UTF-16 units read low byte first.
    QCOMPARE(table.GetRow(0)->GetCell(8)->GetString(), QString::fromUtf8("\u00e9\u2d4e"));
}

void TableStorageTest::labelsAndMarkerlessNames()
{
    CPivotedTableData table;
    table.SetPivot(QString::fromUtf8("kw \u00e9"));
    table.SetDate(0, QStringLiteral("Date"), 40544.5);
    table.SetDouble(0, QStringLiteral("Strength"), -0.1);
    table.SetShort(1, QStringLiteral("PR"), 7);
    table.SetByte(1, QStringLiteral("B"), 200);
    const QByteArray bytes = Stored(table);
    CPivotedTableData back;
    QVERIFY(Read(back, bytes).isEmpty());
    QCOMPARE(back.GetPivot(), table.GetPivot());
    // The pivot, date, double, short and byte values must write back to the same bytes.
    QCOMPARE(Stored(back), bytes);
    // A name stored as 8-bit text is read through Windows-1252.
    CGenericTableData old;
    // There is no marker: the name has length 2 and the bytes e9 80, and the row count is zero.
    QVERIFY(Read(old, QByteArray::fromHex("010002e980000000000000")).isEmpty());
    QCOMPARE(old.GetColumnName(0), QString::fromUtf8("\u00e9\u20ac"));
}

void TableStorageTest::brokenInsideARow()
{
    CGenericTableData table;
    table.SetText(0, kKeyword, QStringLiteral("first"));
    table.SetLong(0, kCount, 1);
    table.SetText(1, kKeyword, QStringLiteral("second"));
    table.SetLong(1, kCount, 2);
    table.SetText(2, kKeyword, QStringLiteral("third"));
    const QByteArray bytes = Stored(table);
    CGenericTableData back;
    // Cut inside the second row's first text: the cell, the row (which wants a second cell) and
    // the table (which wants a third row) each meet the end.
    const QStringList reports = Read(back, bytes.left(bytes.indexOf(Utf16("second")) + 4));
    QCOMPARE(reports, (QStringList{kEnd, kEnd, kEnd})); // cell, row, table
    // Row 0 is kept whole, and row 1 keeps one cell, left empty since its text was cut.
    QCOMPARE(back.GetRowCount(), 2);
    QCOMPARE(back.GetText(0, kCount), QStringLiteral("1"));
    QCOMPARE(back.GetRow(1)->GetCellCount(), 1);
    QVERIFY(back.GetValue(1, kKeyword).IsEmpty());
}

void TableStorageTest::brokenAtEachLevel_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("reports");
    // Byte offsets in ExampleBytes: 2 for the column count, 4 + 14 and 4 + 10 for the two names,
    // then 4 for the row count, 21 for the row record, 4 for the cell count, 18 for the cell
    // record and 12 for the first cell. Each cut lands inside the part its row names, and cells of
    // -1 skips the cell check when no row exists.
    const int header = 2 + 4 + 14 + 4 + 10;
    QTest::newRow("in the row count") << header + 2 << 0 << -1 << 1;
    QTest::newRow("in the row record") << header + 4 + 3 << 0 << -1 << 1;
    // One row only: the table wants nothing after it, so it meets no end of its own.
    QTest::newRow("in the cell count") << header + 4 + 21 + 2 << 1 << 0 << 1;
    QTest::newRow("in the cell record") << header + 4 + 21 + 4 + 5 << 1 << 0 << 1;
    // A cut in the text is reported by the cell and by the row that wanted a second cell.
    QTest::newRow("in the text") << header + 4 + 21 + 4 + 18 + 8 << 1 << 1 << 2;
    QTest::newRow("second cell record") << header + 4 + 21 + 4 + 18 + 12 + 1 << 1 << 1 << 1;
}

void TableStorageTest::brokenAtEachLevel()
{
    QFETCH(int, cut);
    QFETCH(int, rows);
    QFETCH(int, cells);
    QFETCH(int, reports);
    CGenericTableData table;
    QCOMPARE(Read(table, ExampleBytes().left(cut)).size(), reports);
    // The names lie before every cut, so both columns are always there.
    QCOMPARE(table.GetColumnCount(), 2);
    QCOMPARE(table.GetRowCount(), rows);
    if (cells >= 0)
        QCOMPARE(table.GetRow(0)->GetCellCount(), cells);
}

void TableStorageTest::fourBillionRowsInHundredBytes()
{
    // A row count of 0xFFFFFFFF after one name, in bytes that end at 100.
    QByteArray bytes = QByteArray::fromHex("0100fffeff01") + Utf16("K") + QByteArray::fromHex("ffffffff");
    bytes += QByteArray::fromHex("ffff01000f00") + "CGenericDataRow" + QByteArray::fromHex("00000000");
    while (bytes.size() < 100)
        bytes += QByteArray::fromHex("018000000000"); // further rows of no cells
    bytes.truncate(100);
    TempDataDir dir;
    const QString path = dir.write(QStringLiteral("rows.bin"), bytes);
    CGenericTableData table;
    CArchiveReportList reports;
    QElapsedTimer timer;
    timer.start();
    // The read has to stop at the end of the data, well within two seconds, rather than work
    // through the claimed count.
    QCOMPARE(table.LoadFromFile(path, reports), ArchiveReadStatus::Broken);
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!reports.Texts().isEmpty());
    QCOMPARE(reports.Texts().last(), QStringLiteral("Attempted to access %1 past its end.").arg(path));
    // 63 bytes follow the first row, room for 10 more whole rows of six bytes, so more than 10
    // rows are read before the end.
    QVERIFY(table.GetRowCount() > 10);
}

void TableStorageTest::noObjectRecords()
{
    CGenericTableData table;
    table.SetText(0, kKeyword, QStringLiteral("a"));
    table.SetText(1, kKeyword, QStringLiteral("b"));
    QByteArray bytes = Stored(table);
    // The second row record replaced by "no object": all rows go.
    const int second = bytes.lastIndexOf(QByteArray::fromHex("0180"));
    CGenericTableData back;
    // A null record where a row should be ends the rows without a failure.
    QVERIFY(Read(back, bytes.left(second) + QByteArray::fromHex("0000")).isEmpty());
    QCOMPARE(back.GetRowCount(), 0);
    // A cell record of "no object" empties the row only.
    const int cell = bytes.indexOf(QByteArray::fromHex("ffff01000c00"));
    // The first row's cell record becomes null, and the bytes resume at the second row.
    QByteArray emptied = bytes.left(cell) + QByteArray::fromHex("0000") + bytes.mid(second);
    QVERIFY(Read(back, emptied).size() >= 1); // the next row's class number is not assigned
    QCOMPARE(back.GetRow(0)->GetCellCount(), 0);
}

void TableStorageTest::brokenNamesLeaveTheTable()
{
    CPivotedTableData table;
    table.SetPivot(QStringLiteral("kw"));
    table.SetText(0, kKeyword, QStringLiteral("kept"));
    // The pivot n reads, then 5 names are announced, and the first claims two units that are not
    // there.
    const QStringList reports = Read(table, QByteArray::fromHex("fffeff016e000500fffeff02"));
    QCOMPARE(reports, QStringList{kEnd});
    QCOMPARE(table.GetPivot(), QStringLiteral("kw"));
    QCOMPARE(table.GetHeadings().Names(), QStringList{kKeyword});
    // The pivot, heading and cell from before the read all survive.
    QCOMPARE(table.GetText(0, kKeyword), QStringLiteral("kept"));
}

void TableStorageTest::files()
{
    TempDataDir dir;
    CGenericTableData table;
    table.SetText(0, kKeyword, QStringLiteral("abc"));
    table.SetLong(0, kCount, 5);
    const QString path = dir.filePath(QStringLiteral("t.bin"));
    QVERIFY(table.SaveToFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), ExampleBytes());
    CGenericTableData back;
    CArchiveReportList reports;
    // A whole read records the path; a file that cannot be opened leaves the recorded path as it
    // was.
    QCOMPARE(back.LoadFromFile(path, reports), ArchiveReadStatus::Whole);
    QCOMPARE(back.GetSourcePath(), path);
    QCOMPARE(back.LoadFromFile(dir.filePath(QStringLiteral("missing.bin")), reports),
             ArchiveReadStatus::NotOpened);
    QCOMPARE(back.GetSourcePath(), path);
    // Saving into a missing folder fails, and neither this nor the missing file adds report texts.
    QVERIFY(!table.SaveToFile(dir.filePath(QStringLiteral("no/such/dir/t.bin"))));
    QVERIFY(reports.Texts().isEmpty());
    // A file broken in its names stops the read.
    const QString broken = dir.write(QStringLiteral("b.bin"), QByteArray::fromHex("0500"));
    // Five names announced with none following stops the read, leaving the row loaded before.
    QCOMPARE(back.LoadFromFile(broken, reports), ArchiveReadStatus::Stopped);
    QCOMPARE(reports.Texts(),
             QStringList{QStringLiteral("Attempted to access %1 past its end.").arg(broken)});
    QCOMPARE(back.GetRowCount(), 1);
}

void TableStorageTest::writeFailure()
{
    CGenericTableData table;
    table.SetText(0, kKeyword, QStringLiteral("abc"));
    // The table needs well over 20 bytes, so the device fails the write and the writer records it.
    FailingDevice device(20);
    device.open(QIODevice::WriteOnly);
    CArchiveWriter writer(device);
    table.Serialize(writer);
    QVERIFY(writer.HasFailed());
}

void TableStorageTest::saveKeepsTheOldFileUntilComplete()
{
    TempDataDir dir;
    const QString path = dir.write(QStringLiteral("seresults.bin"), "previous save");
    // While the new bytes are being written (where a kill or a full disk would strike), the
    // previous file is still whole.
    QByteArray duringSave;
    // The callback reads the target while the new bytes are being written. The target must still
    // hold the previous save, so the new bytes go elsewhere until the write ends.
    QCOMPARE(tables::WriteArchiveFile(path,
                                      [&](CArchiveWriter& archive) {
                                          archive.WriteText(QStringLiteral("new"));
                                          QFile old(path);
                                          old.open(QIODevice::ReadOnly);
                                          duringSave = old.readAll();
                                      }),
             ArchiveWriteStatus::Written);
    QCOMPARE(duringSave, QByteArray("previous save"));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray::fromHex("fffeff036e0065007700"));
    // Only the target remains in the folder, with no side file left over.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("seresults.bin")});
}

QTEST_GUILESS_MAIN(TableStorageTest)
#include "tst_tablestorage.moc"
