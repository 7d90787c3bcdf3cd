/*
 * Tests CKwDatabase against SQLite files in temporary folders, with a temporary profile supplying
 * the data directory and the remembered database path. The slots cover opening and creating files,
 * case-insensitive keywords and column names, numeric columns, deletion with progress, filtered
 * and sorted views read row by row through GetQueryCellText, and the lower-level kwdb connection
 * functions. RecordingUi stands in for the user interface, collecting messages and progress titles
 * and cancelling on request. Most slots store keywords, call CountKeywords, and then set or
 * refresh a query before reading any rows.
 */
#include "KeywordFilterCases.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/kwdb/DbAccess.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/KwDbViewRules.h"

#include <QtTest>

namespace {

// Records every message and progress title, and makes SetProgress report a cancel once the chosen
// step is reached.
class RecordingUi : public IKwDbUi
{
public:
    QStringList messages;
    QStringList progressTitles;
    // A negative value never cancels.
    int cancelAfter = -1;
    int steps = 0;
    void ShowMessage(const QString& text) override { messages.append(text); }
    void BeginProgress(const QString& title) override { progressTitles.append(title); }
    // With cancelAfter at 10, calls one to nine return true and the tenth returns false, since
    // ++steps reaches 10, which is not below 10.
    bool SetProgress(int) override { return cancelAfter < 0 || ++steps < cancelAfter; }
};

// The keywords the database shows, in their shown order.
QStringList ShownKeywords(CKwDatabase& db)
{
    QStringList shown;
    // Walks the displayed rows in view order and reads the Keyword column of each.
    for (int row = 0; row < db.DisplayedCount(); ++row)
        shown.append(db.GetQueryCellText(row, QStringLiteral("Keyword")));
    return shown;
}

// Builds "keyword 0" through "keyword n-1", so calls with different counts give prefixes of the
// same series that mid() can cut into ranges.
QStringList Numbered(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(QStringLiteral("keyword %1").arg(i));
    return list;
}

} // namespace

class KwDatabaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ensureOpenCreatesDefault();
    void missingRememberedFileIsForgotten();
    void dataDirectoryStandsInForTheProfile();
    void createRefusesAnExistingFile();
    void keywordsIgnoreCase();
    void apostrophes();
    void monthColumnAddedOnce();
    void numericColumnsRefuseText();
    void longKeywordFails();
    void nullReadsAsUnconverted();
    void deleteShowsProgressAboveHundred();
    void sqlFilterKeepsOrderOutOfCondition();
    void filterTextLikeAnOrderClause();
    void viewFilters_data();
    void viewFilters();
    void badUserConditionShowsNothing();
    void blocksFollowSortOrder();
    void unsortedRowsKeepTableOrder_data();
    void unsortedRowsKeepTableOrder();
    void manyUnsortedRowsKeepTableOrder();
    void twoDatabasesSideBySide();
    void notADatabase();
    void createInMissingFolderReports();
};

void KwDatabaseTest::ensureOpenCreatesDefault()
{
    TempProfile temp;
    TempDataDir data;
    temp.profile().Write(ProfileKeys::DataDirectory, data.path());
    CKwDatabase db(temp.profile());
    // With no remembered file, EnsureOpen creates KwDatabase.sqlite in the data directory.
    QVERIFY(db.EnsureOpen());
    QVERIFY(QFileInfo(data.filePath(QStringLiteral("KwDatabase.sqlite"))).isFile());
    QCOMPARE(db.ColumnNames(),
             (QStringList{QStringLiteral("SID"), QStringLiteral("Keyword"),
                          QStringLiteral("Avg Search Volume"), QStringLiteral("Advertiser Competition")}));
    QCOMPARE(db.KeywordCount(), 0);
    // The new table has no rows, so RefreshQuery returns false and nothing is displayed.
    QVERIFY(!db.RefreshQuery());
    QCOMPARE(db.DisplayedCount(), 0);
    // The created file becomes the remembered database in the profile.
    QCOMPARE(QFileInfo(temp.profile().Get(ProfileKeys::LastKeywordDatabase)).fileName(),
             QStringLiteral("KwDatabase.sqlite"));
}

