/*
 * Turns keywords with result addresses into clusters and measures how far two other groupings
 * agree inside each cluster. ClusterKeywords sorts the keywords into pilot order and hands that
 * order to BuildIndex, which numbers each distinct address once and links addresses and keywords
 * both ways. CClusterBuilder then forms one cluster per unclustered pilot through that index. Its
 * scratch arrays m_shared and m_mark are shared by Candidates, SharesWithEvery and Describe, which
 * rely on them being reset or outdated between uses. ClusterAgreement reads finished groupings
 * only and compares pairs of keywords by cluster label.
 */
#include "core/research/KeywordClusters.h"

#include "core/research/ComparableAddress.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace research {

namespace {

int CompareNames(const QString& a, const QString& b)
{
    // A case-insensitive order with an exact tie-break, so "apple" and "Apple" still have a fixed
    // order and never compare equal.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded : a.compare(b, Qt::CaseSensitive);
}

// The pilot order of step 1; the input index decides only between equal names.
bool PilotBefore(const ClusterKeyword& a, int ia, const ClusterKeyword& b, int ib)
{
    // A keyword with a volume comes before one without, whatever the numbers; only two known
    // volumes are compared by size.
    if (a.volume.has_value() != b.volume.has_value())
        return a.volume.has_value();
    if (a.volume && *a.volume != *b.volume)
        return *a.volume > *b.volume;
    const int names = CompareNames(a.keyword, b.keyword);
    return names != 0 ? names < 0 : ia < ib;
}

// The keywords' addresses as numbers, and for each address the keywords that show it.
struct AddressIndex
{
    std::vector<std::vector<int>> addressesOf; // by keyword
    std::vector<std::vector<int>> keywordsAt;  // by address, in the order the keywords were added
    QStringList addresses;                     // by number
};

AddressIndex BuildIndex(const QList<ClusterKeyword>& keywords, const std::vector<int>& order)
{
    AddressIndex index;
    // Keywords left out of order, those without addresses, keep empty address lists.
    index.addressesOf.resize(size_t(keywords.size()));
    QHash<QString, int> numbers;
    for (const int k : order) {
        std::vector<int>& own = index.addressesOf[size_t(k)];
        for (const QString& address : keywords.at(k).addresses) {
            auto found = numbers.constFind(address);
            if (found == numbers.constEnd()) {
                // Addresses are numbered as first met while walking in pilot order, so keywordsAt
                // lists keywords in pilot order too.
                found = numbers.insert(address, int(index.addresses.size()));
                index.addresses.append(address);
                index.keywordsAt.emplace_back();
            }
            const int number = *found;
            // An address counts once per keyword, however often its page shows it.
            if (std::find(own.begin(), own.end(), number) != own.end())
                continue;
            own.push_back(number);
            index.keywordsAt[size_t(number)].push_back(k);
        }
    }
    return index;
}

class CClusterBuilder
{
public:
    // The index is built before m_mark, because m_mark's size is the number of distinct addresses
    // the index finds.
    CClusterBuilder(const QList<ClusterKeyword>& keywords, const ClusterOptions& options,
                    const std::vector<int>& order)
        : m_keywords(keywords), m_options(options), m_index(BuildIndex(keywords, order)),
          m_clusterOf(size_t(keywords.size()), -1), m_shared(size_t(keywords.size()), 0),
          m_mark(size_t(m_index.addresses.size()), -1)
    {
        m_rank.resize(size_t(keywords.size()), 0);
        // m_rank[k] is k's position in pilot order; Candidates sorts by it.
        for (size_t i = 0; i < order.size(); ++i)
            m_rank[size_t(order[i])] = int(i);
        m_own.resize(size_t(m_index.addresses.size()), false);
        for (qsizetype a = 0; a < m_index.addresses.size(); ++a)
            m_own[size_t(a)] = IsOnHost(m_index.addresses.at(a), m_options.ownHost);
    }

    bool Clustered(int keyword) const { return m_clusterOf[size_t(keyword)] >= 0; }

