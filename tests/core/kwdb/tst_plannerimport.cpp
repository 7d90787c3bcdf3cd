/*
 * Tests the keyword planner CSV import by writing small exports into a temporary data directory,
 * importing them into a fresh keyword database and reading stored cells back. The checks cover
 * headings, number notation, years, keyword cleaning, counts and error text. RecordingUi stands in
 * for the user interface and keeps what the import reports. Fixture bundles a temporary profile,
 * the data directory, that UI and a database created inside the directory. Each slot builds its
 * own Fixture, so no state passes between tests. Each data-driven slot is paired with a _data
 * function that supplies its rows.
 */
#include "Fixtures.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/PlannerImport.h"

#include <QStringEncoder>
#include <QtTest>

namespace {

// Test double for IKwDbUi that stores what it is told instead of showing it. Messages and progress
// titles are appended in call order. Each error list call overwrites the previous prompt and text,
// so only the latest list survives. Tests read these fields to check what the import reported to
// the user.
class RecordingUi : public IKwDbUi
{
public:
    // Every ShowMessage text, in order. limitRefusesImport expects this to stay empty while
    // ImportCsvFile passes a file over, and to hold one entry after ImportCsvCommand is refused.
    QStringList messages;
    QString errorPrompt;
    QString errorText;
    // One entry per SetProgressTitle call; folderTakesEachFilesYear expects three for a folder
    // holding three CSV files.
    QStringList titles;
    void ShowMessage(const QString& text) override { messages.append(text); }
    void ShowErrorList(const QString& prompt, const QString& text) override
    {
        errorPrompt = prompt;
        errorText = text;
    }
    void SetProgressTitle(const QString& title) override { titles.append(title); }
};

// Encodes the text as UTF-16 little-endian with a byte order mark in front, the form of the
// tab-separated exports built here. ImportCsvFile gets only the path, so the tests rely on it
// reading such files from their bytes alone.
QByteArray Utf16(const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// A file whose creation time, as the import reads it, lies at the given date.
QString WriteDated(const TempDataDir& dir, const QString& name, const QByteArray& bytes, const QDate& date)
{
    // The bytes are written first and the time is set afterwards, so the write itself cannot move
    // the stamp set below.
    const QString path = dir.write(name, bytes);
    QFile file(path);
    // QFileDevice::setFileTime works only on an open file, so the file is reopened before stamping
    // it.
    file.open(QIODevice::ReadWrite);
    // Stamps 12:00 on the given day. ImportYearFor turns this stamp into the year given to month
    // headings that lack one: a January 2011 stamp makes monthHeadings expect March 2010 columns.
    file.setFileTime(QDateTime(date, QTime(12, 0)), QFileDevice::FileModificationTime);
    return path;
}

// Members are built in declaration order, so the profile and the UI exist before db receives them,
// and db is destroyed first. The constructor creates k.sqlite inside the temporary data directory,
// so every test starts on an empty database.
struct Fixture
{
    TempProfile temp;
    TempDataDir data;
    RecordingUi ui;
    CKwDatabase db{temp.profile(), &ui};
    Fixture() { db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))); }
    // Returns one column's text for one keyword, or "<missing>" when the query does not show
    // exactly one row. Single quotes are doubled so the keyword fits inside the SQL string
    // literal: o'neil becomes 'o''neil'. The query stays set on db after the call.
    QString Cell(const QString& keyword, const QString& column)
    {
        db.SetQuery(kwdb::KeywordQuery::FromSql(
            QStringLiteral("[Keyword] = '%1'").arg(QString(keyword).replace(u'\'', QStringLiteral("''")))));
        // Testing for exactly one row keeps an absent keyword apart from an empty cell. A stored
        // row with a blank value gives an empty string. impossibleValuesRefused relies on
        // "<missing>" to show that a refused keyword left no row.
        return db.DisplayedCount() == 1 ? db.GetQueryCellText(0, column) : QStringLiteral("<missing>");
    }
};

} // namespace

// Each private slot is one test case, run in declaration order by the main function at the end. A
// slot whose name ends in _data fills the rows that the slot of the same name fetches.
class PlannerImportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void columnNameTable();
    void splitImportLine_data();
    void splitImportLine();
    void tabSeparatedUtf16();
    void oneColumnFile();
    void yearRule();
    void monthHeadings();
    void columnsBeforeKeyword();
    void oldNovemberColumnKept();
    void keywordCleaning();
    void folderTakesEachFilesYear();
    void progressIsToldBeforeEachFile();
    void limitRefusesImport();
    void missingFile();
    void todaysLayout();
    void realExports();
    void countsTellAddedFromUpdated();
    void plannerNotation_data();
    void plannerNotation();
    void impossibleValuesRefused_data();
    void impossibleValuesRefused();
    void filesThatAreNoExport_data();
    void filesThatAreNoExport();
    void carriageReturnLines();
    void implausibleMonthColumnsRefused();
    void countsComeFromTheStatements();
    void largeFileReadInBlocks();
};

