#include "core/text/HtmlText.h"
#include "core/text/AsciiText.h"
#include "core/text/HtmlEntities.h"
#include "core/text/ReplaceRules.h"

#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

namespace {

struct Reference
{
    const char16_t* text;
    const char16_t* by;
};

// Applied one after another in this order; later entries see the output of earlier ones.
const Reference kReferences[] = {
    {u"&nbsp;", u" "},       {u"&reg;", u"\u00AE"},   {u"&gt;", u">"},         {u"&lt;", u"<"},
    {u"&amp;", u"&"},        {u"&#39;", u"'"},        {u"&#146;", u"'"},       {u"&apos;", u"'"},
    {u"&quot;", u"\""},      {u"\u00C2", u""},        {u"&#149;", u" "},       {u"&#169;", u"\u00A9"},
    {u"&raquo;", u" "},      {u"&#187;", u"\u00BB"},  {u"&#171;", u"\u00AB"},  {u"&copy;", u"\u00A9"},
    {u"&#0160;", u" "},      {u"&#8226;", u" "},      {u"&Uuml;", u"\u00DC"},  {u"&uuml;", u"\u00FC"},
    {u"&euro;", u"\u20AC"},  {u"&szlig;", u"\u00DF"}, {u"&ouml;", u"\u00F6"},  {u"&Ouml;", u"\u00D6"},
    {u"&auml;", u"\u00E4"},  {u"&Auml;", u"\u00C4"},  {u"&#8220;", u"\u201C"}, {u"&#8221;", u"\u201D"},
    {u"&#8212;", u"\u2014"}, {u"&#183;", u"\u00B7"},  {u"&#9679;", u" "},      {u"&#233;", u"\u00E9"},
    {u"&#234;", u"\u00EA"},  {u"&#232;", u"\u00E8"},  {u"&#0183;", u"\u00B7"}, {u"&#224;", u"\u00E0"},
    {u"&#214;", u"\u00D6"},  {u"&#226;", u"\u00E2"},  {u"&#231;", u"\u00E7"},  {u"&#244;", u"\u00F4"},
    {u"&#32;", u" "},        {u"&#032;", u" "},       {u"&#252;", u"\u00FC"},  {u"&#xFC;", u"\u00FC"},
    {u"&#xF6;", u"\u00F6"},
};

// Stands for an "&" made by decoding "&amp;" until the references left over are decoded, so that
// a doubly escaped reference ("&amp;lt;") is decoded once only. A noncharacter: pages never hold it.
constexpr QChar kDecodedAmpersand(u'\uFDD0');
constexpr size_t kAmpStep = 4; // "&amp;" in kReferences
constexpr size_t kReferenceCount = std::size(kReferences);

// The first of the references after "&amp;" that the removal of "\u00C2" follows.
constexpr size_t kCircumflexStep = 9;

bool IsReferenceBodyCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'#' || (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// The fixed reference among first to last at text[i] (with "&" or an "&" that "&amp;" made), with
// its length; last when there is none. Every fixed reference is an ampersand, letters, digits or
// "#" and a ";", and no replacement holds any of those, so their places never overlap and no
// replacement makes a new one: one pass decodes exactly what the steps one after another would.
size_t FixedReferenceAt(const QString& text, qsizetype i, size_t first, size_t last, qsizetype& length)
{
    constexpr qsizetype kLongest = 8;
    const QChar c = text.at(i);
    if (c != u'&' && c != kDecodedAmpersand)
        return last;
    qsizetype end = i + 1;
    while (end < text.size() && end - i <= kLongest && IsReferenceBodyCharacter(text.at(end)))
        ++end;
    if (end >= text.size() || text.at(end) != u';')
        return last;
    length = end + 1 - i;
    const QStringView body = QStringView(text).mid(i + 1, length - 1);
    for (size_t k = first; k < last; ++k) {
        if (QStringView(kReferences[k].text).mid(1) == body)
            return k;
    }
    return last;
}

// Rewrites the text in one pass, in place (no replacement is longer than what it replaces, so the
// output never passes the input), detaching it only at the first change. replace(i, by, length,
// written) puts the replacement of the length characters at i into by (written of them), or
// returns false to keep the character at i.
template <typename Replace> void RewriteInPlace(QString& text, Replace replace)
{
    qsizetype out = 0;
    QChar* data = nullptr;
    const qsizetype size = text.size();
    QChar by[2];
    for (qsizetype i = 0; i < size;) {
        qsizetype length = 0;
        qsizetype written = 0;
        if (!replace(i, by, length, written)) {
            if (data)
                data[out] = text.at(i);
            ++out;
            ++i;
            continue;
        }
        if (!data)
            data = text.data();
        for (qsizetype k = 0; k < written; ++k)
            data[out++] = by[k];
        i += length;
    }
    if (data)
        text.truncate(out);
}

// The steps up to "&amp;" (which yields kDecodedAmpersand) in one pass: TAB, and CR and LF when
// lineBreaksToSpaces, become spaces; none of them is part of a reference, so the order of the steps
// makes no difference.
void ReplaceFirstReferences(QString& text, bool lineBreaksToSpaces)
{
    RewriteInPlace(text, [&](qsizetype i, QChar* by, qsizetype& length, qsizetype& written) {
        const QChar c = text.at(i);
        if (c == u'\t' || (lineBreaksToSpaces && (c == u'\r' || c == u'\n'))) {
            by[0] = u' ';
            length = written = 1;
            return true;
        }
        const size_t found = FixedReferenceAt(text, i, 0, kAmpStep + 1, length);
        if (found > kAmpStep || c != u'&')
            return false;
        by[0] = found == kAmpStep ? kDecodedAmpersand : QChar(kReferences[found].by[0]);
        written = 1;
        return true;
    });
}

// Replaces the fixed references first to last, each also as it reads with an "&" that "&amp;"
// made, in one pass. With dropCircumflex, every "\u00C2" goes too (after the references were
// found, as its own step would). Returns the replacements of the last reference.
qsizetype ReplaceFixedReferences(QString& text, size_t first, size_t last, bool dropCircumflex)
{
    qsizetype lastCount = 0;
    RewriteInPlace(text, [&](qsizetype i, QChar* by, qsizetype& length, qsizetype& written) {
        const size_t found = FixedReferenceAt(text, i, first, last, length);
        if (found == last) {
            length = dropCircumflex && text.at(i) == QChar(0x00C2) ? 1 : 0;
            written = 0;
            return length == 1;
        }
        written = 0;
        for (const char16_t* c = kReferences[found].by; *c; ++c)
            by[written++] = QChar(*c);
        lastCount += found + 1 == last ? 1 : 0;
        return true;
    });
    return lastCount;
}

// The fixed references after "&amp;", then the numeric and named references left over. Returns
// the replacements of the last fixed reference.
qsizetype DecodeLaterReferences(QString& text)
{
    ReplaceFixedReferences(text, kAmpStep + 1, kCircumflexStep, true);
    const qsizetype last = ReplaceFixedReferences(text, kCircumflexStep + 1, kReferenceCount, false);
    text::DecodeCharacterReferences(text, kDecodedAmpersand);
    return last;
}

// Line breaks out, the few line-making tags in; the references with line breaks kept follow (in a
// pass of their own, which is the same as further rules of this one).
const CReplaceRules& PageRules()
{
    static const CReplaceRules rules = [] {
        CReplaceRules r;
        r.Replace(u"\n", u" ").Replace(u"\r", u" ");
        r.Replace(u"<br>", u"\n").Replace(u"<BR>", u"\n");
        for (const char16_t* tag : {u"<p>", u"</p>", u"<P>", u"</P>", u"</tr>", u"</TR>"})
            r.Replace(tag, u"\n\n");
        return r;
    }();
    return rules;
}

// Spaces next to line breaks out, blank lines out, CR LF line ends.
const CReplaceRules& LineRules()
{
    static const CReplaceRules rules = [] {
        CReplaceRules r;
        r.Replace(u"\t", u" ");
        r.Replace(u" \r\n", u"\n").Replace(u"\r\n ", u"\n").Replace(u" \n", u"\n").Replace(u"\n ", u"\n");
        r.Replace(u"\r\n", u"\n").Collapse(u'\n').Replace(u"\n", u"\r\n");
        return r;
    }();
    return rules;
}

// The walk that restarts at the beginning after each removal; kept for start markers holding a
// space, where a removal's own space may complete a new start marker in front of it.
void RemoveSectionsRestarting(QString& text, QStringView start, QStringView end)
{
    for (;;) {
        const qsizetype s = text.indexOf(start, 0, Qt::CaseInsensitive);
        if (s < 0)
            return;
        const qsizetype e = text.indexOf(end, s, Qt::CaseInsensitive);
        if (e < 0)
            return;
        text.replace(s, e + end.size() - s, QStringLiteral(" "));
    }
}

// The place of a marker, letter case ignored. A marker that begins with a character without case
// ("<", as tags do) is looked for at the places of that character, which the search for one
// character finds fast: a page costs little more than one look at each character.
qsizetype IndexOfIgnoringCase(QStringView text, QStringView marker, qsizetype from)
{
    const QChar first = marker.front();
    if (first.toCaseFolded() != first || first.isLetter())
        return text.indexOf(marker, from, Qt::CaseInsensitive);
    for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1)) {
        if (text.mid(at, marker.size()).compare(marker, Qt::CaseInsensitive) == 0)
            return at;
    }
    return -1;
}

} // namespace

