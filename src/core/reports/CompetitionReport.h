#pragma once

#include <QString>

class CGenericTableData;
struct SummaryReportInput;

namespace reports {

// What a competition report lists: the competing sites or the competing pages of the current
// keyword.
enum class CompetitionKind
{
    Sites,
    Urls
};

// A printable page of the site or URL table of the current keyword in table order (strongest
// first): rank, site or address, strength and each engine's position, under the report name, with
// the company name below. Texts are escaped for HTML.
QString BuildCompetitionReport(CompetitionKind kind, const CGenericTableData& table,
                               const SummaryReportInput& names);

} // namespace reports
