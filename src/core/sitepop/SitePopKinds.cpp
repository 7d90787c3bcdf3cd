/*
 * Defines the site popularity look-up kinds: the name a request uses, the queue type its answer
 * returns under, the address builder and the store. A request name is normalised and resolved with
 * FindSitePopKind, and its buildUrl makes the fetched address. The queue's answer is matched back
 * by its type through FindSitePopKindOfType, and the kind's store parses it into CSitePopData. The
 * followUp field then tells the caller what comes next. CheckSitePopAnswer and IsBlockedLinkAnswer
 * screen the Google and Bing link answers for blocks.
 */
#include "core/sitepop/SitePopKinds.h"

#include "core/research/BlockedAnswers.h"
#include "core/research/GoogleReader.h"
#include "core/research/ResultCount.h"
#include "core/research/SearchRoutes.h"
#include "core/research/SearchUrls.h"
#include "core/research/YahooBingReaders.h"
#include "core/sitepop/SitePopData.h"
#include "core/sitepop/SitePopReaders.h"
#include "core/text/UrlText.h"
#include "core/web/LookupQueue.h"

namespace {

// The site without any "http://" or "https://".
QString WithoutSchemes(QString site)
{
    site.remove(QStringLiteral("http://"));
    site.remove(QStringLiteral("https://"));
    return site;
}

QString BuildOwnPageUrl(const QString& site)
{
    // The site's own page is fetched at the site text exactly as given.
    return site;
}

QString BuildDefaultPageRankUrl(const QString& site)
{
    return sitepop::BuildPageRankUrl(site);
}

// The readers and stores of the answers. A failed fetch (an error status, a service that is gone)
// stores no figure and no check time, so that the next refresh asks again.

// A link count read from an answer; an answer without one is no count either.
int StoreCount(CSitePopData& table, const QString& site, const QString& engine, const LookupResult& answer,
               qint64 count)
{
    // A count below zero is treated as no count, just like a failed fetch.
    if (!answer.ok || count < 0)
        return -1;
    return table.StoreLinkCount(site, engine, count);
}

int StorePageRankAnswer(CSitePopData& table, const QString& site, const LookupResult& answer)
{
    if (!answer.ok)
        return -1;
    // StorePageRank drops any parsed value outside 0 to 10 but still stamps "PR Checked At".
    return table.StorePageRank(site, sitepop::ParsePageRank(answer.text));
}

int StoreAlexaAnswer(CSitePopData& table, const QString& site, const LookupResult& answer)
{
    if (!answer.ok)
        return -1;
    qint64 links = 0;
    int rank = 0;
    // An answer that cannot be parsed stores -1 for both figures. This keeps the old figures but
    // stamps the checked time.
    if (!sitepop::ParseAlexaData(answer.text, links, rank))
        return table.StoreAlexaData(site, -1, -1);
    return table.StoreAlexaData(site, rank, links);
}

// The link queries of the engines that still answer: a blocked answer is no count; a page is read
// for its count in any language.
int StoreEngineLinks(CSitePopData& table, const QString& site, const LookupResult& answer,
                     const QString& engine)
{
    // The block check comes first, so a block or captcha page is never read for a count.
    if (sitepop::IsBlockedLinkAnswer(answer, engine))
        return table.StoreBlockedLookup(site, engine);
    return StoreCount(table, site, engine, answer, research::ReadResultCount(engine, answer.text));
}

int StoreGoogleLinks(CSitePopData& table, const QString& site, const LookupResult& answer)
{
    return StoreEngineLinks(table, site, answer, QStringLiteral("Google"));
}

int StoreBlekkoLinks(CSitePopData& table, const QString& site, const LookupResult& answer)
{
    // Blekko has its own parser and no block check.
    return StoreCount(table, site, QStringLiteral("Blekko"), answer,
                      sitepop::ParseBlekkoLinkCount(answer.text));
}

int StoreBingLinks(CSitePopData& table, const QString& site, const LookupResult& answer)
{
    return StoreEngineLinks(table, site, answer, QStringLiteral("Bing"));
}

int StoreAltaVistaLinks(CSitePopData& table, const QString& site, const LookupResult& answer)
{
    // The engine name "Altavista" becomes the column prefix, e.g. "Altavista Links".
    return StoreCount(table, site, QStringLiteral("Altavista"), answer,
                      sitepop::ParseAltaVistaLinkCount(answer.text));
}

// A page that could not be fetched is stored as a failure: its error text is no page.
int StoreOwnPage(CSitePopData& table, const QString& site, const LookupResult& answer)
{
    // On a failed fetch answer.text holds the error, which is stored as a failure rather than as
    // the page.
    if (!answer.ok)
        return table.StorePageFailure(site, answer.text, answer.headers);
    return table.StorePageResult(site, answer.text, answer.headers);
}

int StorePagePhrases(CSitePopData& table, const QString& site, const LookupResult& answer)
{
    // Returns -1 when the site has no row or the text holds no "->".
    return table.StorePageKeywords(site, answer.text);
}

} // namespace

