#include "core/app/SitePopLookups.h"

#include "core/app/KelpieDoc.h"
#include "core/app/SitePopStores.h"
#include "core/settings/Profile.h"
#include "core/sitepop/PageKeywords.h"
#include "core/sitepop/SitePopKinds.h"
#include "core/text/UrlText.h"
#include "core/web/LookupQueue.h"

CSitePopLookups::CSitePopLookups(CProfile& profile, CLookupQueue& queue, CKelpieDoc* document,
                                 QObject* parent)
    : QObject(parent), m_profile(profile), m_queue(queue), m_document(document)
{
    const auto route = [this](const LookupResult& result) { Route(result); };
    for (const QString& type : sitepop::SitePopQueueTypes())
        m_queue.SetRouteHandler(type, route);
}

CSitePopLookups::~CSitePopLookups()
{
    for (const QString& type : sitepop::SitePopQueueTypes())
        m_queue.SetRouteHandler(type, CLookupQueue::RouteHandler());
}

int CSitePopLookups::RequestSitePopLookups(const QString& site)
{
    QString url = site;
    text::NormaliseSiteUrl(url);
    if (url.size() < 8)
        return 0;
    if (m_document) {
        m_document->m_sitePopData.FindOrAddSite(url);
        m_document->SetModifiedFlag(true);
        m_document->UpdateAllViews(nullptr);
    }
    int queued = 0;
    for (const QString& kind : sitepop::FullSitePopKindSet()) {
        if (RequestSitePopLookup(url, kind))
            ++queued;
    }
    return queued;
}

bool CSitePopLookups::RequestSitePopLookup(const QString& site, const QString& kind)
{
    const QString name = sitepop::NormaliseSitePopKind(kind);
    const int minutes = m_profile.Get(ProfileKeys::WebVisibilityRefreshMinutes);
    if (!m_document || name.isEmpty())
        return false;
    if (!NeedsSitePopLookup(site, name, minutes))
        return false;
    const SitePopKind* found = sitepop::FindSitePopKind(name);
    if (!found || !found->buildUrl)
        return false;
    return m_queue.EnqueueLookup(LookupRequest::ForType(found->queueType, site, found->buildUrl(site)));
}

bool CSitePopLookups::NeedsSitePopLookup(const QString& site, const QString& kind, int windowMinutes) const
{
    if (!m_document)
        return false;
    return m_document->m_sitePopData.NeedsSitePopLookup(site, kind, windowMinutes);
}

void CSitePopLookups::Route(const LookupResult& result)
{
    const SitePopKind* kind = sitepop::FindSitePopKindOfType(result.type);
    if (!m_document || !kind)
        return;
    const QString& site = result.term;
    const bool stored = app::StoreSitePopAnswer(*m_document, *kind, site, result);
    if (kind->followUp == SitePopFollowUp::ExtractPhrases && result.ok)
        m_queue.StartConversion(site, result.text, &sitepop::ExtractPageKeywords);
    else if (kind->followUp == SitePopFollowUp::PhrasesStored && stored)
        Q_EMIT PageKeywordsStored(site);
}
