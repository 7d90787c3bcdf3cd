#pragma once

#include <QChar>
#include <QString>

namespace text {

// Decodes the numeric references ("&#1050;", "&#x41A;") and the named references of HTML 4
// ("&ndash;") left in a text; a reference must end in ";", and one that names no character stays.
// Numeric references 128 to 159 read as Windows-1252 does and a no-break space as a space. Every
// keptAmpersand (when not null) becomes "&" afterwards: it stands for an "&" that an earlier
// decoding step made, whose reference must not be decoded twice.
void DecodeCharacterReferences(QString& text, QChar keptAmpersand = QChar());

} // namespace text