// Pins the built-in table of known column headings. The first group lists the keyword heading in
// fourteen languages, and the last group starts with the peak-month heading. The exact group sizes
// make any added or dropped heading fail here.
void PlannerImportTest::columnNameTable()
{
    CGCSVColumnNames table;
    // Load is expected to report 19.
    QCOMPARE(table.Load(), 19);
    const QList<QStringList>& groups = table.Groups();
    QCOMPARE(
        groups.first(),
        (QStringList{QStringLiteral("Keywords"), QStringLiteral("Søkeord"), QStringLiteral("关键字"),
                     QStringLiteral("Zoekwoorden"), QStringLiteral("Avainsanat"), QStringLiteral("Mots clés"),
                     QStringLiteral("खोजशब्द"), QStringLiteral("Leitarorð"), QStringLiteral("Parole chiave"),
                     QStringLiteral("കീവേഡുകള്"), QStringLiteral("Palabras clave"), QStringLiteral("Sökord"),
                     QStringLiteral("திறவுச்சொற்கள்"), QStringLiteral("Λέξεις-κλειδιά")}));
    QCOMPARE(groups[3].size(), 13);
    QCOMPARE(groups[4].size(), 24);
    QCOMPARE(groups[5].size(), 24);
    QCOMPARE(groups[2].size(), 13);
    QCOMPARE(groups.last().first(), QStringLiteral("Highest Volume Occurred In"));
    QVERIFY(groups[4].contains(QStringLiteral("大致搜索量：10月")));
    // A heading followed by a month number matches its group, and the group name given in lower
    // case still matches.
    QVERIFY(
        table.Matches(QStringLiteral("Approx Search Volume: 3"), QStringLiteral("approx search volume:")));
    // A French heading that carries an HTML no-break space entity and a month name still counts as
    // the volume heading.
    QVERIFY(table.Matches(QStringLiteral("Volume de recherche locale&nbsp;: mai"),
                          QStringLiteral("Approx Search Volume:")));
    // An all lower-case German heading matches the competition group.
    QVERIFY(table.Matches(QStringLiteral("mitbewerberdichte"), QStringLiteral("Advertiser Competition")));
    // An empty heading matches no group.
    QVERIFY(!table.Matches(QString(), QStringLiteral("Keywords")));
}

void PlannerImportTest::splitImportLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    // Surrounding blanks and the CR LF are trimmed and the quotes around a field removed. A comma
    // inside a tab-separated field becomes a point, so 1,5 reads 1.5.
    QTest::newRow("tabs") << QStringLiteral("  \"red shoes\"\t1,5\t 0,35 \r\n")
                          << QStringList{QStringLiteral("red shoes"), QStringLiteral("1.5"),
                                         QStringLiteral("0.35")};
    // A trailing tab yields an empty last field rather than being dropped.
    QTest::newRow("trailing tab") << QStringLiteral("a\tb\t")
                                  << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()};
    // With no tab, the line splits on commas outside quotes. A comma inside quotes turns into a
    // point, even in text: "a, b" comes back as a. b.
    QTest::newRow("commas") << QStringLiteral("\"a, b\",\"1,900\",x")
                            << QStringList{QStringLiteral("a. b"), QStringLiteral("1.900"),
                                           QStringLiteral("x")};
    // A tab at the very start does not make the line tab-separated; the whole line returns as one
    // field, tab included.
    QTest::newRow("leading tab only") << QStringLiteral("\tx") << QStringList{QStringLiteral("\tx")};
    // A blank line gives an empty list, not a list holding one empty field.
    QTest::newRow("blank") << QStringLiteral(" \r\n") << QStringList();
    // Long blank runs are cut in one step (one by one they cost the square of their length).
    QTest::newRow("long blank runs") << QString(QString(300000, u' ') + QStringLiteral("a,b") +
                                                QString(300000, u'\r'))
                                     << QStringList{QStringLiteral("a"), QStringLiteral("b")};
}

void PlannerImportTest::splitImportLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    // The whole list is compared, so a missing or extra empty field fails.
    QCOMPARE(kwdb::SplitImportLine(line), fields);
}

// The English web headings map onto the database columns: "Avg. monthly searches" fills Avg Search
// Volume and "Competition" fills Advertiser Competition. The decimal comma in 0,35 is stored as
// 0.35.
void PlannerImportTest::tabSeparatedUtf16()
{
    Fixture f;
    const QString path = f.data.write(
        QStringLiteral("stats.csv"),
        Utf16(QStringLiteral(
            "Keyword\tAvg. monthly searches\tCompetition\nrote schuhe\t1900\t0,35\nblaue schuhe\t20\t1\n")));
    QString errors;
    QString year;
    QCOMPARE(kwdb::ImportCsvFile(f.db, path, errors, year).Stored(), 2);
    QVERIFY(errors.isEmpty());
    QCOMPARE(f.db.KeywordCount(), 2);
    QCOMPARE(f.Cell(QStringLiteral("rote schuhe"), QStringLiteral("Avg Search Volume")),
             QStringLiteral("1900"));
    QCOMPARE(f.Cell(QStringLiteral("rote schuhe"), QStringLiteral("Advertiser Competition")),
             QStringLiteral("0.35"));
}

// A file with a single column still stores both keywords, and the blank line between them is
// skipped. The file is nonetheless named in errors, so the message warns without blocking the
// import.
void PlannerImportTest::oneColumnFile()
{
    Fixture f;
    const QString path = f.data.write(QStringLiteral("one.csv"), "Keyword\r\nalpha\r\n\r\nbeta\r\n");
    QString errors;
    QString year;
    QCOMPARE(kwdb::ImportCsvFile(f.db, path, errors, year).Stored(), 2);
    QCOMPARE(errors, QStringLiteral("one.csv: Contains only one column."));
    QCOMPARE(f.db.KeywordCount(), 2);
}

