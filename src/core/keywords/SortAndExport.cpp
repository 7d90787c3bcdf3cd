/*
 * Orders a keyword list, builds its export and clipboard texts, and copies entries into another
 * list. SortEntries uses one of three orderings. Word count and capped length go through
 * SortByKey, which works out each entry's key once. Text order goes to SortNoCase, with the
 * progress showing a wait. Export texts come from JoinEntries (all entries, with progress and
 * cancel) or JoinSelected (indices cleaned up by AscendingUnique), using the separator that
 * Separator picks for the format. The copy functions append to a different CUndoStringArray and
 * take a snapshot in that list.
 */
#include "core/keywords/SortAndExport.h"

#include "core/keywords/KeywordText.h"
#include "core/keywords/ListOperations.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Sorts by a precomputed integer key, so that each entry's key is found once.
template <typename Key> void SortByKey(QStringList& entries, bool ascending, Key key)
{
    // The strings are moved into the pairs here and moved back by the last loop, so between the
    // two loops the entries are moved-from. std::sort is not stable, so entries with equal keys
    // may change order.
    std::vector<std::pair<qsizetype, QString>> keyed;
    keyed.reserve(entries.size());
    for (QString& entry : entries) {
        const qsizetype k = key(entry);
        keyed.emplace_back(k, std::move(entry));
    }
    std::sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : a.first > b.first;
    });
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i] = std::move(keyed[i].second);
}

// Sorts, removes adjacent duplicates, then drops indices outside [0, size). For example, {5, 2, 2,
// -1, 9} with size 6 becomes {-1, 2, 5, 9} and then {2, 5}.
QList<qsizetype> AscendingUnique(QList<qsizetype> indices, qsizetype size)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    indices.removeIf([size](qsizetype i) { return i < 0 || i >= size; });
    return indices;
}

// Any value outside the three formats gives an empty separator, so the entries are then joined
// with nothing between them.
QString Separator(ExportFormat format, bool selected)
{
    switch (format) {
    case ExportFormat::Lines:
        return QStringLiteral("\r\n");
    case ExportFormat::CommaSeparated:
        return selected ? QStringLiteral(",") : QStringLiteral(", ");
    case ExportFormat::TabSeparated:
        return QStringLiteral("\t");
    }
    return QString();
}

} // namespace

namespace keywords {

bool SortEntries(CUndoStringArray& list, SortKind kind, bool ascending, CKeywordProgress& progress)
{
    QStringList& entries = list.Entries();
    switch (kind) {
    case SortKind::WordCount:
        SortByKey(entries, ascending, [](const QString& entry) { return CountWords(entry); });
        break;
    case SortKind::Length:
        SortByKey(entries, ascending,
                  [](const QString& entry) { return std::min(entry.size(), kExaminedLength); });
        break;
    case SortKind::Text:
        progress.BeginWait();
        SortNoCase(entries, ascending);
        progress.EndWait();
        break;
    }
    CommitChange(list, false);
    return true;
}

QString JoinEntries(const QStringList& entries, QStringView separator, CKeywordProgress& progress)
{
    QString text;
    const qsizetype count = entries.size();
    if (count == 0)
        return text;
    // The exact size is counted first so the text is allocated once. For example, "ab", "c" and ""
    // with ", " need 3 × 2 + 3 = 9 characters.
    qsizetype length = count * separator.size();
    for (const QString& entry : entries)
        length += entry.size();
    text.reserve(length);
    CProgressScope scope(progress, QStringLiteral("Converting List..."));
    for (qsizetype i = 0; i < count; ++i) {
        text.append(entries.at(i));
        text.append(separator);
        // The step comes after the entry and its separator are appended, so text cut short by a
        // cancel still ends with a separator.
        if (!progress.Step(PercentOf(i, count)))
            break;
    }
    return text;
}

QString JoinSelected(const QStringList& entries, QList<qsizetype> indices, QStringView separator)
{
    QString text;
    for (const qsizetype i : AscendingUnique(std::move(indices), entries.size())) {
        text.append(entries.at(i));
        text.append(separator);
    }
    return text;
}

QString ExportAllText(const QStringList& entries, ExportFormat format, CKeywordProgress& progress)
{
    return JoinEntries(entries, Separator(format, false), progress);
}

QString ExportSelectedText(const QStringList& entries, const QList<qsizetype>& indices, ExportFormat format)
{
    return JoinSelected(entries, indices, Separator(format, true));
}

bool CopyAllToList(const CUndoStringArray& source, CUndoStringArray& target)
{
    // This guard stops a list from appending its own entries to itself.
    if (&source == &target)
        return false;
    // Entries() unpacks the target, and SaveSnapshot packs it again.
    target.Entries().append(source.Entries());
    target.SaveSnapshot();
    return true;
}

bool CopySelectedToList(const CUndoStringArray& source, const QList<qsizetype>& indices,
                        CUndoStringArray& target)
{
    if (&source == &target)
        return false;
    // Each selected entry is added in turn to the target, in ascending index order.
    for (const qsizetype i : AscendingUnique(indices, source.GetSize()))
        target.Add(source.Entries().at(i));
    target.SaveSnapshot();
    return true;
}

} // namespace keywords