    KeywordCluster Build(int pilot, int number)
    {
        // The candidates are gathered once, against the pilot alone. In hard mode each one is then
        // tested against every member admitted so far, including those admitted earlier in this
        // loop.
        std::vector<int> members{pilot};
        m_clusterOf[size_t(pilot)] = number;
        for (const int candidate : Candidates(pilot)) {
            if (m_options.mode == ClusterMode::Hard && !SharesWithEvery(candidate, members))
                continue;
            members.push_back(candidate);
            m_clusterOf[size_t(candidate)] = number;
        }
        return Describe(members, number);
    }

private:
    // The keywords in no cluster that share enough addresses with the pilot, in pilot order.
    std::vector<int> Candidates(int pilot)
    {
        std::vector<int> touched;
        for (const int address : m_index.addressesOf[size_t(pilot)]) {
            for (const int k : m_index.keywordsAt[size_t(address)]) {
                // Each keyword lists an address once, so after this loop m_shared[k] equals the
                // number of addresses k shares with the pilot. The post-increment records k in
                // touched only on its first hit.
                if (k != pilot && !Clustered(k) && m_shared[size_t(k)]++ == 0)
                    touched.push_back(k);
            }
        }
        std::vector<int> candidates;
        for (const int k : touched) {
            if (m_shared[size_t(k)] >= m_options.minShared)
                candidates.push_back(k);
            // Resetting only the touched entries keeps m_shared all zero between calls without
            // clearing the whole array.
            m_shared[size_t(k)] = 0;
        }
        std::sort(candidates.begin(), candidates.end(),
                  [this](int a, int b) { return m_rank[size_t(a)] < m_rank[size_t(b)]; });
        return candidates;
    }

    // Hard mode: the candidate shares at least minShared addresses with each member.
    bool SharesWithEvery(int candidate, const std::vector<int>& members)
    {
        // At this point the candidate's own m_clusterOf is still -1, so only the current members
        // are counted, never the candidate itself.
        const int cluster = m_clusterOf[size_t(members.front())];
        std::vector<int> touched;
        for (const int address : m_index.addressesOf[size_t(candidate)]) {
            for (const int k : m_index.keywordsAt[size_t(address)]) {
                if (m_clusterOf[size_t(k)] == cluster && m_shared[size_t(k)]++ == 0)
                    touched.push_back(k);
            }
        }
        qsizetype enough = 0;
        for (const int k : touched) {
            if (m_shared[size_t(k)] >= m_options.minShared)
                ++enough;
            m_shared[size_t(k)] = 0;
        }
        // Each member found with at least minShared shared addresses counts once. For example, 3
        // members pass only when all 3 reach minShared.
        return enough == qsizetype(members.size());
    }

    KeywordCluster Describe(const std::vector<int>& members, int number)
    {
        const int pilot = members.front();
        // Marks: number * 2 for an address of the pilot, number * 2 + 1 once a member shares it.
        const int ofPilot = number * 2;
        // Cluster numbers rise with each Build call, so marks left by earlier clusters (at most 2
        // * number - 1) are below ofPilot. m_mark therefore never needs clearing. For example,
        // cluster 3 uses 6 and 7, and any stale 4 or 5 fails the test below.
        const int sharedMark = ofPilot + 1;
        for (const int address : m_index.addressesOf[size_t(pilot)])
            m_mark[size_t(address)] = ofPilot;
        KeywordCluster cluster;
        cluster.members.append(ClusterMember{pilot, {}});
        for (size_t m = 1; m < members.size(); ++m) {
            ClusterMember member{members[m], {}};
            for (const int address : m_index.addressesOf[size_t(members[m])]) {
                // A mark of ofPilot or sharedMark means the address belongs to the pilot. Every
                // member shares it, even when an earlier member has already marked it shared.
                if (m_mark[size_t(address)] >= ofPilot) {
                    member.shared.append(m_index.addresses.at(address));
                    m_mark[size_t(address)] = sharedMark;
                }
            }
            cluster.members.append(member);
        }
        // The pilot's shared list follows the pilot's own address order, holding each address that
        // any member marked.
        for (const int address : m_index.addressesOf[size_t(pilot)]) {
            if (m_mark[size_t(address)] == sharedMark)
                cluster.members.first().shared.append(m_index.addresses.at(address));
        }
        int ownAddress = -1; // an address of the own site met before
        for (const int k : members) {
            cluster.volume += m_keywords.at(k).volume.value_or(0);
            for (const int address : m_index.addressesOf[size_t(k)]) {
                if (!m_own[size_t(address)])
                    continue;
                // The cluster becomes a cannibal as soon as a second, different own-site address
                // appears among all its members' addresses. The same address seen again does not
                // count.
                if (ownAddress >= 0 && ownAddress != address)
                    cluster.cannibal = true;
                ownAddress = address;
            }
        }
        return cluster;
    }