// Shows how a file time becomes an import year. A January 2011 time stands for the year before,
// 2010. Times in June 2011 and at the end of 2019 keep their own year. Times in 2020 or 2007, and
// an invalid time, fall back to today's year.
void PlannerImportTest::yearRule()
{
    // A fixed today keeps these expectations independent of when the test runs.
    const QDate today(2026, 12, 13);
    QCOMPARE(kwdb::ImportYearFor(QDateTime(QDate(2011, 1, 20), QTime(9, 0)), today), 2010);
    QCOMPARE(kwdb::ImportYearFor(QDateTime(QDate(2011, 6, 1), QTime(9, 0)), today), 2011);
    QCOMPARE(kwdb::ImportYearFor(QDateTime(QDate(2019, 12, 31), QTime(9, 0)), today), 2019);
    QCOMPARE(kwdb::ImportYearFor(QDateTime(QDate(2020, 3, 1), QTime(9, 0)), today), 2026);
    QCOMPARE(kwdb::ImportYearFor(QDateTime(QDate(2007, 3, 1), QTime(9, 0)), today), 2026);
    QCOMPARE(kwdb::ImportYearFor(QDateTime(), today), 2026);
}

// Old-style month headings carry no year, so the year comes from the file time. A month given as a
// number, 3, becomes March. The Spanish local-volume heading adds no further column, and the
// November cell keeps 700 rather than 9.
void PlannerImportTest::monthHeadings()
{
    Fixture f;
    const QByteArray csv =
        "Keyword,Approx Search Volume: 3,Approx Search Volume: November,Local Search Volume: Noviembre\n"
        "shoes,\"1,500\",700,9\n";
    const QString path = WriteDated(f.data, QStringLiteral("jan.csv"), csv, QDate(2011, 1, 15));
    QString errors;
    QString year;
    QCOMPARE(kwdb::ImportCsvFile(f.db, path, errors, year).Stored(), 1);
    // The year argument reports the year the file was given: 2010 for a file stamped in January
    // 2011.
    QCOMPARE(year, QStringLiteral("2010"));
    // Only the columns after the first four are checked, which are the month columns this import
    // added.
    QCOMPARE(f.db.ColumnNames().mid(4),
             (QStringList{QStringLiteral("March 2010"), QStringLiteral("November 2010")}));
    // "1,500" is fifteen hundred, as the export wrote it.
    QCOMPARE(f.Cell(QStringLiteral("shoes"), QStringLiteral("March 2010")), QStringLiteral("1500"));
    QCOMPARE(f.Cell(QStringLiteral("shoes"), QStringLiteral("November 2010")), QStringLiteral("700"));

    // A second file stamped in June gets its own year, 2011, and the plural "Keywords" heading is
    // accepted as the keyword column.
    const QString june = WriteDated(f.data, QStringLiteral("june.csv"),
                                    "Keywords,Approx Search Volume: November\nhats,5\n", QDate(2011, 6, 10));
    year.clear();
    QCOMPARE(kwdb::ImportCsvFile(f.db, june, errors, year).Stored(), 1);
    QCOMPARE(f.Cell(QStringLiteral("hats"), QStringLiteral("November 2011")), QStringLiteral("5"));
}

// A database that already has the column "Novemeber 2010" receives the November value there, and
// no separate "November 2010" column appears.
void PlannerImportTest::oldNovemberColumnKept()
{
    Fixture f;
    QVERIFY(f.db.StoreKeywordRow(QStringLiteral("hats"), {{QStringLiteral("Novemeber 2010"), QVariant(5)}}));
    const QString path =
        WriteDated(f.data, QStringLiteral("nov.csv"), "Keyword,Approx Search Volume: Novemeber\nshoes,700\n",
                   QDate(2011, 1, 15));
    QString errors;
    QString year;
    QCOMPARE(kwdb::ImportCsvFile(f.db, path, errors, year).Stored(), 1);
    QCOMPARE(f.Cell(QStringLiteral("shoes"), QStringLiteral("Novemeber 2010")), QStringLiteral("700"));
    QVERIFY(!f.db.ColumnNames().contains(QStringLiteral("November 2010")));
}

// ImportCsvRow takes headings, cells and a year directly. A value in a column before the keyword
// column is not stored, although the keyword row is. A row with more cells than headings is
// refused, and so is a row whose keyword is empty.
void PlannerImportTest::columnsBeforeKeyword()
{
    Fixture f;
    QVERIFY(kwdb::ImportCsvRow(f.db, {QStringLiteral("Avg Search Volume"), QStringLiteral("Keyword")},
                               {QStringLiteral("500"), QStringLiteral("boots")}, QStringLiteral("2011")));
    QCOMPARE(f.db.CountKeywords(), 1);
    QCOMPARE(f.Cell(QStringLiteral("boots"), QStringLiteral("Avg Search Volume")), QString());
    QVERIFY(!kwdb::ImportCsvRow(f.db, {QStringLiteral("Keyword")}, {QStringLiteral("a"), QStringLiteral("b")},
                                QStringLiteral("2011")));
    QVERIFY(!kwdb::ImportCsvRow(f.db, {QStringLiteral("Keyword"), QStringLiteral("Competition")},
                                {QString(), QStringLiteral("0.5")}, QStringLiteral("2011")));
}

// Quote characters are removed from keywords while square brackets stay. After CSV unquoting, the
// first row stores [red shoes] and the second row stores say hi.
void PlannerImportTest::keywordCleaning()
{
    Fixture f;
    const QString path =
        f.data.write(QStringLiteral("q.csv"),
                     "Keyword,Competition\n\"\"\"[red shoes]\"\"\",0.5\n\"say \"\"\"\"hi\",0.1\n");
    QString errors;
    QString year;
    QCOMPARE(kwdb::ImportCsvFile(f.db, path, errors, year).Stored(), 2);
    QCOMPARE(f.Cell(QStringLiteral("[red shoes]"), QStringLiteral("Advertiser Competition")),
             QStringLiteral("0.5"));
    QCOMPARE(f.Cell(QStringLiteral("say hi"), QStringLiteral("Advertiser Competition")),
             QStringLiteral("0.1"));
}

