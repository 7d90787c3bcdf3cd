#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class CSitePopData;
struct AnswerVerdict;
struct LookupResult;

// What follows the store of an answer.
enum class SitePopFollowUp
{
    RedrawRow,      // the views redraw the stored row
    ExtractPhrases, // the row is redrawn, and a fetched page goes on to the phrase extraction
    PhrasesStored,  // the own-site view refreshes
};

// The look-up kinds of the site popularity table: what a request names ("Google PR"), the queue
// type its answer comes back under ("googpr"), the address that is fetched for a site, and the
// reader and store of its answer.
struct SitePopKind
{
    QString name;                             // normalised, e.g. "pr"; empty for an answer no request names
    QString queueType;                        // e.g. "googpr"
    QString (*buildUrl)(const QString& site); // null for an answer no request names
    // Reads the answer (a page, or the error of a failed fetch) and stores what it found in the
    // site's row; the row written, or -1 when nothing was stored.
    int (*store)(CSitePopData& table, const QString& site, const LookupResult& answer);
    SitePopFollowUp followUp;
};

namespace sitepop {

// True when the answer of an engine's link query ("Google", "Bing") is a block, captcha or consent
// page, or the engine's "too many requests" status.
bool IsBlockedLinkAnswer(const LookupResult& answer, const QString& engine);
// What the queue makes of a site look-up's answer: the link queries of Google and Bing may be
// blocked (with the reason); the other answers are read as they come.
AnswerVerdict CheckSitePopAnswer(const LookupResult& answer);

// Lower case, every "sitepop" removed, "google pr" as "pr", trimmed: "Google SitePop" is "google".
QString NormaliseSitePopKind(const QString& kind);

// All kinds, including "yahoo" (answered by the Blekko query), "html" (the site's own page) and the
// phrases of that page, which come back from the conversion job as "URLKWX_NOHCW".
const std::vector<SitePopKind>& SitePopKinds();

// True for the kinds of the services that no longer exist: "alexa", "pr", "blekko", "altavista" and
// "yahoo" (answered by Blekko).
bool IsDeadSitePopKind(const QString& normalisedKind);

// The kind of a normalised name, found without regard to case; null when there is none.
const SitePopKind* FindSitePopKind(const QString& normalisedKind);
// The kind whose answers come back under a queue type (case ignored); null when there is none.
const SitePopKind* FindSitePopKindOfType(const QString& queueType);
// The queue types of all kinds, each once.
QStringList SitePopQueueTypes();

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

} // namespace sitepop
