/*
 * Checks that a stored project fixture is read back field by field and written out again byte for
 * byte. Each test builds its own OpenedGolden, which copies the fixture's project file and its
 * data files into a temporary data directory and opens them through CKelpieDoc. The tests then
 * compare the header texts, both tables and the keyword lists with hand-written expectations.
 * ProjectTexts walks a project file with CArchiveReader and records each text with the buffer
 * position after it, so the save test can compare the bytes around the one text that depends on
 * where the data directory is.
 */
#include "Fixtures.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/KelpieDoc.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"

#include <QBuffer>
#include <QtTest>

// The project under tests/fixtures/golden was written once by the program and is never written
// again: reading it field by field, and saving it back to the same bytes, shows that a change made
// to the writer and the reader together still understands the projects users already have.

namespace {

// Prefix joined directly to file names such as "Golden.dvq3", which is why it ends in a slash.
const QString kGolden = QStringLiteral("golden/Golden/");
// The data files stored beside the project file: each is copied in before opening and compared
// byte for byte after saving.
const QStringList kDataFiles = {QStringLiteral("seresults.bin"), QStringLiteral("sitepop.bin"),
                                QStringLiteral("organizer.bin")};

// Expected stored page for row 0. It is decoded from UTF-8 because the literal holds non-ASCII
// characters and the match must be exact, entities included.
const QString kGooglePage = QString::fromUtf8(
    "<html><body><div id=\"res\">"
    "<h3 class=\"r\"><a href=\"/url?q=http://www.shoes.example/blue&amp;sa=U\">Blue Shoes &amp; Boots | "
    "Shoes Example</a></h3>"
    "<div class=\"s\"><cite>www.shoes.example/blue</cite><span class=\"st\">Buy blue shoes online. Free "
    "delivery on blue running shoes.</span></div>"
    "<h3 class=\"r\"><a href=\"http://www.schuhe.example/blau\">Blaue Schuhe günstig kaufen</a></h3>"
    "<div class=\"s\"><span class=\"st\">Blaue Schuhe für Damen und Herren – große Auswahl.</span></div>"
    "</div></body></html>");
// Expected stored page for row 0 of the second lookup pair of columns.
const QString kYahooPage = QString::fromUtf8(
    "<html><body><h3 class=\"title\"><a href=\"http://www.shoes.example/blue\">Blue Shoes Online "
    "Store</a></h3>"
    "<span>www.shoes.example/blue</span><p>Blue running shoes and blue dress shoes in every size.</p>"
    "<h3 class=\"title\"><a href=\"http://blog.example.org/\">Why blue shoes?</a></h3>"
    "<span>blog.example.org</span><p>A blog about blue shoes.</p></body></html>");
// Expected stored feed for row 0 of the third lookup pair of columns; it is XML, not HTML, so the
// cell is compared as plain text.
const QString kBingPage = QString::fromUtf8(
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?><rss version=\"2.0\"><channel><title>Bing: blue shoes</title>"
    "<item><title>Blue Shoes | Shoes Example</title><link>http://www.shoes.example/blue</link>"
    "<description>Blue shoes for men and women.</description></item>"
    "<item><title>Blue suede shoes - "
    "Wikipedia</title><link>http://en.wikipedia.example/wiki/Blue_Suede_Shoes</link>"
    "<description>Blue Suede Shoes is a rock-and-roll standard.</description></item>"
    "</channel></rss>");

// One expected non-empty cell, addressed by row index and column name rather than column index.
struct Cell
{
    int row;
    QString column;
    CGenericData value;
};

// The literals passed here contain UTF-8 characters such as ü, ö and ß, so they are decoded as
// UTF-8.
CGenericData Text(const char* utf8)
{
    return CGenericData::FromText(QString::fromUtf8(utf8));
}

// Every cell of the table: the listed ones hold their values, all others are empty.
void CompareTable(const CGenericTableData& table, const QStringList& columns, int rows,
                  const QList<Cell>& cells)
{
    // Names are compared in order, so a renamed, missing or reordered column fails before any cell
    // is read.
    QStringList names;
    for (int c = 0; c < table.GetColumnCount(); ++c)
        names << table.GetColumnName(c);
    QCOMPARE(names, columns);
    QCOMPARE(table.GetRowCount(), rows);
    // Since the column names already equal the table's own, walking rows times columns covers
    // every stored cell, and an unexpected value fails as surely as a missing one.
    for (int row = 0; row < rows; ++row) {
        for (const QString& column : columns) {
            // A default-constructed value is the expectation for every unlisted cell; if a cell
            // were listed twice, the later entry would win because the loop does not stop at the
            // first match.
            CGenericData expected;
            for (const Cell& cell : cells) {
                if (cell.row == row && cell.column == column)
                    expected = cell.value;
            }
            const CGenericData actual = table.GetValue(row, column);
            // Kinds are printed beside texts so that a mismatch whose texts look alike still shows
            // where the values differ.
            const QString where = QStringLiteral("row %1, %2: kind %3 \"%4\", expected kind %5 \"%6\"")
                                      .arg(row)
                                      .arg(column)
                                      .arg(actual.GetKind())
                                      .arg(actual.ToText())
                                      .arg(expected.GetKind())
                                      .arg(expected.ToText());
            QVERIFY2(actual == expected, qPrintable(where));
        }
    }
}

// Yields an empty array when the file cannot be opened, so a missing saved file compares unequal
// to a non-empty fixture instead of stopping the test.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of a project file with the byte offset where each ends.
QList<std::pair<QString, qint64>> ProjectTexts(const QByteArray& bytes)
{
    // A QBuffer is used so that pos() gives the byte offset just after each text read.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Reports from this reader are collected but never checked here.
    CArchiveReportList reports;
    CArchiveReader reader(buffer, QString(), reports);
    QList<std::pair<QString, qint64>> texts;
    // Every item in the file is read as a text; the header test expects exactly six of them.
    while (!reader.AtEnd()) {
        const QString text = reader.ReadText();
        texts.append({text, buffer.pos()});
    }
    return texts;
}

// The golden project copied into a fresh data directory and opened there.
struct OpenedGolden
{
    // Declaration order matters: profile and data are constructed before doc, whose initializer
    // uses both.
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc{profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path()};
    // A constructor cannot fail a QTest check, so the result is kept and each test verifies it
    // first.
    bool opened = false;