void KwDatabaseTest::missingRememberedFileIsForgotten()
{
    TempProfile temp;
    TempDataDir data;
    temp.profile().Write(ProfileKeys::DataDirectory, data.path());
    temp.profile().Write(ProfileKeys::LastKeywordDatabase, data.filePath(QStringLiteral("gone.sqlite")));
    CKwDatabase db(temp.profile());
    // The remembered file does not exist, so the default file is created instead.
    QVERIFY(db.EnsureOpen());
    QCOMPARE(QFileInfo(db.FilePath()).fileName(), QStringLiteral("KwDatabase.sqlite"));
}

void KwDatabaseTest::dataDirectoryStandsInForTheProfile()
{
    TempProfile temp;
    TempDataDir profileData;
    TempDataDir given;
    temp.profile().Write(ProfileKeys::DataDirectory, profileData.path());
    {
        // Creating this file through the profile's data directory makes it the remembered
        // database.
        CKwDatabase remembered(temp.profile());
        QVERIFY(remembered.CreateDatabase(profileData.filePath(QStringLiteral("remembered.sqlite"))));
    }
    CKwDatabase db(temp.profile());
    // The directory given here takes precedence over both the profile's data directory and the
    // remembered file.
    db.SetDataDirectory(given.filePath(QStringLiteral("sub")));
    QCOMPARE(db.DefaultFilePath(), given.filePath(QStringLiteral("sub/KwDatabase.sqlite")));
    QVERIFY(db.EnsureOpen());
    QCOMPARE(db.FilePath(), given.filePath(QStringLiteral("sub/KwDatabase.sqlite")));
    QVERIFY(QFileInfo(db.FilePath()).isFile());
    // Nothing was created in the profile's data directory.
    QVERIFY(!QFileInfo::exists(profileData.filePath(QStringLiteral("KwDatabase.sqlite"))));
}

void KwDatabaseTest::createRefusesAnExistingFile()
{
    TempProfile temp;
    TempDataDir data;
    RecordingUi ui;
    const QString path = data.filePath(QStringLiteral("k.sqlite"));
    {
        CKwDatabase db(temp.profile());
        QVERIFY(db.CreateDatabase(path));
        // An empty value map still stores the keyword row.
        QVERIFY(db.StoreKeywordRow(QStringLiteral("kept"), {}));
    }
    CKwDatabase db(temp.profile(), &ui);
    QVERIFY(db.OpenDatabase(path));
    // An existing file is refused and reported with a message naming the path.
    QVERIFY(!db.CreateDatabase(path));
    QCOMPARE(ui.messages, QStringList{path + QStringLiteral(" already exists.")});
    QVERIFY(db.IsConnected()); // the open database stays open
    QCOMPARE(db.CountKeywords(), 1);
    // A path that names a folder is refused as well.
    QVERIFY(!db.CreateDatabase(data.path())); // a folder is refused too
    // Replace overwrites the existing file, so the stored keyword is gone.
    QVERIFY(db.CreateDatabase(path, CKwDatabase::ExistingFile::Replace));
    QCOMPARE(db.CountKeywords(), 0);
}

void KwDatabaseTest::keywordsIgnoreCase()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    QVERIFY(db.SetKeywordValue(QStringLiteral("shoes"), QStringLiteral("Keyword"), QStringLiteral("shoes")));
    // Keywords and column names both match regardless of case, so this updates the same row
    // instead of adding one.
    QVERIFY(db.SetKeywordValue(QStringLiteral("Shoes"), QStringLiteral("keyword"), QStringLiteral("Shoes")));
    QCOMPARE(db.CountKeywords(), 1);
    // The lookup ignores case and returns the keyword with the casing it was stored in.
    QCOMPARE(db.FindStoredKeyword(QStringLiteral("SHOES")), QStringLiteral("shoes"));
    QVERIFY(db.SetKeywordValue(QStringLiteral("SHOES"), QStringLiteral("Avg Search Volume"),
                               QStringLiteral("40")));
    QVERIFY(db.RefreshQuery());
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("avg search volume")), QStringLiteral("40"));
    // Storing a row under a differently cased keyword updates the existing row, so the count stays
    // 1.
    QVERIFY(db.StoreKeywordRow(QStringLiteral("sHoEs"), {{QStringLiteral("Avg Search Volume"), 50}}));
    QCOMPARE(db.CountKeywords(), 1);
}

