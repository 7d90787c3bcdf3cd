#include "core/sitepop/SitePopKinds.h"

#include "core/research/SearchUrls.h"
#include "core/text/UrlText.h"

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
    return site;
}

QString BuildDefaultPageRankUrl(const QString& site)
{
    return BuildPageRankUrl(site);
}

} // namespace

QString NormaliseSitePopKind(const QString& kind)
{
    QString normalised = kind.toLower();
    normalised.remove(QStringLiteral("sitepop"));
    normalised.replace(QStringLiteral("google pr"), QStringLiteral("pr"));
    return normalised.trimmed();
}

const std::vector<SitePopKind>& SitePopKinds()
{
    static const std::vector<SitePopKind> kinds{
        {QStringLiteral("alexa"), QStringLiteral("alexa"), &BuildAlexaUrl},
        {QStringLiteral("pr"), QStringLiteral("googpr"), &BuildDefaultPageRankUrl},
        {QStringLiteral("google"), QStringLiteral("googlink"), &BuildGoogleLinkUrl},
        {QStringLiteral("blekko"), QStringLiteral("blekkolink"), &BuildBlekkoLinkUrl},
        {QStringLiteral("bing"), QStringLiteral("binglink"), &BuildBingLinkUrl},
        {QStringLiteral("altavista"), QStringLiteral("altavlink"), &BuildAltaVistaLinkUrl},
        // Yahoo's link queries went to Blekko long ago; the answer is stored as Blekko's.
        {QStringLiteral("yahoo"), QStringLiteral("blekkolink"), &BuildBlekkoLinkUrl},
        {QStringLiteral("html"), QStringLiteral("URL_NOHCW"), &BuildOwnPageUrl},
    };
    return kinds;
}

const SitePopKind* FindSitePopKind(const QString& normalisedKind)
{
    for (const SitePopKind& kind : SitePopKinds()) {
        if (kind.name.compare(normalisedKind, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

QStringList FullSitePopKindSet()
{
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
    return QString(QStringLiteral("http://") + kAltaVistaHost + QStringLiteral("/web/results?q=link:") +
                   site);
}

QString PageRankCheckText(const QString& site)
{
    quint32 hash = 2166136261u;
    for (const char byte : site.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    const QString digits = QString::number(hash);
    int sum = 0;
    for (const QChar digit : digits)
        sum += digit.digitValue();
    return QString(QString::number(sum % 10) + digits);
}

QString BuildPageRankUrl(const QString& site, const QString& host)
{
    return QStringLiteral("http://%1/tbr?client=navclient-auto&ch=%2&features=Rank&q=info:%3")
        .arg(host.isEmpty() ? kPageRankHost : host, PageRankCheckText(site), site);
}

QString BuildAlexaUrl(const QString& site)
{
    QString host = site;
    HostOf(host);
    return QString(QStringLiteral("http://") + kAlexaDataHost + QStringLiteral("/data?cli=10&dat=s&url=") +
                   host);
}

QString BuildGoogleLinkUrl(const QString& site)
{
    return QString(QStringLiteral("http://") + kGoogleSearchHost + QStringLiteral("/search?q=") +
                   EncodeQueryValue(QString(QStringLiteral("link:") + site)) + QStringLiteral("&hl=en"));
}

QString BuildBingLinkUrl(const QString& site)
{
    return BuildBingSearchUrl(QString(QStringLiteral("+linkdomain: ") + WithoutSchemes(site)), 10, QString());
}
