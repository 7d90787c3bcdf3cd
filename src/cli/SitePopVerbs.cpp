/*
 * Works with the site popularity table. The "parse" verbs read one saved answer file and print
 * what a reader extracts, without opening a project. The sitepop add, lookup and show verbs and
 * page analyse open a project, queue site look-ups, run them and print table rows as TSV. sitepop
 * import-ranks loads a Tranco or Common Crawl rank list into the rank index of the data directory.
 * The verbs that run look-ups save the project even when some look-ups failed. Through
 * SaveAfterLookups they then end failed when a look-up or the save failed.
 */
#include "cli/CliLookups.h"
#include "cli/CliProgress.h"
#include "cli/CliProject.h"
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/app/ApplicationContext.h"
#include "core/app/LookupSession.h"
#include "core/app/SitePopLookups.h"
#include "core/app/SitePopStores.h"
#include "core/sitepop/RankIndex.h"
#include "core/sitepop/SitePopKinds.h"
#include "core/sitepop/SitePopReaders.h"
#include "core/sitepop/SitePopRefresh.h"
#include "core/text/HtmlText.h"
#include "core/text/UrlText.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Reads the one FILE argument of a "parse" verb; false (with a message) when it cannot.
bool ReadAnswerFile(CliContext& c, QString& text)
{
    // The return value of UsageError is dropped here; callers return kExitUsage when this function
    // returns false.
    if (c.args.size() != 1) {
        c.UsageError();
        return false;
    }
    QFile file(c.args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        c.err << "Cannot read " << c.args.first() << ": " << file.errorString() << "\n";
        return false;
    }
    // The answer is decoded as UTF-8.
    text = QString::fromUtf8(file.readAll());
    return true;
}

int PrintCount(CliContext& c, qint64 (*reader)(const QString&))
{
    QString text;
    if (!ReadAnswerFile(c, text))
        return kExitUsage;
    c.out << reader(text) << "\n";
    return 0;
}

int ParsePageRankVerb(CliContext& c)
{
    // A lambda without captures converts to the function pointer; the cast makes ParsePageRank's
    // result fit the qint64 return type.
    return PrintCount(c, [](const QString& text) { return qint64(sitepop::ParsePageRank(text)); });
}

int ParseBlekkoVerb(CliContext& c)
{
    return PrintCount(c, &sitepop::ParseBlekkoLinkCount);
}

int ParseAltaVistaVerb(CliContext& c)
{
    return PrintCount(c, &sitepop::ParseAltaVistaLinkCount);
}

int ParseAlexaVerb(CliContext& c)
{
    QString text;
    if (!ReadAnswerFile(c, text))
        return kExitUsage;
    qint64 links = 0;
    int rank = 0;
    if (!sitepop::ParseAlexaData(text, links, rank))
        return c.Fail(QStringLiteral("No Alexa data found"));
    // The inbound link count and the rank are printed on one line, separated by a tab.
    c.out << links << "\t" << rank << "\n";
    return kExitOk;
}

const CliVerbRegistration parsePageRank("parse pagerank", "FILE", "the PR value of a PR service answer",
                                        ParsePageRankVerb);
const CliVerbRegistration parseAlexa("parse alexa", "FILE", "inbound links and rank of an Alexa answer",
                                     ParseAlexaVerb);
const CliVerbRegistration parseBlekko("parse blekko-links", "FILE", "the link count of a Blekko page",
                                      ParseBlekkoVerb);
const CliVerbRegistration parseAltaVista("parse altavista-links", "FILE",
                                         "the link count of an AltaVista page", ParseAltaVistaVerb);

// The page columns are too large for a terminal line.
const QStringList kPageColumns{QStringLiteral("HTML"), QStringLiteral("Header"), QStringLiteral("Keywords"),
                               QStringLiteral("Text")};

// The site popularity table (all rows, or those of the given sites) as TSV. An engine's link count
// whose last look-up met a block, captcha or consent page reads "blocked".
void PrintSites(QTextStream& out, const CSitePopData& table, const QStringList& sites = QStringList())
{
    // Page columns are dropped by a case-insensitive name match; every other column is printed in
    // table order.
    QStringList columns;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const QString name = table.GetColumnName(column);
        if (text::FindNoCase(kPageColumns, name) < 0)
            columns << name;
    }
    // An empty list of sites selects every row, because the filter below applies only when wanted
    // is not empty.
    const QSet<QString> wanted(sites.begin(), sites.end());
    CTsvTable printed(out, columns);
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const QString site = table.GetText(row, QStringLiteral("URL"));
        if (!wanted.isEmpty() && !wanted.contains(site))
            continue;
        QStringList cells;
        for (const QString& column : columns) {
            // chopped(6) removes the six characters of " Links", so a column "Bing Links" asks
            // IsLookupBlocked about "Bing".
            const bool links = column.endsWith(QStringLiteral(" Links"), Qt::CaseInsensitive);
            if (links && table.IsLookupBlocked(site, column.chopped(6)))
                cells.append(QStringLiteral("blocked"));
            else
                cells.append(CellText(table.GetValue(row, column)));
        }
        printed.AddRow(cells);
    }
}

