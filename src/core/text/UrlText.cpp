/*
 * Holds the small URL rewrites of the look-ups: encoding text for queries, taking the host, adding
 * a default scheme and resolving a link against its page. SchemeLength decides whether a URL
 * starts with a scheme. The cut helpers use it to leave the scheme's double slash intact.
 * MakeAbsoluteUrl combines CutToSchemeAndHost and CutLastSegment to handle root-relative and
 * parent links, working on base in place.
 */
#include "core/text/UrlText.h"

namespace {

const QLatin1StringView kHttp("http://");
const QLatin1StringView kHttps("https://");
// These pass UrlEncode unchanged; "%" among them is why an already encoded text stays as it is.
const QLatin1StringView kReserved("$&+,./:;=?@-_!*()'%");

bool IsAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Length of the scheme a URL starts with (7 or 8), or 0.
qsizetype SchemeLength(QStringView url)
{
    const qsizetype http = url.indexOf(kHttp, 0, Qt::CaseInsensitive);
    if (http >= 0)
        return http == 0 ? kHttp.size() : 0;
    return url.indexOf(kHttps, 0, Qt::CaseInsensitive) == 0 ? kHttps.size() : 0;
}

// The last index that still belongs to the scheme's double slash.
qsizetype SchemeSlashEnd(QStringView url)
{
    return SchemeLength(url) == kHttps.size() ? 7 : 6;
}

void AppendPercentBytes(QString& out, const QByteArray& bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        out += u'%';
        // High nibble first, then low; byte 0xC3 becomes "%C3".
        out += QLatin1Char(kHex[value >> 4]);
        out += QLatin1Char(kHex[value & 0xF]);
    }
}

} // namespace

namespace text {

QString UrlEncode(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Checked per UTF-16 unit; only ASCII units can pass either test.
        if (IsAsciiLetterOrDigit(c) || kReserved.contains(QChar(c))) {
            out += QChar(c);
            continue;
        }
        // A surrogate pair is one character; a lone half becomes U+FFFD as the converter gives it.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Both halves are encoded together into four UTF-8 bytes, so U+1F600 gives
            // "%F0%9F%98%80"; i then skips the low half.
            AppendPercentBytes(out, text.mid(i, 2).toUtf8());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            AppendPercentBytes(out, QByteArray("\xEF\xBF\xBD"));
        } else {
            AppendPercentBytes(out, text.mid(i, 1).toUtf8());
        }
    }
    return out;
}

QString EncodeQueryValue(QStringView text)
{
    // Excluding the space from encoding leaves it for the replacement below, so "a b+c" gives
    // "a+b%2Bc".
    QByteArray encoded = text.toUtf8().toPercentEncoding(" ");
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

void HostOf(QString& url)
{
    // Only a leading scheme is removed, case ignored; user info and port stay in the host.
    if (url.startsWith(kHttp, Qt::CaseInsensitive))
        url.remove(0, kHttp.size());
    else if (url.startsWith(kHttps, Qt::CaseInsensitive))
        url.remove(0, kHttps.size());
    const qsizetype slash = url.indexOf(u'/');
    if (slash >= 0)
        url.truncate(slash);
}

QString WithScheme(const QString& address)
{
    if (address.contains(kHttp, Qt::CaseInsensitive) || address.contains(kHttps, Qt::CaseInsensitive))
        return address;
    return QString(kHttp + address);
}

void NormaliseSiteUrl(QString& url)
{
    url = WithScheme(url);
    if (url.size() > 1 && url.endsWith(u'/'))
        url.chop(1);
}

bool CutToSchemeAndHost(QString& url)
{
    const qsizetype scheme = SchemeLength(url);
    if (scheme == 0)
        return false;
    const qsizetype slash = url.indexOf(u'/', scheme);
    if (slash >= 0)
        url.truncate(slash);
    return true;
}

bool CutLastSegment(QString& url)
{
    const qsizetype slash = url.lastIndexOf(u'/');
    if (slash < 0 || slash <= SchemeSlashEnd(url))
        return false;
    url.truncate(slash);
    return true;
}

bool MakeAbsoluteUrl(QStringView link, QString& base)
{
    if (link.isEmpty())
        return false;
    // The fragment is cut first, then the query, so both "p?x#y" and "p#y?x" reduce to "p".
    qsizetype cut = link.indexOf(u'#');
    if (cut >= 0)
        link = link.left(cut);
    cut = link.indexOf(u'?');
    if (cut >= 0)
        link = link.left(cut);

    // A protocol-relative link ("//host/x") names its host and takes the scheme of its page.
    if (link.startsWith(u"//")) {
        // A base without a scheme counts as http.
        const bool secure = SchemeLength(base) == kHttps.size();
        base = (secure ? QStringLiteral("https:") : QStringLiteral("http:")) + link;
        return true;
    }
    if (link.startsWith(u'/') && !base.isEmpty()) {
        if (!CutToSchemeAndHost(base))
            return false;
        base += link;
        return true;
    }
    if (link.startsWith(u"../") && !base.isEmpty()) {
        if (!CutLastSegment(base) || !CutLastSegment(base)) {
            if (!CutToSchemeAndHost(base))
                return false;
        }
        base += link.mid(2);
        return true;
    }
    // A link with its own scheme replaces base.
    if (SchemeLength(link) > 0) {
        base = link.toString();
        return true;
    }
    for (const char16_t c : {u' ', u'(', u')', u':', u'"', u'\''}) {
        // Returns true with base untouched, so the caller gets the page itself back, as with
        // "mailto:x".
        if (link.contains(QChar(c)))
            return true;
    }
    // A relative link with no page to resolve against leaves base empty and still reports success.
    if (base.isEmpty())
        return true;
    const qsizetype slash = base.lastIndexOf(u'/');
    if (slash > SchemeSlashEnd(base)) {
        const QStringView page = QStringView(base).mid(slash + 1);
        if (!page.isEmpty() && page.contains(u'.'))
            base.truncate(slash + 1);
    }
    if (!base.endsWith(u'/'))
        base += u'/';
    base += link;
    return true;
}

bool HostOfSite(const QString& host, const QString& site)
{
    if (site.isEmpty())
        return false;
    if (host.compare(site, Qt::CaseInsensitive) == 0)
        return true;
    return host.size() > site.size() && host.at(host.size() - site.size() - 1) == u'.' &&
           host.endsWith(site, Qt::CaseInsensitive);
}

} // namespace text
