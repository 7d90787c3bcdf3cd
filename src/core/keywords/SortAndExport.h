#pragma once

#include "core/keywords/KeywordProgress.h"
#include "core/keywords/UndoStringArray.h"

#include <QList>
#include <QString>
#include <QStringList>

// Ordering a keyword list, joining it into export and clipboard texts, and copying entries into
// another list.

// The values match the list's columns: "#" sorts by word count, "Keyword" by text.
enum class SortKind
{
    WordCount = 0,
    Text = 1,
    Length = 2,
};

enum class ExportFormat
{
    Lines,          // CR LF after every entry
    CommaSeparated, // ", " after every entry (selected entries: ",")
    TabSeparated,   // TAB after every entry
};

namespace keywords {

// Sorts in place (not stable) and commits without an undo snapshot, so an undo also undoes it.
bool SortEntries(CUndoStringArray& list, SortKind kind, bool ascending, CKeywordProgress& progress);

// Every entry followed by the separator, the last one included. A cancel ends the text early;
// what was joined so far is the result.
QString JoinEntries(const QStringList& entries, QStringView separator, CKeywordProgress& progress);
// The entries at the indices (taken in ascending order, duplicates and outsiders skipped), each
// followed by the separator; no progress.
QString JoinSelected(const QStringList& entries, QList<qsizetype> indices, QStringView separator);

// The texts of the export and copy commands.
QString ExportAllText(const QStringList& entries, ExportFormat format, CKeywordProgress& progress);
QString ExportSelectedText(const QStringList& entries, const QList<qsizetype>& indices, ExportFormat format);

// Appends the entries (all, or the selected ones in ascending order) to another list and takes a
// snapshot there. Nothing happens when source and target are the same list.
bool CopyAllToList(const CUndoStringArray& source, CUndoStringArray& target);
bool CopySelectedToList(const CUndoStringArray& source, const QList<qsizetype>& indices,
                        CUndoStringArray& target);

} // namespace keywords