    const QList<ClusterKeyword>& m_keywords;
    const ClusterOptions& m_options;
    AddressIndex m_index;
    std::vector<int> m_rank;
    std::vector<int> m_clusterOf;
    std::vector<int> m_shared; // counts while a pilot or candidate is compared; zero between
    std::vector<int> m_mark;   // by address, while a cluster is described
    std::vector<bool> m_own;   // by address: on the own site
};

} // namespace

KeywordClusters ClusterKeywords(const QList<ClusterKeyword>& keywords, const ClusterOptions& options)
{
    KeywordClusters result;
    std::vector<int> order;
    for (int k = 0; k < int(keywords.size()); ++k) {
        // Keywords without addresses skip clustering entirely and are only listed in noData.
        if (keywords.at(k).addresses.isEmpty())
            result.noData.append(k);
        else
            order.push_back(k);
    }
    std::sort(order.begin(), order.end(),
              [&keywords](int a, int b) { return PilotBefore(keywords.at(a), a, keywords.at(b), b); });
    std::sort(result.noData.begin(), result.noData.end(), [&keywords](int a, int b) {
        const int names = CompareNames(keywords.at(a).keyword, keywords.at(b).keyword);
        return names != 0 ? names < 0 : a < b;
    });

    CClusterBuilder builder(keywords, options, order);
    for (const int pilot : order) {
        // Build marks every member as clustered, so later pilots skip them. A keyword that shares
        // too little with every pilot opens a cluster of its own.
        if (!builder.Clustered(pilot))
            result.clusters.append(builder.Build(pilot, int(result.clusters.size())));
    }
    return result;
}

QList<std::optional<double>> ClusterAgreement(const KeywordClusters& clusters, const KeywordClusters& first,
                                              const KeywordClusters& second, qsizetype keywordCount)
{
    const auto labels = [keywordCount](const KeywordClusters& grouping) {
        // A keyword that is in no cluster of the grouping, such as one without data, keeps the
        // label -1 and counts in no pair.
        std::vector<int> of(size_t(keywordCount), -1);
        for (qsizetype c = 0; c < grouping.clusters.size(); ++c) {
            for (const ClusterMember& member : grouping.clusters.at(c).members)
                of[size_t(member.keyword)] = int(c);
        }
        return of;
    };
    const std::vector<int> firstOf = labels(first);
    const std::vector<int> secondOf = labels(second);
    // The pairs of a group of n keywords.
    const auto pairs = [](const QHash<qint64, qint64>& groups) {
        qint64 count = 0;
        for (const qint64 n : groups)
            count += n * (n - 1) / 2;
        return count;
    };

    QList<std::optional<double>> agreement;
    for (const KeywordCluster& cluster : clusters.clusters) {
        QHash<qint64, qint64> byFirst;
        QHash<qint64, qint64> bySecond;
        QHash<qint64, qint64> byBoth;
        for (const ClusterMember& member : cluster.members) {
            const int f = firstOf[size_t(member.keyword)];
            const int s = secondOf[size_t(member.keyword)];
            if (f >= 0)
                ++byFirst[f];
            if (s >= 0)
                ++bySecond[s];
            if (f >= 0 && s >= 0)
                ++byBoth[(qint64(f) << 32) | qint64(s)];
        }
        const qint64 both = pairs(byBoth);
        // These are the pairs grouped together by either grouping. For example, with labels first
        // {0,0,0,1} and second {0,0,1,1}: first gives 3 pairs and second gives 2. Both agree on
        // one pair, so either is 3 + 2 - 1 = 4 and the agreement is 0.25.
        const qint64 either = pairs(byFirst) + pairs(bySecond) - both;
        agreement.append(either == 0 ? std::nullopt : std::optional<double>(double(both) / double(either)));
    }
    return agreement;
}

} // namespace research