void KwDatabaseTest::apostrophes()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    const QString keyword = QStringLiteral("men's shoes");
    QVERIFY(db.SetKeywordValue(keyword, QStringLiteral("Keyword"), keyword));
    QVERIFY(db.SetKeywordValue(keyword, QStringLiteral("Avg Search Volume"), QStringLiteral("12")));
    QCOMPARE(db.FindStoredKeyword(keyword), keyword);
    db.CountKeywords();
    // An apostrophe in the filter text must still match the stored keyword.
    QVERIFY(db.SetQuery(kwdb::KeywordQuery::FromFilterText(QStringLiteral("men's"))));
    QCOMPARE(db.DisplayedCount(), 1);
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Avg Search Volume")), QStringLiteral("12"));
    // Only the keyword that exists is deleted, and the return value counts actual deletions.
    QCOMPARE(db.DeleteKeywords({keyword, QStringLiteral("not there")}), 1);
    // KeywordCount reflects the deletion without another CountKeywords.
    QCOMPARE(db.KeywordCount(), 0);
}

void KwDatabaseTest::monthColumnAddedOnce()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    for (const QString& k : {QStringLiteral("a"), QStringLiteral("b")})
        QVERIFY(db.SetKeywordValue(k, QStringLiteral("Keyword"), k));
    db.CountKeywords();
    // Setting a number in an unknown column adds that column.
    QVERIFY(db.SetKeywordNumber(QStringLiteral("a"), QStringLiteral("March 2011"), 5));
    // The column name matches case-insensitively, so no second month column appears: 4 default
    // columns plus 1 gives 5.
    QVERIFY(db.SetKeywordNumber(QStringLiteral("b"), QStringLiteral("march 2011"), 6));
    QCOMPARE(db.ColumnNames().size(), 5);
    QCOMPARE(db.ColumnNames().last(), QStringLiteral("March 2011"));
    // Only "b", with 6, is above 5.
    QVERIFY(db.SetQuery(kwdb::KeywordQuery::FromSql(QStringLiteral("[March 2011] > 5"))));
    QCOMPARE(db.DisplayedCount(), 1);
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Keyword")), QStringLiteral("b"));
    QStringList names;
    db.CloseDatabase();
    QVERIFY(db.OpenDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    // After reopening, the added column is still there.
    QCOMPARE(db.ColumnNames().last(), QStringLiteral("March 2011"));
}

void KwDatabaseTest::numericColumnsRefuseText()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    QVERIFY(db.SetKeywordValue(QStringLiteral("k"), QStringLiteral("Keyword"), QStringLiteral("k")));
    // A numeric column refuses text that is not a number.
    QVERIFY(!db.SetKeywordValue(QStringLiteral("k"), QStringLiteral("Advertiser Competition"),
                                QStringLiteral("Low")));
    // An empty string is refused for a numeric column too.
    QVERIFY(!db.SetKeywordValue(QStringLiteral("k"), QStringLiteral("Avg Search Volume"), QString()));
    QVERIFY(db.SetKeywordValue(QStringLiteral("k"), QStringLiteral("Advertiser Competition"),
                               QStringLiteral("0.5")));
    db.CountKeywords();
    QVERIFY(db.RefreshQuery());
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Advertiser Competition")), QStringLiteral("0.5"));
    // A column that was never set reads as an empty string.
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Avg Search Volume")), QString());
}

