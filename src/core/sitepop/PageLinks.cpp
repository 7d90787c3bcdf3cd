#include "core/sitepop/PageLinks.h"

#include "core/text/OpenUrl.h"

#include "core/sitepop/PageLinkMarks.h"
#include "core/tables/SimplePivotedTableData.h"
#include "core/text/Links.h"
#include "core/text/UrlText.h"

#include <QStringList>

namespace {

// Scheme and host of an address; the address itself when it has no scheme.
QString SchemeAndHost(const QString& url)
{
    QString part = url;
    text::CutToSchemeAndHost(part);
    return part;
}

// The resolved address shown keeps the link's query, which the resolving cut off (tracked sites
// are found without it): "Full URL" is never shorter than the link as written.
QString WithQuery(const QString& resolved, QStringView target)
{
    const qsizetype hash = target.indexOf(u'#');
    if (hash >= 0)
        target = target.left(hash);
    const qsizetype query = target.indexOf(u'?');
    return query < 0 ? resolved : resolved + target.mid(query);
}

} // namespace

namespace sitepop {

bool AnalysePageLinks(const CGenericTableData& sitePop, CSimplePivotedTableData& pageLinks,
                      const QString& pageAddress)
{
    pageLinks.Clear(false);
    const QString pageSite = SchemeAndHost(pageAddress);
    const int pageRow = sitePop.FindUrlRow(QStringLiteral("URL"), pageAddress);
    if (pageRow < 0)
        return false;

    QStringList texts;
    QStringList targets;
    const qsizetype count =
        text::ExtractLinks(sitePop.GetText(pageRow, QStringLiteral("HTML")), texts, targets);
    for (int i = 0; i < int(count); ++i) {
        pageLinks.SetText(i, QStringLiteral("Anchor"), texts.at(i));
        pageLinks.SetText(i, QStringLiteral("URL"), targets.at(i));

        PageLinkFacts facts;
        facts.target = targets.at(i);
        facts.pageSitePart = pageSite;
        QString full = pageAddress;
        if (text::MakeAbsoluteUrl(targets.at(i), full)) {
            const int linkRow = sitePop.FindUrlRow(QStringLiteral("URL"), full);
            facts.tracked = linkRow >= 0;
            if (facts.tracked)
                facts.trackedError = sitePop.GetText(linkRow, QStringLiteral("Error"));
            pageLinks.SetText(i, QStringLiteral("Full URL"), WithQuery(full, targets.at(i)));
        } else {
            // A link that does not resolve counts as one of the page's own host.
            full = pageAddress;
        }
        facts.advertisement = text::IsAdClickThrough(full);
        facts.linkSitePart = SchemeAndHost(full);
        pageLinks.SetText(i, QStringLiteral("Checked?"), PageLinkMark(facts));
    }
    return true;
}

} // namespace sitepop
