#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace text {

// The text functions the page readers share. Marker searches ignore case with folding of all
// scripts; FindNoCase and HasRepeatedWord fold only A to Z. Fixed replacements are case-sensitive
// and run left to right without searching a replacement again. Every function is linear in its
// input and may be called from any thread.

// Decodes the character references the pages use (a fixed list, in a fixed order: "&amp;lt;"
// ends as "&lt;"), then the numeric and HTML named references left (see HtmlEntities.h); TAB
// always becomes a space, CR and LF too when lineBreaksToSpaces. Returns the number of
// replacements of the last fixed reference ("&#xF6;").
int DecodeEntities(QString& text, bool lineBreaksToSpaces);

// Replaces punctuation by spaces, collapses double spaces and trims white space at both ends.
void PunctuationToSpaces(QString& text);

// Collapses every run of spaces within the first 256 characters into one space.
void CollapseDoubleSpaces(QString& text);

// Collapses every run of the character c into one c.
void CollapseRuns(QString& text, QChar c);

// Removes tags, counting nested "<": a ">" outside any tag stays, an unclosed "<" drops the rest.
void StripTags(QString& text);

// Replaces each section from the start marker through the next end marker by one space, as if
// searching again from the beginning after each removal. Stops, keeping the rest, at a start
// marker without an end marker after it.
void RemoveSections(QString& text, QStringView start, QStringView end);

// The text between the first start marker and the next end marker, entity-decoded with line
// breaks to spaces; false (result unchanged) when a marker is missing.
bool ExtractBetween(QStringView text, QStringView start, QStringView end, QString& result);

// Appends every text between a start marker and the next end marker, decoded as ExtractBetween
// does; each next start marker is searched from the character after the previous one, so sections
// may overlap. Returns the list's count.
qsizetype ExtractAllBetween(QStringView text, QStringList& result, QStringView start, QStringView end);

// A page as plain text: lines from <br>, <p>, </p> and </tr> (lower or upper case only), scripts,
// comments, styles and tags removed, references decoded, spaces and blank lines collapsed, CR LF
// line breaks, trimmed.
void HtmlToText(QString& text);

// True when two words (split at CR, LF, TAB, ";", "," and space) are equal ignoring ASCII case.
bool HasRepeatedWord(QStringView text);

// Index of the first entry equal to text ignoring ASCII case, or -1.
qsizetype FindNoCase(const QStringList& list, QStringView text);

} // namespace text
