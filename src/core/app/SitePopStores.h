#pragma once

#include <QString>

class CKelpieDoc;
struct LookupResult;
struct SitePopKind;

namespace app {

// The stores of the research document for the site look-ups.

// The phrases and text of a site's page; false, storing nothing, when the site's row is gone or the
// result holds no "->". Views are not redrawn here (the frame refreshes the own-site view).
bool StorePageKeywords(CKelpieDoc& document, const QString& site, const QString& result);

// Reads an answer of a site look-up kind and stores it with the kind's store, marking the document
// modified; the stored row is redrawn unless the kind's answer is the phrases of a page. False when
// nothing was stored.
bool StoreSitePopAnswer(CKelpieDoc& document, const SitePopKind& kind, const QString& site,
                        const LookupResult& answer);

// The link table of the document for a stored page (see PageLinks.h).
bool AnalysePageLinks(CKelpieDoc& document, const QString& pageAddress);

} // namespace app
