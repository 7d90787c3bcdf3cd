#pragma once

#include "core/research/SearchResult.h"

#include <QString>

namespace research {

// Readers of the result markup that the engines use today and used after the described readers were
// made. The reader chain tries them when the described reader finds nothing.

// Google from 2018 on: each result title is an "LC20lb" heading (on the basic page of 2023 a
// "zBAuLc" one) inside the link to the result.
SearchResults ReadGoogleCurrentResults(const QString& page);
// Bing: the "b_algo" items of the result list (2015 on), the "sb_tlst" title blocks before.
SearchResults ReadBingCurrentResults(const QString& page);
// Yahoo: the result blocks ("res" up to 2014, "algo" since), their link targets rather than the
// shortened addresses on show; Yahoo's redirect links give their target. Boxes of news, images and
// spelling lines are not results.
SearchResults ReadYahooCurrentResults(const QString& page);

} // namespace research
