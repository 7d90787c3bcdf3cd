#pragma once

#include "core/research/PhraseList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// Keyword suggestions: phrases of one to four words that recur in the titles and snippets of the
// top results and contain no stop word.

// List k collects phrases of k + 1 words, one entry per occurrence.
using PhraseLists = std::array<CPhraseList, 4>;

struct Suggestion
{
    QString phrase;
    int frequency = 0;
};

namespace research {

// Words that never make a suggestion (each found with a space on both sides).
extern const QString kSuggestionStopWords;

// The first character and every character after a space upper case, all others lower case.
QString ToTitleCase(const QString& text);

// Adds the phrases of one result's title and snippet; four-word phrases come from the title only.
void CollectPhrases(PhraseLists& lists, const QString& title, const QString& snippet);

// True when a word of the phrase that is not a keyword word has a single character or is a stop
// word.
bool IsRejectedPhrase(const QString& phrase, const QString& keyword);

// Counts the phrases (sorting the lists) and returns the suggestions in the order found.
QList<Suggestion> CountSuggestions(PhraseLists& lists, const QString& keyword);

// The stored form: phrase "|" frequency "*" per suggestion.
QString FormatStoredSuggestions(const QList<Suggestion>& suggestions);
QList<Suggestion> ParseStoredSuggestions(const QString& stored);

} // namespace research
