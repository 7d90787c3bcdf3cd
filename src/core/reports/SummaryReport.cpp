/*
 * Builds the HTML summary report and writes it to disk. GatherReportInput collects the pivot
 * keyword and one column from each of the suggestion, site and title tables, then adds the report
 * and company names from the profile. BuildSummaryReport escapes these texts and places them in a
 * fixed frame of divisions, with the style sheet inlined in the head and CR LF line ends
 * throughout. WriteSummaryReport then turns those CR LF into LF before handing the page to the
 * UTF-8 writer.
 */
#include "core/reports/SummaryReport.h"

#include "core/research/SearchResultTableData.h"
#include "core/settings/Profile.h"
#include "core/settings/ProfileKeys.h"
#include "core/text/TextFiles.h"

#include <QFile>

namespace {

// The same sequence builds the page and is replaced when writing, so the two stay in step.
const QString kCrLf = QStringLiteral("\r\n");

QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

QString ListBlock(const QString& name, const QString& heading, const QStringList& items)
{
    QString block = QString(QStringLiteral("<div class=\"container-%1\">\r\n").arg(name) + heading +
                            QStringLiteral("<ul class=\"ul-%1\">\r\n").arg(name));
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The first item of every list is "odd".
        const QString parity = i % 2 == 0 ? QStringLiteral("odd") : QStringLiteral("even");
        const QString text = Html(items.at(i));
        // One multi-argument arg() fills all the places in a single pass, so a "%1" inside an item
        // is never substituted again.
        if (name == QStringLiteral("sites"))
            block += QStringLiteral("<li class=\"li-sites-%1\"><a href=\"http://%2\">%2</a></li>\r\n")
                         .arg(parity, text);
        else
            block += QStringLiteral("<li class=\"li-%1-%2\">%3</li>\r\n").arg(name, parity, text);
    }
    block += QStringLiteral("</ul>\r\n</div>\r\n");
    return block;
}

// One text per row, in row order; a table without rows gives an empty list.
QStringList ColumnTexts(const CGenericTableData& table, const QString& column)
{
    QStringList texts;
    for (int row = 0; row < table.GetRowCount(); ++row)
        texts.append(table.GetText(row, column));
    return texts;
}

// An empty profile value counts as absent.
QString TextOr(const QString& value, const QString& fallback)
{
    return value.isEmpty() ? fallback : value;
}

} // namespace

namespace reports {

QString ReportStyleSheet()
{
    // Failing to open the resource gives an empty sheet, and the page then carries an empty style
    // element.
    QFile file(QStringLiteral(":/reports/style.css"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll()).trimmed();
}

void ReadReportNames(const CProfile& profile, SummaryReportInput& input)
{
    input.reportName = TextOr(profile.Get(ProfileKeys::ReportName), ProfileKeys::ReportName.defaultValue);
    input.companyName = TextOr(profile.Get(ProfileKeys::CompanyName), ProfileKeys::CompanyName.defaultValue);
}

// Column names must match the tables' headers; a column that is not there gives whatever GetText
// returns for each row.
SummaryReportInput GatherReportInput(const CSearchResultTableData& results, const CProfile& profile)
{
    SummaryReportInput input;
    input.keyword = results.GetPivot();
    input.words = ColumnTexts(results.m_suggestionTable, QStringLiteral("Keyword"));
    input.sites = ColumnTexts(results.m_siteTable, QStringLiteral("Site"));
    input.titles = ColumnTexts(results.m_titleTable, QStringLiteral("Title"));
    ReadReportNames(profile, input);
    return input;
}

QString BuildSummaryReport(const SummaryReportInput& input, const QString& styleSheet)
{
    const QString head =
        QStringLiteral("<html>\r\n<head>\r\n<meta http-equiv=content-type content=\"text/html; "
                       "charset=UTF-8\">\r\n<link rel=\"stylesheet\" type=\"text/css\" "
                       "href=\"style.css\">\r\n<style type=\"text/css\">\r\n%1\r\n</style>\r\n"
                       "</head>\r\n<body>\r\n")
            .arg(styleSheet);
    const QString header =
        QString(QStringLiteral("<h1>") + Html(input.reportName) + QStringLiteral("</h1>") + kCrLf +
                QStringLiteral("<h3>Keyword: ") + Html(input.keyword) + QStringLiteral("</h3>") + kCrLf);
    const QString words =
        ListBlock(QStringLiteral("words"), QStringLiteral("<h4>Keyword Suggestions</h4>\r\n"), input.words);
    const QString sites =
        ListBlock(QStringLiteral("sites"), QStringLiteral("<h4>Top Competition</h4>\r\n"), input.sites);
    const QString titles =
        ListBlock(QStringLiteral("titles"), QStringLiteral("<h4>Top SERP Titles</h4>\r\n"), input.titles);

    // Filled piece by piece: an inserted text holding "%1" must stay as it is.
    const QStringList parts{header, words, titles, sites, Html(input.companyName)};
    // Six frame pieces around five parts: piece i comes before part i, and the last piece closes
    // the footer and the wrapper. Titles therefore go into "s_beta" and sites into "s_gamma",
    // although sites are built first.
    const QStringList frame{
        QStringLiteral("<div id=\"s_wrapper\">\r\n\t<div id=\"s_header\">\r\n"),
        QStringLiteral("\r\n\t</div>\r\n\t<div id=\"s_container\">\r\n\t\t<div id=\"s_alpha\">\r\n"),
        QStringLiteral("\r\n\t\t</div>\r\n\r\n\t\t<div id=\"s_beta\">\r\n"),
        QStringLiteral("\r\n\t\t</div>\r\n\r\n\t\t<div id=\"s_gamma\">\r\n"),
        QStringLiteral("\r\n\t\t</div>\r\n\t</div>\r\n\t<div id=\"s_footer\">\r\n"),
        QStringLiteral("\r\n\t</div>\r\n</div>\r\n"),
    };
    QString page = head;
    for (qsizetype i = 0; i < parts.size(); ++i)
        page += frame.at(i) + parts.at(i);
    page += frame.last();
    page += QStringLiteral("</body></html>\r\n");
    return page;
}

bool WriteSummaryReport(const QString& path, const QString& page)
{
    // The writer turns every LF into CR LF, so the templates' CR LF become LF first.
    QString text = page;
    // Turns the template's CR LF into LF; a bare LF inside an inserted text is left as it is.
    text.replace(kCrLf, QStringLiteral("\n"));
    return text::WriteUtf8TextFile(path, text);
}

} // namespace reports
