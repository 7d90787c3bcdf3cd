/*
 * Implements the "db" verbs, which create the keyword database and count, list the columns of,
 * import into, query and delete from it. Each verb takes its options out of the arguments before
 * checking what is left, opens the database through OpenFor, and reports a failure on stderr with
 * status 1. Create and import swap the database's UI object for the duration of one core call and
 * put the previous one back afterwards. Query and import write their tables on stdout, while
 * progress, totals and errors go to stderr.
 */
#include "cli/CliKwDbUi.h"
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/app/ApplicationContext.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/PlannerImport.h"
#include "core/kwdb/ServerAddress.h"
#include "core/settings/Profile.h"

#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

// Opens --db PATH, else the default database of --data-dir DIR, else the remembered or default
// database of the profile.
bool OpenFor(CliContext& c, CKwDatabase&)
{
    // The database is chosen from the application options, as the comment above says. The message
    // depends on whether a path was set: without one it says the database is not open, with one
    // that it could not be opened.
    if (c.app.OpenKeywordDatabase())
        return true;
    c.err << (c.app.Options().databasePath.isEmpty() ? "Error: The database is not open!\n"
                                                     : "Unable to open Database\n");
    return false;
}

int CreateVerb(CliContext& c)
{
    // The flag is taken first, so only the optional PATH should remain; more than one leftover
    // argument is a usage error.
    const bool replace = c.TakeFlag(QStringLiteral("--replace"));
    if (c.args.size() > 1)
        return c.UsageError();
    CKwDatabase& db = c.app.KeywordDatabase();
    // This verb tells its own failure unless the core told the reason already.
    CliKwDbUi ui(c.err, c.verb);
    // The verb's UI is installed only around CreateDatabase and the previous one is restored
    // whatever the result. ui.Told() then says whether the core already explained the failure,
    // which avoids a second message.
    IKwDbUi* const previous = db.Ui();
    db.SetUi(&ui);
    // With no argument, the default file path is used. A server address is passed as typed, while
    // a file path is made absolute against the current directory.
    const QString path = c.args.isEmpty() ? db.DefaultFilePath()
                         : kwdb::IsServerAddress(c.args.first())
                             ? c.args.first()
                             : QFileInfo(c.args.first()).absoluteFilePath();
    const auto existing = replace ? CKwDatabase::ExistingFile::Replace : CKwDatabase::ExistingFile::Refuse;
    const bool created = db.CreateDatabase(path, existing);
    db.SetUi(previous);
    if (!created) {
        if (!ui.Told())
            c.err << "Unable to create the database " << kwdb::AddressWithoutPassword(path) << "\n";
        return 1;
    }
    return 0;
}

// The import limit's message, with the way to change it from here.
QString LimitRefusal(CliContext& c, CKwDatabase& db)
{
    // The message is built from the current keyword count and the profile's import limit, followed
    // by the command line that changes that limit.
    return kwdb::ImportLimitMessage(db.KeywordCount(), c.profile.Get(ProfileKeys::KeywordImportLimit)) +
           QStringLiteral(
               "\nOn the command line: fernbrook-cli profile set Settings \"Keyword Import Limit\" "
               "NUMBER --int");
}

void PrintCounts(CliContext& c, const QString& name, const ImportCounts& counts)
{
    // One tab-separated line per file, matching the heading "File Read Added Updated".
    c.out << name << "\t" << counts.read << "\t" << counts.added << "\t" << counts.updated << "\n";
}

int CountVerb(CliContext& c)
{
    CKwDatabase& db = c.app.KeywordDatabase();
    if (!OpenFor(c, db))
        return 1;
    c.out << db.KeywordCount() << "\n";
    return 0;
}

int ColumnsVerb(CliContext& c)
{
    CKwDatabase& db = c.app.KeywordDatabase();
    if (!OpenFor(c, db))
        return 1;
    for (const QString& name : db.ColumnNames())
        c.out << name << "\n";
    return 0;
}

