#pragma once

#include "core/research/ReaderText.h"
#include "core/research/SearchResult.h"

#include <QList>
#include <QString>

#include <utility>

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
// The same readers on a page whose scripts are out already.
SearchResults ReadGoogleCurrentResults(const ScriptFreePage& page);
SearchResults ReadBingCurrentResults(const ScriptFreePage& page);
SearchResults ReadYahooCurrentResults(const ScriptFreePage& page);

// The places of Google's "People also ask" pairs on a page without scripts: from the start of each
// pair's element to the end of its divisions, in page order. The source that an opened answer
// shows is no result of the search.
QList<std::pair<qsizetype, qsizetype>> GoogleQuestionPairs(const QString& page);
// The question pairs (GoogleQuestionPairs) with the featured snippets ("block-component" elements)
// of a page without scripts, in page order: titles inside them are no organic results.
QList<std::pair<qsizetype, qsizetype>> GoogleFeatureBlocks(const QString& page,
                                                           QList<std::pair<qsizetype, qsizetype>> pairs);

} // namespace research
