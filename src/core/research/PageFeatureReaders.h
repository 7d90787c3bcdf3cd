#pragma once

#include "core/research/PageFeature.h"
#include "core/research/ReaderText.h"

#include <QString>

namespace research {

// Readers of the page features beside the organic results, one per engine's markup (since 2013
// for Google, 2015 for Bing and Yahoo, and today's layouts). Each reads a page once, in page
// order; a block or captcha page has none (it holds none of their markers).
PageFeatures ReadGoogleFeatures(const QString& page);
PageFeatures ReadBingFeatures(const QString& page);
PageFeatures ReadYahooFeatures(const QString& page);
// The same readers on a page whose scripts are out already.
PageFeatures ReadGoogleFeatures(const ScriptFreePage& page);
PageFeatures ReadBingFeatures(const ScriptFreePage& page);
PageFeatures ReadYahooFeatures(const ScriptFreePage& page);

// The features of a stored page of "Google", "Yahoo" or "Bing" as every part of the program reads
// them: a SearXNG answer by its JSON reader; of pages stored together (ResultPager.h) the first.
PageFeatures ReadPageFeatures(const QString& engine, const QString& page);

} // namespace research