// A folder import gives each file the year of its own time: May 2012 and May 2014. The upper-case
// .CSV extension is accepted and notes.txt is ignored. The one-column file still stores z, which
// makes three keywords from three files.
void PlannerImportTest::folderTakesEachFilesYear()
{
    Fixture f;
    WriteDated(f.data, QStringLiteral("in/a.csv"), "Keyword,Approx Search Volume: May\nx,1\n",
               QDate(2012, 8, 1));
    WriteDated(f.data, QStringLiteral("in/b.CSV"), "Keyword,Approx Search Volume: May\ny,2\n",
               QDate(2014, 8, 1));
    f.data.write(QStringLiteral("in/c.csv"), "Keyword\nz\n");
    f.data.write(QStringLiteral("in/notes.txt"), "Keyword,Competition\nw,1\n");
    const FolderImport result = kwdb::ImportCsvFolder(f.db, f.data.filePath(QStringLiteral("in")));
    QCOMPARE(result.total.Stored(), 3);
    QCOMPARE(result.files.size(), size_t(3));
    QVERIFY(f.db.ColumnNames().contains(QStringLiteral("May 2012")));
    QVERIFY(f.db.ColumnNames().contains(QStringLiteral("May 2014")));
    // Errors from all files are shown once, as a list whose entries each end with CR LF.
    QCOMPARE(f.ui.errorPrompt, QStringLiteral("Import failed for one or more files"));
    QCOMPARE(f.ui.errorText, QStringLiteral("c.csv: Contains only one column.\r\n"));
    // One progress title per imported file.
    QCOMPARE(f.ui.titles.size(), 3);
}

// A display shows the file being read while it is read (not the one before), and ends at 100%.
void PlannerImportTest::progressIsToldBeforeEachFile()
{
    // Records every SetProgress call as the percent, the title set last and the keyword count read
    // from the database at that moment. It returns true each time.
    struct ProgressUi : IKwDbUi
    {
        CKwDatabase* db = nullptr;
        QString title;
        QStringList steps; // percent, file, keywords stored at that moment
        void SetProgressTitle(const QString& text) override { title = text; }
        bool SetProgress(int percent) override
        {
            steps.append(QStringLiteral("%1 %2 %3").arg(percent).arg(title).arg(db->CountKeywords()));
            return true;
        }
    };
    TempProfile temp;
    TempDataDir data;
    ProgressUi ui;
    CKwDatabase db(temp.profile(), &ui);
    // The pointer is set after db exists, because ui has to be built first to be passed to db.
    ui.db = &db;
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    const QString a = data.write(QStringLiteral("a.csv"), "Keyword,Competition\nx,1\n");
    const QString b = data.write(QStringLiteral("b.csv"), "Keyword,Competition\ny,1\n");
    kwdb::ImportCsvFiles(db, {a, b}, false);
    // Trace: at 0% a.csv is titled and nothing is stored; at 50% b.csv is titled and a.csv's
    // keyword is in; at 100% both keywords are stored. The title therefore changes before each
    // file's progress step.
    QCOMPARE(ui.steps, (QStringList{QStringLiteral("0 a.csv 0"), QStringLiteral("50 b.csv 1"),
                                    QStringLiteral("100 b.csv 2")}));
}

// With a limit of 2, the first command still stores all three rows and returns 3, because the
// limit is checked only before a file starts. Afterwards ImportCsvFile stores nothing and puts the
// reason into errors without a message. ImportCsvCommand returns -1 and shows one message.
void PlannerImportTest::limitRefusesImport()
{
    Fixture f;
    f.temp.profile().Write(ProfileKeys::KeywordImportLimit, 2);
    const QString path = f.data.write(QStringLiteral("a.csv"), "Keyword,Competition\na,1\nb,1\nc,1\n");
    QCOMPARE(kwdb::ImportCsvCommand(f.db, path), 3); // the limit is checked before a file only
    const QString next = f.data.write(QStringLiteral("b.csv"), "Keyword,Competition\nd,1\n");
    QString errors;
    QString year;
    QCOMPARE(kwdb::ImportCsvFile(f.db, next, errors, year).Stored(), 0);
    QVERIFY(f.ui.messages.isEmpty());
    // A file of a folder says why it was passed over.
    QVERIFY2(errors.startsWith(QStringLiteral("b.csv: Not imported. Keyword Size Limit Reached")),
             qPrintable(errors));
    QCOMPARE(kwdb::ImportCsvCommand(f.db, next), -1);
    // The message names the limit and where to change it.
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.messages.first().startsWith(QStringLiteral("Keyword Size Limit Reached")));
    // The message names the current count, 3, the limit of 2 and where to change it; the database
    // keeps its three keywords.
    QVERIFY(f.ui.messages.first().contains(QStringLiteral("holds 3 keywords")));
    QVERIFY(f.ui.messages.first().contains(QStringLiteral("Keyword Import Limit of 2")));
    QVERIFY(f.ui.messages.first().contains(QStringLiteral("Settings dialog")));
    QCOMPARE(f.db.KeywordCount(), 3);
}

void PlannerImportTest::missingFile()
{
    Fixture f;
    QString errors;
    QString year;
    QCOMPARE(kwdb::ImportCsvFile(f.db, f.data.filePath(QStringLiteral("none.csv")), errors, year).Stored(),
             0);
    // The error names the file by its name alone, not its full path.
    QCOMPARE(errors, QStringLiteral("none.csv: Unable To Open File."));
}

