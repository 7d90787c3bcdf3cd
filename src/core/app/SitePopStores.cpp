#include "core/app/SitePopStores.h"

#include "core/app/KelpieDoc.h"
#include "core/sitepop/PageLinks.h"

namespace {

bool RowStored(CKelpieDoc& document, int row)
{
    document.SetModifiedFlag(true);
    document.UpdateAllViews(nullptr, row, SitePopRowHint());
    return true;
}

} // namespace

QObject* SitePopRowHint()
{
    static QObject hint;
    return &hint;
}

bool StorePageRank(CKelpieDoc& document, const QString& site, int value)
{
    return RowStored(document, document.m_sitePopData.StorePageRank(site, value));
}

bool StoreAlexaData(CKelpieDoc& document, const QString& site, int rank, qint64 links)
{
    return RowStored(document, document.m_sitePopData.StoreAlexaData(site, rank, links));
}

bool StoreLinkCount(CKelpieDoc& document, const QString& site, const QString& engine, qint64 count)
{
    return RowStored(document, document.m_sitePopData.StoreLinkCount(site, engine, count));
}

bool StorePageResult(CKelpieDoc& document, const QString& site, const QString& page, const QString& headers)
{
    return RowStored(document, document.m_sitePopData.StorePageResult(site, page, headers));
}

bool StorePageKeywords(CKelpieDoc& document, const QString& site, const QString& result)
{
    if (document.m_sitePopData.StorePageKeywords(site, result) < 0)
        return false;
    document.SetModifiedFlag(true);
    return true;
}

bool AnalysePageLinks(CKelpieDoc& document, const QString& pageAddress)
{
    return AnalysePageLinks(document.m_sitePopData, document.m_pageLinks, pageAddress);
}
