#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class CKwDatabase;

namespace kwdb {

// Import of keyword planner exports (CSV or tab-separated, any of the known layouts and
// interface languages) into the keyword database.

// True when the heading is one of the canonical heading's names in the column-name table.
bool ColumnMatches(CKwDatabase& db, const QString& heading, const QString& canonical);

// The heading with a known synonym replaced by its canonical name.
QString CanonicalHeading(const QString& heading);

// One line of an export as fields: tab-separated when it holds a tab after its first character,
// else comma-separated with double quotes. Decimal commas become points.
QStringList SplitImportLine(const QString& line);

// Stores one row under its headings; month columns take the year unless the heading names its
// own. True when anything was stored.
bool ImportCsvRow(CKwDatabase& db, const QStringList& headings, const QStringList& values,
                  const QString& year);

} // namespace kwdb

// What an import did: data rows read (after the heading row), keywords added, and stores that
// updated a keyword already there (also one met earlier in the same file: exports repeat
// keywords), each counted from its own statement. Rows that stored nothing are read but neither
// added nor updated; refused rows held a value no planner writes and stored nothing.
struct ImportCounts
{
    int read = 0;
    int added = 0;
    int updated = 0;
    int refused = 0;

    int Stored() const { return added + updated; }
    ImportCounts& operator+=(const ImportCounts& other)
    {
        read += other.read;
        added += other.added;
        updated += other.updated;
        refused += other.refused;
        return *this;
    }
};

namespace kwdb {

// Imports one file in one transaction. An empty year is set from the file's creation time
// (ImportYearFor). The lines may end in CR LF, LF or CR. The error text names the file on each of
// its lines: "Unable To Open File.", "Contains only one column." (the rest is imported), a file
// refused whole (over the import limit, empty, without a heading row with a keyword column, with
// more month columns than an export holds), rows refused for values a planner cannot write (the
// first few with their line numbers; the rest of the file is imported), and "Unable To Save The
// Keywords: REASON" when the database refused the writes (a read-only or full disk: then nothing
// of the file is kept).
ImportCounts ImportCsvFile(CKwDatabase& db, const QString& path, QString& errors, QString& year);

// Exports carried no year: one created in 2008 to 2019 takes its year (the year before in
// January); any other time, or none, takes the current year.
int ImportYearFor(const QDateTime& created, const QDate& today);

} // namespace kwdb

struct FolderImport
{
    ImportCounts total;
    QString errors;                                      // one line per failed file
    std::vector<std::pair<QString, ImportCounts>> files; // file name and counts, in import order
};

namespace kwdb {

inline const QString kImportFailedPrompt = QStringLiteral("Import failed for one or more files");

// Imports the files in order, each with its own year, with progress and cancel (between files)
// through the database's UI; collected errors are shown as one list unless the caller shows them.
FolderImport ImportCsvFiles(CKwDatabase& db, const QStringList& paths, bool showErrors = true);
// The "*.csv" files of a folder, by name.
QStringList CsvFilesOfFolder(const QString& folder);
// Imports every "*.csv" file of the folder (ImportCsvFiles).
FolderImport ImportCsvFolder(CKwDatabase& db, const QString& folder);
// The collected errors as the error list shows them (CR LF line ends).
QString ImportErrorListText(const QString& errors);

// The message of an import refused by the "Keyword Import Limit" setting: the limit and where to
// change it.
QString ImportLimitMessage(int keywords, int limit);

// Whether an import may start: the database opens ("Error: The database is not open!" when not)
// and holds no more keywords than the limit (ImportLimitMessage).
bool ImportAllowed(CKwDatabase& db);

// The view's "Import CSV" and "Import Folder" after their dialogs: the open and size checks with
// their messages, then the import. Return the rows stored, or -1 when refused.
int ImportCsvCommand(CKwDatabase& db, const QString& path, QString* errors = nullptr,
                     ImportCounts* counts = nullptr);
int ImportFolderCommand(CKwDatabase& db, const QString& folder, FolderImport* result = nullptr);

} // namespace kwdb
