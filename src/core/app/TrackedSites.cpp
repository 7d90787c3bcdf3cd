/*
 * Collects the hosts a project follows: its own site first, then each site-list address reduced to
 * its host, with empty hosts and repeats left out.
 */
#include "core/app/TrackedSites.h"

#include "core/app/KelpieDoc.h"
#include "core/research/OwnSite.h"
#include "core/text/UrlText.h"

namespace app {

QStringList TrackedSites(const CProfile& profile, const CKelpieDoc& document)
{
    QStringList sites;
    QString own = research::OwnSite(profile, document.GetProjectName());
    text::HostOf(own);
    if (!own.isEmpty())
        sites.append(own);
    for (int row = 0; row < document.m_sitePopData.GetRowCount(); ++row) {
        QString host = document.m_sitePopData.GetText(row, QStringLiteral("URL"));
        text::HostOf(host);
        // Comparing hosts, not full addresses, means two rows on the same host give one entry. A
        // row on the own site's host adds nothing.
        if (!host.isEmpty() && !sites.contains(host))
            sites.append(host);
    }
    return sites;
}

} // namespace app
