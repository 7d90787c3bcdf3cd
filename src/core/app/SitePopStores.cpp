/*
 * Thin helpers that write site look-up answers into a document's site popularity table and redraw
 * the changed rows.
 */
#include "core/app/SitePopStores.h"

#include "core/app/KelpieDoc.h"
#include "core/sitepop/PageLinks.h"
#include "core/sitepop/SitePopKinds.h"

namespace app {

bool StorePageKeywords(CKelpieDoc& document, const QString& site, const QString& result)
{
    // A negative row from the table means nothing was stored.
    if (document.m_sitePopData.StorePageKeywords(site, result) < 0)
        return false;
    return true;
}

bool StoreSitePopAnswer(CKelpieDoc& document, const SitePopKind& kind, const QString& site,
                        const LookupResult& answer)
{
    const int row = kind.store(document.m_sitePopData, site, answer);
    if (row < 0)
        return false;
    // The redrawn row is the one that the kind's store function returned.
    if (kind.followUp != SitePopFollowUp::PhrasesStored)
        Q_EMIT document.SiteRowChanged(row);
    return true;
}

bool AnalysePageLinks(CKelpieDoc& document, const QString& pageAddress)
{
    return sitepop::AnalysePageLinks(document.m_sitePopData, document.m_pageLinks, pageAddress);
}

} // namespace app
