#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The look-up kinds of the site popularity table: what a request names ("Google PR"), the queue
// type its answer comes back under ("googpr") and the address that is fetched for a site.
struct SitePopKind
{
    QString name;      // normalised, e.g. "pr"
    QString queueType; // e.g. "googpr"
    QString (*buildUrl)(const QString& site);
};

// Lower case, every "sitepop" removed, "google pr" as "pr", trimmed: "Google SitePop" is "google".
QString NormaliseSitePopKind(const QString& kind);

// All kinds, including "yahoo" (answered by the Blekko query) and "html" (the site's own page).
const std::vector<SitePopKind>& SitePopKinds();

// The kind of a normalised name, found without regard to case; null when there is none.
const SitePopKind* FindSitePopKind(const QString& normalisedKind);

// The six kinds that "all look-ups" of a site request, in their order.
QStringList FullSitePopKindSet();

// Host names of the outside services.
inline const QString kAlexaDataHost = QStringLiteral("data.alexa.com");
inline const QString kBlekkoHost = QStringLiteral("blekko.com");
inline const QString kAltaVistaHost = QStringLiteral("www.altavista.com");
inline const QString kPageRankHost = QStringLiteral("toolbarqueries.google.com");

// Query addresses of the kinds.
QString BuildAlexaUrl(const QString& site);
QString BuildGoogleLinkUrl(const QString& site);
QString BuildBlekkoLinkUrl(const QString& site);
QString BuildBingLinkUrl(const QString& site);
QString BuildAltaVistaLinkUrl(const QString& site);

// The PR service query for a site; an empty host stands for kPageRankHost.
QString BuildPageRankUrl(const QString& site, const QString& host = QString());

// The check text the PR query carries for a site: a check digit followed by the decimal 32-bit
// FNV-1a hash of the site's UTF-8 bytes; the digit is the sum of the hash's decimal digits, mod 10.
QString PageRankCheckText(const QString& site);
