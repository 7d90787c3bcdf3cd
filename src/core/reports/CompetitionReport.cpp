/*
 * Builds an HTML page of a table's top competing sites or URLs for one keyword. It writes a title
 * and headings from the report names, one line per blocked engine, then a table whose columns are
 * the rank, the site or URL, the strength and one position per engine name, reading each cell from
 * the table under its heading text. Every text passes through Cell, which escapes it.
 */
#include "core/reports/CompetitionReport.h"

#include "core/reports/SummaryReport.h"
#include "core/research/SearchResultTableData.h"

namespace {

QString Cell(const QString& tag, const QString& text)
{
    // The tag goes in as it is; only the text is escaped.
    return QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
}

} // namespace

namespace reports {

QString BuildCompetitionReport(CompetitionKind kind, const CGenericTableData& table,
                               const SummaryReportInput& names)
{
    const bool sites = kind == CompetitionKind::Sites;
    const QString keyColumn = sites ? QStringLiteral("Site") : QStringLiteral("URL");
    const QString heading =
        sites ? QStringLiteral("Top Competing Sites") : QStringLiteral("Top Competing URLs");
    QString page = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + heading.toHtmlEscaped() +
                   QStringLiteral("</title></head><body>\n");
    page += Cell(QStringLiteral("h1"), names.reportName) + u'\n';
    page += Cell(QStringLiteral("h3"), heading + QStringLiteral(" for \"") + names.keyword + u'"') + u'\n';
    for (const QString& engine : names.blockedEngines)
        page += Cell(QStringLiteral("p"), engine + QStringLiteral(": blocked")) + u'\n';
    page += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    QStringList headings{QStringLiteral("Rank"), keyColumn, QStringLiteral("Strength")};
    for (const QString& engine : CSearchResultTableData::kEngineNames)
        headings.append(engine + QStringLiteral(" #"));
    for (const QString& text : headings)
        page += Cell(QStringLiteral("th"), text);
    page += QStringLiteral("</tr>\n");
    for (int row = 0; row < table.GetRowCount(); ++row) {
        // The rank comes from the row index, not from the table: row 0 is rank 1.
        page += QStringLiteral("<tr>") + Cell(QStringLiteral("td"), QString::number(row + 1));
        // Column 0 is the rank already written, so cells are read from heading 1 on, by the
        // heading text itself, engine columns with their " #" ending.
        for (qsizetype column = 1; column < headings.size(); ++column) {
            // A position of 0 means the engine did not list it.
            QString text = table.GetText(row, headings.at(column));
            // Only the engine columns, index 3 and up, blank a 0; a strength of 0 still shows.
            if (column > 2 && text == QStringLiteral("0"))
                text.clear();
            page += Cell(QStringLiteral("td"), text);
        }
        page += QStringLiteral("</tr>\n");
    }
    page += QStringLiteral("</table>\n");
    // The table with only its heading row is still written, with this note after it.
    if (table.GetRowCount() == 0)
        page += Cell(QStringLiteral("p"), QStringLiteral("No results are stored for this keyword."));
    page += Cell(QStringLiteral("p"), names.companyName) + QStringLiteral("\n</body></html>\n");
    return page;
}

} // namespace reports