namespace sitepop {

bool IsBlockedLinkAnswer(const LookupResult& answer, const QString& engine)
{
    // The answer is copied with its type set to the engine name, as research::IsBlockedAnswer is
    // handed the engine as the type.
    LookupResult asSearch = answer;
    asSearch.type = engine;
    return research::IsBlockedAnswer(asSearch);
}

AnswerVerdict CheckSitePopAnswer(const LookupResult& answer)
{
    // Only "googlink" and "binglink" answers are screened, case ignored. Any other type, or no
    // reason found, gives a default AnswerVerdict.
    for (const auto& [type, engine] : {std::pair{QStringLiteral("googlink"), QStringLiteral("Google")},
                                       std::pair{QStringLiteral("binglink"), QStringLiteral("Bing")}}) {
        if (answer.type.compare(type, Qt::CaseInsensitive) != 0)
            continue;
        LookupResult asSearch = answer;
        asSearch.type = engine;
        const QString reason = research::BlockedAnswerReason(asSearch);
        if (!reason.isEmpty())
            return AnswerVerdict{AnswerVerdict::Blocked, reason};
    }
    return AnswerVerdict{};
}

bool IsDeadSitePopKind(const QString& normalisedKind)
{
    // Compared without regard to case, so "PR" also counts as dead.
    static const QStringList dead{QStringLiteral("alexa"), QStringLiteral("pr"), QStringLiteral("blekko"),
                                  QStringLiteral("altavista"), QStringLiteral("yahoo")};
    return dead.contains(normalisedKind, Qt::CaseInsensitive);
}

QString NormaliseSitePopKind(const QString& kind)
{
    // Order of steps for "Google PR SitePop": lower case gives "google pr sitepop", removal gives
    // "google pr ", replacement gives "pr ", trimming gives "pr".
    QString normalised = kind.toLower();
    normalised.remove(QStringLiteral("sitepop"));
    normalised.replace(QStringLiteral("google pr"), QStringLiteral("pr"));
    return normalised.trimmed();
}

const std::vector<SitePopKind>& SitePopKinds()
{
    using enum SitePopFollowUp;
    // Built once on first call. Entry order matters, as both finders return the first match.
    static const std::vector<SitePopKind> kinds{
        {QStringLiteral("alexa"), QStringLiteral("alexa"), &BuildAlexaUrl, &StoreAlexaAnswer, RedrawRow},
        {QStringLiteral("pr"), QStringLiteral("googpr"), &BuildDefaultPageRankUrl, &StorePageRankAnswer,
         RedrawRow},
        {QStringLiteral("google"), QStringLiteral("googlink"), &BuildGoogleLinkUrl, &StoreGoogleLinks,
         RedrawRow},
        {QStringLiteral("blekko"), QStringLiteral("blekkolink"), &BuildBlekkoLinkUrl, &StoreBlekkoLinks,
         RedrawRow},
        {QStringLiteral("bing"), QStringLiteral("binglink"), &BuildBingLinkUrl, &StoreBingLinks, RedrawRow},
        {QStringLiteral("altavista"), QStringLiteral("altavlink"), &BuildAltaVistaLinkUrl,
         &StoreAltaVistaLinks, RedrawRow},
        // Yahoo's link queries went to Blekko long ago; the answer is stored as Blekko's.
        {QStringLiteral("yahoo"), QStringLiteral("blekkolink"), &BuildBlekkoLinkUrl, &StoreBlekkoLinks,
         RedrawRow},
        {QStringLiteral("html"), QStringLiteral("URL_NOHCW"), &BuildOwnPageUrl, &StoreOwnPage,
         ExtractPhrases},
        {QString(), QStringLiteral("URLKWX_NOHCW"), nullptr, &StorePagePhrases, PhrasesStored},
    };
    return kinds;
}

const SitePopKind* FindSitePopKind(const QString& normalisedKind)
{
    // Without this guard an empty name would match the phrases entry, whose name is empty.
    if (normalisedKind.isEmpty())
        return nullptr;
    for (const SitePopKind& kind : SitePopKinds()) {
        if (kind.name.compare(normalisedKind, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

const SitePopKind* FindSitePopKindOfType(const QString& queueType)
{
    for (const SitePopKind& kind : SitePopKinds()) {
        // "blekkolink" appears twice and resolves to the "blekko" entry. Both entries share the
        // same store.
        if (kind.queueType.compare(queueType, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

QStringList SitePopQueueTypes()
{
    QStringList types;
    for (const SitePopKind& kind : SitePopKinds()) {
        // First-seen order is kept: nine kinds give eight types, as "blekkolink" is listed once.
        if (!types.contains(kind.queueType, Qt::CaseInsensitive))
            types << kind.queueType;
    }
    return types;
}

QStringList FullSitePopKindSet()
{
    // These normalise to alexa, pr, google, blekko, bing and altavista, all names in the kinds
    // table.
    return {QStringLiteral("Alexa"),          QStringLiteral("Google PR"),
            QStringLiteral("Google SitePop"), QStringLiteral("Blekko SitePop"),
            QStringLiteral("Bing SitePop"),   QStringLiteral("Altavista SitePop")};
}

QString BuildBlekkoLinkUrl(const QString& site)
{
    const QString term = QString(QStringLiteral("link:http://") + WithoutSchemes(site)).toLower();
    return QString(QStringLiteral("http://") + kBlekkoHost + QStringLiteral("/ws/") + term);
}

QString BuildAltaVistaLinkUrl(const QString& site)
{
    // The site is appended as given, with no scheme stripping or encoding.
    return QString(QStringLiteral("http://") + kAltaVistaHost + QStringLiteral("/web/results?q=link:") +
                   site);
}

QString PageRankCheckText(const QString& site)
{
    // These are the 32-bit FNV-1a offset basis and prime; unsigned multiplication wraps modulo
    // 2^32.
    quint32 hash = 2166136261u;
    for (const char byte : site.toUtf8()) {
        // Casting to quint8 makes bytes above 0x7F hash as 128 to 255 rather than as negative
        // chars.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    const QString digits = QString::number(hash);
    int sum = 0;
    for (const QChar digit : digits)
        sum += digit.digitValue();
    // A hash of 123456789 has digit sum 45, so the text is "5123456789".
    return QString(QString::number(sum % 10) + digits);
}

QString BuildPageRankUrl(const QString& site, const QString& host)
{
    // The site is placed in the query unencoded.
    return QStringLiteral("http://%1/tbr?client=navclient-auto&ch=%2&features=Rank&q=info:%3")
        .arg(host.isEmpty() ? kPageRankHost : host, PageRankCheckText(site), site);
}

QString BuildAlexaUrl(const QString& site)
{
    QString host = site;
    // HostOf is called on a copy and its result read back from that copy. This reduces an address
    // to its host before it is appended.
    text::HostOf(host);
    return QString(QStringLiteral("http://") + kAlexaDataHost + QStringLiteral("/data?cli=10&dat=s&url=") +
                   host);
}

QString BuildGoogleLinkUrl(const QString& site)
{
    // The "link:" prefix is encoded together with the site as one query value.
    return QString(QStringLiteral("http://") + research::kGoogleSearchHost + QStringLiteral("/search?q=") +
                   text::EncodeQueryValue(QString(QStringLiteral("link:") + site)) +
                   QStringLiteral("&hl=en"));
}

QString BuildBingLinkUrl(const QString& site)
{
    // The term keeps a space after "linkdomain:" and carries the site without its scheme.
    return research::BuildBingSearchUrl(QString(QStringLiteral("+linkdomain: ") + WithoutSchemes(site)), 10,
                                        QString());
}

} // namespace sitepop
