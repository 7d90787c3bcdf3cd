#pragma once

#include "core/text/AsciiText.h"

#include <QList>
#include <QString>

#include <initializer_list>

namespace research {

// Small steps shared by the result page readers, built on the HTML text helpers.

// The page without its scripts and style sheets (each leaves one space).
QString WithoutScriptsAndStyles(const QString& page);
// A page without its scripts and style sheets, made once for all the readers of one page.
struct ScriptFreePage
{
    explicit ScriptFreePage(const QString& page) : text(WithoutScriptsAndStyles(page)) {}
    QString text;
};
// The starts of every occurrence of any of the markers, in page order.
QList<qsizetype> MarkerStarts(const QString& page, std::initializer_list<QStringView> markers);

// The value of an attribute in a start tag (double, single or no quotes), entities decoded.
QString AttributeValue(const QString& tag, const QString& name);
// The start tag at `at` (up to its ">"); empty when it does not end before `limit`.
QString StartTag(QStringView page, qsizetype at, qsizetype limit = -1);
// Addresses through the engines' redirects become their targets; the engines' own relative links
// stay relative.
QString TargetAddress(QString address);
// The target of a result link, or empty when the link leads to no page of the web.
QString ResultAddress(const QString& link);

// Every tag replaced by one space.
QString TagsToSpaces(const QString& text);
// Scripts and style sheets out (one that the fragment does not close runs to its end), tags
// replaced by spaces, entities decoded (line breaks to spaces), trimmed.
QString CleanHtmlFragment(QString text);
// The text between the first start marker and the next end marker, undecoded; empty when either is
// missing.
QString TextBetween(const QString& text, const QString& start, const QString& end,
                    Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The fragment without Google's action links beside a result, told by where they lead: the cached
// copy, similar pages, the translation (their texts "Cached", "Similar", "Translate this page" and
// their translations are no part of the snippet). One pass, however many anchors are unfinished.
QString WithoutActionLinks(const QString& fragment);

// The number readers of the result pages, on LeadingInteger64 of the ASCII text helpers: result
// counts pass the 32-bit range.
// Tags to spaces, trimmed, "," and "." removed, then LeadingInteger64.
qint64 ReadNumber(const QString& text);
// LF, CR, ",", "." and spaces removed, then LeadingInteger64.
qint64 ReadBareNumber(const QString& text);

} // namespace research
