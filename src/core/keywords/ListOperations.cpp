/*
 * Adds, removes and selects entries of a keyword list held in a CUndoStringArray. Each changing
 * operation builds the new content from the list's compact stored form or its entries, writes it
 * back with SetStored or in place, and then calls CommitChange for an undo snapshot. Removals by a
 * rule walk from the last entry to the first, marking what the rule picks, and compact once at the
 * end. Term rules fold terms and entries with FoldCase before MatchesAtPosition, and the Select
 * functions only read the list and return indices.
 */
#include "core/keywords/ListOperations.h"

#include "core/keywords/CleanOperations.h"

#include <algorithm>

namespace keywords {

void CommitChange(CUndoStringArray& list, bool takeSnapshot)
{
    if (takeSnapshot)
        list.SaveSnapshot();
}

qsizetype RemoveMarkedEntries(QStringList& entries, const std::vector<bool>& marked)
{
    // Compaction starts at the first marked entry, so entries before it never move; with none
    // marked the list is untouched. Example: a,b,c,d,e marked at 1 and 3 give kept 1, then c moves
    // to 1 and e to 2, leaving a,c,e and returning 2.
    const auto first = std::find(marked.begin(), marked.end(), true);
    if (first == marked.end())
        return 0;
    qsizetype kept = first - marked.begin();
    for (qsizetype i = kept + 1; i < entries.size(); ++i) {
        if (!marked[i])
            entries[kept++] = std::move(entries[i]);
    }
    const qsizetype removed = entries.size() - kept;
    entries.resize(kept);
    return removed;
}

namespace {

// Appends each piece of text between CR and LF to the compact entries, which share their blocks
// with the snapshots.
bool AddPieces(CUndoStringArray& list, QStringView text, CKeywordProgress& progress)
{
    {
        CProgressScope scope(progress, QStringLiteral("Extracting Data..."));
        const CCharacterSet cuts(kEntryDelimiters);
        CKeywordEntries entries = list.Stored();
        qsizetype start = -1;
        // The index runs one past the end so a last piece with no delimiter after it is still cut;
        // start is -1 between pieces, so "one\r\n\r\ntwo" gives only "one" and "two".
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool cut = i == text.size() || cuts.Contains(text[i]);
            if (!cut) {
                if (start < 0)
                    start = i;
                continue;
            }
            if (start < 0)
                continue;
            entries.append(text.mid(start, i - start));
            // On cancel the pieces appended so far are still stored and committed.
            const bool goOn = progress.Step(PercentOf(start, text.size()));
            start = -1;
            if (!goOn)
                break;
        }
        list.SetStored(std::move(entries));
    }
    // The test is on the whole list, not on what was added: text with no pieces still commits a
    // list that already had entries.
    if (list.IsEmpty())
        return false;
    CommitChange(list, true);
    return true;
}

} // namespace

bool AddEntriesFromText(CUndoStringArray& list, QStringView text, CKeywordProgress& progress)
{
    return AddPieces(list, text, progress);
}

bool AddEntriesReferringTo(CUndoStringArray& list, const QString& text, CKeywordProgress& progress)
{
    return AddPieces(list, text, progress);
}

namespace {

// Walks from the last entry to the first, marking those the test picks, then compacts once.
template <typename Test>
bool RemoveBackwards(CUndoStringArray& list, const QString& progressText, CKeywordProgress& progress,
                     Test test)
{
    const CKeywordEntries& entries = list.Stored();
    const qsizetype count = entries.size();
    std::vector<bool> marked(count, false);
    bool any = false;
    {
        CProgressScope scope(progress, progressText);
        // With 4 entries the first test (i = 3) reports PercentOf(1, 4). A cancel keeps the marks
        // made so far, so those entries are still removed and committed.
        for (qsizetype i = count - 1; i >= 0; --i) {
            if (test(entries.at(i))) {
                marked[i] = true;
                any = true;
            }
            if (!progress.Step(PercentOf(count - i, count)))
                break;
        }
    }
    if (!any)
        return false;
    list.SetStored(entries.WithoutMarked(marked));
    CommitChange(list, true);
    return true;
}

} // namespace

