#include "core/research/ComparableAddress.h"
#include "core/research/KeywordClusters.h"

#include <benchmark/benchmark.h>
#include <random>

// Keyword clusters by shared results: 5,000 keywords with their top-10 lists.
// - Topics: 600 topics of 14 pages each; a keyword shows 7 to 10 pages of its topic (the rest from
//   the whole web), so keywords of a topic share several addresses and the others few or none.
// - Raw: the same with the addresses as result pages give them (schemes, "www.", tracking
//   parameters), made comparable first.
// - One topic: every keyword shows the same ten pages, one cluster of 5,000 (the worst case of the
//   index, and of hard mode, which checks each member).
namespace {

constexpr int kKeywords = 5000;

QString RawAddress(int site, int page, std::mt19937& random)
{
    const QString host = QStringLiteral("site%1.test").arg(site);
    switch (random() % 4) {
    case 0:
        return QStringLiteral("https://www.") + host + QStringLiteral("/p%1/").arg(page);
    case 1:
        return QStringLiteral("http://") + host + QStringLiteral("/p%1?utm_source=x&id=1").arg(page);
    case 2:
        return QStringLiteral("https://") + host + QStringLiteral("/p%1#top").arg(page);
    default:
        return QStringLiteral("https://") + host + QStringLiteral("/p%1?id=1&gclid=abc").arg(page);
    }
}

QList<ClusterKeyword> TopicKeywords(bool raw)
{
    std::mt19937 random(20261214);
    QList<ClusterKeyword> keywords;
    keywords.reserve(kKeywords);
    for (int k = 0; k < kKeywords; ++k) {
        ClusterKeyword keyword;
        keyword.keyword = QStringLiteral("keyword %1").arg(k);
        if (random() % 10 != 0)
            keyword.volume = qint64(random() % 5000) * 10;
        const int topic = int(random() % 600);
        const int fromTopic = 7 + int(random() % 4);
        for (int i = 0; i < 10; ++i) {
            const int site =
                i < fromTopic ? topic * 14 + int(random() % 14) : 100000 + int(random() % 200000);
            const QString address = raw ? RawAddress(site, site % 7, random)
                                        : QStringLiteral("site%1.test/p%2").arg(site).arg(site % 7);
            keyword.addresses.append(address);
        }
        if (!raw)
            keyword.addresses.removeDuplicates();
        keywords.append(keyword);
    }
    return keywords;
}

void Cluster(benchmark::State& state, const QList<ClusterKeyword>& keywords, ClusterMode mode)
{
    ClusterOptions options;
    options.mode = mode;
    options.ownHost = QStringLiteral("site42.test");
    qsizetype clusters = 0;
    for (auto _ : state) {
        const KeywordClusters result = research::ClusterKeywords(keywords, options);
        clusters = result.clusters.size();
        benchmark::DoNotOptimize(clusters);
    }
    state.counters["clusters"] = double(clusters);
}

void BM_ClusterTopics(benchmark::State& state)
{
    static const QList<ClusterKeyword> keywords = TopicKeywords(false);
    Cluster(state, keywords, state.range(0) ? ClusterMode::Hard : ClusterMode::Soft);
}
BENCHMARK(BM_ClusterTopics)->ArgName("hard")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading the raw addresses into comparable ones is part of the run.
void BM_ClusterRawAddresses(benchmark::State& state)
{
    static const QList<ClusterKeyword> raw = TopicKeywords(true);
    qsizetype clusters = 0;
    for (auto _ : state) {
        QList<ClusterKeyword> keywords = raw;
        for (ClusterKeyword& keyword : keywords) {
            for (QString& address : keyword.addresses)
                address = research::ComparableAddress(address);
            keyword.addresses.removeDuplicates();
        }
        clusters = research::ClusterKeywords(keywords, ClusterOptions()).clusters.size();
        benchmark::DoNotOptimize(clusters);
    }
    state.counters["clusters"] = double(clusters);
}
BENCHMARK(BM_ClusterRawAddresses)->Unit(benchmark::kMillisecond);

void BM_ClusterOneTopic(benchmark::State& state)
{
    static const QList<ClusterKeyword> keywords = [] {
        QList<ClusterKeyword> all(kKeywords);
        for (int k = 0; k < kKeywords; ++k) {
            all[k].keyword = QStringLiteral("keyword %1").arg(k);
            for (int i = 0; i < 10; ++i)
                all[k].addresses.append(QStringLiteral("site%1.test").arg(i));
        }
        return all;
    }();
    Cluster(state, keywords, state.range(0) ? ClusterMode::Hard : ClusterMode::Soft);
}
BENCHMARK(BM_ClusterOneTopic)->ArgName("hard")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
