#pragma once

#include "core/keywords/KeywordProgress.h"
#include "core/keywords/KeywordText.h"
#include "core/keywords/UndoStringArray.h"

#include <QString>
#include <QStringList>

// Operations that grow a list from its own phrases. New entries are appended at the end; each
// operation commits with a snapshot when it ran and returns true then (false: nothing happened).
// A cancel stops after the current entry; what was produced until then stays and is committed.

struct MisspellSwitches
{
    bool missing = true;
    bool swapped = true;
    bool duplicate = true;
    bool qwerty = true;
};

enum class MatchNotation
{
    Phrase,
    Exact,
    Broad,
};

// Trimmed from both ends to make the broad form of an entry; line feed is not in it.
inline const QString kBroadMultiplySet = QStringLiteral("[]\"\r\t ;'`");
// Phrases with more words are left alone by recombining (7! = 5040 orders).
inline constexpr int kMaxRecombinedWords = 7;
// A word to append contributes at most this many characters.
inline constexpr qsizetype kMaxAppendedWordLength = 120;

// Adds a copy with every occurrence replaced for each entry that holds the find text.
bool MultiplyByReplace(CUndoStringArray& list, const QString& find, const QString& replacement,
                       CKeywordProgress& progress);

// Appends the misspellings of one entry to output; returns how many were added.
qsizetype MisspellEntry(QStringList& output, const QString& entry, const MisspellSwitches& switches);
// Misspells the entries present when it starts.
bool AddMisspellings(CUndoStringArray& list, const MisspellSwitches& switches, CKeywordProgress& progress);
// The keyboard neighbours of an ASCII letter in the letter's case (digits stay); empty otherwise.
QString QwertyNeighbours(QChar letter);

// Adds the notation form of every entry, then sorts ignoring case and keeps one of each group.
bool AddMatchForms(CUndoStringArray& list, MatchNotation notation, CKeywordProgress& progress);

// Adds word + entry (at start) or entry + word (at end) for every word (split at CR, LF and TAB);
// with replacePhrase the entry itself then goes.
bool AppendWords(CUndoStringArray& list, QStringView wordText, TermPosition position, bool replacePhrase,
                 CKeywordProgress& progress);

// Replaces each phrase of at most seven words by all orders of its words.
bool Recombine(CUndoStringArray& list, CKeywordProgress& progress);
// The words of a phrase for recombining: trimmed, split at runs of space, ".", ":" and ";".
QStringList RecombineWords(const QString& entry);
// Appends every order of the words, joined by single spaces, in lexicographic order of the word
// positions; returns how many were added.
qsizetype Permutations(const QStringList& words, QStringList& output);
