#include "core/research/ReaderText.h"

#include "core/research/MarkerSearch.h"

#include "core/text/HtmlText.h"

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