QStringList NormalisedSites(const QStringList& args)
{
    QStringList sites;
    QSet<QString> seen;
    for (QString site : args) {
        text::NormaliseSiteUrl(site);
        // Addresses shorter than eight characters after normalising are dropped. Duplicates after
        // normalising are kept once, in the order first given.
        if (site.size() >= 8 && !seen.contains(site)) {
            seen.insert(site);
            sites << site;
        }
    }
    return sites;
}

// Saves the project after look-ups: failed when a look-up or the save failed.
int SaveAfterLookups(CliContext& c, bool allFetched)
{
    if (!SaveCliProject(c))
        return kExitFailed;
    return allFetched ? kExitOk : kExitFailed;
}

int SitePopAdd(CliContext& c)
{
    const QString project = TakeProjectName(c, false);
    if (project.isEmpty() || c.args.isEmpty())
        return c.UsageError();
    if (!OpenCliProject(c, project, ProjectUse::Write))
        return kExitFailed;
    int queued = 0;
    for (const QString& site : c.args)
        queued += c.app.SitePopLookups().RequestSitePopLookups(site);
    const bool allFetched = RunCliLookups(c, QStringLiteral("sitepop add"), queued);
    // The printed rows are picked by exact URL match, so the arguments are normalised first.
    PrintSites(c.out, c.app.Document().m_sitePopData, NormalisedSites(c.args));
    return SaveAfterLookups(c, allFetched);
}

int SitePopLookup(CliContext& c)
{
    const QString project = TakeProjectName(c, false);
    const QString kindList = c.TakeOption(QStringLiteral("--kinds"));
    if (project.isEmpty() || c.args.isEmpty())
        return c.UsageError();
    QStringList kinds =
        kindList.isEmpty() ? sitepop::FullSitePopKindSet() : kindList.split(u',', Qt::SkipEmptyParts);
    for (const QString& kind : kinds) {
        if (!sitepop::FindSitePopKind(sitepop::NormaliseSitePopKind(kind))) {
            c.err << "Unknown kind: " << kind << "\n";
            return kExitUsage;
        }
    }
    const QStringList sites = NormalisedSites(c.args);
    if (sites.isEmpty()) {
        c.err << "No usable site address\n";
        return kExitUsage;
    }
    if (!OpenCliProject(c, project, ProjectUse::Write))
        return kExitFailed;
    int queued = 0;
    for (const QString& site : sites) {
        for (const QString& kind : kinds) {
            // An empty answer means the look-up was queued; any other answer is the reason it was
            // not, which is reported and not counted.
            const QString skipped = c.app.SitePopLookups().RequestSitePopLookupOrSay(site, kind);
            if (skipped.isEmpty())
                ++queued;
            else
                c.err << kind << " of " << site << " not looked up: " << skipped << "\n";
        }
    }
    const bool allFetched = RunCliLookups(c, QStringLiteral("sitepop lookup"), queued);
    PrintSites(c.out, c.app.Document().m_sitePopData, sites);
    return SaveAfterLookups(c, allFetched);
}

int SitePopShow(CliContext& c)
{
    const QString project = TakeProjectName(c, false);
    if (project.isEmpty() || !c.args.isEmpty())
        return c.UsageError();
    if (!OpenCliProject(c, project))
        return kExitFailed;
    PrintSites(c.out, c.app.Document().m_sitePopData);
    return kExitOk;
}

