#pragma once

#include <QString>

class CProfile;

namespace research {

// The own site of each project is a profile setting: section "Own Site", the project's name as the
// key, a host or address as the value ("shop.test"). Keyword clusters in which two or more of its
// addresses rank are flagged.
inline const QString kOwnSiteSection = QStringLiteral("Own Site");

// The project's own site as set, or empty.
QString OwnSite(const CProfile& profile, const QString& project);

} // namespace research
