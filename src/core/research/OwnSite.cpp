/*
 * Reads the project's own-site setting trimmed of surrounding white space; it is empty when unset.
 */
#include "core/research/OwnSite.h"

#include "core/settings/Profile.h"

namespace research {

QString OwnSite(const CProfile& profile, const QString& project)
{
    return profile.GetProfileString(kOwnSiteSection, project, QString()).trimmed();
}

} // namespace research