int PageAnalyse(CliContext& c)
{
    const QString project = TakeProjectName(c, false);
    if (project.isEmpty() || c.args.size() != 1)
        return c.UsageError();
    QString page = c.args.first();
    text::NormaliseSiteUrl(page);
    if (!OpenCliProject(c, project, ProjectUse::Write))
        return kExitFailed;
    // Only the "html" look-up is queued, and the session runs until idle directly rather than
    // through RunCliLookups.
    c.app.SitePopLookups().RequestSitePopLookup(page, QStringLiteral("html"));
    CLookupSession& session = c.app.Session();
    CCliProgress progress(c.err, QStringLiteral("page analyse"));
    const bool allFetched =
        session.RunUntilIdle([&progress](qint64 done, qint64 total) { progress.Update(done, total); });
    CKelpieDoc& document = c.app.Document();
    const int row = document.m_sitePopData.FindRow(QStringLiteral("URL"), page);
    // A page that could not be fetched is stored as a failure; it has no phrases or links.
    const QString error = document.m_sitePopData.GetText(row, QStringLiteral("Error"));
    if (!error.isEmpty()) {
        c.err << "Cannot fetch " << page << ": " << error << "\n";
        // The failure row is saved, but the verb ends failed whatever the save does.
        SaveCliProject(c);
        return kExitFailed;
    }
    // The page's Keywords text is printed as stored, ahead of the links table.
    c.out << document.m_sitePopData.GetText(row, QStringLiteral("Keywords"));
    // AnalysePageLinks fills m_pageLinks, which is printed next with four columns.
    app::AnalysePageLinks(document, page);
    PrintTable(c.out, document.m_pageLinks,
               {QStringLiteral("Anchor"), QStringLiteral("URL"), QStringLiteral("Full URL"),
                QStringLiteral("Checked?")});
    return SaveAfterLookups(c, allFetched);
}

// Imports a Tranco ("rank,domain") or Common Crawl ranks file (plain or gzip) into the local rank
// index of the data directory; the site table then shows the ranks at each refresh.
int SitePopImportRanks(CliContext& c)
{
    const QString typedDate = c.TakeOption(QStringLiteral("--date"));
    if (c.args.size() != 2)
        return c.UsageError();
    const QString kind = c.args.at(0).toLower();
    if (kind != QStringLiteral("tranco") && kind != QStringLiteral("cc"))
        return c.UsageError();
    const QString file = c.args.at(1);
    if (!QFileInfo(file).isFile())
        return c.Fail(QStringLiteral("Cannot read %1").arg(file));
    // The list's date: given, else the day the file was written (when it was downloaded).
    QDate date = QFileInfo(file).lastModified().date();
    if (!typedDate.isEmpty()) {
        // Only the YYYY-MM-DD form is read; text that is no real day, such as a month of 13, gives
        // an invalid date.
        date = QDate::fromString(typedDate, Qt::ISODate);
        if (!date.isValid()) {
            c.err << "Invalid date \"" << typedDate << "\" (YYYY-MM-DD)\n";
            return kExitUsage;
        }
    }
    const CRankIndex::List list =
        kind == QStringLiteral("tranco") ? CRankIndex::List::Tranco : CRankIndex::List::CommonCrawl;
    CRankIndex index(CRankIndex::DefaultPath(c.app.Document().DataDirectory()));
    CCliProgress progress(c.err, QStringLiteral("sitepop import-ranks"));
    // The callback always returns true, so the import is never cancelled. A total of 0 gives the
    // progress line no known end.
    const qint64 count = index.Import(list, file, date, [&progress](qint64 lines) {
        progress.Update(lines, 0);
        return true;
    });
    // A negative count means that the import failed; LastError gives the reason.
    if (count < 0)
        return c.Fail(index.LastError());
    c.out << count << " " << (kind == QStringLiteral("tranco") ? "Tranco" : "Common Crawl") << " ranks of "
          << date.toString(Qt::ISODate) << " imported\n";
    // Lines that were skipped do not fail the import; their count and the number of the first one
    // go to err.
    if (index.SkippedLines() > 0)
        c.err << index.SkippedLines() << (index.SkippedLines() == 1 ? " line" : " lines") << " skipped, not "
              << (list == CRankIndex::List::Tranco ? "\"rank,domain\"" : "a Common Crawl rank line")
              << " (the first is line " << index.FirstSkippedLine() << ")\n";
    return kExitOk;
}

const CliVerbRegistration sitepopImportRanks("sitepop import-ranks", "[--date YYYY-MM-DD] tranco|cc FILE",
                                             "import a Tranco list or Common Crawl ranks (plain or gzip)",
                                             SitePopImportRanks,
                                             "The list's date is the file's date unless --date gives it.");
const CliVerbRegistration sitepopAdd("sitepop add", "--project NAME URL...",
                                     "add sites and look up their figures", SitePopAdd);
const CliVerbRegistration
    sitepopLookup("sitepop lookup",
                  "--project NAME [--kinds alexa,pr,google,blekko,bing,altavista,html] URL...",
                  "look up chosen figures of sites", SitePopLookup);
const CliVerbRegistration sitepopShow("sitepop show", "--project NAME", "the site table", SitePopShow);
const CliVerbRegistration pageAnalyse("page analyse", "--project NAME URL",
                                      "phrases and links of a site's page", PageAnalyse);

} // namespace
