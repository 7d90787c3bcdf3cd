#include "core/research/ComparableAddress.h"

#include <QStringList>
#include <QUrl>

namespace research {

namespace {

// Query parameters that only tell where a visitor came from: they never change the page.
bool IsTrackingParameter(QStringView name)
{
    static const QStringList kNames{
        QStringLiteral("gclid"),   QStringLiteral("gclsrc"), QStringLiteral("dclid"),
        QStringLiteral("gbraid"),  QStringLiteral("wbraid"), QStringLiteral("fbclid"),
        QStringLiteral("msclkid"), QStringLiteral("yclid"),  QStringLiteral("twclid"),
        QStringLiteral("igshid"),  QStringLiteral("mc_cid"), QStringLiteral("mc_eid"),
        QStringLiteral("_ga"),     QStringLiteral("_gl"),    QStringLiteral("srsltid"),
    };
    return name.startsWith(QLatin1String("utm_"), Qt::CaseInsensitive) ||
           kNames.contains(name, Qt::CaseInsensitive);
}

QString WithoutTracking(const QString& query)
{
    QStringList kept;
    for (const QString& item : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        if (!IsTrackingParameter(equals < 0 ? QStringView(item) : QStringView(item).left(equals)))
            kept.append(item);
    }
    return kept.join(u'&');
}

// The host part of a comparable address: up to its path or query.
QStringView HostPart(const QString& comparable)
{
    qsizetype end = 0;
    while (end < comparable.size() && comparable.at(end) != u'/' && comparable.at(end) != u'?')
        ++end;
    return QStringView(comparable).left(end);
}

} // namespace

QString ComparableAddress(const QString& url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return QString();
    QUrl parsed(trimmed, QUrl::TolerantMode);
    // "shop.test/red", "//shop.test/red" and "shop.test:8080/red" name no scheme: read them as web
    // addresses ("mailto:" and "javascript:" stay without a host).
    if (parsed.host().isEmpty() && (parsed.scheme().isEmpty() || parsed.scheme().contains(u'.'))) {
        const QString rest = trimmed.startsWith(QLatin1String("//")) ? trimmed.mid(2) : trimmed;
        parsed = QUrl(QStringLiteral("http://") + rest, QUrl::TolerantMode);
    }
    QString host = parsed.host(QUrl::FullyEncoded).toLower();
    if (!parsed.isValid() || host.isEmpty())
        return QString();
    if (host.endsWith(u'.'))
        host.chop(1);
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    const int port = parsed.port();
    if (port >= 0 && port != 80 && port != 443)
        host += u':' + QString::number(port);
    QString path = parsed.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    const QString query = WithoutTracking(parsed.query(QUrl::FullyEncoded));
    QString address = host + path;
    if (!query.isEmpty())
        address += u'?' + query;
    return address;
}

QString ComparableHost(const QString& address)
{
    return HostPart(ComparableAddress(address)).toString();
}

bool IsOnHost(const QString& comparableAddress, const QString& comparableHost)
{
    if (comparableHost.isEmpty())
        return false;
    // The host itself or one of its subdomains: "uk.shop.test" is on "shop.test", "myshop.test" not.
    const QStringView host = HostPart(comparableAddress);
    return host == comparableHost ||
           (host.endsWith(comparableHost) && host.at(host.size() - comparableHost.size() - 1) == u'.');
}

} // namespace research