    OpenedGolden()
    {
        // Every file is in place under Golden/ before OpenDocument runs.
        for (const QString& name : kDataFiles)
            data.write(QStringLiteral("Golden/") + name, FixtureBytes(kGolden + name));
        data.write(QStringLiteral("Golden/Golden.dvq3"),
                   FixtureBytes(kGolden + QStringLiteral("Golden.dvq3")));
        opened = doc.OpenDocument(data.filePath(QStringLiteral("Golden/Golden.dvq3")));
    }
};

} // namespace

// Each slot builds a fresh OpenedGolden, so no test sees state left by another.
class GoldenProjectTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void headerTexts();
    void competitionTable();
    void sitePopularityTable();
    void keywordLists();
    void savedAgainGivesTheSameBytes();
};

// Reads the header twice: raw from the fixture bytes, then through the opened document.
void GoldenProjectTest::headerTexts()
{
    const QList<std::pair<QString, qint64>> texts =
        ProjectTexts(FixtureBytes(kGolden + QStringLiteral("Golden.dvq3")));
    QStringList values;
    for (const auto& [text, end] : texts)
        values << text;
    // The second text is the directory of the writer at the time of saving; the two empty texts
    // map to the reserved fields.
    QCOMPARE(values, (QStringList{QStringLiteral("KELPIE.V.FF.01"),
                                  QStringLiteral("/home/fernbrook/Documents/Fernbrook Projects/"), QString(),
                                  QString(), QStringLiteral("de:Germany"), QStringLiteral("de")}));
    OpenedGolden golden;
    QVERIFY(golden.opened);
    QCOMPARE(golden.doc.m_storedMagic, QStringLiteral("KELPIE.V.FF.01"));
    QCOMPARE(golden.doc.m_reserved1, QString());
    QCOMPARE(golden.doc.m_reserved2, QString());
    QCOMPARE(golden.doc.m_marketRegion, QStringLiteral("de:Germany"));
    QCOMPARE(golden.doc.m_language, QStringLiteral("de"));
    QCOMPARE(golden.doc.GetProjectName(), QStringLiteral("Golden"));
    // No reports means the reader accepted the stored format without complaint.
    QVERIFY(golden.reports.Texts().isEmpty());
}

