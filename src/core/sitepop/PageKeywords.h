#pragma once

#include <QString>

namespace sitepop {

// The phrases of a site's own page, extracted on a conversion job's worker thread: one line per
// distinct phrase of one to four words, in sorted order, as the count ("%03d"), "*", the phrase and
// a line feed; then "->" and the page as plain text. Touches nothing but its input.
QString ExtractPageKeywords(const QString& page);

// The phrase lines of a plain text (the part of ExtractPageKeywords before "->").
QString PagePhraseLines(const QString& plainText);

} // namespace sitepop
