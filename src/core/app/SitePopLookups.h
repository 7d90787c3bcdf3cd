#pragma once

#include <QObject>
#include <QString>

class CKelpieDoc;
class CLookupQueue;
class CProfile;
struct LookupResult;

// The site look-ups of the frame: requests put entries into the lookup queue (never fetching
// anything themselves), and the answers of the site types come back here to be read and stored
// in the document's site popularity table. Without a document nothing is requested or stored.
class CSitePopLookups : public QObject
{
    Q_OBJECT
public:
    // Registers the readers of the site types with the queue; both must outlive this object's use.
    CSitePopLookups(CProfile& profile, CLookupQueue& queue, CKelpieDoc* document, QObject* parent = nullptr);
    // Takes the readers back from the queue, which may outlive this object.
    ~CSitePopLookups() override;

    void SetDocument(CKelpieDoc* document) { m_document = document; }

    // Adds the site (normalised) to the table, stores its open ranks from the local rank lists
    // (StoreOpenRanks) and requests the six figures; how many were queued.
    int RequestSitePopLookups(const QString& site);
    // The site's ranks in the imported Tranco and Common Crawl lists, looked up locally and stored
    // in its row; false when no list was imported or there is no document.
    bool StoreOpenRanks(const QString& site);
    // Requests one kind ("Alexa", "Google PR", "Bing SitePop", "html", ...) unless its figure is
    // inside the refresh window; true when its entry is in the queue. The kinds of the services that
    // no longer exist (IsDeadSitePopKind) are requested only when "Dead Service Lookups" is on.
    bool RequestSitePopLookup(const QString& site, const QString& kind);
    // The same; empty when queued, else why not (fresh, switched off, ...).
    QString RequestSitePopLookupOrSay(const QString& site, const QString& kind);
    // True unless the site's figure of the normalised kind is younger than the window.
    bool NeedsSitePopLookup(const QString& site, const QString& kind, int windowMinutes) const;

Q_SIGNALS:
    // The phrases and text of a site's own page were stored: the own-site view refreshes.
    void PageKeywordsStored(const QString& site);

private:
    void Route(const LookupResult& result);

    CProfile& m_profile;
    CLookupQueue& m_queue;
    CKelpieDoc* m_document;
};
