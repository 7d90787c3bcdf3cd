#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A block of a result page that is no organic result: questions, related searches, a featured
// snippet, ads, a map of places, a knowledge panel, an AI overview, boxes of videos, news or images.
struct PageFeature
{
    QString type;          // one of research::kFeatureTypes
    int above = 0;         // the organic results above it; kBeside for the side column
    QStringList items;     // question texts, related queries, titles, ads' shown addresses
    QStringList addresses; // the addresses it cites or leads to
    QString owner;         // the tracked or own site among its addresses (MarkFeatureOwners)

    static constexpr int kBeside = -1;

    bool operator==(const PageFeature&) const = default;
};

// The features of a page in page order (the side column last).
using PageFeatures = QList<PageFeature>;

namespace research {

inline const QString kFeaturePeopleAlsoAsk = QStringLiteral("people_also_ask");
inline const QString kFeatureRelatedSearches = QStringLiteral("related_searches");
inline const QString kFeatureFeaturedSnippet = QStringLiteral("featured_snippet");
inline const QString kFeatureAdTop = QStringLiteral("ad_top");
inline const QString kFeatureAdBottom = QStringLiteral("ad_bottom");
inline const QString kFeatureLocalPack = QStringLiteral("local_pack");
inline const QString kFeatureKnowledgePanel = QStringLiteral("knowledge_panel");
inline const QString kFeatureAiOverview = QStringLiteral("ai_overview");
inline const QString kFeatureVideo = QStringLiteral("video");
inline const QString kFeatureNews = QStringLiteral("news");
inline const QString kFeatureImages = QStringLiteral("images");
inline const QString kFeatureOther = QStringLiteral("other");

// Every type, in the order the program lists them.
const QStringList& FeatureTypes();

// The place of an organic result (1 for the first) counting everything above it: each ad, each
// feature in the result column. Features beside the results count for nothing.
int AbsolutePosition(int position, const PageFeatures& features);

// Sets each feature's owner to the first of the sites (hosts: "shop.test" owns "www.shop.test")
// that one of its addresses belongs to; empty when none does.
void MarkFeatureOwners(PageFeatures& features, const QStringList& sites);

// "people_also_ask 4, ai_overview 3 (shop.test)": each type with the count of its items or
// addresses (at least 1) and its owner when it has one, in page order.
QString FeatureSummary(const PageFeatures& features);

} // namespace research
