#include "cli/CliReporter.h"
#include "cli/CliVerbs.h"
#include "core/app/KelpieDoc.h"
#include "core/reports/SummaryReport.h"

namespace {

int Report(CliContext& c)
{
    CliReporter reporter(c.err);
    CKelpieDoc doc(c.profile, reporter, CKelpieDoc::Lifecycle::Manual,
                   c.TakeOption(QStringLiteral("--data-dir")));
    const QString name = c.TakeOption(QStringLiteral("--project"));
    const QString keyword = c.TakeOption(QStringLiteral("--keyword"));
    const QString out = c.TakeOption(QStringLiteral("--out"));
    if (name.isEmpty() || out.isEmpty() || !c.args.isEmpty()) {
        c.err << "Usage: fernbrook-cli report --project NAME [--keyword K] --out FILE\n";
        return 2;
    }
    if (!doc.OpenProject(name))
        return 1;
    if (!keyword.isEmpty())
        doc.m_searchResults.SetCurrentKeyword(keyword);
    if (doc.m_searchResults.GetPivot().isEmpty()) {
        c.err << "The project has no current keyword\n";
        return 1;
    }
    const QString page =
        BuildSummaryReport(GatherReportInput(doc.m_searchResults, c.profile), ReportStyleSheet());
    if (!WriteSummaryReport(out, page)) {
        c.err << "Cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

const CliVerbRegistration
    reg("report", "  report --project NAME [--keyword K] --out FILE   the HTML summary report", Report);

} // namespace
