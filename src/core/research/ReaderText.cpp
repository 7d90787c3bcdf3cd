#include "core/research/ReaderText.h"

#include "core/research/MarkerSearch.h"

#include "core/text/HtmlText.h"

#include <QUrl>

#include <algorithm>
#include <limits>

namespace research {

namespace {

// A script or style sheet that the fragment opens and does not close (a page cut inside it) ends
// with the fragment: none of it is text.
void CutUnclosedSections(QString& text)
{
    for (const QStringView start : {QStringView(u"<script"), QStringView(u"<style")}) {
        const qsizetype at = text.indexOf(start, 0, Qt::CaseInsensitive);
        if (at >= 0)
            text.truncate(at);
    }
}

bool IsActionLink(QStringView tag)
{
    for (const QStringView target :
         {QStringView(u"webcache.googleusercontent."), QStringView(u"q=cache:"), QStringView(u"q=related:"),
          QStringView(u"translate.google."), QStringView(u"oi=translate")}) {
        if (tag.contains(target))
            return true;
    }
    return false;
}

} // namespace

// The value of an attribute in a start tag (double, single or no quotes), entities decoded.
QString AttributeValue(const QString& tag, const QString& name)
{
    qsizetype at = 0;
    for (;;) {
        at = tag.indexOf(name + QLatin1Char('='), at, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        // "data-href=" and the like are other attributes.
        if (at > 0 && (tag.at(at - 1).isSpace()))
            break;
        at += name.size() + 1;
    }
    qsizetype begin = at + name.size() + 1;
    qsizetype end = -1;
    if (begin < tag.size() && (tag.at(begin) == u'"' || tag.at(begin) == u'\'')) {
        end = tag.indexOf(tag.at(begin), begin + 1);
        ++begin;
    } else {
        end = begin;
        while (end < tag.size() && !tag.at(end).isSpace() && tag.at(end) != u'>')
            ++end;
    }
    QString value = tag.mid(begin, end < 0 ? -1 : end - begin);
    text::DecodeEntities(value, true);
    return value.trimmed();
}

// The start tag at `at` (up to its ">"); empty when it does not end before `limit`.
QString StartTag(QStringView page, qsizetype at, qsizetype limit)
{
    const qsizetype end = page.indexOf(QLatin1Char('>'), at);
    if (end < 0 || (limit >= 0 && end >= limit))
        return QString();
    return page.mid(at, end + 1 - at).toString();
}

// Addresses through the engines' redirects become their targets; the engines' own relative links
// stay relative and are dropped by the caller.
QString TargetAddress(QString address)
{
    // Bing's click counter: "https://www.bing.com/ck/a?...&u=a1<target in base64url>&...".
    if (address.contains(QStringLiteral("bing.com/ck/a?"))) {
        const QString query = address.mid(address.indexOf(QLatin1Char('?')) + 1);
        for (const QString& pair : query.split(QLatin1Char('&'))) {
            if (pair.startsWith(QStringLiteral("u=a1")))
                return QString::fromUtf8(
                    QByteArray::fromBase64(pair.mid(4).toLatin1(), QByteArray::Base64UrlEncoding));
        }
    }
    if (address.startsWith(QStringLiteral("/url?"))) {
        const QString query = address.mid(5);
        for (const QString& pair : query.split(QLatin1Char('&'))) {
            if (pair.startsWith(QStringLiteral("q=")) || pair.startsWith(QStringLiteral("url=")))
                return QUrl::fromPercentEncoding(pair.mid(pair.indexOf(QLatin1Char('=')) + 1).toUtf8());
        }
    }
    // Yahoo's click counters: ".../RU=<encoded target>/RK=..." and ".../**<encoded target>".
    const qsizetype ru = address.indexOf(QStringLiteral("/RU="));
    if (ru >= 0) {
        const qsizetype begin = ru + 4;
        qsizetype end = address.indexOf(QStringLiteral("/RK="), begin);
        if (end < 0)
            end = address.indexOf(QStringLiteral("/RS="), begin);
        return QUrl::fromPercentEncoding(address.mid(begin, end < 0 ? -1 : end - begin).toUtf8());
    }
    const qsizetype stars = address.indexOf(QStringLiteral("/**"));
    if (stars >= 0)
        return QUrl::fromPercentEncoding(address.mid(stars + 3).toUtf8());
    // Yahoo's early click counter: "http://srd.yahoo.com/.../*http://target".
    const qsizetype star = address.indexOf(QStringLiteral("/*http"));
    if (star >= 0)
        return address.mid(star + 2);
    return address;
}

static bool IsResultAddress(const QString& address)
{
    return address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

// The target of a result link, or empty when the link leads to no result page. Tested before the
// title and snippet are cleaned: the engines' own links would only be thrown away.
QString ResultAddress(const QString& link)
{
    QString address = TargetAddress(link);
    return IsResultAddress(address) ? address : QString();
}

QString WithoutActionLinks(const QString& fragment)
{
    CMarkerSearch anchors(fragment, QStringLiteral("<a "));
    CMarkerSearch tagEnds(fragment, QStringLiteral(">"));
    CMarkerSearch anchorEnds(fragment, QStringLiteral("</a>"));
    QString kept;
    qsizetype done = 0;
    for (qsizetype at = anchors.From(0); at >= 0; at = anchors.From(at + 1)) {
        const qsizetype tagEnd = tagEnds.From(at);
        if (tagEnd < 0)
            break;
        // A tag that another anchor opens in is unfinished: no link, and not searched again.
        const qsizetype next = anchors.From(at + 1);
        if ((next >= 0 && next < tagEnd) || !IsActionLink(QStringView(fragment).mid(at, tagEnd - at)))
            continue;
        const qsizetype end = anchorEnds.From(tagEnd);
        if (end < 0)
            break;
        kept += QStringView(fragment).mid(done, at - done);
        done = end + 4;
        at = done - 1;
    }
    return done == 0 ? fragment : kept + QStringView(fragment).mid(done);
}

QString WithoutScriptsAndStyles(const QString& source)
{
    QString page = source;
    text::RemoveSections(page, u"<script", u"</script>");
    text::RemoveSections(page, u"<style", u"</style>");
    return page;
}

QList<qsizetype> MarkerStarts(const QString& page, std::initializer_list<QStringView> markers)
{
    QList<qsizetype> starts;
    for (const QStringView marker : markers) {
        for (qsizetype at = page.indexOf(marker); at >= 0; at = page.indexOf(marker, at + marker.size()))
            starts.append(at);
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

QString TagsToSpaces(const QString& text)
{
    QString result = text;
    text::RemoveSections(result, QStringLiteral("<"), QStringLiteral(">"));
    return result;
}

QString CleanHtmlFragment(QString text)
{
    text::RemoveSections(text, u"<script", u"</script>");
    text::RemoveSections(text, u"<style", u"</style>");
    CutUnclosedSections(text);
    text::RemoveSections(text, u"<", u">");
    text::DecodeEntities(text, true);
    return std::move(text).trimmed();
}

QString TextBetween(const QString& text, const QString& start, const QString& end, Qt::CaseSensitivity cs)
{
    const qsizetype from = text.indexOf(start, 0, cs);
    if (from < 0)
        return QString();
    const qsizetype begin = from + start.size();
    const qsizetype to = text.indexOf(end, begin, cs);
    return to < 0 ? QString() : text.mid(begin, to - begin);
}

qint64 ReadNumber(const QString& text)
{
    QString number = TagsToSpaces(text).trimmed();
    number.remove(QLatin1Char(','));
    number.remove(QLatin1Char('.'));
    return text::LeadingInteger64(number);
}

qint64 ReadBareNumber(const QString& text)
{
    QString number = text;
    for (const QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(u','), QChar(u'.'), QChar(u' ')})
        number.remove(c);
    return text::LeadingInteger64(number);
}

} // namespace research
