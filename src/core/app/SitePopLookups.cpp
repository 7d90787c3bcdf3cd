/*
 * Links site look-up requests to the lookup queue and brings their answers back into the open
 * document. The constructor registers an answer check and a route handler for each site queue
 * type, and the destructor replaces them with empty ones, so the queue stops calling into this
 * object once it is gone. Every request passes through RequestSitePopLookupOrSay, which checks the
 * document, the kind, the dead-service setting and the refresh window before enqueuing. Answers
 * arrive in Route, which updates host pauses for link queries, stores the answer and then starts
 * or signals the kind's follow-up.
 */
#include "core/app/SitePopLookups.h"

#include "core/app/KelpieDoc.h"
#include "core/app/SitePopStores.h"
#include "core/settings/Profile.h"
#include "core/settings/ProfileKeys.h"
#include "core/sitepop/PageKeywords.h"
#include "core/sitepop/RankIndex.h"
#include "core/sitepop/SitePopKinds.h"
#include "core/text/UrlText.h"
#include "core/web/LookupQueue.h"

#include <QFile>

CSitePopLookups::CSitePopLookups(CProfile& profile, CLookupQueue& queue, CKelpieDoc* document,
                                 QObject* parent)
    : QObject(parent), m_profile(profile), m_queue(queue), m_document(document)
{
    // One handler captures this and serves every site type; it stays valid only until the
    // destructor removes it.
    const auto route = [this](const LookupResult& result) { Route(result); };
    for (const QString& type : sitepop::SitePopQueueTypes()) {
        m_queue.SetAnswerCheck(type, &sitepop::CheckSitePopAnswer);
        m_queue.SetRouteHandler(type, route);
    }
}

CSitePopLookups::~CSitePopLookups()
{
    for (const QString& type : sitepop::SitePopQueueTypes()) {
        // Empty function objects take the registrations back; no other handler is restored.
        m_queue.SetAnswerCheck(type, CLookupQueue::AnswerCheck());
        m_queue.SetRouteHandler(type, CLookupQueue::RouteHandler());
    }
}

int CSitePopLookups::RequestSitePopLookups(const QString& site)
{
    QString url = site;
    text::NormaliseSiteUrl(url);
    // A site whose normalised address is shorter than 8 characters returns 0 without touching the
    // table or the queue.
    if (url.size() < 8)
        return 0;
    // The row and its open ranks are stored even when every request below is refused, for example
    // because all figures are still fresh.
    if (m_document) {
        m_document->m_sitePopData.FindOrAddSite(url);
        StoreOpenRanks(url);
        Q_EMIT m_document->SitesChanged();
    }
    int queued = 0;
    // Only the kinds that are actually queued add to the returned count.
    for (const QString& kind : sitepop::FullSitePopKindSet()) {
        if (RequestSitePopLookup(url, kind))
            ++queued;
    }
    return queued;
}

bool CSitePopLookups::StoreOpenRanks(const QString& site)
{
    if (!m_document)
        return false;
    // Only an index that exists: looking a site up never creates one.
    const QString path = CRankIndex::DefaultPath(m_document->DataDirectory());
    // The file is checked before a CRankIndex is built on it, so a missing index is never created.
    if (!QFile::exists(path))
        return false;
    CRankIndex index(path);
    if (!index.Open())
        return false;
    const QDate trancoDate = index.ListDate(CRankIndex::List::Tranco);
    const QDate ccDate = index.ListDate(CRankIndex::List::CommonCrawl);
    // Nothing is stored only when both lists lack a date. If just one list has a date, both values
    // are still passed, and the other list carries an invalid date.
    if (!trancoDate.isValid() && !ccDate.isValid())
        return false;
    const CRankIndex::SiteRanks ranks = index.Lookup(site);
    m_document->m_sitePopData.StoreOpenRanks(site, ranks.tranco, trancoDate, ranks.ccHarmonic,
                                             ranks.ccPageRank, ccDate);
    return true;
}

bool CSitePopLookups::RequestSitePopLookup(const QString& site, const QString& kind)
{
    // An empty reason means the entry was queued.
    return RequestSitePopLookupOrSay(site, kind).isEmpty();
}

QString CSitePopLookups::RequestSitePopLookupOrSay(const QString& site, const QString& kind)
{
    // The checks run in a fixed order (document, kind, dead service, freshness) and the first one
    // that fails supplies the reason. The freshness check uses the normalised name, not the text
    // as given.
    const QString name = sitepop::NormaliseSitePopKind(kind);
    const int minutes = m_profile.Get(ProfileKeys::WebVisibilityRefreshMinutes);
    const SitePopKind* found = sitepop::FindSitePopKind(name);
    if (!m_document)
        return QStringLiteral("no project is open");
    if (!found || !found->buildUrl)
        return QStringLiteral("no look-up of that kind");
    // Nothing is sent to hosts that no longer answer unless the user asks for it.
    if (sitepop::IsDeadSitePopKind(name) && m_profile.Get(ProfileKeys::DeadServiceLookups) == 0)
        return QStringLiteral(
            "the service no longer answers; \"Dead Service Lookups\" in \"Settings\" is off");
    if (!NeedsSitePopLookup(site, name, minutes))
        return QStringLiteral("checked within the last %1 minutes (\"Web Visibility Refresh (Minutes)\" in "
                              "\"Settings\")")
            .arg(minutes);
    m_queue.EnqueueLookup(LookupRequest::ForType(found->queueType, site, found->buildUrl(site)));
    return QString();
}

bool CSitePopLookups::NeedsSitePopLookup(const QString& site, const QString& kind, int windowMinutes) const
{
    if (!m_document)
        return false;
    return m_document->m_sitePopData.NeedsSitePopLookup(site, kind, windowMinutes);
}

void CSitePopLookups::Route(const LookupResult& result)
{
    // An answer whose type matches no site kind, or one that arrives with no document, is dropped.
    const SitePopKind* kind = sitepop::FindSitePopKindOfType(result.type);
    if (!m_document || !kind)
        return;
    const QString& site = result.term;
    // A blocked link query leaves the engine's host alone for a while, like a blocked search.
    for (const auto& [type, engine] : {std::pair{QStringLiteral("googlink"), QStringLiteral("Google")},
                                       std::pair{QStringLiteral("binglink"), QStringLiteral("Bing")}}) {
        // Only "googlink" and "binglink" answers, in any letter case, touch host pauses. A block
        // pauses the host and any other successful answer ends its blocks; a failed answer that is
        // not a block changes neither.
        if (result.type.compare(type, Qt::CaseInsensitive) != 0)
            continue;
        QString host = result.url;
        text::HostOf(host);
        if (sitepop::IsBlockedLinkAnswer(result, engine))
            m_queue.PauseBlockedHost(host);
        else if (result.ok)
            m_queue.EndHostBlocks(host);
    }
    // The answer is stored before any follow-up, so the follow-up's signal comes after the row is
    // written.
    const bool stored = app::StoreSitePopAnswer(*m_document, *kind, site, result);
    // An ExtractPhrases kind starts the conversion of the page text whenever the answer is ok,
    // even if storing failed. A PhrasesStored kind signals only when its store wrote a row.
    if (kind->followUp == SitePopFollowUp::ExtractPhrases && result.ok)
        m_queue.StartConversion(site, result.text, &sitepop::ExtractPageKeywords);
    else if (kind->followUp == SitePopFollowUp::PhrasesStored && stored)
        Q_EMIT PageKeywordsStored(site);
}