// Today's layout: two preamble lines come before the heading, and the currency column is ignored.
// Volume ranges keep their lower end: 1K – 10K stores 1000 and 100 - 1K stores 100. Blank cells
// stay empty, yet the all-blank green shoes row is still stored.
void PlannerImportTest::todaysLayout()
{
    Fixture f;
    const QString text =
        QStringLiteral("Keyword Stats 2024-03-02 at 10_00_00\n\"March 1, 2023 - February 29, 2024\"\n"
                       "Keyword\tCurrency\tAvg. monthly searches\tCompetition\tCompetition (indexed value)\t"
                       "Searches: Nov 2023\tSearches: Feb 2024\n"
                       "red shoes\tEUR\t1K – 10K\tHigh\t87\t1000\t\n"
                       "blue shoes\tEUR\t100 - 1K\tLow\t\t90\t110\n"
                       "green shoes\tEUR\t\tUnknown\t\t\t\n");
    const QString path =
        WriteDated(f.data, QStringLiteral("Keyword Stats.csv"), Utf16(text), QDate(2012, 5, 5));
    QString errors;
    QString year;
    QCOMPARE(kwdb::ImportCsvFile(f.db, path, errors, year).Stored(), 3);
    QVERIFY(errors.isEmpty());
    // Month columns take the year written in their headings, not the 2012 file time.
    QCOMPARE(f.db.ColumnNames().mid(4),
             (QStringList{QStringLiteral("November 2023"), QStringLiteral("February 2024")}));
    QCOMPARE(f.Cell(QStringLiteral("red shoes"), QStringLiteral("Avg Search Volume")),
             QStringLiteral("1000"));
    // Competition comes from the indexed value over 100: 87 gives 0.87. The "High" label is not
    // stored.
    QCOMPARE(f.Cell(QStringLiteral("red shoes"), QStringLiteral("Advertiser Competition")),
             QStringLiteral("0.87"));
    QCOMPARE(f.Cell(QStringLiteral("red shoes"), QStringLiteral("February 2024")), QString());
    QCOMPARE(f.Cell(QStringLiteral("blue shoes"), QStringLiteral("Avg Search Volume")),
             QStringLiteral("100"));
    // The "Low" row has no indexed value, so its competition stays empty.
    QCOMPARE(f.Cell(QStringLiteral("blue shoes"), QStringLiteral("Advertiser Competition")), QString());
    QCOMPARE(f.Cell(QStringLiteral("blue shoes"), QStringLiteral("November 2023")), QStringLiteral("90"));
    QCOMPARE(f.Cell(QStringLiteral("green shoes"), QStringLiteral("Avg Search Volume")), QString());
}

void PlannerImportTest::realExports()
{
    Fixture f;
    struct Expected
    {
        const char* file;
        int rows;
    };
    const Expected files[] = {
        {"planner_2014_en-ui_id-kw_utf16le_tsv_baju-muslim.csv", 801},
        {"planner_2014_en-ui_id-kw_utf16le_tsv_sepatu-olahraga.csv", 20},
        {"planner_2015-12_en-ui_en-kw_utf16le_EDITED-commas-pipes.csv", 737},
        {"planner_2021-11_en-ui_es-kw_utf16le_tsv_keyword-stats-monthly-concepts.csv", 2214},
        {"planner_2024_en-ui_en-kw_utf16le_tsv_keyword-stats-no-preamble.csv", 8899},
        {"planner_2025-11_en-ui_ru-kw_utf16le_tsv_searches-month-cols_dashes.csv", 685},
        {"planner_2026-07_en-ui_en-kw_utf16le_tsv_preamble_INR_monthly.csv", 1890},
    };
    // Each file gets fresh errors and year, but all files go into the same database, so the cell
    // checks below see every file.
    for (const Expected& e : files) {
        QString errors;
        QString year;
        const int stored =
            kwdb::ImportCsvFile(f.db,
                                FixturePath(QStringLiteral("realdata/planner/") + QString::fromUtf8(e.file)),
                                errors, year)
                .Stored();
        // Any error text is printed if the check fails.
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        QCOMPARE(stored, e.rows);
    }
    // 2014 layout: decimal competition, volume after the "Ad group" column.
    QCOMPARE(f.Cell(QStringLiteral("baju muslim"), QStringLiteral("Avg Search Volume")),
             QStringLiteral("49500"));
    QCOMPARE(f.Cell(QStringLiteral("baju muslim"), QStringLiteral("Advertiser Competition")),
             QStringLiteral("0.91"));
    // The hand-edited comma file.
    QCOMPARE(f.Cell(QStringLiteral("japanese used cars"), QStringLiteral("Avg Search Volume")),
             QStringLiteral("49500"));
    QCOMPARE(f.Cell(QStringLiteral("japanese used cars"), QStringLiteral("Advertiser Competition")),
             QStringLiteral("0.87"));
    // Keyword Stats with preamble and monthly columns of their own years.
    QCOMPARE(f.Cell(QStringLiteral("taller"), QStringLiteral("Advertiser Competition")), QStringLiteral("0"));
    QCOMPARE(f.Cell(QStringLiteral("taller"), QStringLiteral("November 2020")), QStringLiteral("10"));
    QCOMPARE(f.Cell(QStringLiteral("cambio aceite"), QStringLiteral("Advertiser Competition")), QString());
    QCOMPARE(f.Cell(QStringLiteral("cambio aceite"), QStringLiteral("November 2020")), QStringLiteral("10"));
    QVERIFY(f.db.ColumnNames().contains(QStringLiteral("September 2021")));
    QVERIFY(!f.db.ColumnNames().contains(QStringLiteral("November 2024"))); // its month cells are empty
    QCOMPARE(f.Cell(QStringLiteral("ai game"), QStringLiteral("Advertiser Competition")),
             QStringLiteral("0.06"));
    QCOMPARE(f.Cell(QStringLiteral("заказать еду"), QStringLiteral("Avg Search Volume")),
             QStringLiteral("500"));
    // This keyword is stored but has no average volume.
    QCOMPARE(f.Cell(QStringLiteral("доставка еды кривой рог"), QStringLiteral("Avg Search Volume")),
             QString());
    // Large volumes are stored as plain digits without grouping.
    QCOMPARE(f.Cell(QStringLiteral("scholarships"), QStringLiteral("Avg Search Volume")),
             QStringLiteral("5000000"));
    QCOMPARE(f.Cell(QStringLiteral("scholarships"), QStringLiteral("Advertiser Competition")),
             QStringLiteral("0.12"));
}

