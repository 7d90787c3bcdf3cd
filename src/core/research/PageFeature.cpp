/*
 * Helpers over the non-organic blocks of a result page: the fixed type list, an organic position
 * shifted by the blocks above it, the site that owns each block, and a one-line summary.
 * MarkFeatureOwners must run before FeatureSummary for owners to appear in the summary.
 */
#include "core/research/PageFeature.h"

#include "core/text/UrlText.h"

namespace research {

namespace {

// An ad counts once per ad; any other feature once.
int Slots(const PageFeature& feature)
{
    // An ad feature with three items counts as 3 slots; one with no items still counts as 1.
    if (feature.type == kFeatureAdTop || feature.type == kFeatureAdBottom)
        return int(qMax<qsizetype>(1, feature.items.size()));
    return 1;
}

} // namespace

const QStringList& FeatureTypes()
{
    static const QStringList types{kFeaturePeopleAlsoAsk,  kFeatureRelatedSearches, kFeatureFeaturedSnippet,
                                   kFeatureAdTop,          kFeatureAdBottom,        kFeatureLocalPack,
                                   kFeatureKnowledgePanel, kFeatureAiOverview,      kFeatureVideo,
                                   kFeatureNews,           kFeatureImages,          kFeatureOther};
    return types;
}

int AbsolutePosition(int position, const PageFeatures& features)
{
    int absolute = position;
    for (const PageFeature& feature : features) {
        // Result 3 with a top ad feature of 2 items (above 0) and questions above 2 becomes 3+2+1
        // = 6; a feature with above 3 lies below result 3 and does not count.
        if (feature.above != PageFeature::kBeside && feature.above < position)
            absolute += Slots(feature);
    }
    return absolute;
}

void MarkFeatureOwners(PageFeatures& features, const QStringList& sites)
{
    for (PageFeature& feature : features) {
        // Cleared first so that a feature with no matching address ends with an empty owner.
        feature.owner.clear();
        for (const QString& address : feature.addresses) {
            QString host = address;
            text::HostOf(host);
            for (const QString& site : sites) {
                if (text::HostOfSite(host, site)) {
                    feature.owner = site;
                    break;
                }
            }
            // Stops at the first address that matched, so address order decides first and site
            // order second.
            if (!feature.owner.isEmpty())
                break;
        }
    }
}

QString FeatureSummary(const PageFeatures& features)
{
    QStringList parts;
    for (const PageFeature& feature : features)
        parts.append(
            feature.type + u' ' +
            QString::number(qMax<qsizetype>(1, qMax(feature.items.size(), feature.addresses.size()))) +
            (feature.owner.isEmpty() ? QString() : QStringLiteral(" (") + feature.owner + u')'));
    return parts.join(QStringLiteral(", "));
}

} // namespace research
