#pragma once

#include <QChar>
#include <QString>

namespace text {

// Decodes the numeric references ("&#1050;", "&#x41A;") and the named references of HTML ("&ndash;",
// "&check;", "&NotEqualTilde;") left in a text. A reference ends in ";", except that the names of
// HTML 4's first list may also end without one when no letter, digit or "=" follows ("&copy 2020",
// "&amp"); one that names no character stays. Numeric references 128 to 159 read as Windows-1252
// does and a numeric no-break space as a space. Every keptAmpersand (when not null) becomes "&"
// afterwards: it stands for an "&" that an earlier decoding step made, whose reference must not be
// decoded twice.
void DecodeCharacterReferences(QString& text, QChar keptAmpersand = QChar());

} // namespace text
