#include "core/app/SitePopLookups.h"

#include "core/app/KelpieDoc.h"
#include "core/settings/Profile.h"
#include "core/research/GoogleReader.h"
#include "core/research/YahooBingReaders.h"
#include "core/sitepop/PageKeywords.h"
#include "core/sitepop/SitePopKinds.h"
#include "core/sitepop/SitePopReaders.h"
#include "core/app/SitePopStores.h"
#include "core/text/UrlText.h"
#include "core/web/LookupQueue.h"

namespace {

const QString kPageType = QStringLiteral("URL_NOHCW");
const QString kPageKeywordsType = QStringLiteral("URLKWX_NOHCW");

QStringList RoutedTypes()
{
    return {QStringLiteral("googpr"),
            QStringLiteral("alexa"),
            QStringLiteral("googlink"),
            QStringLiteral("binglink"),
            QStringLiteral("blekkolink"),
            QStringLiteral("altavlink"),
            kPageType,
            kPageKeywordsType};
}

} // namespace

CSitePopLookups::CSitePopLookups(CProfile& profile, CLookupQueue& queue, CKelpieDoc* document,
                                 QObject* parent)
    : QObject(parent), m_profile(profile), m_queue(queue), m_document(document)
{
    const auto route = [this](const LookupResult& result) { Route(result); };
    for (const QString& type : RoutedTypes())
        m_queue.SetRouteHandler(type, route);
}

CSitePopLookups::~CSitePopLookups()
{
    for (const QString& type : RoutedTypes())
        m_queue.SetRouteHandler(type, CLookupQueue::RouteHandler());
}

int CSitePopLookups::RequestSitePopLookups(const QString& site)
{
    QString url = site;
    NormaliseSiteUrl(url);
    if (url.size() < 8)
        return 0;
    if (m_document) {
        m_document->m_sitePopData.FindOrAddSite(url);
        m_document->SetModifiedFlag(true);
        m_document->UpdateAllViews(nullptr);
    }
    int queued = 0;
    for (const QString& kind : FullSitePopKindSet()) {
        if (RequestSitePopLookup(url, kind))
            ++queued;
    }
    return queued;
}

bool CSitePopLookups::RequestSitePopLookup(const QString& site, const QString& kind)
{
    const QString name = NormaliseSitePopKind(kind);
    const int minutes = m_profile.Get(ProfileKeys::WebVisibilityRefreshMinutes);
    if (!m_document || name.isEmpty())
        return false;
    if (!NeedsSitePopLookup(site, name, minutes))
        return false;
    const SitePopKind* found = FindSitePopKind(name);
    if (!found)
        return false;
    return m_queue.EnqueueLookup(found->queueType, site, found->buildUrl(site), false);
}

bool CSitePopLookups::NeedsSitePopLookup(const QString& site, const QString& kind, int windowMinutes) const
{
    if (!m_document)
        return false;
    return m_document->m_sitePopData.NeedsSitePopLookup(site, kind, windowMinutes);
}

void CSitePopLookups::Route(const LookupResult& result)
{
    if (!m_document)
        return;
    CKelpieDoc& document = *m_document;
    const QString& site = result.term;
    const QString& text = result.text;
    const auto is = [&result](const QString& type) {
        return result.type.compare(type, Qt::CaseInsensitive) == 0;
    };
    if (is(QStringLiteral("googpr"))) {
        StorePageRank(document, site, ParsePageRank(text));
    } else if (is(QStringLiteral("alexa"))) {
        int links = 0;
        int rank = 0;
        if (ParseAlexaData(text, links, rank))
            StoreAlexaData(document, site, rank, links);
        else
            StoreAlexaData(document, site, -1, -1);
    } else if (is(QStringLiteral("googlink"))) {
        StoreLinkCount(document, site, QStringLiteral("Google"), ParseGoogleResultCount(text));
    } else if (is(QStringLiteral("binglink"))) {
        StoreLinkCount(document, site, QStringLiteral("Bing"), ParseBingLinkCount(text));
    } else if (is(QStringLiteral("blekkolink"))) {
        StoreLinkCount(document, site, QStringLiteral("Blekko"), ParseBlekkoLinkCount(text));
    } else if (is(QStringLiteral("altavlink"))) {
        StoreLinkCount(document, site, QStringLiteral("Altavista"), ParseAltaVistaLinkCount(text));
    } else if (is(kPageType)) {
        StorePageResult(document, site, text, result.headers);
        m_queue.StartConversion(site, text, &ExtractPageKeywords);
    } else if (is(kPageKeywordsType)) {
        if (StorePageKeywords(document, site, text))
            Q_EMIT PageKeywordsStored(site);
    }
}