namespace text {

int DecodeEntities(QString& text, bool lineBreaksToSpaces)
{
    ReplaceFirstReferences(text, lineBreaksToSpaces);
    return static_cast<int>(DecodeLaterReferences(text));
}

void PunctuationToSpaces(QString& text)
{
    static const QStringView kPunctuation(
        u".-+=*^:;|\\/[]{}&?!><\u00BB\u00AB,\")(\u00AF\u00B4\u00B7\u201C\u201D\u2014");
    for (QChar& c : text) {
        if (kPunctuation.contains(c))
            c = u' ';
    }
    CollapseDoubleSpaces(text);
    text = text.trimmed();
}

void CollapseDoubleSpaces(QString& text)
{
    // Only the first 256 characters are looked at; a run crossing that edge keeps its tail.
    const qsizetype window = qMin<qsizetype>(text.size(), 256);
    qsizetype out = 0;
    for (qsizetype i = 0; i < window; ++i) {
        if (text[i] == u' ' && out > 0 && text[out - 1] == u' ')
            continue;
        if (out != i)
            text[out] = text[i];
        ++out;
    }
    if (out < window)
        text.remove(out, window - out);
}

void CollapseRuns(QString& text, QChar c)
{
    qsizetype out = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == c && out > 0 && text[out - 1] == c)
            continue;
        text[out++] = text[i];
    }
    text.truncate(out);
}