int ImportVerb(CliContext& c)
{
    CKwDatabase& db = c.app.KeywordDatabase();
    const QString folder = c.TakeOption(QStringLiteral("--folder"));
    if (!OpenFor(c, db))
        return 1;
    if (folder.isEmpty() && c.args.isEmpty())
        return c.UsageError();
    // Exports repeat keywords: rows read, keywords added and keywords updated differ.
    c.out << "File\tRead\tAdded\tUpdated\n";
    ImportCounts total;
    int files = 0;
    bool failed = false;
    if (!folder.isEmpty()) {
        FolderImport result;
        // A negative result from the folder import is taken as the import limit's refusal. It ends
        // the verb before any file argument is read.
        if (kwdb::ImportFolderCommand(db, folder, &result) < 0) {
            c.err << LimitRefusal(c, db) << "\n";
            return 1;
        }
        for (const auto& [name, counts] : result.files)
            PrintCounts(c, name, counts);
        // The folder's errors are written together. Any error makes the exit status 1, but the
        // folder's counts still go into the totals.
        c.err << result.errors;
        failed = !result.errors.isEmpty();
        total += result.total;
        files += int(result.files.size());
    }
    // A terminal shows the file being read and how far through the files the import is; the
    // files' errors follow once the progress line is gone.
    auto progress = std::make_unique<CCliProgress>(c.err, c.verb);
    QString fileErrors;
    for (qsizetype i = 0; i < c.args.size(); ++i) {
        const QString name = QFileInfo(c.args[i]).fileName();
        // The percentage is shown before each file is read: with 4 files it shows 0, 25, 50 and
        // 75.
        progress->UpdatePercent(int(i * 100 / c.args.size()), name);
        QString errors;
        ImportCounts counts;
        // Errors are printed once, below; the message box of the command is not wanted here.
        IKwDbUi* const ui = db.Ui();
        db.SetUi(nullptr);
        const int rows = kwdb::ImportCsvCommand(db, c.args[i], &errors, &counts);
        db.SetUi(ui);
        // A negative row count stops the loop. The counts of files already read stay printed. A
        // database that is still connected means the limit refused the import; otherwise the
        // connection was lost.
        if (rows < 0) {
            progress.reset();
            c.err << fileErrors;
            if (db.IsConnected())
                c.err << LimitRefusal(c, db) << "\n";
            else
                c.err << "Error: The database is not open!\n";
            return 1;
        }
        PrintCounts(c, name, counts);
        // Flushing after each file makes every file's counts appear as soon as it is read.
        c.out.flush();
        total += counts;
        ++files;
        if (!errors.isEmpty()) {
            fileErrors += errors + u'\n';
            failed = true;
        }
    }
    progress.reset();
    c.err << fileErrors;
    c.err << "Imported " << files << (files == 1 ? " file: " : " files: ") << total.read << " rows read, "
          << total.added << " keywords added, " << total.updated << " updated";
    if (total.refused > 0)
        c.err << ", " << total.refused << " refused";
    c.err << "\n";
    // The totals are printed even when a file or the folder had errors, but those errors make the
    // status 1.
    return failed ? 1 : 0;
}

int QueryVerb(CliContext& c)
{
    CKwDatabase& db = c.app.KeywordDatabase();
    // The options are taken before the database is opened, so they are never mistaken for TEXT.
    const QString sortColumn = kwdb::SortColumnFor(c.TakeOption(QStringLiteral("--sort")));
    const bool descending = c.TakeFlag(QStringLiteral("--desc"));
    const bool sql = c.TakeFlag(QStringLiteral("--sql"));
    if (!OpenFor(c, db))
        return 1;
    if (c.args.size() > 1)
        return c.UsageError();
    const QString text = c.args.isEmpty() ? QString() : c.args.first().trimmed();
    // With --sql, TEXT is read as SQL; otherwise it is the filter text described in the help.
    const kwdb::KeywordQuery query = sql ? kwdb::KeywordQuery::FromSql(text, sortColumn, descending)
                                         : kwdb::KeywordQuery::FromFilterText(text, sortColumn, descending);
    const QStringList columns = db.ColumnNames();
    // A query that fails on a database with no keywords is not reported; the verb goes on and
    // prints the heading line only.
    if (!db.SetQuery(query) && db.KeywordCount() > 0) {
        c.err << "The filter could not be applied: " << text << "\n";
        return 1;
    }
    CTsvTable table(c.out, columns);
    // Prints the rows the query displays, with the cells in ColumnNames order, the same order as
    // the heading.
    for (int row = 0; row < db.DisplayedCount(); ++row) {
        QStringList cells;
        for (const QString& column : columns)
            cells.append(db.GetQueryCellText(row, column));
        table.AddRow(cells);
    }
    return 0;
}

int DeleteVerb(CliContext& c)
{
    CKwDatabase& db = c.app.KeywordDatabase();
    const bool all = c.TakeFlag(QStringLiteral("--all"));
    if (!OpenFor(c, db))
        return 1;
    // Exactly one of --all or a list of keywords must be given: both, or neither, is a usage
    // error.
    if (all == !c.args.isEmpty())
        return c.UsageError();
    const int deleted = all ? db.DeleteAllKeywords() : db.DeleteKeywords(c.args);
    // Success is judged by LastWriteError, not by the count. Deleting nothing without an error
    // prints 0 and exits with 0.
    if (!db.LastWriteError().isEmpty()) {
        c.err << "Nothing deleted: the database refused the change (" << db.LastWriteError() << ")\n";
        return 1;
    }
    c.out << deleted << "\n";
    return 0;
}

// Without --db, every verb uses the default database of --data-dir DIR, else the remembered or
// default database of the profile.
const CliVerbRegistration createReg("db create", "[PATH] [--replace]",
                                    "create an empty keyword database (an existing file only with --replace)",
                                    CreateVerb);
const CliVerbRegistration countReg("db count", "[--db PATH | --data-dir DIR]", "the number of keywords",
                                   CountVerb);
const CliVerbRegistration columnsReg("db columns", "[--db PATH | --data-dir DIR]",
                                     "the columns of [Keywords]", ColumnsVerb);
const CliVerbRegistration importReg("db import", "FILE... | --folder DIR [--db PATH | --data-dir DIR]",
                                    "import keyword planner exports: rows read, keywords added and updated",
                                    ImportVerb);
const CliVerbRegistration
    queryReg("db query",
             "[TEXT] [--sort none|original|keyword|volume|competition|COLUMN] [--desc] "
             "[--sql] [--db PATH | --data-dir DIR]",
             "the matching keywords (TEXT: \"_\" one character, \"%\" any run; see --help)", QueryVerb);
const CliVerbRegistration deleteReg("db delete", "KEYWORD... | --all [--db PATH | --data-dir DIR]",
                                    "delete keywords", DeleteVerb);

} // namespace
