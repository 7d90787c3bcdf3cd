#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace text {

// Finds the values one after another (ignoring case) from position from, skipping characters of
// skipSet before the first value and after each found one. A value between the first and the last
// that has the stop character before it restarts the whole sequence after that stop character.
// Returns the position behind the last value (and its skipped characters), or -1.
qsizetype MatchSequence(QStringView text, qsizetype from, const QStringList& values, QStringView skipSet,
                        QChar stop);

// The links of a page: targets as written (trimmed, not resolved) and display texts, in step.
// Both lists are emptied first. When the last anchor lacks its "/a>", its target has no text, so
// targets then holds one entry more. A page without anchors gives its frames, each with the text
// "[Frame]". Returns the number of texts.
qsizetype ExtractLinks(QStringView page, QStringList& texts, QStringList& targets);

} // namespace text
