#pragma once

#include "core/research/PageFeature.h"
#include "core/research/SearchResult.h"

#include <QString>

namespace research {

// The results of a stored page of "Google", "Yahoo" or "Bing", as every part of the program reads
// them: the described reader first; the reader of current markup when it finds more (Google pages of
// 2019 and 2020 hold a few side blocks in the old markup next to their results in the new one; the
// described Bing reader leaves out the last item of its list). For
// Yahoo the reader of link targets comes first: the described reader gives the shortened addresses
// on show and reads news boxes as results.
// A SearXNG answer is read by its JSON reader; pages stored together (ResultPager.h) are read one
// by one into one list.
SearchResults ReadResults(const QString& engine, const QString& page);

// The results and the features of a stored page, as ReadResults and ReadPageFeatures read them,
// with the work they share done once (the page without its scripts).
struct PageReading
{
    SearchResults results;
    PageFeatures features;
};
PageReading ReadPage(const QString& engine, const QString& page);

// A page that stands between the user and the results: a block, a captcha or a consent request.
// Such a page is a look-up that could not be done, never a page without results. A page with
// results is never blocked, whatever else it shows (pages in Europe carry a consent banner).
bool IsBlockedPage(const QString& engine, const QString& page);

} // namespace research