void GoldenProjectTest::competitionTable()
{
    OpenedGolden golden;
    QVERIFY(golden.opened);
    const CSearchResultTableData& results = golden.doc.m_searchResults;
    QCOMPARE(results.GetPivot(), QStringLiteral("blue shoes"));
    // Ten columns; only row 2 fills the last lookup pair.
    const QStringList columns = {QStringLiteral("Keyword"),          QStringLiteral("Google Data"),
                                 QStringLiteral("Google Lookup At"), QStringLiteral("Yahoo Data"),
                                 QStringLiteral("Yahoo Lookup At"),  QStringLiteral("Bing Data"),
                                 QStringLiteral("Bing Lookup At"),   QStringLiteral("Live Data"),
                                 QStringLiteral("Live Lookup At"),   QStringLiteral("Keyword Suggestions")};
    // Eleven keyword|count* pairs. "Blue Shoes", the only pair with count 7, is third in this
    // text, yet the test below expects it at row 0 of the suggestion table.
    const QString suggestions = QStringLiteral(
        "Blaue Schuhe|2*Blue Running|2*Blue Shoes|7*Blue Suede|2*Running Shoes|2*Shoes Example|2*Shoes "
        "Online|2*Suede Shoes|2*Blue Running Shoes|2*Blue Shoes Online|2*Blue Suede Shoes|2*");
    // Row 2 lists an empty text explicitly, so that cell must equal an empty text value rather
    // than a default one.
    CompareTable(results, columns, 3,
                 {{0, columns[0], Text("blue shoes")},
                  {0, columns[1], CGenericData::FromText(kGooglePage)},
                  {0, columns[2], CGenericData::FromDate(45000.5)},
                  {0, columns[3], CGenericData::FromText(kYahooPage)},
                  {0, columns[4], CGenericData::FromDate(45000.75)},
                  {0, columns[5], CGenericData::FromText(kBingPage)},
                  {0, columns[6], CGenericData::FromDate(45001.25)},
                  {0, columns[9], CGenericData::FromText(suggestions)},
                  {1, columns[0], Text("schuhe größe 44")},
                  {1, columns[1],
                   Text("<html><body>Es wurden keine mit deiner Suchanfrage übereinstimmenden "
                        "Dokumente gefunden.</body></html>")},
                  {1, columns[2], CGenericData::FromDate(44197.0)},
                  {2, columns[0], Text("old keyword")},
                  {2, columns[1], Text("Couldn't Connect")},
                  {2, columns[2], CGenericData::FromDate(40179.5)},
                  {2, columns[3], Text("")},
                  {2, columns[4], CGenericData::FromDate(40179.5)},
                  {2, columns[7], Text("<rss><channel></channel></rss>")},
                  {2, columns[8], CGenericData::FromDate(40179.625)}});
    // The stored suggestions are shown as they are, not mined again.
    QCOMPARE(results.m_suggestionTable.GetRowCount(), 11);
    // Row 0 is the entry with the highest count, 7 against 2 for all the others.
    QCOMPARE(results.m_suggestionTable.GetText(0, QStringLiteral("Keyword")), QStringLiteral("Blue Shoes"));
    // The frequency is read back as text, "7".
    QCOMPARE(results.m_suggestionTable.GetText(0, QStringLiteral("Frequency")), QStringLiteral("7"));
}

void GoldenProjectTest::sitePopularityTable()
{
    OpenedGolden golden;
    QVERIFY(golden.opened);
    // Row 0 fills every count column, including 2147483647 (the largest 32-bit signed value), -1
    // and 0, so the extremes must survive reading. PR is a byte cell, and row 2 holds only its
    // URL.
    const QStringList columns = {QStringLiteral("URL"),
                                 QStringLiteral("PR"),
                                 QStringLiteral("PR Checked At"),
                                 QStringLiteral("Alexa Links"),
                                 QStringLiteral("Alexa Rank"),
                                 QStringLiteral("Alexa Checked At"),
                                 QStringLiteral("Google Links"),
                                 QStringLiteral("Google Checked At"),
                                 QStringLiteral("Blekko Links"),
                                 QStringLiteral("Blekko Checked At"),
                                 QStringLiteral("Bing Links"),
                                 QStringLiteral("Bing Checked At"),
                                 QStringLiteral("Altavista Links"),
                                 QStringLiteral("Altavista Checked At"),
                                 QStringLiteral("URL Checked At"),
                                 QStringLiteral("HTML"),
                                 QStringLiteral("Header"),
                                 QStringLiteral("Keywords"),
                                 QStringLiteral("Text")};
    // The counts of this project are 32-bit cells, as older versions wrote them.
    CompareTable(
        golden.doc.m_sitePopData, columns, 3,
        {{0, columns[0], Text("http://www.shoes.example")},
         {0, columns[1], CGenericData::FromByte(5)},
         {0, columns[2], CGenericData::FromDate(45002.0)},
         {0, columns[3], CGenericData::FromLong(1234)},
         {0, columns[4], CGenericData::FromLong(56789)},
         {0, columns[5], CGenericData::FromDate(45002.125)},
         {0, columns[6], CGenericData::FromLong(2147483647)},
         {0, columns[7], CGenericData::FromDate(45002.25)},
         {0, columns[8], CGenericData::FromLong(12000)},
         {0, columns[9], CGenericData::FromDate(45002.375)},
         {0, columns[10], CGenericData::FromLong(-1)},
         {0, columns[11], CGenericData::FromDate(45002.5)},
         {0, columns[12], CGenericData::FromLong(0)},
         {0, columns[13], CGenericData::FromDate(45002.625)},
         {1, columns[0], Text("http://www.schuhe.example")},
         {1, columns[6], CGenericData::FromLong(4230000)},
         {1, columns[7], CGenericData::FromDate(45002.75)},
         {1, columns[10], CGenericData::FromLong(987654321)},
         {1, columns[11], CGenericData::FromDate(45002.875)},
         {1, columns[14], CGenericData::FromDate(45003.0)},
         {1, columns[15], Text("<html><head><title>Schuhe</title></head><body>Blaue Schuhe</body></html>")},
         {1, columns[16], Text("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n\r\n")},
         {1, columns[17], Text("schuhe, blaue schuhe")},
         {1, columns[18], Text("Blaue Schuhe")},
         {2, columns[0], Text("http://nur-url.test")}});
}