void StripTags(QString& text)
{
    qsizetype out = 0;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (depth == 0) {
            if (c == u'<')
                depth = 1;
            else
                text[out++] = c;
        } else if (c == u'<') {
            ++depth;
        } else if (c == u'>') {
            --depth;
        }
    }
    text.truncate(out);
}

void RemoveSections(QString& text, QStringView start, QStringView end)
{
    if (start.isEmpty() || end.isEmpty())
        return;
    if (start.contains(u' ')) {
        RemoveSectionsRestarting(text, start, end);
        return;
    }
    // Text before a removal holds no start marker, and the space put in cannot complete one, so
    // the search may go on after the removed section instead of from the beginning. The text is
    // compacted in place: what is written never passes what is still to be searched.
    qsizetype written = 0;
    qsizetype done = 0;
    QChar* data = nullptr;
    for (;;) {
        const QStringView source(text);
        const qsizetype s = IndexOfIgnoringCase(source, start, done);
        if (s < 0)
            break;
        const qsizetype e = IndexOfIgnoringCase(source, end, s);
        if (e < 0)
            break;
        if (!data)
            data = text.data();
        std::copy(data + done, data + s, data + written);
        written += s - done;
        data[written++] = u' ';
        done = e + end.size();
    }
    if (!data)
        return;
    std::copy(data + done, data + text.size(), data + written);
    text.truncate(written + (text.size() - done));
}