void KwDatabaseTest::longKeywordFails()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    const QString fits(255, u'x');
    const QString tooLong(256, u'y');
    // 255 characters is the longest keyword accepted.
    QVERIFY(db.SetKeywordValue(fits, QStringLiteral("Keyword"), fits));
    QVERIFY(!db.SetKeywordValue(tooLong, QStringLiteral("Keyword"), tooLong));
    // StoreKeywordRow refuses the 256-character keyword as well, leaving one keyword.
    QVERIFY(!db.StoreKeywordRow(tooLong, {}));
    QCOMPARE(db.CountKeywords(), 1);
}

void KwDatabaseTest::nullReadsAsUnconverted()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    QVERIFY(db.SetKeywordValue(QStringLiteral("k"), QStringLiteral("Keyword"), QStringLiteral("k")));
    CDbConnection connection;
    // Registers the database file under the source name "Other" for a separate connection.
    QCOMPARE(kwdb::ConfigureDataSource(&connection, QStringLiteral("Other"), db.FilePath(), QString(), true,
                                       false),
             0);
    QCOMPARE(kwdb::ConnectDataSource(&connection, QStringLiteral("Other"), QStringLiteral(";"), QString(),
                                     false, true),
             0);
    // Connecting the same connection a second time reports kAlreadyConnected.
    QCOMPARE(kwdb::ConnectDataSource(&connection, QStringLiteral("Other"), QString(), QString(), false, true),
             DbStatus::kAlreadyConnected);
    QVariant value;
    // The key "K" finds the row stored as "k", but its Avg Search Volume was never set, so the
    // null value is reported as kUnconvertedType.
    QCOMPARE(kwdb::LookupValue(&connection, QStringLiteral("Keywords"), QStringLiteral("Avg Search Volume"),
                               QStringLiteral("Keyword"), QStringLiteral("K"), value),
             DbStatus::kUnconvertedType);
    QCOMPARE(kwdb::LookupValue(&connection, QStringLiteral("Keywords"), QStringLiteral("Keyword"),
                               QStringLiteral("Keyword"), QStringLiteral("none"), value),
             DbStatus::kNoRow);
    // An empty table name is refused as a bad argument.
    QCOMPARE(kwdb::LookupValue(&connection, QString(), QStringLiteral("Keyword"), QStringLiteral("Keyword"),
                               QStringLiteral("k"), value),
             DbStatus::kBadArgument);
    // This connection reports kStatementFailed for the DELETE, and the row count that follows is
    // still 1.
    QCOMPARE(kwdb::ExecuteStatement(&connection, QStringLiteral("DELETE FROM [Keywords]")),
             DbStatus::kStatementFailed);
    int count = -1;
    QCOMPARE(kwdb::CountRows(&connection, QStringLiteral("Keywords"), count), 0);
    QCOMPARE(count, 1);
    // A table that does not exist gives kSourceRefused.
    QCOMPARE(kwdb::CountRows(&connection, QStringLiteral("Missing"), count), DbStatus::kSourceRefused);
}

void KwDatabaseTest::deleteShowsProgressAboveHundred()
{
    TempProfile temp;
    TempDataDir data;
    RecordingUi ui;
    CKwDatabase db(temp.profile(), &ui);
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    // The 301 inserts are grouped between BeginBatch and CommitBatch.
    db.BeginBatch();
    for (const QString& k : Numbered(301))
        db.StoreKeywordRow(k, {});
    db.CommitBatch();
    db.CountKeywords();
    // Deleting 100 keywords shows no progress.
    QCOMPARE(db.DeleteKeywords(Numbered(100)), 100);
    QVERIFY(ui.progressTitles.isEmpty());
    // Deleting 101 keywords (keyword 100 to keyword 200) shows the progress title, leaving keyword
    // 201 to keyword 300.
    QCOMPARE(db.DeleteKeywords(Numbered(201).mid(100)), 101);
    QCOMPARE(ui.progressTitles, QStringList{QStringLiteral("Deleting Keywords")});
    QCOMPARE(db.KeywordCount(), 100);
    ui.cancelAfter = 10;
    ui.steps = 0;
    // Cancelled after ten keywords, the first of which was already gone.
    QCOMPARE(db.DeleteKeywords(Numbered(301).mid(200)), 9);
    // 100 minus 9 leaves 91 keywords for DeleteAllKeywords to remove.
    QCOMPARE(db.DeleteAllKeywords(), 91);
    QCOMPARE(db.KeywordCount(), 0);
}

