#pragma once

#include <QString>

namespace research {

// The number a result count text shows, in any language: digits of any script, grouped by ",",
// ".", spaces, no-break and narrow no-break spaces, apostrophes (Swiss "1’234") or the Arabic
// thousands sign, in thousands or in the Indian grouping ("1,23,40,000"), and the words around them. The
// largest number wins ("Page 2 of about 27,400,000 results" gives 27400000). Entities are decoded first and
// tags count as spaces. -1 when the text holds no digit.
qint64 NumberInCountText(const QString& text);

// The result count a page of "Google", "Yahoo" or "Bing" reports: the count element of each
// generation of the engine's pages, else the described reader's phrases; for a SearXNG answer its
// "number_of_results". 0 when the page says that nothing was found, -1 when it shows no count.
qint64 ReadResultCount(const QString& engine, const QString& page);

} // namespace research
