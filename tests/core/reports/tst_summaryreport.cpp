/*
 * Tests the summary and competition report builders. SampleInput supplies a fixed keyword, three
 * words, one site, two titles and the two names, and each slot builds, gathers or writes a report
 * and checks exact fragments of the HTML that results. Pages come from BuildSummaryReport, which
 * takes a SummaryReportInput and a style sheet string. The input can be gathered from
 * CSearchResultTableData and the profile, and the finished page is stored with WriteSummaryReport.
 * The expected strings use CRLF line ends and tab-indented closing divs, so any change to the
 * builder's whitespace must be matched here.
 */
#include "TempProfile.h"
#include "core/reports/CompetitionReport.h"
#include "core/reports/SummaryReport.h"
#include "core/research/SearchResultTableData.h"
#include "core/settings/ProfileKeys.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// S wraps each literal in QStringLiteral, so the many expected fragments read as plain quoted
// text.
#define S(text) QStringLiteral(text)

class TestSummaryReport : public QObject
{
    Q_OBJECT

private:
    static SummaryReportInput SampleInput()
    {
        SummaryReportInput input;
        input.keyword = S("red shoes");
        input.words = QStringList{S("Red Shoes"), S("Cheap Shoes"), S("Kids Shoes")};
        input.sites = QStringList{S("www.shoes.test")};
        input.titles = QStringList{S("Red <b>Shoes</b> & more"), S("Second")};
        input.reportName = S("SEO Report");
        input.companyName = S("My Company");
        return input;
    }

private Q_SLOTS:
    // Every id and class the page uses has a rule in the style sheet the page carries.
    void styleSheetStylesThePage()
    {
        const QString css = reports::ReportStyleSheet();
        const QString page = reports::BuildSummaryReport(SampleInput(), css);
        // The sheet is embedded verbatim, directly after the opening style tag and its CRLF.
        QVERIFY(page.contains(S("<style type=\"text/css\">\r\n") + css));
        // Group 1 is the attribute name and group 2 its whole quoted value.
        static const QRegularExpression used(S("(id|class)=\"([^\"]+)\""));
        int checked = 0;
        for (auto match = used.globalMatch(page); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            // Example: id="s_header" becomes #s_header, and class="li-words-odd" becomes
            // .li-words-odd.
            const QString selector = (found.captured(1) == S("id") ? S("#") : S(".")) + found.captured(2);
            // The container blocks are laid out by the rules of their columns.
            if (selector == S("#s_container") || selector.startsWith(S(".container-")))
                continue;
            // In the sheet the selector must be followed by whitespace, a comma or an opening
            // brace, so a rule for .li-words would not count for .li-words-odd; on failure the
            // message names the selector.
            QVERIFY2(
                QRegularExpression(QRegularExpression::escape(selector) + S("[\\s,{]")).match(css).hasMatch(),
                qPrintable(selector));
            ++checked;
        }
        // Guards against the pattern matching nothing, which would let the loop pass with no
        // checks made.
        QVERIFY(checked > 10);
    }

    void pageLayout()
    {
        // A one-rule sheet keeps the expected head exact.
        const QString page = reports::BuildSummaryReport(SampleInput(), S("body { }"));
        // The head both links style.css and inlines the given sheet, and every line ends in CRLF.
        QVERIFY(page.startsWith(
            S("<html>\r\n<head>\r\n<meta http-equiv=content-type content=\"text/html; "
              "charset=UTF-8\">\r\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">"
              "\r\n<style type=\"text/css\">\r\nbody { }\r\n</style>\r\n</head>\r\n<body>\r\n")));
        QVERIFY(page.endsWith(S("\r\n\t</div>\r\n</div>\r\n</body></html>\r\n")));
        // The header holds the report name, then the keyword, then an empty line before its
        // closing div.
        QVERIFY(
            page.contains(S("<div id=\"s_header\">\r\n<h1>SEO Report</h1>\r\n<h3>Keyword: red shoes</h3>\r\n"
                            "\r\n\t</div>")));
        // Row classes alternate and start with odd, so three words give odd, even, odd, and the
        // list closes right after the last item.
        QVERIFY(page.contains(S("<li class=\"li-words-odd\">Red Shoes</li>\r\n"
                                "<li class=\"li-words-even\">Cheap Shoes</li>\r\n"
                                "<li class=\"li-words-odd\">Kids Shoes</li>\r\n</ul>\r\n</div>\r\n")));
        QVERIFY(page.contains(
            S("<li class=\"li-sites-odd\"><a href=\"http://www.shoes.test\">www.shoes.test</a></li>")));
        // The footer carries only the company name.
        QVERIFY(page.contains(S("<div id=\"s_footer\">\r\nMy Company\r\n\t</div>")));
        // Titles go into the middle column and sites into the last.
        const qsizetype beta = page.indexOf(S("<div id=\"s_beta\">"));
        const qsizetype gamma = page.indexOf(S("<div id=\"s_gamma\">"));
        // A missing block gives -1 from indexOf and fails the comparison against a column start
        // that was found.
        QVERIFY(beta < page.indexOf(S("container-titles")) && page.indexOf(S("container-titles")) < gamma);
        QVERIFY(gamma < page.indexOf(S("container-sites")));
        // Words go into the first column.
        QVERIFY(page.indexOf(S("<div id=\"s_alpha\">")) < page.indexOf(S("container-words")));
    }