// The first pass adds 7497 rows and updates 1402, and the two together equal the 8899 read. A
// second pass adds nothing. The 8894 updates are the rows read minus the five that carry no
// figures.
void PlannerImportTest::countsTellAddedFromUpdated()
{
    // The 2024 export repeats keywords: of its 8899 rows, 1402 update a keyword met before.
    Fixture f;
    const QString path = FixturePath(QStringLiteral(
        "realdata/planner/planner_2024_en-ui_en-kw_utf16le_tsv_keyword-stats-no-preamble.csv"));
    QString errors;
    QString year;
    ImportCounts counts = kwdb::ImportCsvFile(f.db, path, errors, year);
    QCOMPARE(counts.read, 8899);
    QCOMPARE(counts.added, 7497);
    QCOMPARE(counts.updated, 1402);
    QCOMPARE(f.db.KeywordCount(), 7497);
    counts = kwdb::ImportCsvFile(f.db, path, errors, year);
    QCOMPARE(counts.read, 8899);
    QCOMPARE(counts.added, 0);
    // Five rows carry no figures: the second time they change nothing.
    QCOMPARE(counts.updated, 8894);
    // Rows of the wrong width and a known keyword without figures store nothing.
    const QString small =
        f.data.write(QStringLiteral("s.csv"), "Keyword,Competition\nnew one,1\nbroken\nai game,\n");
    ImportCounts smallCounts;
    // The command returns the number stored: only "new one" is added. "broken" has the wrong
    // width, and "ai game" is known already and brings an empty cell. All three data rows still
    // count as read.
    QCOMPARE(kwdb::ImportCsvCommand(f.db, small, nullptr, &smallCounts), 1);
    QCOMPARE(smallCounts.read, 3);
    QCOMPARE(smallCounts.added, 1);
    QCOMPARE(smallCounts.updated, 0);
}

// Each row names a heading, the cell under it, the database column that should receive the value
// and the text stored there. An empty stored value means nothing was kept.
void PlannerImportTest::plannerNotation_data()
{
    // One row of a tab-separated export under the heading; the cell stored in the column.
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    const QString volume = QStringLiteral("Avg Search Volume");
    const QString competition = QStringLiteral("Advertiser Competition");
    const QString searches = QStringLiteral("Avg. monthly searches");
    QTest::newRow("grouped by commas")
        << searches << QStringLiteral("1,300") << volume << QStringLiteral("1300");
    QTest::newRow("a thousand") << searches << QStringLiteral("1,000") << volume << QStringLiteral("1000");
    // A point followed by three digits groups thousands in a volume, so 1.300 is 1300, not 1.3.
    QTest::newRow("grouped by points")
        << searches << QStringLiteral("1.300") << volume << QStringLiteral("1300");
    QTest::newRow("millions") << searches << QStringLiteral("12,345,678") << volume
                              << QStringLiteral("12345678");
    QTest::newRow("grouped by spaces")
        << searches << QStringLiteral("12 345") << volume << QStringLiteral("12345");
    QTest::newRow("grouped by no-break spaces")
        << searches << QStringLiteral("12\u00A0345") << volume << QStringLiteral("12345");
    QTest::newRow("Swiss apostrophe")
        << searches << QStringLiteral("1\u2019300") << volume << QStringLiteral("1300");
    // Inside a range, the comma before K is decimal: 1,5K is 1.5 × 1000 = 1500, and the lower end
    // of the range is kept.
    QTest::newRow("range with a decimal comma")
        << searches << QStringLiteral("1,5K – 10K") << volume << QStringLiteral("1500");
    QTest::newRow("range of grouped numbers")
        << searches << QStringLiteral("1.000 – 10.000") << volume << QStringLiteral("1000");
    QTest::newRow("decimal comma competition")
        << QStringLiteral("Competition") << QStringLiteral("0,35") << competition << QStringLiteral("0.35");
    // A text label such as High stores nothing in the competition column.
    QTest::newRow("competition label")
        << QStringLiteral("Competition") << QStringLiteral("High") << competition << QString();
    // The indexed value is divided by 100, so 100 becomes 1.
    QTest::newRow("indexed competition") << QStringLiteral("Competition (indexed value)")
                                         << QStringLiteral("100") << competition << QStringLiteral("1");
    QTest::newRow("grouped month") << QStringLiteral("Searches: Nov 2023") << QStringLiteral("2,400")
                                   << QStringLiteral("November 2023") << QStringLiteral("2400");
}

// Builds a two-line UTF-16 tab export from the row and expects it to import with no errors and no
// refused rows.
void PlannerImportTest::plannerNotation()
{
    QFETCH(QString, heading);
    QFETCH(QString, cell);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    Fixture f;
    const QString path =
        f.data.write(QStringLiteral("n.csv"), Utf16(QStringLiteral("Keyword\t") + heading +
                                                    QStringLiteral("\nshoes\t") + cell + u'\n'));
    QString errors;
    QString year;
    const ImportCounts counts = kwdb::ImportCsvFile(f.db, path, errors, year);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QCOMPARE(counts.refused, 0);
    QCOMPARE(f.Cell(QStringLiteral("shoes"), column), stored);
}

