#pragma once

#include <QString>

class CKelpieDoc;
class QObject;

// The stores of the research document for the site look-ups: each writes into the site's row of
// the site popularity table (adding the row when the site has none), then redraws that row in the
// views. All return true, except StorePageKeywords when nothing was stored.
bool StorePageRank(CKelpieDoc& document, const QString& site, int value);
bool StoreAlexaData(CKelpieDoc& document, const QString& site, int rank, qint64 links);
bool StoreLinkCount(CKelpieDoc& document, const QString& site, const QString& engine, qint64 count);
bool StorePageResult(CKelpieDoc& document, const QString& site, const QString& page, const QString& headers);
// False, storing nothing, when the site's row is gone or the result holds no "->"; views are not
// redrawn here (the frame refreshes the own-site view).
bool StorePageKeywords(CKelpieDoc& document, const QString& site, const QString& result);

// The link table of the document for a stored page (see PageLinks.h).
bool AnalysePageLinks(CKelpieDoc& document, const QString& pageAddress);

// The object hint of a redraw that concerns one row of the site popularity table; the row is the
// number hint.
QObject* SitePopRowHint();