    void insertedTextsAreEscaped()
    {
        SummaryReportInput input = SampleInput();
        input.keyword = S("<script>alert(1)</script>");
        input.sites = QStringList{S("a.test\"><script>x</script>")};
        // An empty sheet is accepted; only the body content is checked here.
        const QString page = reports::BuildSummaryReport(input, QString());
        // The unchanged second SampleInput title shows that & becomes &amp; and that angle
        // brackets become entities.
        QVERIFY(page.contains(S("<li class=\"li-titles-odd\">Red &lt;b&gt;Shoes&lt;/b&gt; &amp; more</li>")));
        QVERIFY(page.contains(S("<h3>Keyword: &lt;script&gt;alert(1)&lt;/script&gt;</h3>")));
        // Inside the href the quote becomes &quot;, so the site text cannot end the attribute
        // value early.
        QVERIFY(page.contains(S("href=\"http://a.test&quot;&gt;&lt;script&gt;x&lt;/script&gt;\"")));
        // No raw script opener may remain anywhere in the page.
        QVERIFY(!page.contains(S("<script")));
    }

    void emptyListsKeepTheirBlocks()
    {
        SummaryReportInput input = SampleInput();
        input.words.clear();
        const QString page = reports::BuildSummaryReport(input, QString());
        // With no words, the block is still emitted with its heading and an empty list rather than
        // left out.
        QVERIFY(page.contains(S("<div class=\"container-words\">\r\n<h4>Keyword Suggestions</h4>\r\n"
                                "<ul class=\"ul-words\">\r\n</ul>\r\n</div>\r\n")));
    }

    void percentSignsStayAsTheyAre()
    {
        SummaryReportInput input = SampleInput();
        input.words = QStringList{S("50%1 off %2")};
        // The text looks like QString::arg placeholders; the page must hold it literally, neither
        // substituted nor reordered.
        QVERIFY(reports::BuildSummaryReport(input, QString()).contains(S(">50%1 off %2</li>")));
    }

    void gatheredFromTheDerivedTables()
    {
        TempProfile temp;
        // Only the report name is written; the company name keeps its profile default, which the
        // last comparison expects to be My Company.
        temp.profile().Write(ProfileKeys::ReportName, S("Shoe Market"));
        CSearchResultTableData results;
        // The pivot supplies the keyword.
        results.SetPivot(S("red shoes"));
        // Rows are addressed by index and column name; GatherReportInput reads the Keyword, Site
        // and Title columns in row order.
        results.m_suggestionTable.SetText(0, S("Keyword"), S("Red Shoes"));
        results.m_suggestionTable.SetText(1, S("Keyword"), S("Shoes Online"));
        results.m_siteTable.SetText(0, S("Site"), S("a.test"));
        results.m_titleTable.SetText(0, S("Title"), S("A title"));
        const SummaryReportInput input = reports::GatherReportInput(results, temp.profile());
        QCOMPARE(input.keyword, S("red shoes"));
        QCOMPARE(input.words, QStringList({S("Red Shoes"), S("Shoes Online")}));
        QCOMPARE(input.sites, QStringList({S("a.test")}));
        QCOMPARE(input.titles, QStringList({S("A title")}));
        QCOMPARE(input.reportName, S("Shoe Market"));
        QCOMPARE(input.companyName, S("My Company"));
    }

