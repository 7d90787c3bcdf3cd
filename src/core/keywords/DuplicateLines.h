#pragma once

#include "core/keywords/KeywordProgress.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

// What duplicate removal over UTF-8 lines found.
struct LineDuplicateRemoval
{
    qsizetype entries = 0; // the entries the lines made
    qsizetype removed = 0;
    bool cancelled = false; // during trimming or space collapsing; the entries went out unsorted
};

namespace keywords {

// Duplicate removal over a list given as UTF-8 text, without making the list: writes what
// RemoveDuplicates leaves of the entries the decoded text gives (cut at CR and LF), each ended
// by a line feed, to sink in blocks. A million entries take about the text's size again instead
// of several times it. Works in place on text. Nothing, with nothing written and text unchanged,
// when text is not valid UTF-8 or too large for it; the list's way then gives the result.
std::optional<LineDuplicateRemoval> WriteWithoutDuplicates(QByteArray& text, CKeywordProgress& progress,
                                                           const std::function<void(QByteArrayView)>& sink);

} // namespace keywords