// The reason is a fragment the error text must contain. Some reasons also name the heading of the
// offending cell, and the last two concern the keyword rather than the cell.
void PlannerImportTest::impossibleValuesRefused_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("reason");
    const QString searches = QStringLiteral("Avg. monthly searches");
    const QString shoes = QStringLiteral("bad shoes");
    QTest::newRow("negative volume") << searches << shoes << QStringLiteral("-10")
                                     << QStringLiteral("\"-10\"");
    // Twenty nines are refused as a volume.
    QTest::newRow("twenty digits") << searches << shoes << QStringLiteral("99999999999999999999")
                                   << QStringLiteral("\"99999999999999999999\"");
    // A volume must be a whole number.
    QTest::newRow("fractional volume")
        << searches << shoes << QStringLiteral("12.5") << QStringLiteral("\"12.5\"");
    QTest::newRow("exponent in a month")
        << QStringLiteral("Searches: Nov 2023") << shoes << QStringLiteral("1e30")
        << QStringLiteral("\"1e30\" in \"Searches: Nov 2023\"");
    QTest::newRow("huge range in a month")
        << QStringLiteral("Searches: Nov 2023") << shoes << QStringLiteral("99999999999999999999K")
        << QStringLiteral("\"99999999999999999999K\"");
    QTest::newRow("old month column negative") << QStringLiteral("Approx Search Volume: May") << shoes
                                               << QStringLiteral("-3") << QStringLiteral("\"-3\"");
    QTest::newRow("negative competition")
        << QStringLiteral("Competition") << shoes << QStringLiteral("-0.5") << QStringLiteral("\"-0.5\"");
    // Competition values below zero and above one are refused. An indexed value of 1000 is
    // refused, while 100 is accepted in plannerNotation.
    QTest::newRow("competition above one")
        << QStringLiteral("Competition") << shoes << QStringLiteral("3") << QStringLiteral("\"3\"");
    QTest::newRow("competition index 1000")
        << QStringLiteral("Competition (indexed value)") << shoes << QStringLiteral("1000")
        << QStringLiteral("\"1000\" in \"Competition (indexed value)\"");
    QTest::newRow("NUL in a keyword")
        << searches << QString(QStringLiteral("bad") + QChar(0) + QStringLiteral("shoes"))
        << QStringLiteral("10") << QStringLiteral("control character");
    // The keyword is 300 characters long; the message states the 255 maximum.
    QTest::newRow("keyword too long") << searches << QString(300, u'k') << QStringLiteral("10")
                                      << QStringLiteral("a keyword of 300 characters (at most 255)");
}

void PlannerImportTest::impossibleValuesRefused()
{
    QFETCH(QString, heading);
    QFETCH(QString, keyword);
    QFETCH(QString, cell);
    QFETCH(QString, reason);
    Fixture f;
    QString text = QStringLiteral("Keyword\t%1\ngood shoes\t1\n").arg(heading);
    text += keyword + u'\t' + cell + QStringLiteral("\nmore shoes\t1\n");
    const QString path = f.data.write(QStringLiteral("bad.csv"), Utf16(text));
    QString errors;
    QString year;
    // Read counts all three data rows, and the two good rows are still added around the refused
    // one.
    const ImportCounts counts = kwdb::ImportCsvFile(f.db, path, errors, year);
    // The rest of the file is kept; the refused row is counted and named with its line.
    QCOMPARE(counts.read, 3);
    QCOMPARE(counts.refused, 1);
    QCOMPARE(counts.added, 2);
    QCOMPARE(f.db.KeywordCount(), 2);
    QVERIFY2(errors.startsWith(QStringLiteral("bad.csv: 1 row refused")), qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("line 3: ")), qPrintable(errors));
    QVERIFY2(errors.contains(reason), qPrintable(errors));
    QCOMPARE(f.Cell(QStringLiteral("bad shoes"), QStringLiteral("Keyword")), QStringLiteral("<missing>"));
}

void PlannerImportTest::filesThatAreNoExport_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("the file is empty");
    // A fixed pattern of 4096 bytes, so every run sees the same input.
    QByteArray noise(4096, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 256);
    QTest::newRow("random bytes") << noise << QStringLiteral("no keyword planner export");
    // Data rows without a heading row are not taken for an export.
    QTest::newRow("no heading row") << QByteArray("red shoes,10,0.5\nblue shoes,20,0.1\n")
                                    << QStringLiteral("no keyword planner export");
}

void PlannerImportTest::filesThatAreNoExport()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Fixture f;
    // The column list is taken before the import so the test can show that a refused file adds no
    // column.
    const QStringList columns = f.db.ColumnNames();
    const QString path = f.data.write(QStringLiteral("x.csv"), bytes);
    QString errors;
    QString year;
    const ImportCounts counts = kwdb::ImportCsvFile(f.db, path, errors, year);
    QCOMPARE(counts.Stored(), 0);
    QVERIFY2(errors.startsWith(QStringLiteral("x.csv: Not imported")), qPrintable(errors));
    QVERIFY2(errors.contains(reason), qPrintable(errors));
    QCOMPARE(f.db.CountKeywords(), 0);
    QCOMPARE(f.db.ColumnNames(), columns);
}