// Five lists, indexed 0 to 4. The long entry is "long entry " repeated 30 times less the trailing
// space, which comes to 329 characters.
void GoldenProjectTest::keywordLists()
{
    OpenedGolden golden;
    QVERIFY(golden.opened);
    const auto& lists = golden.doc.m_keywordLists;
    // Mixes accented Latin, Cyrillic and the characters + and & to check that entries are decoded
    // as stored.
    QCOMPARE(lists[0].Entries(),
             (QStringList{QStringLiteral("blue shoes"), QStringLiteral("red shoes"),
                          QString::fromUtf8("école de ski"), QString::fromUtf8("Москва такси"),
                          QStringLiteral("c++ jobs"), QStringLiteral("at&t")}));
    // One entry longer than 254 characters, so its length is stored in the longer form.
    QCOMPARE(lists[1].Entries(),
             (QStringList{QStringLiteral("long entry ").repeated(30).trimmed(), QStringLiteral("b")}));
    // A stored empty list stays empty rather than gaining a blank entry.
    QCOMPARE(lists[2].Entries(), QStringList());
    // A leading empty entry is kept, not dropped, and does not end the list.
    QCOMPARE(lists[3].Entries(), (QStringList{QString(), QStringLiteral("after an empty entry")}));
    // The pizza character lies outside the Basic Multilingual Plane and becomes a surrogate pair
    // in QString.
    QCOMPARE(lists[4].Entries(), (QStringList{QString::fromUtf8("東京 ホテル"), QString::fromUtf8("🍕 pizza"),
                                              QStringLiteral("blue shoes")}));
}

// Saves into a separate Again folder so the copied originals stay untouched for comparison.
void GoldenProjectTest::savedAgainGivesTheSameBytes()
{
    OpenedGolden golden;
    QVERIFY(golden.opened);
    const QString path = golden.data.filePath(QStringLiteral("Again/Golden.dvq3"));
    // The target folder is created before SaveDocument is called.
    QVERIFY(QDir().mkpath(golden.data.filePath(QStringLiteral("Again"))));
    QVERIFY(golden.doc.SaveDocument(path));
    // Each data file written again must equal its fixture exactly.
    for (const QString& name : kDataFiles)
        QVERIFY2(FileBytes(golden.data.filePath(QStringLiteral("Again/") + name)) ==
                     FixtureBytes(kGolden + name),
                 qPrintable(name));
    // The project file differs only in the data directory of the writer, its second text.
    const QByteArray original = FixtureBytes(kGolden + QStringLiteral("Golden.dvq3"));
    const QByteArray again = FileBytes(path);
    const QList<std::pair<QString, qint64>> originalTexts = ProjectTexts(original);
    const QList<std::pair<QString, qint64>> againTexts = ProjectTexts(again);
    // A saved project must still hold exactly six texts.
    QCOMPARE(againTexts.size(), 6);
    // The second text records the data directory the document was opened with, with a trailing
    // slash.
    QCOMPARE(againTexts[1].first, QString(golden.data.path() + u'/'));
    // The bytes up to the end of the first text, the magic, must match.
    QCOMPARE(again.left(againTexts[0].second), original.left(originalTexts[0].second));
    // Everything after the end of the second text must match; together with the two checks above,
    // this pins every byte except that directory text.
    QCOMPARE(again.mid(againTexts[1].second), original.mid(originalTexts[1].second));
    // Neither opening nor saving added a report.
    QVERIFY(golden.reports.Texts().isEmpty());
}

// The tests need no GUI application object.
QTEST_GUILESS_MAIN(GoldenProjectTest)
#include "tst_goldenproject.moc"
