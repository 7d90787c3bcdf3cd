/*
 * Slow reference copies of the text rules, which the tests run beside the text:: functions and
 * compare output for output. Each rule is its own full pass over the string: ReplaceAll rebuilds
 * the text once per pattern, RemoveSections searches again from index 0 after every cut, and
 * CollapseWindow deletes while walking backward. HtmlToText chains these passes in a fixed order.
 * Changing that order changes the expected output that the fast code is held to.
 */
#pragma once

// Word-for-word versions of the page text rules (separate passes, restart from the beginning after
// each removal, backward deletion walks), slow on purpose: the fast functions must match them.

#include "core/text/HtmlEntities.h"

#include <QString>
#include <QStringList>

namespace Reference {

// Replaces non-overlapping matches from left to right, and scanning resumes after each
// replacement, so text written by to is never matched again: "aaa" with "aa" to "b" gives "ba".
inline void ReplaceAll(QString& text, const QString& from, const QString& to)
{
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype found = text.indexOf(from, pos);
        if (found < 0)
            break;
        out += QStringView(text).mid(pos, found - pos);
        out += to;
        pos = found + from.size();
    }
    out += QStringView(text).mid(pos);
    text = out;
}

inline void DecodeEntities(QString& text, bool lineBreaksToSpaces)
{
    const char16_t* table[][2] = {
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
    ReplaceAll(text, QStringLiteral("\t"), QStringLiteral(" "));
    if (lineBreaksToSpaces) {
        ReplaceAll(text, QStringLiteral("\r"), QStringLiteral(" "));
        ReplaceAll(text, QStringLiteral("\n"), QStringLiteral(" "));
    }
    // An "&" that "&amp;" made still starts the later fixed references, but what is left after
    // them is decoded only where the page wrote the "&" itself.
    const QString decodedAmpersand(QChar(0xFDD0));
    bool afterAmp = false;
    for (const auto& row : table) {
        const QString from = QString::fromUtf16(row[0]);
        const QString to = QString::fromUtf16(row[1]);
        // The "&amp;" row writes the marker instead of "&". Rows before it, such as "&lt;", never
        // see the marker, so "a&amp;lt;b" keeps its "lt;", and the tests expect "a&lt;b".
        ReplaceAll(text, from, from == QStringLiteral("&amp;") ? decodedAmpersand : to);
        // Each row after "&amp;" runs a second pass on the marker followed by the row's text
        // without its "&", so "&amp;#39;" ends as an apostrophe.
        if (afterAmp && from.startsWith(u'&'))
            ReplaceAll(text, decodedAmpersand + from.mid(1), to);
        afterAmp = afterAmp || from == QStringLiteral("&amp;");
    }
    text::DecodeCharacterReferences(text, decodedAmpersand.at(0));
}

inline void RemoveSections(QString& text, const QString& start, const QString& end)
{
    for (;;) {
        // Start is matched case-insensitively from index 0 on every round, so a cut that joins two
        // fragments into a new start is found as well.
        const qsizetype s = text.indexOf(start, 0, Qt::CaseInsensitive);
        if (s < 0)
            return;
        // End is searched from s, not from after the start, so in "x<!-->y" the "-->" overlapping
        // the start counts and the result is "x y".
        const qsizetype e = text.indexOf(end, s, Qt::CaseInsensitive);
        // An unclosed start stops all further removal and leaves it and everything after it in
        // place.
        if (e < 0)
            return;
        text = text.left(s) + u' ' + text.mid(e + end.size());
    }
}

inline void CollapseWindow(QString& text, QChar c, qsizetype n)
{
    // Walks pairs backward from n-2, so a removal never shifts an index still to be visited.
    // Example: 250 x's, 10 spaces and y with n=256: i runs from 254 down to 250, five spaces are
    // removed and five are left.
    for (qsizetype i = n - 2; i >= 0; --i) {
        if (text[i] == c && text[i + 1] == c)
            text.remove(i, 1);
    }
}

inline void CollapseRuns(QString& text, QChar c)
{
    CollapseWindow(text, c, text.size());
}

inline void CollapseDoubleSpaces(QString& text)
{
    // Only pairs that begin within the first 256 characters are examined.
    CollapseWindow(text, u' ', qMin<qsizetype>(text.size(), 256));
}

inline void HtmlToText(QString& text)
{
    const auto s = [](const char16_t* t) { return QString::fromUtf16(t); };
    // Source line breaks become spaces first, so only <br>, <p> and row ends produce line breaks
    // in the result.
    ReplaceAll(text, s(u"\n"), s(u" "));
    ReplaceAll(text, s(u"\r"), s(u" "));
    // Only these exact spellings count. "<Br>" is later removed as a tag and leaves a space.
    ReplaceAll(text, s(u"<br>"), s(u"\n"));
    ReplaceAll(text, s(u"<BR>"), s(u"\n"));
    for (const char16_t* tag : {u"<p>", u"</p>", u"<P>", u"</P>", u"</tr>", u"</TR>"})
        ReplaceAll(text, s(tag), s(u"\n\n"));
    // Entities are decoded before tags are removed, so "&lt;b&gt;" turns into a tag and
    // disappears.
    DecodeEntities(text, false);
    RemoveSections(text, s(u"<script"), s(u"</script>"));
    RemoveSections(text, s(u"<!--"), s(u"-->"));
    RemoveSections(text, s(u"<style"), s(u"</style>"));
    // Any remaining tag becomes one space, including an unclosed comment's start up to its first
    // ">".
    RemoveSections(text, s(u"<"), s(u">"));
    CollapseRuns(text, u' ');
    text = text.trimmed();
    ReplaceAll(text, s(u"\t"), s(u" "));
    // Spaces next to line breaks are removed before runs of line breaks collapse, so a line
    // holding only spaces merges into its neighbours.
    ReplaceAll(text, s(u" \r\n"), s(u"\n"));
    ReplaceAll(text, s(u"\r\n "), s(u"\n"));
    ReplaceAll(text, s(u" \n"), s(u"\n"));
    ReplaceAll(text, s(u"\n "), s(u"\n"));
    ReplaceAll(text, s(u"\r\n"), s(u"\n"));
    CollapseRuns(text, u'\n');
    // Line breaks leave as CRLF. The final trim drops any breaks that <br> or </p> left at either
    // end.
    ReplaceAll(text, s(u"\n"), s(u"\r\n"));
    text = text.trimmed();
}

} // namespace Reference