bool RemoveByWordCount(CUndoStringArray& list, WordCountComparison comparison, int number,
                       CKeywordProgress& progress)
{
    return RemoveBackwards(list, QStringLiteral("Removing Entries..."), progress, [&](const QString& entry) {
        // Trimming first keeps edge whitespace from changing the count.
        return WordCountMatches(CountWords(QStringView(entry).trimmed()), comparison, number);
    });
}

bool RemoveContaining(CUndoStringArray& list, QStringView termText, TermPosition position,
                      CKeywordProgress& progress)
{
    // Letter case is ignored, as selecting by the same terms ignores it.
    QStringList terms = SplitText(termText, kTermDelimiters);
    for (QString& term : terms)
        term = FoldCase(term);
    // Text of delimiters only, or an empty list, returns false before any progress is shown.
    if (terms.isEmpty() || list.IsEmpty())
        return false;
    return RemoveBackwards(list, QStringLiteral("Removing Entries..."), progress, [&](const QString& entry) {
        // Each entry is folded once and tested against every folded term.
        const QString folded = FoldCase(entry);
        return std::any_of(terms.cbegin(), terms.cend(),
                           [&](const QString& term) { return MatchesAtPosition(folded, term, position); });
    });
}

DuplicateRemoval RemoveDuplicates(CUndoStringArray& list, CKeywordProgress& progress)
{
    DuplicateRemoval result;
    QStringList& entries = list.Entries();
    // Both steps change the entries in place; && skips collapsing when trimming was cancelled.
    const bool finished =
        ApplyTrim(entries, QStringLiteral("\t\r\n "), progress) && ApplyCollapseSpaces(entries, progress);
    if (!finished) {
        // A cancel ends the command; what was trimmed so far stays and is committed.
        CommitChange(list, true);
        result.committed = true;
        result.cancelled = true;
        return result;
    }
    // The sort reports no steps, so the progress shows a wait instead.
    progress.BeginWait();
    result.removed = SortAndRemoveCaseDuplicates(entries);
    progress.EndWait();
    // With nothing removed no snapshot is taken, even though trimming and collapsing may have
    // changed entries.
    if (result.removed == 0)
        return result;
    CommitChange(list, true);
    result.committed = true;
    return result;
}

QString DuplicateRemovalMessage(qsizetype removed)
{
    if (removed == 0)
        return QStringLiteral("No duplicates found");
    return QStringLiteral("%1 duplicate entries removed.").arg(removed);
}

bool RemoveSelected(CUndoStringArray& list, QList<qsizetype> indices)
{
    // A repeated index marks the same slot once; the list is rebuilt and committed even when no
    // index was valid.
    std::vector<bool> marked(list.GetSize(), false);
    for (const qsizetype index : indices) {
        if (index >= 0 && index < list.GetSize())
            marked[index] = true;
    }
    list.SetStored(list.Stored().WithoutMarked(marked));
    CommitChange(list, true);
    return true;
}

bool RemoveAllEntries(CUndoStringArray& list)
{
    if (list.IsEmpty())
        return false;
    list.RemoveAll();
    CommitChange(list, true);
    return true;
}

QList<qsizetype> SelectByWordCount(const CUndoStringArray& list, WordCountComparison comparison, int number)
{
    QList<qsizetype> selected;
    for (qsizetype i = 0; i < list.GetSize(); ++i) {
        if (WordCountMatches(CountWords(QStringView(list.GetAt(i)).trimmed()), comparison, number))
            selected.append(i);
    }
    return selected;
}

QList<qsizetype> SelectContaining(const CUndoStringArray& list, QStringView termText, TermPosition position)
{
    // Terms are split and folded as in RemoveContaining, so "ß" in a term also finds "SS"; with no
    // terms nothing is selected.
    QStringList terms = SplitText(termText, kTermDelimiters);
    for (QString& term : terms)
        term = FoldCase(term);
    QList<qsizetype> selected;
    if (terms.isEmpty())
        return selected;
    for (qsizetype i = 0; i < list.GetSize(); ++i) {
        const QString entry = FoldCase(list.GetAt(i));
        if (std::any_of(terms.cbegin(), terms.cend(),
                        [&](const QString& term) { return MatchesAtPosition(entry, term, position); }))
            selected.append(i);
    }
    return selected;
}

} // namespace keywords
