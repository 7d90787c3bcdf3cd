#pragma once

#include "core/keywords/KeywordProgress.h"
#include "core/keywords/KeywordText.h"
#include "core/keywords/UndoStringArray.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace keywords {

// Adding, removing and selecting keyword list entries. Each operation that changes the list ends
// by committing it and returns true when it did; the caller then marks the document modified and
// refreshes its views. A cancel stops after the current entry and commits what was done.

// Takes an undo snapshot when asked; the document side of a commit is the caller's.
void CommitChange(CUndoStringArray& list, bool takeSnapshot);

// Compacts the entries in one pass, dropping those marked; returns how many went.
qsizetype RemoveMarkedEntries(QStringList& entries, const std::vector<bool>& marked);

// Appends the pieces of text split at CR and LF; commits when the list is then not empty.
bool AddEntriesFromText(CUndoStringArray& list, QStringView text, CKeywordProgress& progress);
// The same for a list of millions read once: the pieces go straight into the list's compact form
// (as they do in AddEntriesFromText), so the text need not outlive the list.
bool AddEntriesReferringTo(CUndoStringArray& list, const QString& text, CKeywordProgress& progress);

// Deletes entries whose trimmed word count compares with number as asked.
bool RemoveByWordCount(CUndoStringArray& list, WordCountComparison comparison, int number,
                       CKeywordProgress& progress);

// Deletes entries in which any of the terms (split at CR, LF and TAB) occurs at the position.
bool RemoveContaining(CUndoStringArray& list, QStringView termText, TermPosition position,
                      CKeywordProgress& progress);

} // namespace keywords

struct DuplicateRemoval
{
    qsizetype removed = 0;
    bool committed = false;
    bool cancelled = false; // during trimming or space collapsing
};

namespace keywords {

// Trims, collapses spaces, sorts ignoring case and keeps one entry of each group that is equal
// ignoring case. Commits only when entries were removed (or the user cancelled a step).
DuplicateRemoval RemoveDuplicates(CUndoStringArray& list, CKeywordProgress& progress);
// "No duplicates found" or "%d duplicate entries removed."
QString DuplicateRemovalMessage(qsizetype removed);

// Deletes the entries at the given indices (any order; indices outside the list are skipped)
// and commits, also when there were none.
bool RemoveSelected(CUndoStringArray& list, QList<qsizetype> indices);
// Deletes every entry and commits; false (nothing done) on an empty list.
bool RemoveAllEntries(CUndoStringArray& list);

// Indices (ascending) of the entries whose trimmed word count compares with number as asked.
QList<qsizetype> SelectByWordCount(const CUndoStringArray& list, WordCountComparison comparison, int number);
// Indices (ascending) of the entries containing any term at the position, ignoring ASCII case.
// Only the positions start, end, middle and anywhere are offered here.
QList<qsizetype> SelectContaining(const CUndoStringArray& list, QStringView termText, TermPosition position);

} // namespace keywords
