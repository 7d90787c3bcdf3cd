#pragma once

#include <QStringList>

class CKelpieDoc;
class CProfile;

namespace app {

// The sites a project follows, as hosts: its own site (the profile setting) first, then the sites
// of its site list. They own the page features that cite them.
QStringList TrackedSites(const CProfile& profile, const CKelpieDoc& document);

} // namespace app
