#pragma once

#include <QString>
#include <QStringList>

class CProfile;
class CSearchResultTableData;

// What the HTML summary report shows: the current keyword and its suggestions, top result titles
// and top competing sites, under the user's report and company names.
struct SummaryReportInput
{
    QString keyword;
    QStringList words;
    QStringList sites;
    QStringList titles;
    QString reportName;
    QString companyName;
};

namespace reports {

// The report style sheet, from the program's resources; empty when it is missing.
QString ReportStyleSheet();

// The report and company names of "PDF Custom Text", with their defaults for absent or empty values.
void ReadReportNames(const CProfile& profile, SummaryReportInput& input);

// The current keyword and the "Keyword", "Site" and "Title" columns of the suggestion, site and
// title tables in table order, with the report names.
SummaryReportInput GatherReportInput(const CSearchResultTableData& results, const CProfile& profile);

// The whole page with CR LF line ends. Inserted texts are escaped for HTML, so that text from
// outside pages cannot bring markup or script into the report.
QString BuildSummaryReport(const SummaryReportInput& input, const QString& styleSheet);

// Writes the page as UTF-8 with a byte-order mark and one CR LF per line; false when the file
// cannot be written.
bool WriteSummaryReport(const QString& path, const QString& page);

} // namespace reports
