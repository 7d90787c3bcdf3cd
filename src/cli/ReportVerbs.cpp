/*
 * Writes a project's HTML summary report for one keyword to the --out file. The verb opens the
 * project for reading and makes --keyword the current keyword when it is given. It then gathers
 * the report input from the search results and the settings, builds the page with the report style
 * sheet and writes the page.
 */
#include "cli/CliProject.h"
#include "cli/CliVerbs.h"
#include "core/app/ApplicationContext.h"
#include "core/reports/SummaryReport.h"

namespace {

int Report(CliContext& c)
{
    // false takes the name only from --project, matching the usage text.
    const QString name = TakeProjectName(c, false);
    const QString keyword = c.TakeOption(QStringLiteral("--keyword"));
    const QString out = c.TakeOption(QStringLiteral("--out"));
    if (name.isEmpty() || out.isEmpty() || !c.args.isEmpty())
        return c.UsageError();
    if (!OpenCliProject(c, name))
        return kExitFailed;
    CSearchResultTableData& results = c.app.Document().m_searchResults;
    if (!keyword.isEmpty()) {
        if (results.FindRow(QStringLiteral("Keyword"), keyword) < 0)
            return c.Fail(QStringLiteral("The project has no keyword \"%1\"").arg(keyword));
        results.SetCurrentKeyword(keyword);
    }
    // Without --keyword the pivot stored in the project is used; with neither there is nothing to
    // report.
    if (results.GetPivot().isEmpty())
        return c.Fail(QStringLiteral("The project has no current keyword"));
    const QString page = reports::BuildSummaryReport(reports::GatherReportInput(results, c.profile),
                                                     reports::ReportStyleSheet());
    if (!reports::WriteSummaryReport(out, page))
        return c.Fail(QStringLiteral("Cannot write ") + out);
    return kExitOk;
}

const CliVerbRegistration reg("report", "--project NAME [--keyword K] --out FILE",
                              "the HTML summary report of a keyword", Report);

} // namespace