void PlannerImportTest::carriageReturnLines()
{
    // Lines ended by CR alone, as old Mac exports end them.
    Fixture f;
    // The heading is not counted as read; only the two data rows are.
    const QString path = f.data.write(QStringLiteral("cr.csv"),
                                      "Keyword,Avg. monthly searches\rred shoes,90\rblue shoes,30\r");
    QString errors;
    QString year;
    const ImportCounts counts = kwdb::ImportCsvFile(f.db, path, errors, year);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QCOMPARE(counts.read, 2);
    QCOMPARE(counts.added, 2);
    QCOMPARE(f.Cell(QStringLiteral("blue shoes"), QStringLiteral("Avg Search Volume")), QStringLiteral("30"));
}

void PlannerImportTest::implausibleMonthColumnsRefused()
{
    // Thousands of month headings would add columns up to SQLite's cap and keep them for ever.
    Fixture f;
    const QStringList columns = f.db.ColumnNames();
    QString heading = QStringLiteral("Keyword");
    QString row = QStringLiteral("shoes");
    // A hundred years of twelve months gives 1200 month headings, the number the error must name.
    for (int year = 1900; year < 2000; ++year) {
        for (const char* month :
             {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
            heading += QStringLiteral("\tSearches: %1 %2").arg(QLatin1String(month)).arg(year);
            row += QStringLiteral("\t10");
        }
    }
    const QString path = f.data.write(QStringLiteral("wide.csv"), Utf16(heading + u'\n' + row + u'\n'));
    QString errors;
    QString year;
    QCOMPARE(kwdb::ImportCsvFile(f.db, path, errors, year).Stored(), 0);
    QVERIFY2(errors.contains(QStringLiteral("1200 month columns")), qPrintable(errors));
    // The whole file is refused, so neither columns nor the one keyword are added.
    QCOMPARE(f.db.ColumnNames(), columns);
    QCOMPARE(f.db.CountKeywords(), 0);
}

void PlannerImportTest::countsComeFromTheStatements()
{
    // Another writer adds keywords while the file is imported: the counts are what this import
    // did, not the difference in the table's size.
    Fixture f;
    TempProfile otherProfile;
    // A second database object without a UI opens the same SQLite file that f.db created.
    CKwDatabase other(otherProfile.profile());
    QVERIFY(other.OpenDatabase(f.data.filePath(QStringLiteral("k.sqlite"))));
    QVERIFY(other.StoreKeywordRow(QStringLiteral("red shoes"), {}));
    QCOMPARE(other.StoreKeywordValues(QStringLiteral("red shoes"), {}), CKwDatabase::StoreResult::Unchanged);
    // Keywords match without regard to case: RED SHOES updates the red shoes row instead of adding
    // another.
    QCOMPARE(
        other.StoreKeywordValues(QStringLiteral("RED SHOES"), {{QStringLiteral("Avg Search Volume"), 5}}),
        CKwDatabase::StoreResult::Updated);
    // The table now holds 51 keywords, all written through the other connection.
    for (int i = 0; i < 50; ++i)
        QVERIFY(other.StoreKeywordRow(QStringLiteral("other %1").arg(i), {}));
    const QString path =
        f.data.write(QStringLiteral("a.csv"),
                     "Keyword,Avg. monthly searches\nred shoes,90\nblue shoes,30\nblue shoes,40\n");
    QString errors;
    QString year;
    const ImportCounts counts = kwdb::ImportCsvFile(f.db, path, errors, year);
    // red shoes already exists, so it is updated. blue shoes is added by its first row and updated
    // by its second: 1 added and 2 updated. That makes 52 keywords, 50 others plus the two shoes.
    QCOMPARE(counts.added, 1);
    QCOMPARE(counts.updated, 2);
    QCOMPARE(f.db.KeywordCount(), 52);
}

void PlannerImportTest::largeFileReadInBlocks()
{
    // Over a megabyte of rows, one CR LF split by the end of the first block the import reads.
    Fixture f;
    QByteArray heading = "Keyword,Avg. monthly searches";
    // Index 1048575 is the last byte of the first 1 MiB, so a CR there leaves its LF at the start
    // of the next block.
    constexpr qsizetype kCrAt = (1 << 20) - 1;
    // Each row is k, a seven-digit zero-padded number and ",1", then CR LF: 12 bytes with the CR
    // at offset 10.
    constexpr qsizetype kRow = 12; // "k0000000,1\r\n", its CR at 10
    // Pads the heading until some row's CR lands at kCrAt. The heading is 29 bytes, and it needs
    // (1048575 − 10 − (size + 2)) divisible by 12. Ten spaces give 1048524 = 12 × 87377, so the
    // row for k0087377 is the one split across blocks.
    while ((kCrAt - 10 - (heading.size() + 2)) % kRow != 0)
        heading += ' ';
    QByteArray bytes = heading + "\r\n";
    constexpr int kRows = 100000;
    for (int i = 0; i < kRows; ++i)
        bytes += "k" + QByteArray::number(i).rightJustified(7, '0') + ",1\r\n";
    // Guards the arithmetic: the byte at the block edge must be that CR.
    QCOMPARE(bytes.at(kCrAt), '\r');
    const QString path = f.data.write(QStringLiteral("big.csv"), bytes);
    QString errors;
    QString year;
    const ImportCounts counts = kwdb::ImportCsvFile(f.db, path, errors, year);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // Every row is read and added exactly once, including the row whose line end straddles the
    // block edge.
    QCOMPARE(counts.read, kRows);
    QCOMPARE(counts.added, kRows);
    QCOMPARE(f.db.KeywordCount(), kRows);
    QCOMPARE(f.Cell(QStringLiteral("k0087374"), QStringLiteral("Avg Search Volume")), QStringLiteral("1"));
}

// Supplies a main function that runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(PlannerImportTest)
#include "tst_plannerimport.moc"
