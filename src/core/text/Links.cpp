/*
 * Finds link targets and display texts in an HTML page by case-insensitive text search instead of
 * parsing. ExtractLinks walks the anchors with MatchSequence. TargetAt takes each target, and
 * DisplayText builds each display text from the anchor's inner text, turning images into an "IMG [
 * alt ]" label and stripping, decoding and collapsing the rest. ExtractFrames walks frame sources
 * the same way, but only when no anchor gave a text.
 */
#include "core/text/Links.h"
#include "core/text/HtmlText.h"

namespace {

bool InSetNoCase(QStringView set, QChar c)
{
    return set.contains(c, Qt::CaseInsensitive);
}

// Returns the first position from pos whose character is outside skipSet, case ignored, or
// text.size() when every remaining character is in it.
qsizetype SkipSet(QStringView text, qsizetype pos, QStringView skipSet)
{
    while (pos < text.size() && InSetNoCase(skipSet, text[pos]))
        ++pos;
    return pos;
}

// The first position at or after from holding one of the characters, or -1.
qsizetype FindOneOf(QStringView text, qsizetype from, QStringView characters)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (InSetNoCase(characters, text[i]))
            return i;
    }
    return -1;
}

// Unlike the other helpers, this matches case exactly; a text made only of those characters gives
// an empty view.
QStringView TrimmedOf(QStringView text, QStringView characters)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && characters.contains(text[begin]))
        ++begin;
    while (end > begin && characters.contains(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The target starting at s, up to the first quotation mark, space or ">", trimmed.
QString TargetAt(QStringView page, qsizetype s)
{
    // Without such a character the target runs to the page's end; from s in `x.html">Go` the quote
    // at offset 6 gives "x.html".
    const qsizetype end = FindOneOf(page, s, u"\" >");
    const QStringView target = end < 0 ? page.mid(s) : page.mid(s, end - s);
    return TrimmedOf(target, u"\r\n\t \"'").toString();
}

// An image's display text: "IMG [ alt ]", "IMG" without alt text.
QString ImageText(const QString& display)
{
    // With a single value the stop character is never consulted; spaces and "=" after "alt" are
    // skipped, so in `<img alt = "Logo">` the result points at the quote.
    const qsizetype alt = text::MatchSequence(display, 0, {QStringLiteral("alt")}, u" =", QChar());
    if (alt < 0)
        return QStringLiteral("IMG");
    QStringView rest = QStringView(display).mid(alt);
    if (rest.startsWith(u'"') || rest.startsWith(u'\''))
        rest = rest.mid(1);
    const qsizetype end = FindOneOf(rest, 0, u"\">'");
    if (end < 0)
        return display;
    // An empty alt, as in alt="", gives plain "IMG".
    if (end == 0)
        return QStringLiteral("IMG");
    return QStringLiteral("IMG [ ") + rest.left(end) + QStringLiteral(" ]");
}

QString DisplayText(QStringView inner)
{
    // Cut before the last "<", the one of "</a>"; without it nothing is left.
    QString display = inner.left(qMax<qsizetype>(inner.lastIndexOf(u'<'), 0)).toString();
    // The label is made before StripTags, which would remove the img tag together with its alt
    // text.
    if (display.contains(QStringLiteral("<img"), Qt::CaseInsensitive))
        display = ImageText(display);
    text::StripTags(display);
    text::DecodeEntities(display, true);
    text::CollapseDoubleSpaces(display);
    return TrimmedOf(display, u"\r\n\t \"").toString();
}

void ExtractFrames(QStringView page, QStringList& texts, QStringList& targets)
{
    const QStringList values{QStringLiteral("<frame"), QStringLiteral(" src=")};
    qsizetype s = text::MatchSequence(page, 0, values, u"\"", u'>');
    while (s >= 0) {
        targets.append(TargetAt(page, s));
        texts.append(QStringLiteral("[Frame]"));
        // Moving past the tag's ">" keeps the next search off this frame; without one, s already
        // lies behind " src=", so the same frame is not found again.
        const qsizetype close = page.indexOf(u'>', s);
        if (close >= 0)
            s = close + 1;
        s = text::MatchSequence(page, s, values, u"\"=", u'>');
    }
}

} // namespace

namespace text {

qsizetype MatchSequence(QStringView text, qsizetype from, const QStringList& values, QStringView skipSet,
                        QChar stop)
{
    if (values.isEmpty() || from < 0 || from > text.size())
        return -1;
    qsizetype pos = SkipSet(text, from, skipSet);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const qsizetype found = text.indexOf(values[i], pos, Qt::CaseInsensitive);
        if (found < 0)
            return -1;
        if (i > 0 && i + 1 < values.size()) {
            const qsizetype stopAt = text.indexOf(stop, pos, Qt::CaseInsensitive);
            if (stopAt >= 0 && stopAt < found) {
                pos = SkipSet(text, stopAt + 1, skipSet);
                i = -1;
                continue;
            }
        }
        // Trace: `<A HREF="x">`, values "<a" and " href=", skipSet `"`: "<a" at 0 gives pos 2, "
        // href=" at 2 gives 8, the quote is skipped, and 9, the start of x, is returned.
        pos = SkipSet(text, found + values[i].size(), skipSet);
    }
    return pos;
}

qsizetype ExtractLinks(QStringView page, QStringList& texts, QStringList& targets)
{
    texts.clear();
    targets.clear();
    const QStringList values{QStringLiteral("<a"), QStringLiteral(" href=")};
    qsizetype s = MatchSequence(page, 0, values, u"\"", u'>');
    while (s >= 0) {
        targets.append(TargetAt(page, s));
        const qsizetype close = page.indexOf(u'>', s);
        if (close >= 0)
            s = close + 1;
        // Searching "/a>" leaves the "<" in the inner text: `Home</a>` gives "Home<", which
        // DisplayText cuts back to "Home".
        const qsizetype endTag = page.indexOf(u"/a>", s, Qt::CaseInsensitive);
        if (endTag < 0)
            break;
        texts.append(DisplayText(page.mid(s, endTag - s)));
        s = MatchSequence(page, endTag, values, u"\"=", u'>');
    }
    // Frames are read only when no anchor gave a display text.
    if (texts.isEmpty() && page.contains(u"<frame", Qt::CaseInsensitive))
        ExtractFrames(page, texts, targets);
    return texts.size();
}

} // namespace text
