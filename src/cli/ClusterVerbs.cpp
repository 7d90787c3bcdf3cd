/*
 * Implements "research clusters", which groups a project's keywords by the top addresses their
 * stored result pages share. The verb reads each keyword's addresses per engine from the
 * competition table, adds volumes from the keyword database, clusters them with
 * research::ClusterKeywords and prints one TSV row per member. With every engine chosen, it also
 * clusters Google's and Bing's addresses separately and adds how far those two groupings agree
 * within each cluster. Counts and warnings go to stderr, so stdout holds only the table.
 */
#include "cli/CliProject.h"
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/app/ApplicationContext.h"
#include "core/kwdb/KwDatabase.h"
#include "core/research/ComparableAddress.h"
#include "core/research/KeywordClusters.h"
#include "core/research/OwnSite.h"
#include "core/research/StoredTopAddresses.h"

#include <QSet>
#include <array>

namespace {

// The engines of an --engine choice; empty for an unknown one.
QList<int> EnginesOf(const QString& choice)
{
    // "all" gives the three engines. Any other choice goes through EngineIndex, and a negative
    // index becomes an empty list, which the verb treats as a usage error.
    if (choice == QStringLiteral("all"))
        return {CSearchResultTableData::kGoogle, CSearchResultTableData::kYahoo,
                CSearchResultTableData::kBing};
    const int engine = CSearchResultTableData::EngineIndex(choice);
    return engine < 0 ? QList<int>() : QList<int>{engine};
}

// A whole number option from min to max; -1 when it is not one.
int NumberOption(const QString& text, int min, int max)
{
    bool ok = false;
    // toInt fails on an empty text or on "10x", and an out-of-range value fails too. For example,
    // "--top 0" with a minimum of 1 gives -1, which the caller turns into a usage error.
    const int number = text.toInt(&ok);
    return ok && number >= min && number <= max ? number : -1;
}

// The volumes of the keyword database; none (with the reason on stderr) when it cannot be opened.
QHash<QString, qint64> KeywordVolumes(CliContext& c, const QStringList& keywords)
{
    // A database that cannot be opened does not fail the verb: the clusters are still built, but
    // no keyword gets a volume.
    if (!c.app.OpenKeywordDatabase()) {
        c.err << "The keyword database could not be opened: no keyword has a volume\n";
        return {};
    }
    return c.app.KeywordDatabase().SearchVolumes(keywords);
}

QString VolumeText(const std::optional<qint64>& volume)
{
    return volume ? QString::number(*volume) : QString();
}

// The top addresses of each keyword's page, by engine (CSearchResultTableData::Engine), then by keyword.
using EngineAddresses = std::array<QList<QStringList>, CSearchResultTableData::kEngineCount>;

// The keywords of the competition table with the union of the engines' top addresses; byEngine
// gets each engine's own.
QList<ClusterKeyword> ProjectKeywords(const CSearchResultTableData& table, const QList<int>& engines, int top,
                                      EngineAddresses& byEngine)
{
    QList<ClusterKeyword> keywords;
    // Rows with an empty keyword are skipped for byEngine too. As a result, keyword k's list in
    // byEngine[e] sits at index k, the index match that the per-engine regrouping relies on.
    for (int row = 0; row < table.GetRowCount(); ++row) {
        ClusterKeyword keyword;
        keyword.keyword = table.GetText(row, QStringLiteral("Keyword"));
        if (keyword.keyword.isEmpty())
            continue;
        // The union keeps first-seen order, by engine and then by rank. If google gives a, b and
        // bing gives b, c, the keyword gets a, b, c.
        QSet<QString> seen;
        for (const int engine : engines) {
            const QStringList addresses = research::StoredTopAddresses(table, row, engine, top);
            for (const QString& address : addresses) {
                if (!seen.contains(address)) {
                    seen.insert(address);
                    keyword.addresses.append(address);
                }
            }
            // Each requested engine appends one list per keyword, even an empty one; engines that
            // were not requested stay empty.
            byEngine[size_t(engine)].push_back(addresses);
        }
        keywords.append(keyword);
    }
    return keywords;
}

// One row per keyword: the clusters in order, each with its pilot first, then the keywords without
// data. With an agreement, its column follows.
void PrintClusters(QTextStream& out, const QList<ClusterKeyword>& keywords, const KeywordClusters& clusters,
                   const QList<std::optional<double>>* agreement)
{
    QStringList headings{QStringLiteral("cluster"),       QStringLiteral("pilot"),  QStringLiteral("keyword"),
                         QStringLiteral("shared_urls"),   QStringLiteral("volume"), QStringLiteral("flags"),
                         QStringLiteral("cluster_volume")};
    if (agreement)
        headings.append(QStringLiteral("google_bing_agreement"));
    CTsvTable printed(out, headings);
    for (qsizetype n = 0; n < clusters.clusters.size(); ++n) {
        const KeywordCluster& cluster = clusters.clusters.at(n);
        // The first member is printed as the pilot, and its keyword is repeated on each member row
        // of the cluster.
        const QString& pilot = keywords.at(cluster.members.first().keyword).keyword;
        bool anyVolume = false;
        // cluster_volume is printed only when at least one member has a volume, so a cluster with
        // no volume data shows an empty cell instead of 0.
        for (const ClusterMember& member : cluster.members)
            anyVolume = anyVolume || keywords.at(member.keyword).volume.has_value();
        for (const ClusterMember& member : cluster.members) {
            const ClusterKeyword& keyword = keywords.at(member.keyword);
            // Clusters are numbered from 1 in the order ClusterKeywords returned them.
            QStringList cells{QString::number(n + 1),
                              pilot,
                              keyword.keyword,
                              member.shared.join(u' '),
                              VolumeText(keyword.volume),
                              cluster.cannibal ? QStringLiteral("cannibal") : QString(),
                              anyVolume ? QString::number(cluster.volume) : QString()};
            if (agreement)
                cells.append(agreement->at(n) ? QString::number(*agreement->at(n), 'f', 2) : QString());
            printed.AddRow(cells);
        }
    }
    // Keywords without data follow all the clusters. Their rows keep the same number of cells as
    // the headings, including the agreement column when it is present.
    for (const int k : clusters.noData) {
        QStringList cells{QString(),
                          QString(),
                          keywords.at(k).keyword,
                          QString(),
                          VolumeText(keywords.at(k).volume),
                          QStringLiteral("no data"),
                          QString()};
        if (agreement)
            cells.append(QString());
        printed.AddRow(cells);
    }
}

int ResearchClusters(CliContext& c)
{
    // This verb takes the project only through --project, not as a positional argument.
    const QString name = TakeProjectName(c, false);
    const QList<int> engines =
        EnginesOf(c.TakeOption(QStringLiteral("--engine"), QStringLiteral("google")).toLower());
    const int top = NumberOption(c.TakeOption(QStringLiteral("--top"), QStringLiteral("10")), 1, 100);
    const int minShared =
        NumberOption(c.TakeOption(QStringLiteral("--min-shared"), QStringLiteral("3")), 1, 100);
    const QString mode = c.TakeOption(QStringLiteral("--mode"), QStringLiteral("soft")).toLower();
    QString ownSite = c.TakeOption(QStringLiteral("--own-site"));
    // --min-shared may not exceed --top: "--top 5 --min-shared 6" is refused. Any argument left
    // over after the options is also a usage error.
    if (name.isEmpty() || !c.args.isEmpty() || engines.isEmpty() || top < 0 || minShared < 0 ||
        minShared > top || (mode != QStringLiteral("soft") && mode != QStringLiteral("hard")))
        return c.UsageError();
    // The project is opened with the default Read use, so no lock is taken.
    if (!OpenCliProject(c, name))
        return kExitFailed;
    CKelpieDoc& doc = c.app.Document();
    if (ownSite.isEmpty())
        ownSite = research::OwnSite(c.profile, doc.GetProjectName());

    // Each keyword's top addresses per engine; with every engine, their union is grouped.
    EngineAddresses byEngine;
    QList<ClusterKeyword> keywords = ProjectKeywords(doc.m_searchResults, engines, top, byEngine);
    QStringList names;
    for (const ClusterKeyword& keyword : std::as_const(keywords))
        names.append(keyword.keyword);
    const QHash<QString, qint64> volumes = KeywordVolumes(c, names);
    // Counts the keywords with no volume in the database; the count is reported on stderr after
    // the table.
    qsizetype withoutVolume = 0;
    for (ClusterKeyword& keyword : keywords) {
        const auto found = volumes.constFind(keyword.keyword);
        if (found != volumes.constEnd())
            keyword.volume = *found;
        else
            ++withoutVolume;
    }

    ClusterOptions options;
    options.minShared = minShared;
    options.mode = mode == QStringLiteral("hard") ? ClusterMode::Hard : ClusterMode::Soft;
    // The own site is reduced to the host form the clustering compares. When that host is empty,
    // the verb warns at the end that no own site is set.
    options.ownHost = research::ComparableHost(ownSite);
    const KeywordClusters clusters = research::ClusterKeywords(keywords, options);

    // With every engine: how far Google's and Bing's own groupings agree within each cluster.
    const bool all = engines.size() == CSearchResultTableData::kEngineCount;
    QList<std::optional<double>> agreement;
    if (all) {
        // Each run copies the keywords, with their volumes, and replaces their addresses with one
        // engine's own list at the same index. It then clusters with the same options, so the two
        // groupings differ only by their addresses.
        const auto groupedBy = [&keywords, &byEngine, &options](int engine) {
            QList<ClusterKeyword> alone = keywords;
            for (qsizetype k = 0; k < alone.size(); ++k)
                alone[k].addresses = byEngine[size_t(engine)].at(k);
            return research::ClusterKeywords(alone, options);
        };
        agreement = research::ClusterAgreement(clusters, groupedBy(CSearchResultTableData::kGoogle),
                                               groupedBy(CSearchResultTableData::kBing), keywords.size());
    }

    // A null pointer leaves out the google_bing_agreement column.
    PrintClusters(c.out, keywords, clusters, all ? &agreement : nullptr);

    c.err << "research clusters: " << clusters.clusters.size() << " clusters, " << clusters.noData.size()
          << " keywords without data\n";
    if (withoutVolume > 0)
        c.err << withoutVolume << " keywords have no volume in the keyword database\n";
    if (options.ownHost.isEmpty())
        c.err << "No own site is set: no cluster is flagged cannibal\n";
    return kExitOk;
}

const CliVerbRegistration clusters(
    "research clusters",
    "--project NAME [--engine google|yahoo|bing|all] [--top 10] [--min-shared 3] [--mode soft|hard] "
    "[--own-site HOST]",
    "group the keywords by the addresses their stored pages share", ResearchClusters,
    "Soft mode: a keyword joins a cluster when it shares at least --min-shared of the top addresses\n"
    "with the cluster's pilot; hard mode: with every member. Pilots are taken by volume in the keyword\n"
    "database (highest first, then by name); each keyword joins the first pilot's cluster that takes it.\n"
    "Addresses are compared without scheme, \"www.\", trailing \"/\", fragment and tracking parameters.\n"
    "A keyword whose page is blocked, missing or without results is listed as \"no data\".\n"
    "A cluster where two or more addresses of the own site rank is flagged cannibal; the own site is\n"
    "--own-site, else the profile setting \"Own Site\" (the project's name as key).\n"
    "--engine all groups the union of the engines' top addresses; google_bing_agreement is, of the\n"
    "cluster's keyword pairs that Google's or Bing's own grouping puts together, the share both put\n"
    "together.");

} // namespace
