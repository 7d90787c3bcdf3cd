#pragma once

#include "core/keywords/KeywordProgress.h"
#include "core/keywords/KeywordText.h"
#include "core/keywords/UndoStringArray.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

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

namespace keywords {

// Trimmed from both ends to make the broad form of an entry; line feed is not in it.
inline const QString kBroadMultiplySet = QStringLiteral("[]\"\r\t ;'`");
// Phrases with more words are left alone by recombining (7! = 5040 orders).
inline constexpr int kMaxRecombinedWords = 7;
// A word to append contributes at most this many characters.
inline constexpr qsizetype kMaxAppendedWordLength = 120;

// The multiplying operations (misspell, match forms, append, recombine) refuse, before they start
// and leaving the list unchanged, to make a list of more than maxEntries entries or of more text
// than maxEntries entries of kLimitEntryLength characters hold; the progress is told why.
inline constexpr qint64 kDefaultMultiplyLimit = 50000000;
inline constexpr qint64 kLimitEntryLength = 32;

} // namespace keywords

// The size of the list an operation would leave.
struct MultiplyOutput
{
    qint64 entries = 0;
    qint64 characters = 0;
};
namespace keywords {

// Why an output passes the limit; empty when it fits.
QString MultiplyRefusal(const MultiplyOutput& output, qint64 maxEntries);

// Adds a copy with every occurrence replaced for each entry that holds the find text.
bool MultiplyByReplace(CUndoStringArray& list, const QString& find, const QString& replacement,
                       CKeywordProgress& progress);

// Appends the misspellings of one entry to output; returns how many were added.
qsizetype MisspellEntry(QStringList& output, const QString& entry, const MisspellSwitches& switches);
qsizetype MisspellEntry(CKeywordEntries& output, QStringView entry, const MisspellSwitches& switches);
// Misspells the entries present when it starts.
bool AddMisspellings(CUndoStringArray& list, const MisspellSwitches& switches, CKeywordProgress& progress,
                     qint64 maxEntries = kDefaultMultiplyLimit);
// The keyboard neighbours of an ASCII letter in the letter's case (digits stay); empty otherwise.
QString QwertyNeighbours(QChar letter);

// Adds the notation form of every entry, then sorts ignoring case and keeps one of each group.
bool AddMatchForms(CUndoStringArray& list, MatchNotation notation, CKeywordProgress& progress,
                   qint64 maxEntries = kDefaultMultiplyLimit);

// Adds word + entry (at start) or entry + word (at end) for every word (split at CR, LF and TAB);
// with replacePhrase the entry itself then goes.
bool AppendWords(CUndoStringArray& list, QStringView wordText, TermPosition position, bool replacePhrase,
                 CKeywordProgress& progress, qint64 maxEntries = kDefaultMultiplyLimit);

// Replaces each phrase of at most seven words by all orders of its words.
bool Recombine(CUndoStringArray& list, CKeywordProgress& progress, qint64 maxEntries = kDefaultMultiplyLimit);
// The size of the list Recombine would leave, as the limit counts it.
MultiplyOutput RecombinedSize(const QStringList& entries);
MultiplyOutput RecombinedSize(const CKeywordEntries& entries);
// Writes the list Recombine would leave as UTF-8 lines, each ended by a line feed, to sink in
// blocks, without holding it: the entries left alone, then every order of each phrase, the last
// phrase first. Checks no limit; returns how many lines were written.
qsizetype WriteRecombinedLines(const QStringList& entries, CKeywordProgress& progress,
                               const std::function<void(QByteArrayView)>& sink);
// The words of a phrase for recombining: trimmed, split at runs of space, ".", ":" and ";".
QStringList RecombineWords(const QString& entry);
// Appends every order of the words, joined by single spaces, in lexicographic order of the word
// positions; returns how many were added.
qsizetype Permutations(const QStringList& words, QStringList& output);
qsizetype Permutations(const QStringList& words, CKeywordEntries& output);

} // namespace keywords
