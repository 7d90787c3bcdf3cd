#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How a keyword joins a cluster: sharing enough addresses with its pilot, or with every member.
enum class ClusterMode
{
    Soft,
    Hard
};

// A keyword to be grouped: the comparable addresses of its top results (research::ComparableAddress,
// each once, in page order; empty when its page is blocked, missing or without results) and its
// average monthly searches when the keyword database knows them.
struct ClusterKeyword
{
    QString keyword;
    QStringList addresses;
    std::optional<qint64> volume;
};

struct ClusterOptions
{
    int minShared = 3;
    ClusterMode mode = ClusterMode::Soft;
    QString ownHost; // research::ComparableHost of the project's own site; empty: none
};

struct ClusterMember
{
    int keyword = -1; // index into the grouped keywords
    // A member: the addresses it shares with the pilot, in its page order. The pilot: the
    // addresses any member shares with it, in its page order.
    QStringList shared;
};

struct KeywordCluster
{
    QList<ClusterMember> members; // the pilot first, then the others in the order they joined
    qint64 volume = 0;            // the sum of the members' known volumes
    bool cannibal = false;        // two or more addresses of the own site rank in it
};

// The keywords split into clusters (in the order of their pilots) and the keywords without data
// (by name), which belong to no cluster.
struct KeywordClusters
{
    QList<KeywordCluster> clusters;
    QList<int> noData;
};

namespace research {

// Groups keywords by shared result addresses, greedily and with one outcome whatever the order
// of the input:
// 1. The pilot order: keywords with a volume before those without, higher volume first, then by
//    name (letter case ignored, then exact).
// 2. The first keyword in pilot order that is in no cluster yet opens a cluster as its pilot.
// 3. The keywords still in no cluster that share at least minShared addresses with the pilot are
//    taken in pilot order; in soft mode each joins, in hard mode each joins that shares at least
//    minShared addresses with every member it finds in the cluster.
// 4. Again from 2 until every keyword with addresses is in a cluster (alone when it shares too
//    little with every pilot). A keyword so joins the cluster of the first pilot that takes it.
// The keywords sharing an address are found through an index from address to keywords: no two
// keywords without a shared address are ever compared.
KeywordClusters ClusterKeywords(const QList<ClusterKeyword>& keywords, const ClusterOptions& options);

// How far two other groupings of the same keywords (say by Google's and by Bing's results) agree
// within each cluster of clusters: of the pairs of its keywords that either groups together, the
// share that both group together (1 all, 0 none). None for a cluster in which neither groups any
// two keywords.
QList<std::optional<double>> ClusterAgreement(const KeywordClusters& clusters, const KeywordClusters& first,
                                              const KeywordClusters& second, qsizetype keywordCount);

} // namespace research