void KwDatabaseTest::sqlFilterKeepsOrderOutOfCondition()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    for (const QString& k : {QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("Avocado")})
        QVERIFY(db.SetKeywordValue(k, QStringLiteral("Keyword"), k));
    db.CountKeywords();
    QVERIFY(db.SetQuery(
        kwdb::KeywordQuery::FromSql(QStringLiteral("[Keyword] Like 'a%' ORDER BY [Keyword] DESC"))));
    QCOMPARE(db.Condition(), QStringLiteral("[Keyword] Like 'a%'"));
    QCOMPARE(db.Statement(), QStringLiteral("SELECT * FROM [Keywords] WHERE [Keyword] Like 'a%'"));
    QCOMPARE(db.DisplayedCount(), 2);
    // The descending order is case-insensitive: "avocado" sorts after "apple", so "Avocado" comes
    // first, and "banana" is excluded by the condition.
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Keyword")), QStringLiteral("Avocado"));
    QCOMPARE(db.GetQueryCellText(1, QStringLiteral("Keyword")), QStringLiteral("apple"));
    // Sorting on "#" leaves "Avocado" in the first row.
    db.SortQuery(QStringLiteral("#"), false);
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Keyword")), QStringLiteral("Avocado"));
    db.SortQuery(QStringLiteral("Keyword"), true);
    // An ascending sort on Keyword puts "apple" first.
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Keyword")), QStringLiteral("apple"));
    QCOMPARE(db.DisplayedCount(), 2);
}

// Words of the filter text are the user's, not a clause of the statement.
void KwDatabaseTest::filterTextLikeAnOrderClause()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    for (const QString& k :
         {QStringLiteral("order by phone"), QStringLiteral("shoes"), QStringLiteral("pizza order by mail")})
        QVERIFY(db.StoreKeywordRow(k, {}));
    db.CountKeywords();
    QVERIFY(db.SetQuery(kwdb::KeywordQuery::FromFilterText(QStringLiteral("order by"))));
    // The filter text goes in as a bound value, so "order by" stays a search term and is not read
    // as a clause.
    QCOMPARE(db.Condition(), QStringLiteral("[Keyword] Like ?"));
    QCOMPARE(db.CurrentSelect().values, QVariantList{QStringLiteral("%order by%")});
    // Both keywords that contain the phrase are shown, in the order they were stored.
    QCOMPARE(db.DisplayedCount(), 2);
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Keyword")), QStringLiteral("order by phone"));
    // A descending sort puts "pizza order by mail" ahead of "order by phone".
    db.SortQuery(QStringLiteral("Keyword"), false);
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Keyword")), QStringLiteral("pizza order by mail"));
    QCOMPARE(db.GetQueryCellText(1, QStringLiteral("Keyword")), QStringLiteral("order by phone"));
}

// The same table runs against a server in tst_pgkeyworddb.
void KwDatabaseTest::viewFilters_data()
{
    // The rows come from the shared filter cases in KeywordFilterCases.h.
    AddFilterCaseRows();
}

void KwDatabaseTest::viewFilters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    // Stores the keywords those shared cases expect.
    QVERIFY(StoreFilterCaseKeywords(db));
    QVERIFY(db.SetQuery(FilterCaseQuery(text)));
    QCOMPARE(ShownKeywords(db), shown);
}

