#include "cli/CliProject.h"
#include "cli/CliReporter.h"
#include "cli/CliVerbs.h"
#include "core/app/KelpieDoc.h"
#include "core/research/GoogleReader.h"
#include "core/research/MarketRegions.h"
#include "core/research/SearchRoutes.h"
#include "core/research/YahooBingReaders.h"
#include "core/web/LookupQueue.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// "uk" or "uk:United Kingdom" as the region entry of the table; another code is kept as given.
QString RegionOf(const QString& typed)
{
    const QString code = RegionCode(typed);
    for (const QString& region : MarketRegions()) {
        if (RegionCode(region).compare(code, Qt::CaseInsensitive) == 0)
            return region;
    }
    return typed;
}

qsizetype CountResults(const LookupResult& result)
{
    switch (CSearchResultTableData::EngineIndex(result.type)) {
    case CSearchResultTableData::kGoogle:
        return ParseGoogleResults(result.text).size();
    case CSearchResultTableData::kYahoo:
        return ParseYahooResults(result.text).size();
    case CSearchResultTableData::kBing:
        return ParseBingResults(result.text).size();
    default:
        return 0;
    }
}

int ResearchAdd(CliContext& c)
{
    CliProject project(c);
    const QString name = c.TakeOption(QStringLiteral("--project"));
    const QString region = c.TakeOption(QStringLiteral("--region"));
    const QString engine = c.TakeOption(QStringLiteral("--engine"), QStringLiteral("all"));
    const bool force = c.TakeFlag(QStringLiteral("--force"));
    const QStringList usage{QStringLiteral("all"), QStringLiteral("google"), QStringLiteral("yahoo"),
                            QStringLiteral("bing")};
    if (name.isEmpty() || c.args.isEmpty() || !usage.contains(engine.toLower())) {
        c.err << "Usage: fernbrook-cli research add --project NAME [--region CODE] "
                 "[--engine all|google|yahoo|bing] [--force] KEYWORD...\n";
        return 2;
    }
    for (const QString& keyword : c.args) {
        // A queue entry is split at "::"; such a keyword could not travel through it.
        if (keyword.trimmed().isEmpty() || keyword.contains(QStringLiteral("::"))) {
            c.err << "Invalid keyword: \"" << keyword << "\"\n";
            return 2;
        }
    }
    if (!project.doc.OpenProject(name))
        return 1;
    CKelpieDoc& doc = project.doc;
    if (!region.isEmpty())
        doc.m_marketRegion = RegionOf(region);

    CLookupQueue queue(c.profile);
    RegisterSearchRoutes(queue, doc.m_searchResults, [&doc] { doc.UpdateAllViews(nullptr); });
    QEventLoop loop;
    const auto finishWhenIdle = [&queue, &loop] {
        if (queue.Queue().isEmpty() && !queue.IsLookupBusy())
            loop.quit();
    };
    QObject::connect(&queue, &CLookupQueue::LookupRouted, &loop, [&c](const LookupResult& result) {
        c.out << result.type << '\t' << result.term << '\t';
        if (result.ok)
            c.out << CountResults(result) << " results\n";
        else
            c.out << result.text << '\n';
        c.out.flush();
    });
    QObject::connect(&queue, &CLookupQueue::LookupTicked, &loop, finishWhenIdle);

    int queued = 0;
    for (const QString& keyword : c.args)
        queued += doc.m_searchResults.LookupKeyword(queue, keyword, engine, force, doc.m_marketRegion);
    doc.m_searchResults.SetCurrentKeyword(c.args.last());
    if (queued > 0) {
        queue.StartTimer();
        loop.exec();
        queue.StopTimer();
    }
    // A failed fetch kept the keyword's earlier page; the command still fails.
    const QList<LookupResult> failed = queue.TakeFailedLookups();
    for (const LookupResult& result : failed)
        c.err << result.type << " look-up of \"" << result.term << "\" failed: " << result.text << '\n';
    const bool saved = doc.DoFileSave() == CBrickyardDoc::PlainSave::Saved;
    return saved && failed.isEmpty() ? 0 : 1;
}

void PrintTable(CliContext& c, const CGenericTableData& table)
{
    QStringList headings;
    for (int column = 0; column < table.GetColumnCount(); ++column)
        headings.append(table.GetColumnName(column));
    c.out << headings.join(QLatin1Char('\t')) << '\n';
    for (int row = 0; row < table.GetRowCount(); ++row) {
        QStringList cells;
        for (const QString& column : headings)
            cells.append(table.GetText(row, column));
        c.out << cells.join(QLatin1Char('\t')) << '\n';
    }
}

QString OneLine(QString text)
{
    for (QChar& ch : text) {
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    }
    return text;
}

void PrintResults(CliContext& c, const CSearchResultTableData& results)
{
    c.out << "Engine\t#\tURL\tTitle\tSnippet\n";
    for (int e = 0; e < CSearchResultTableData::kEngineCount; ++e) {
        for (qsizetype i = 0; i < results.m_results[e].size(); ++i) {
            const SearchResult& result = results.m_results[e].at(i);
            c.out << CSearchResultTableData::kEngineNames[e] << '\t' << i + 1 << '\t' << OneLine(result.url)
                  << '\t' << OneLine(result.title) << '\t' << OneLine(result.snippet) << '\n';
        }
    }
}

int ResearchShow(CliContext& c)
{
    CliProject project(c);
    const QString name = c.TakeOption(QStringLiteral("--project"));
    const QString keyword = c.TakeOption(QStringLiteral("--keyword"));
    const QString table = c.TakeOption(QStringLiteral("--table")).toLower();
    const QStringList tables{QStringLiteral("urls"), QStringLiteral("sites"), QStringLiteral("titles"),
                             QStringLiteral("suggestions"), QStringLiteral("results")};
    if (name.isEmpty() || !c.args.isEmpty() || !tables.contains(table)) {
        c.err << "Usage: fernbrook-cli research show --project NAME [--keyword K] "
                 "--table urls|sites|titles|suggestions|results\n";
        return 2;
    }
    if (!project.doc.OpenProject(name))
        return 1;
    CSearchResultTableData& results = project.doc.m_searchResults;
    if (!keyword.isEmpty())
        results.SetCurrentKeyword(keyword);
    if (table == QStringLiteral("urls"))
        PrintTable(c, results.m_urlTable);
    else if (table == QStringLiteral("sites"))
        PrintTable(c, results.m_siteTable);
    else if (table == QStringLiteral("titles"))
        PrintTable(c, results.m_titleTable);
    else if (table == QStringLiteral("suggestions"))
        PrintTable(c, results.m_suggestionTable);
    else
        PrintResults(c, results);
    return 0;
}

const CliVerbRegistration
    add("research add",
        "  research add --project NAME [--region CODE] [--engine all|google|yahoo|bing] "
        "[--force] KEYWORD...   look keywords up in the three searches",
        ResearchAdd);
const CliVerbRegistration
    show("research show",
         "  research show --project NAME [--keyword K] "
         "--table urls|sites|titles|suggestions|results   a keyword's competition tables",
         ResearchShow);

} // namespace
