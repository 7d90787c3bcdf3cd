/*
 * Registers the "table dump" verb, which loads a stored table file and prints it as TSV, sending
 * read problems through a CliReporter to the error stream. With --pivoted the file is read as a
 * pivoted table and its pivot is printed as the first line.
 */
#include "cli/CliReporter.h"
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/tables/PivotedTableData.h"

namespace {

int TableDump(CliContext& c)
{
    const bool pivoted = c.TakeFlag(QStringLiteral("--pivoted"));
    if (c.args.size() != 1)
        return c.UsageError();
    const QString& path = c.args.first();
    CPivotedTableData pivotedTable;
    CGenericTableData plainTable;
    CGenericTableData& table = pivoted ? pivotedTable : plainTable;
    CliReporter reporter(c.err);
    const ArchiveReadStatus status = table.LoadFromFile(path, reporter);
    if (status == ArchiveReadStatus::NotOpened)
        return c.Fail(QStringLiteral("Cannot open ") + path);
    if (pivoted)
        c.out << TsvCell(pivotedTable.GetPivot()) << "\n";
    PrintTable(c.out, table);
    // A partly read table is still printed, but the verb then exits with kExitFailed.
    return status == ArchiveReadStatus::Whole ? kExitOk : kExitFailed;
}

const CliVerbRegistration reg("table dump", "[--pivoted] FILE",
                              "a stored table (with --pivoted, its pivot line first)", TableDump);

} // namespace