void KwDatabaseTest::badUserConditionShowsNothing()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    QVERIFY(db.StoreKeywordRow(QStringLiteral("a"), {}));
    db.CountKeywords();
    // An unknown column makes SetQuery fail, and the view shows no rows instead of keeping the
    // previous ones.
    QVERIFY(!db.SetQuery(kwdb::KeywordQuery::FromSql(QStringLiteral("[No Such Column] = 1"))));
    QCOMPARE(db.DisplayedCount(), 0);
    // A LIKE pattern with an unclosed bracket fails the same way.
    QVERIFY(!db.SetQuery(kwdb::KeywordQuery::FromSql(QStringLiteral("[Keyword] Like '[ab'"))));
    QCOMPARE(db.DisplayedCount(), 0);
    // A default query shows the stored row again.
    QVERIFY(db.SetQuery(kwdb::KeywordQuery()));
    QCOMPARE(db.DisplayedCount(), 1);
}

void KwDatabaseTest::blocksFollowSortOrder()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    db.BeginBatch();
    for (int i = 0; i < 250; ++i)
        db.StoreKeywordRow(QStringLiteral("kw %1").arg(i, 3, 10, QChar(u'0')),
                           {{QStringLiteral("Avg Search Volume"), i}});
    db.CommitBatch();
    db.CountKeywords();
    QVERIFY(db.RefreshQuery());
    QCOMPARE(db.DisplayedCount(), 250);
    QCOMPARE(db.GetQueryCellText(249, QStringLiteral("Keyword")), QStringLiteral("kw 249"));
    // SIDs start at 1 in storage order, so row 120 holds SID 121.
    QCOMPARE(db.GetQueryCellText(120, QStringLiteral("SID")), QStringLiteral("121"));
    db.SortQuery(QStringLiteral("Avg Search Volume"), false);
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("Keyword")), QStringLiteral("kw 249"));
    // Sorted by volume descending, row r holds volume 249 - r, so row 150 holds 99.
    QCOMPARE(db.GetQueryCellText(150, QStringLiteral("Avg Search Volume")), QStringLiteral("99"));
    // A row past the end and an unknown column both read as empty.
    QCOMPARE(db.GetQueryCellText(250, QStringLiteral("Keyword")), QString());
    QCOMPARE(db.GetQueryCellText(0, QStringLiteral("No Column")), QString());
}

void KwDatabaseTest::unsortedRowsKeepTableOrder_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    const QStringList all = {QStringLiteral("zebra shoes"), QStringLiteral("apple shoes"),
                             QStringLiteral("Mango hat"), QStringLiteral("banana shoes"),
                             QStringLiteral("apricot hat")};
    QTest::newRow("all") << QString() << QString() << all;
    QTest::newRow("all after a delete")
        << QStringLiteral("Mango hat") << QString() << QStringList{all[0], all[1], all[3], all[4]};
    QTest::newRow("all after the first is deleted")
        << QStringLiteral("zebra shoes") << QString() << all.mid(1);
    QTest::newRow("contains") << QString() << QStringLiteral("shoes") << QStringList{all[0], all[1], all[3]};
    // The filter text takes a LIKE pattern, here a prefix.
    QTest::newRow("prefix") << QString() << QStringLiteral("a%") << QStringList{all[1], all[4]};
    // A '|' in the filter text joins alternatives, and the matches keep their stored order.
    QTest::newRow("or") << QString() << QStringLiteral("hat|zebra") << QStringList{all[0], all[2], all[4]};
}

// With no sort chosen the rows come in the order they were stored, not in keyword order.
void KwDatabaseTest::unsortedRowsKeepTableOrder()
{
    QFETCH(QString, deleted);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    for (const QString& k :
         {QStringLiteral("zebra shoes"), QStringLiteral("apple shoes"), QStringLiteral("Mango hat"),
          QStringLiteral("banana shoes"), QStringLiteral("apricot hat")})
        QVERIFY(db.StoreKeywordRow(k, {}));
    // Deletes before counting, so the view starts with a gap in the table.
    if (!deleted.isEmpty())
        QCOMPARE(db.DeleteKeywords({deleted}), 1);
    db.CountKeywords();
    QVERIFY(db.SetQuery(kwdb::KeywordQuery::FromFilterText(text)));
    QCOMPARE(ShownKeywords(db), shown);
    // Opening the file again shows every keyword the same way.
    if (text.isEmpty()) {
        CKwDatabase again(temp.profile());
        QVERIFY(again.OpenDatabase(db.FilePath()));
        QCOMPARE(ShownKeywords(again), shown);
    }
}

