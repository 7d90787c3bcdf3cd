#include "cli/CliReporter.h"
#include "cli/CliVerbs.h"
#include "core/tables/PivotedTableData.h"

namespace {

// One cell on one line: tabs, line breaks and backslashes written as escapes.
QString Escaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\t':
            result += QStringLiteral("\\t");
            break;
        case u'\n':
            result += QStringLiteral("\\n");
            break;
        case u'\r':
            result += QStringLiteral("\\r");
            break;
        case u'\\':
            result += QStringLiteral("\\\\");
            break;
        default:
            result += c;
        }
    }
    return result;
}

int TableDump(CliContext& c)
{
    const bool pivoted = c.TakeFlag(QStringLiteral("--pivoted"));
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli table dump [--pivoted] FILE\n";
        return 2;
    }
    const QString& path = c.args.first();
    CPivotedTableData pivotedTable;
    CGenericTableData plainTable;
    CGenericTableData& table = pivoted ? pivotedTable : plainTable;
    CliReporter reporter(c.err);
    const ArchiveReadStatus status = table.LoadFromFile(path, reporter);
    if (status == ArchiveReadStatus::NotOpened) {
        c.err << "Cannot open " << path << "\n";
        return 2;
    }
    if (pivoted)
        c.out << Escaped(pivotedTable.GetPivot()) << "\n";
    QStringList names;
    for (const QString& name : table.GetHeadings().Names())
        names << Escaped(name);
    c.out << names.join(u'\t') << "\n";
    for (int row = 0; row < table.GetRowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.GetColumnCount(); ++column)
            cells << Escaped(table.GetText(row, table.GetColumnName(column)));
        c.out << cells.join(u'\t') << "\n";
    }
    return status == ArchiveReadStatus::Whole ? 0 : 1;
}

const CliVerbRegistration reg("table dump",
                              "  table dump [--pivoted] FILE                   print a stored table as TSV",
                              TableDump);

} // namespace