bool ExtractBetween(QStringView text, QStringView start, QStringView end, QString& result)
{
    const qsizetype s = text.indexOf(start, 0, Qt::CaseInsensitive);
    if (s < 0)
        return false;
    const qsizetype from = s + start.size();
    const qsizetype e = text.indexOf(end, from, Qt::CaseInsensitive);
    if (e < 0)
        return false;
    result = text.mid(from, e - from).toString();
    DecodeEntities(result, true);
    return true;
}

qsizetype ExtractAllBetween(QStringView text, QStringList& result, QStringView start, QStringView end)
{
    qsizetype from = 0;
    qsizetype lastEnd = -1;
    for (;;) {
        const qsizetype s = text.indexOf(start, from, Qt::CaseInsensitive);
        if (s < 0)
            break;
        const qsizetype inside = s + start.size();
        // The end marker found last time is still the first one after this start, unless passed.
        const qsizetype e = lastEnd >= inside ? lastEnd : text.indexOf(end, inside, Qt::CaseInsensitive);
        if (e < 0)
            break;
        lastEnd = e;
        QString piece = text.mid(inside, e - inside).toString();
        DecodeEntities(piece, true);
        result.append(piece);
        from = s + 1;
    }
    return result.size();
}

void HtmlToText(QString& text)
{
    PageRules().ApplyInPlace(text);
    ReplaceFirstReferences(text, false);
    DecodeLaterReferences(text);
    RemoveSections(text, u"<script", u"</script>");
    RemoveSections(text, u"<!--", u"-->");
    RemoveSections(text, u"<style", u"</style>");
    RemoveSections(text, u"<", u">");
    CollapseRuns(text, u' ');
    text = LineRules().Apply(QStringView(text).trimmed());
    text = std::move(text).trimmed();
}

bool HasRepeatedWord(QStringView text)
{
    // Phrases have a handful of words: comparing each with the earlier ones needs no allocation.
    // Longer texts go through a set, so that a page is never compared word by word.
    constexpr qsizetype kFewWords = 16;
    QVarLengthArray<QStringView, kFewWords> few;
    QSet<QString> seen;
    qsizetype wordStart = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char16_t c = i == text.size() ? u' ' : text[i].unicode();
        const bool separator = c == u' ' || c == u',' || c == u';' || c == u'\r' || c == u'\n' || c == u'\t';
        if (!separator) {
            if (wordStart < 0)
                wordStart = i;
            continue;
        }
        if (wordStart < 0)
            continue;
        const QStringView word = text.mid(wordStart, i - wordStart);
        wordStart = -1;
        if (few.size() < kFewWords) {
            for (const QStringView earlier : few) {
                if (EqualsAsciiNoCase(earlier, word))
                    return true;
            }
            few.append(word);
            if (few.size() == kFewWords) {
                for (const QStringView earlier : few)
                    seen.insert(FoldAsciiText(earlier));
            }
            continue;
        }
        const QString folded = FoldAsciiText(word);
        if (seen.contains(folded))
            return true;
        seen.insert(folded);
    }
    return false;
}

qsizetype FindNoCase(const QStringList& list, QStringView text)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (EqualsAsciiNoCase(list[i], text))
            return i;
    }
    return -1;
}

} // namespace text