// Several blocks of rows stored against keyword order, with a gap in their ids.
void KwDatabaseTest::manyUnsortedRowsKeepTableOrder()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase db(temp.profile());
    QVERIFY(db.CreateDatabase(data.filePath(QStringLiteral("k.sqlite"))));
    db.BeginBatch();
    // Stored from kw 299 down to kw 000, so ids rise as keywords fall.
    for (int i = 299; i >= 0; --i)
        db.StoreKeywordRow(QStringLiteral("kw %1").arg(i, 3, 10, QChar(u'0')), {});
    db.CommitBatch();
    // Removing kw 150 leaves a gap in the ids in the middle of the table.
    QCOMPARE(db.DeleteKeywords({QStringLiteral("kw 150")}), 1);
    db.CountKeywords();
    QVERIFY(db.SetQuery(kwdb::KeywordQuery()));
    QCOMPARE(db.DisplayedCount(), 299);
    for (const int row : {0, 99, 148, 149, 200, 298}) {
        // Rows before the gap hold 299 - row; from row 149 on they hold 298 - row. For example,
        // row 148 is kw 151, and row 149 is kw 149 because kw 150 is gone.
        const int number = row < 149 ? 299 - row : 298 - row;
        QCOMPARE(db.GetQueryCellText(row, QStringLiteral("Keyword")),
                 QStringLiteral("kw %1").arg(number, 3, 10, QChar(u'0')));
    }
}

void KwDatabaseTest::twoDatabasesSideBySide()
{
    TempProfile temp;
    TempDataDir data;
    CKwDatabase first(temp.profile());
    CKwDatabase second(temp.profile());
    QVERIFY(first.CreateDatabase(data.filePath(QStringLiteral("1.sqlite"))));
    QVERIFY(second.CreateDatabase(data.filePath(QStringLiteral("2.sqlite"))));
    QVERIFY(first.StoreKeywordRow(QStringLiteral("one"), {}));
    QCOMPARE(first.CountKeywords(), 1);
    // Each instance keeps its own file and connection, so the second sees none of the first's
    // rows.
    QCOMPARE(second.CountKeywords(), 0);
}

void KwDatabaseTest::notADatabase()
{
    TempProfile temp;
    TempDataDir data;
    // A file of 4096 'j' bytes has the right name but is not a database.
    const QString path = data.write(QStringLiteral("junk.sqlite"), QByteArray(4096, 'j'));
    CKwDatabase db(temp.profile());
    QVERIFY(!db.OpenDatabase(path));
    QVERIFY(!db.IsConnected());
    // The failed open leaves no connection and no columns.
    QVERIFY(db.ColumnNames().isEmpty());
    // A folder path cannot be opened either.
    QVERIFY(!db.OpenDatabase(data.path()));
}

void KwDatabaseTest::createInMissingFolderReports()
{
    TempProfile temp;
    TempDataDir data;
    RecordingUi ui;
    CKwDatabase db(temp.profile(), &ui);
    QVERIFY(!db.CreateDatabase(data.filePath(QStringLiteral("no/such/folder/k.sqlite"))));
    QCOMPARE(ui.messages.size(), 1);
    // One message is reported, starting with the SQL error text.
    QVERIFY(ui.messages.first().startsWith(QStringLiteral("SQL Error - Unable to create data source.\n")));
    // An empty path gives kBadArgument.
    QCOMPARE(kwdb::CreateAccessFile(QString()), DbStatus::kBadArgument);
}

QTEST_GUILESS_MAIN(KwDatabaseTest)
#include "tst_kwdatabase.moc"
