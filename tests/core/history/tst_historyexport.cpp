/*
 * Qt Test cases for exporting history snapshots with CHistoryWriter and reading them back with
 * ReadHistoryExport, in CSV, JSON and NDJSON. Sample() builds four snapshots that exercise CSV
 * quoting, spreadsheet-formula escaping, a repeated snapshot and snapshots without results;
 * Write() streams them into memory, calling Finish() after the last snapshot before the bytes are
 * taken. The round trip requires both equal snapshots and a byte-identical second export, and the
 * broken-row cases check the row-numbered messages the CSV reader gives.
 */
#include "core/history/HistoryExport.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#define S(text) QStringLiteral(text)

// Registering the enum lets ExportFormat be used as a QTest data column.
Q_DECLARE_METATYPE(history::ExportFormat)

namespace {

QList<HistorySnapshot> Sample()
{
    HistorySnapshot ok;
    // A comma and double quotes in the keyword force the CSV cell to be quoted with doubled
    // quotes.
    ok.keyword = S("red, \"shoes\"");
    ok.engine = S("Google");
    ok.region = S("uk:United Kingdom");
    // A fixed UTC time makes the date cell predictable in the layout check.
    ok.takenAt = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC);
    ok.pages = 2;
    // The titles begin with characters a spreadsheet could read as a formula, and the second one
    // also holds a CRLF break, a non-ASCII letter and a tab, all of which must survive the round
    // trip.
    ok.results = {HistoryResult{1, S("http://a.test/x"), S("a.test"), S("=HYPERLINK(\"http://evil.test\")")},
                  HistoryResult{2, S("http://b.test/"), S("b.test"), S("+1 line\r\nnext ü \t tab")},
                  HistoryResult{3, S("http://c.test/"), S("c.test"), S("'quoted' and -minus @at")}};
    HistorySnapshot again = ok; // the same look-up twice at the same second: two snapshots
    HistorySnapshot blocked;
    blocked.keyword = S("-red shoes");
    blocked.engine = S("Bing");
    blocked.region = S("us:United States");
    blocked.takenAt = ok.takenAt.addDays(1);
    // A blocked snapshot has no results and keeps the default page count, which the CSV layout
    // shows as 0.
    blocked.status = history::kStatusBlocked;
    blocked.source = history::kSourceMetasearch;
    // The last snapshot copies the blocked one and changes only its engine, status and page count.
    HistorySnapshot empty = blocked;
    empty.engine = S("Yahoo");
    empty.status = history::kStatusNoResults;
    empty.pages = 1;
    // The NDJSON check below indexes lines by this order: ok, again, blocked, empty.
    return {ok, again, blocked, empty};
}

QByteArray Write(const QList<HistorySnapshot>& snapshots, history::ExportFormat format)
{
    QBuffer buffer;
    // The buffer must be open before the writer is built on it.
    buffer.open(QIODevice::WriteOnly);
    CHistoryWriter writer(buffer, format, history::kHistorySchema);
    for (const HistorySnapshot& s : snapshots)
        writer.Write(s);
    // The buffer is read only after Finish, once the writer has completed its output.
    writer.Finish();
    return buffer.data();
}

} // namespace

class TestHistoryExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csvCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << S("red shoes") << S("red shoes");
        // A leading =, +, -, @ or tab gets an apostrophe in front so the cell is not read as a
        // formula.
        QTest::newRow("formula") << S("=1+2") << S("'=1+2");
        QTest::newRow("plus") << S("+44") << S("'+44");
        QTest::newRow("minus") << S("-2") << S("'-2");
        QTest::newRow("at") << S("@SUM(A1)") << S("'@SUM(A1)");
        QTest::newRow("tab") << S("\tx") << S("'\tx");
        // A text that already begins with an apostrophe still gets one more.
        QTest::newRow("quote first") << S("'x") << S("''x");
        // A comma forces double quotes around the cell.
        QTest::newRow("comma") << S("a,b") << S("\"a,b\"");
        // Inner double quotes are doubled inside the quoted cell.
        QTest::newRow("quotes") << S("say \"hi\"") << S("\"say \"\"hi\"\"\"");
        // Escaping happens first and quoting second: the apostrophe ends up inside the quotes.
        QTest::newRow("formula with comma") << S("=A1,B1") << S("\"'=A1,B1\"");
        // A line break also forces quoting; it is kept as is inside the quotes.
        QTest::newRow("line break") << S("a\nb") << S("\"a\nb\"");
        // Only the first character is checked, so a later = is left alone.
        QTest::newRow("inside is harmless") << S("a=b") << S("a=b");
    }
    void csvCells()
    {
        QFETCH(QString, text);
        QTEST(history::CsvCell(text), "cell");
    }

    void csvLayout()
    {
        const QByteArray csv = Write(Sample(), history::ExportFormat::Csv);
        // The heading comes first, then one row per result; the first title is escaped with an
        // apostrophe and then quoted because it contains double quotes.
        QVERIFY(csv.startsWith(
            "date,engine,keyword,region,status,pages,source,position,url,host,title\r\n"
            "2026-01-05T10:00:00Z,Google,\"red, \"\"shoes\"\"\",uk:United Kingdom,ok,2,direct,1,"
            "http://a.test/x,a.test,\"'=HYPERLINK(\"\"http://evil.test\"\")\"\r\n"));
        // A snapshot without results still gives one row: its keyword is escaped because it starts
        // with a minus, pages is 0, and the four result cells are empty.
        QVERIFY(csv.contains(
            "\r\n2026-01-06T10:00:00Z,Bing,'-red shoes,us:United States,blocked,0,metasearch,,,,\r\n"));
        // Every row, the last included, ends with CRLF.
        QVERIFY(csv.endsWith("\r\n"));
    }

    void jsonNamesItsSchema_data()
    {
        QTest::addColumn<history::ExportFormat>("format");
        QTest::newRow("json") << history::ExportFormat::Json;
        QTest::newRow("ndjson") << history::ExportFormat::Ndjson;
    }
    void jsonNamesItsSchema()
    {
        QFETCH(history::ExportFormat, format);
        const QByteArray bytes = Write(Sample(), format);
        const QByteArray first =
            format == history::ExportFormat::Json ? bytes : bytes.left(bytes.indexOf('\n'));
        const QJsonDocument document = QJsonDocument::fromJson(first);
        QVERIFY2(document.isObject(), first.constData());
        QCOMPARE(document.object().value(S("schema")).toString(), S("fernbrook.history/1"));
        if (format == history::ExportFormat::Ndjson) {
            // One row a line, each a JSON object; a snapshot without results has a null position.
            const QList<QByteArray> lines = bytes.trimmed().split('\n');
            // One header line, three result rows for each of the two ok snapshots, and one row
            // each for the blocked and the empty snapshot.
            QCOMPARE(lines.size(), 1 + 3 + 3 + 1 + 1);
            const QJsonObject blocked = QJsonDocument::fromJson(lines.at(7)).object();
            QCOMPARE(blocked.value(S("status")).toString(), S("blocked"));
            QVERIFY(blocked.value(S("position")).isNull());
            QCOMPARE(blocked.value(S("pages")).toInt(), 0);
        }
    }

    // Written, read and written again: the same bytes and the same snapshots, in every format.
    void roundTrip_data()
    {
        QTest::addColumn<history::ExportFormat>("format");
        QTest::newRow("csv") << history::ExportFormat::Csv;
        QTest::newRow("json") << history::ExportFormat::Json;
        QTest::newRow("ndjson") << history::ExportFormat::Ndjson;
    }
    void roundTrip()
    {
        QFETCH(history::ExportFormat, format);
        const QByteArray bytes = Write(Sample(), format);
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        QList<HistorySnapshot> read;
        QString schema;
        QString error;
        // The callback is called once per snapshot read; schema and error are filled through the
        // pointers, and error explains a false result.
        QVERIFY2(ReadHistoryExport(
                     in, format, [&read](const HistorySnapshot& s) { read.append(s); }, &schema, &error),
                 qPrintable(error));
        QCOMPARE(read, Sample());
        // CSV carries no schema name, so the schema stays empty for it.
        QCOMPARE(schema, format == history::ExportFormat::Csv ? QString() : S("fernbrook.history/1"));
        // Writing what was read must reproduce the original bytes exactly.
        QCOMPARE(Write(read, format), bytes);
    }

    void brokenRows_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        const QByteArray heading =
            "date,engine,keyword,region,status,pages,source,position,url,host,title\r\n";
        // Row numbers count the heading as row 1, and only the start of each message is checked.
        QTest::newRow("heading") << QByteArray("a,b\r\n") << S("row 1: the heading line is not ");
        QTest::newRow("engine") << heading + "2026-01-05T10:00:00Z,Altavista,k,r,ok,1,direct,1,u,h,t\r\n"
                                << S("row 2: unknown engine \"Altavista\"");
        QTest::newRow("date") << heading + "yesterday,Bing,k,r,ok,1,direct,1,u,h,t\r\n"
                              << S("row 2: invalid date \"yesterday\"");
        // Position 0 is rejected; positions start at 1.
        QTest::newRow("position") << heading + "2026-01-05T10:00:00Z,Bing,k,r,ok,1,direct,0,u,h,t\r\n"
                                  << S("row 2: invalid position \"0\"");
        QTest::newRow("cells") << heading + "2026-01-05T10:00:00Z,Bing\r\n"
                               << S("row 2: expected 11 cells, found 2");
        // A quote opened in the last row and never closed is reported for that row.
        QTest::newRow("quote") << heading + "2026-01-05T10:00:00Z,\"Bing\r\n"
                               << S("row 2: a quoted cell is not closed");
    }
    void brokenRows()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        QBuffer in;
        in.setData(csv);
        in.open(QIODevice::ReadOnly);
        QString reason;
        // A null schema pointer is accepted when the caller does not need the schema.
        QVERIFY(!ReadHistoryExport(
            in, history::ExportFormat::Csv, [](const HistorySnapshot&) {}, nullptr, &reason));
        QVERIFY2(reason.startsWith(error), qPrintable(reason));
    }
};

QTEST_GUILESS_MAIN(TestHistoryExport)
#include "tst_historyexport.moc"
