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
// keywords). Rows that stored nothing are read but neither added nor updated.
struct ImportCounts
{
    int read = 0;
    int added = 0;
    int updated = 0;

    int Stored() const { return added + updated; }
    ImportCounts& operator+=(const ImportCounts& other)
    {
        read += other.read;
        added += other.added;
        updated += other.updated;
        return *this;
    }
};

namespace kwdb {

// Imports one file in one transaction. An empty year is set from the file's creation time
// (ImportYearFor). Errors are "NAME: Unable To Open File.", "NAME: Contains only one column." and,
// when the transaction could not be committed (a full disk), "NAME: Unable To Save The Keywords."
// with nothing added or updated.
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

// Imports every "*.csv" file of the folder, each with its own year, with progress and cancel
// through the database's UI; collected errors are shown as one list.
FolderImport ImportCsvFolder(CKwDatabase& db, const QString& folder);

// The view's "Import CSV" and "Import Folder" after their dialogs: the open and size checks with
// their messages, then the import. Return the rows stored, or -1 when refused.
int ImportCsvCommand(CKwDatabase& db, const QString& path, QString* errors = nullptr,
                     ImportCounts* counts = nullptr);
int ImportFolderCommand(CKwDatabase& db, const QString& folder, FolderImport* result = nullptr);

} // namespace kwdb
