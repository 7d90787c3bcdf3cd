#pragma once

#include <QString>
#include <QStringList>

class CKelpieDoc;

// What the research and site views do with the document, apart from their windows.
namespace app {

// The own-site view's selection: the URL becomes the site popularity table's current URL, the
// links of its stored page are analysed and its stored phrases become the page keyword list
// (sorted, case ignored). An empty URL clears both. False when the URL was current already
// (case ignored), so nothing changed; else the document tells SitesChanged.
bool SelectOwnSite(CKelpieDoc& document, const QString& url);

// The site popularity view's selection: the URL becomes the table's current URL; false when it
// was current already (case ignored); else the document tells SitesChanged.
bool SelectSite(CKelpieDoc& document, const QString& url);

// A site address as the site look-ups take it: trimmed, "http://" in front when it names no
// scheme.
QString PrepareSiteAddress(const QString& url);

// Appends the keywords to one of the five keyword lists (0 to 4, no de-duplication) and takes an
// undo snapshot, so that one undo removes them again, and the document tells KeywordListChanged.
// False for an empty list of keywords or an index outside the lists.
bool AppendToKeywordList(CKelpieDoc& document, int list, const QStringList& keywords);

inline const QString kCopyToListTitle = QStringLiteral("Export to another list");
inline const QString kCopyToListPrompt = QStringLiteral("Please select the list to copy to.");

// A cell of the site popularity views as shown: "-1" in "Bing Links" reads "-".
QString SitePopDisplayText(const QString& column, const QString& text);

} // namespace app