    void writtenAsUtf8WithCrLf()
    {
        // The directory and the report in it are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(S("report.htm"));
        SummaryReportInput input = SampleInput();
        input.words = QStringList{S("Caf\u00e9 Shoes")};
        QVERIFY(reports::WriteSummaryReport(path,
                                            reports::BuildSummaryReport(input, reports::ReportStyleSheet())));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file opens with the UTF-8 byte order mark, directly followed by the page.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF<html>\r\n<head>\r\n"));
        // é is stored as its two UTF-8 bytes.
        QVERIFY(bytes.contains("<li class=\"li-words-odd\">Caf\xC3\xA9 Shoes</li>\r\n"));
        QVERIFY(bytes.endsWith("</body></html>\r\n"));
        // Equal counts mean every LF is preceded by a CR; the next check rules out a second CR
        // being added to text that already ended in CRLF.
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
        QVERIFY(!bytes.contains("\r\r"));
        // Writing into a directory that does not exist returns false rather than creating it.
        QVERIFY(!reports::WriteSummaryReport(dir.filePath(S("no/such/dir/report.htm")), QString()));
    }

    void reportNames()
    {
        TempProfile temp;
        SummaryReportInput input;
        // A fresh profile yields both defaults.
        reports::ReadReportNames(temp.profile(), input);
        QCOMPARE(input.reportName, S("SEO Report"));
        QCOMPARE(input.companyName, S("My Company"));
        // An empty stored report name still falls back to the default, while a non-empty company
        // name is used as stored, ampersand unescaped; escaping happens only when the page is
        // built.
        temp.profile().Write(ProfileKeys::ReportName, S(""));
        temp.profile().Write(ProfileKeys::CompanyName, S("Acme & Sons"));
        reports::ReadReportNames(temp.profile(), input);
        QCOMPARE(input.reportName, S("SEO Report"));
        QCOMPARE(input.companyName, S("Acme & Sons"));
    }

    void competitionReportListsTheTable()
    {
        CGenericTableData table;
        table.SetText(0, S("Site"), S("<b>a.test</b>"));
        table.SetShort(0, S("Strength"), 100);
        table.SetByte(0, S("Google #"), 1);
        // A zero rank is shown as an empty cell, the same as a cell never set.
        table.SetByte(0, S("Bing #"), 0);
        table.SetText(1, S("Site"), S("b.test"));
        table.SetByte(1, S("Yahoo #"), 3);
        SummaryReportInput input = SampleInput();
        // Listing Bing as blocked adds a note but keeps its column.
        input.blockedEngines = QStringList{S("Bing")};
        const QString page = reports::BuildCompetitionReport(reports::CompetitionKind::Sites, table, input);
        // The keyword's quotes are written as &quot; entities in the heading.
        QVERIFY(page.contains(S("<h3>Top Competing Sites for &quot;red shoes&quot;</h3>")));
        // The engine columns come in the order Google, Yahoo, Bing, not in the order their cells
        // were first set.
        QVERIFY(page.contains(S("<th>Rank</th><th>Site</th><th>Strength</th><th>Google #</th><th>Yahoo "
                                "#</th><th>Bing #</th>")));
        // The rank is the row index plus one, and the site cell is escaped like other inserted
        // text.
        QVERIFY(page.contains(S("<tr><td>1</td><td>&lt;b&gt;a.test&lt;/b&gt;</td><td>100</td><td>1</td><td></"
                                "td><td></td></tr>")));
        QVERIFY(page.contains(S("<tr><td>2</td><td>b.test</td><td></td><td></td><td>3</td><td></td></tr>")));
        QVERIFY(page.contains(S("<p>Bing: blocked</p>")));
        QVERIFY(page.contains(S("<p>My Company</p>")));
        // With the Urls kind the key column is headed URL, and an empty table yields a no-results
        // note instead of rows.
        const QString urls =
            reports::BuildCompetitionReport(reports::CompetitionKind::Urls, CGenericTableData(), input);
        QVERIFY(urls.contains(S("<th>URL</th>")));
        QVERIFY(urls.contains(S("No results are stored for this keyword.")));
    }
};

QTEST_GUILESS_MAIN(TestSummaryReport)
#include "tst_summaryreport.moc"
