#include "cli/CliLookups.h"
#include "cli/CliProject.h"
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/app/ApplicationContext.h"
#include "core/app/KelpieDoc.h"
#include "core/app/TrackedSites.h"
#include "core/research/MarketRegions.h"
#include "core/research/PageFeature.h"
#include "core/research/ReaderChain.h"
#include "core/research/SearchRoutes.h"

namespace {

// "uk" or "uk:United Kingdom" as the region entry of the table; empty for a code it lacks.
QString RegionOf(const QString& typed)
{
    const QString code = research::RegionCode(typed);
    for (const QString& region : research::MarketRegions()) {
        if (research::RegionCode(region).compare(code, Qt::CaseInsensitive) == 0)
            return region;
    }
    return QString();
}

QString RegionCodes()
{
    QStringList codes;
    for (const QString& region : research::MarketRegions())
        codes.append(research::RegionCode(region));
    return codes.join(u' ');
}

// What became of a look-up: its number of results, "blocked", or the error of a failed fetch.
QString LookupOutcome(const LookupResult& result)
{
    if (research::IsBlockedAnswer(result))
        return QStringLiteral("blocked");
    if (!result.ok)
        return result.text;
    return QString::number(research::ReadResults(result.type, result.text).size()) +
           QStringLiteral(" results");
}

// A keyword that the project holds; false after telling that it does not.
bool KnowsKeyword(CliContext& c, const QString& keyword)
{
    if (c.app.Document().m_searchResults.FindRow(QStringLiteral("Keyword"), keyword) >= 0)
        return true;
    c.err << "The project has no keyword \"" << keyword << "\"\n";
    return false;
}

int ResearchAdd(CliContext& c)
{
    const QString name = TakeProjectName(c, false);
    const QString typedRegion = c.TakeOption(QStringLiteral("--region"));
    const QString engine = c.TakeOption(QStringLiteral("--engine"), QStringLiteral("all"));
    const bool force = c.TakeFlag(QStringLiteral("--force"));
    const QStringList engines{QStringLiteral("all"), QStringLiteral("google"), QStringLiteral("yahoo"),
                              QStringLiteral("bing")};
    if (name.isEmpty() || c.args.isEmpty() || !engines.contains(engine.toLower()))
        return c.UsageError();
    for (const QString& keyword : c.args) {
        // A queue entry is split at "::"; such a keyword could not travel through it.
        if (keyword.trimmed().isEmpty() || keyword.contains(QStringLiteral("::"))) {
            c.err << "Invalid keyword: \"" << keyword << "\"\n";
            return kExitUsage;
        }
    }
    const QString region = typedRegion.isEmpty() ? QString() : RegionOf(typedRegion);
    if (!typedRegion.isEmpty() && region.isEmpty()) {
        c.err << "Unknown region \"" << typedRegion << "\"; the regions are: " << RegionCodes() << "\n";
        return kExitUsage;
    }
    if (!OpenCliProject(c, name, ProjectUse::Write))
        return kExitFailed;
    CKelpieDoc& doc = c.app.Document();
    if (!region.isEmpty())
        doc.m_marketRegion = region;

    CLookupQueue& queue = c.app.Queue();
    CTsvTable table(c.out, {QStringLiteral("Engine"), QStringLiteral("Keyword"), QStringLiteral("Result")});
    QObject printing; // goes before the table: no row is printed into a table that is gone
    QObject::connect(&queue, &CLookupQueue::LookupRouted, &printing,
                     [&c, &table](const LookupResult& result) {
                         table.AddRow({result.type, result.term, LookupOutcome(result)});
                         c.out.flush();
                     });

    int queued = 0;
    for (const QString& keyword : c.args)
        queued +=
            doc.m_searchResults.LookupKeyword(queue, keyword, engine, force, doc.m_marketRegion, &c.profile);
    doc.m_searchResults.SetCurrentKeyword(c.args.last());
    const bool allFetched = RunCliLookups(c, QStringLiteral("research add"), queued);
    // A failed fetch kept the keyword's earlier page: the project is still saved.
    if (!SaveCliProject(c))
        return kExitFailed;
    return allFetched ? kExitOk : kExitFailed;
}

// An engine whose last look-up of the keyword was blocked shows one row with "blocked" for its
// position, ahead of the results of the page stored before (if any).
void PrintResults(CliContext& c, const CSearchResultTableData& results)
{
    CTsvTable table(c.out, {QStringLiteral("Engine"), QStringLiteral("#"), QStringLiteral("URL"),
                            QStringLiteral("Title"), QStringLiteral("Snippet")});
    for (int e = 0; e < CSearchResultTableData::kEngineCount; ++e) {
        if (results.IsLookupBlocked(results.GetPivot(), CSearchResultTableData::kEngineNames[e]))
            table.AddRow({CSearchResultTableData::kEngineNames[e], QStringLiteral("blocked"), QString(),
                          QString(), QString()});
        for (qsizetype i = 0; i < results.m_results[e].size(); ++i) {
            const SearchResult& result = results.m_results[e].at(i);
            table.AddRow({CSearchResultTableData::kEngineNames[e], QString::number(i + 1), result.url,
                          result.title, result.snippet});
        }
    }
}

// The page features of each engine's stored page: where each stands, what it holds and which
// tracked site (the project's sites and its own site) owns it.
void PrintFeatures(CliContext& c, const CSearchResultTableData& results)
{
    const QStringList sites = app::TrackedSites(c.profile, c.app.Document());
    CTsvTable table(c.out, {QStringLiteral("engine"), QStringLiteral("type"), QStringLiteral("above"),
                            QStringLiteral("items"), QStringLiteral("addresses"), QStringLiteral("owner")});
    for (int e = 0; e < CSearchResultTableData::kEngineCount; ++e) {
        PageFeatures features = results.m_features[e];
        research::MarkFeatureOwners(features, sites);
        for (const PageFeature& feature : features) {
            table.AddRow({CSearchResultTableData::kEngineNames[e], feature.type,
                          feature.above == PageFeature::kBeside ? QStringLiteral("beside")
                                                                : QString::number(feature.above),
                          feature.items.join(QStringLiteral(" | ")), feature.addresses.join(u' '),
                          feature.owner});
        }
    }
}

int ResearchShow(CliContext& c)
{
    const QString name = TakeProjectName(c, false);
    const QString keyword = c.TakeOption(QStringLiteral("--keyword"));
    const QString table = c.TakeOption(QStringLiteral("--table")).toLower();
    const QStringList tables{QStringLiteral("urls"),    QStringLiteral("sites"),
                             QStringLiteral("titles"),  QStringLiteral("suggestions"),
                             QStringLiteral("results"), QStringLiteral("features")};
    if (name.isEmpty() || !c.args.isEmpty() || !tables.contains(table))
        return c.UsageError();
    if (!OpenCliProject(c, name))
        return kExitFailed;
    CSearchResultTableData& results = c.app.Document().m_searchResults;
    if (!keyword.isEmpty()) {
        if (!KnowsKeyword(c, keyword))
            return kExitFailed;
        results.SetCurrentKeyword(keyword);
    }
    // The other tables are derived from the stored pages; a blocked look-up is told on the side.
    if (table != QStringLiteral("results")) {
        for (const QString& engine : CSearchResultTableData::kEngineNames) {
            if (results.IsLookupBlocked(results.GetPivot(), engine))
                c.err << engine << ": blocked\n";
        }
    }
    if (table == QStringLiteral("urls"))
        PrintTable(c.out, results.m_urlTable);
    else if (table == QStringLiteral("sites"))
        PrintTable(c.out, results.m_siteTable);
    else if (table == QStringLiteral("titles"))
        PrintTable(c.out, results.m_titleTable);
    else if (table == QStringLiteral("suggestions"))
        PrintTable(c.out, results.m_suggestionTable);
    else if (table == QStringLiteral("features"))
        PrintFeatures(c, results);
    else
        PrintResults(c, results);
    return kExitOk;
}

const CliVerbRegistration add("research add",
                              "--project NAME [--region CODE] [--engine all|google|yahoo|bing] [--force] "
                              "KEYWORD...",
                              "look keywords up in the three searches and store the pages", ResearchAdd);
const CliVerbRegistration
    show("research show",
         "--project NAME [--keyword K] --table urls|sites|titles|suggestions|results|features",
         "a keyword's competition tables", ResearchShow);

} // namespace
