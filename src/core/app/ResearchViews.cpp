/*
 * Applies the research and site views' choices to the document. Both site selections set the site
 * popularity table's pivot and emit SitesChanged only when the URL really changed. Own-site
 * selection also analyses the page's links and loads its stored keywords. Keyword lists are
 * appended to through CKeywordListAppender.
 */
#include "core/app/ResearchViews.h"

#include "core/app/KelpieDoc.h"
#include "core/app/KeywordListAppender.h"
#include "core/app/SitePopStores.h"
#include "core/text/UrlText.h"

#include <algorithm>

namespace app {

namespace {

const QString kUrl = QStringLiteral("URL");

bool SetSelectedSite(CSitePopData& table, const QString& url)
{
    // A URL that is already current, case ignored, returns false, so callers neither reanalyse nor
    // signal.
    if (table.GetPivot().compare(url, Qt::CaseInsensitive) == 0 &&
        table.GetPivot().isEmpty() == url.isEmpty())
        return false;
    table.SetPivot(url);
    return true;
}

} // namespace

bool SelectSite(CKelpieDoc& document, const QString& url)
{
    if (!SetSelectedSite(document.m_sitePopData, url))
        return false;
    Q_EMIT document.SitesChanged();
    return true;
}

bool SelectOwnSite(CKelpieDoc& document, const QString& url)
{
    if (!SetSelectedSite(document.m_sitePopData, url))
        return false;
    AnalysePageLinks(document, url);
    QStringList keywords;
    if (!url.isEmpty()) {
        // The phrases come from the "Keywords" cell, one per line; a URL with no row gives an
        // empty list.
        const int row = document.m_sitePopData.FindRow(kUrl, url);
        const QString stored =
            row < 0 ? QString() : document.m_sitePopData.GetText(row, QStringLiteral("Keywords"));
        keywords = stored.split(u'\n', Qt::SkipEmptyParts);
        std::sort(keywords.begin(), keywords.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    // For an empty URL the list stays empty, which clears the page keyword list.
    document.m_ownSiteTexts = keywords;
    Q_EMIT document.SitesChanged();
    return true;
}

QString PrepareSiteAddress(const QString& url)
{
    const QString trimmed = url.trimmed();
    // A blank address stays empty and gets no scheme.
    return trimmed.isEmpty() ? trimmed : text::WithScheme(trimmed);
}

bool AppendToKeywordList(CKelpieDoc& document, int list, const QStringList& keywords)
{
    CKeywordListAppender appender(document, list);
    for (const QString& keyword : keywords)
        appender.Add(keyword);
    // The result is true only when Finish reports more than zero keywords added.
    return appender.Finish() > 0;
}

QString SitePopDisplayText(const QString& column, const QString& text)
{
    // Only the exact text "-1" in the "Bing Links" column, whose name is compared without regard
    // to case, is replaced; every other cell shows unchanged.
    if (text == QStringLiteral("-1") &&
        column.compare(QStringLiteral("Bing Links"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("-");
    return text;
}

} // namespace app
