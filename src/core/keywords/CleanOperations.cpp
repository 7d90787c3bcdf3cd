/*
 * Cleans keyword lists in place by removing characters or substrings at chosen positions,
 * collapsing repeated characters or spaces, changing case, wrapping, trimming and replacing text.
 * Most operations pass a per-entry rewrite to RewriteEach, which walks the list with progress and
 * cancel, then commit the list once through CommitChange. The Apply functions work on a bare
 * QStringList and do not commit. Rewrites return the entry itself when nothing changes, so
 * unchanged entries keep sharing their text.
 */
#include "core/keywords/CleanOperations.h"

#include "core/keywords/ListOperations.h"

#include <algorithm>

namespace {

// Rewrites each entry from the first to the last; false when the user cancelled.
template <typename Rewrite>
bool RewriteEach(QStringList& entries, const QString& progressText, CKeywordProgress& progress,
                 Rewrite rewrite)
{
    // The scope spans the whole walk. A false Step stops it and leaves the entries after i as they
    // were.
    CProgressScope scope(progress, progressText);
    const qsizetype count = entries.size();
    for (qsizetype i = 0; i < count; ++i) {
        keywords::PrefetchEntry(entries, i + keywords::kPrefetchDistance);
        // std::as_const keeps the read from detaching the list, which would copy its text away
        // from the undo snapshot.
        const QString& before = std::as_const(entries).at(i);
        QString after = rewrite(before);
        // Unchanged entries keep sharing their text with the undo snapshot.
        if (after.size() != before.size() || after.constData() != before.constData())
            entries[i] = std::move(after);
        if (!progress.Step(keywords::PercentOf(i + 1, count)))
            return false;
    }
    return true;
}

template <typename Rewrite>
bool RewriteAndCommit(CUndoStringArray& list, const QString& progressText, CKeywordProgress& progress,
                      Rewrite rewrite)
{
    // An empty list is left uncommitted and reports false.
    if (list.IsEmpty())
        return false;
    // A cancel is not passed on: the entries rewritten before it stay, they are committed, and the
    // result is true.
    RewriteEach(list.Entries(), progressText, progress, rewrite);
    keywords::CommitChange(list, true);
    return true;
}

qsizetype LeadingRun(QStringView text, const CCharacterSet& set)
{
    qsizetype n = 0;
    while (n < text.size() && set.Contains(text[n]))
        ++n;
    return n;
}

qsizetype TrailingRun(QStringView text, const CCharacterSet& set)
{
    qsizetype n = 0;
    // For text made only of set characters this equals the leading run; RemoveCharactersFrom
    // handles that case before calling it.
    while (n < text.size() && set.Contains(text[text.size() - 1 - n]))
        ++n;
    return n;
}

QString WithoutSetCharacters(QStringView text, const CCharacterSet& set)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!set.Contains(c))
            kept.append(c);
    }
    return kept;
}

// Removes copies of the substring while the first occurrence is at the start.
QString RemoveAtStart(const QString& entry, QStringView s)
{
    qsizetype offset = 0;
    // Example with "ab": "ababx" gives "x", "abab" gives an empty string, and "xab" is returned as
    // it is.
    while (offset < entry.size() && QStringView(entry).mid(offset).startsWith(s))
        offset += s.size();
    return offset == 0 ? entry : entry.mid(offset);
}

// Removes the ending copy while the first occurrence is the one at the end.
QString RemoveAtEnd(QString entry, QStringView s)
{
    for (;;) {
        const qsizetype n = entry.indexOf(s);
        // Example with "ab": "xab" gives "x", while "abxab" is unchanged because its first "ab" is
        // at the start.
        if (n < 0 || n != entry.size() - s.size())
            return entry;
        entry.chop(s.size());
    }
}

// Removes the first occurrence again and again while it lies strictly inside the entry. Built in
// one pass: the output never holds an occurrence, so the first occurrence of the current text is
// the first one completed while copying.
QString RemoveInMiddle(const QString& entry, QStringView s)
{
    if (!entry.contains(s))
        return entry;
    QString out;
    out.reserve(entry.size());
    // Example with "X": "aXbXc" gives "abc" and "aXbX" gives "abX". "Xab" stops at its first
    // occurrence, which is at the start, and is returned whole.
    for (qsizetype j = 0; j < entry.size(); ++j) {
        out.append(entry[j]);
        if (!QStringView(out).endsWith(s))
            continue;
        const bool atStart = out.size() == s.size();
        const bool atEnd = j + 1 == entry.size();
        if (atStart || atEnd) {
            out.append(QStringView(entry).mid(j + 1));
            return out;
        }
        out.chop(s.size());
    }
    return out;
}

} // namespace

namespace keywords {

QString RemoveCharactersFrom(const QString& entry, const CCharacterSet& set, TermPosition position)
{
    const qsizetype lead = LeadingRun(entry, set);
    // Covers the empty entry and an entry made only of set characters: InMiddle keeps it, and
    // every other position removes all of it.
    if (lead == entry.size())
        return position == TermPosition::InMiddle ? entry : QString();
    const qsizetype trail = TrailingRun(entry, set);
    switch (position) {
    case TermPosition::AtStart:
        return lead == 0 ? entry : entry.mid(lead);
    case TermPosition::AtEnd:
        return trail == 0 ? entry : entry.first(entry.size() - trail);
    case TermPosition::AtStartOrEnd:
        return lead + trail == 0 ? entry : entry.mid(lead, entry.size() - lead - trail);
    case TermPosition::Anywhere: {
        QString cleaned = WithoutSetCharacters(entry, set);
        return cleaned.size() == entry.size() ? entry : cleaned;
    }
    case TermPosition::InMiddle: {
        // Example with set "-": "-a-b-" has lead 1 and trail 1, and its core "a-b" becomes "ab",
        // giving "-ab-".
        const QStringView core = QStringView(entry).mid(lead, entry.size() - lead - trail);
        const QString cleaned = WithoutSetCharacters(core, set);
        if (cleaned.size() == core.size())
            return entry;
        return QString(QStringView(entry).first(lead) + cleaned + QStringView(entry).last(trail));
    }
    }
    return entry;
}

QString RemoveSubstringFrom(const QString& entry, const QString& substring, TermPosition position)
{
    switch (position) {
    case TermPosition::AtStart:
        return RemoveAtStart(entry, substring);
    case TermPosition::AtEnd:
        return RemoveAtEnd(entry, substring);
    case TermPosition::AtStartOrEnd:
        // The start is removed first, then the end of what remains.
        return RemoveAtEnd(RemoveAtStart(entry, substring), substring);
    case TermPosition::InMiddle:
        return RemoveInMiddle(entry, substring);
    case TermPosition::Anywhere:
        if (!entry.contains(substring))
            return entry;
        // Removes every non-overlapping occurrence, left to right.
        return QString(entry).remove(substring);
    }
    return entry;
}

QString CollapseRuns(const QString& entry, bool spacesOnly)
{
    auto deleted = [&](qsizetype i) {
        // A character is deleted when the next one is the same (and, with spacesOnly, when it is a
        // space), so each run keeps only its last character.
        return i + 1 < entry.size() && entry[i] == entry[i + 1] && (!spacesOnly || entry[i] == u' ');
    };
    // Runs that start within the examined characters are collapsed whole, also past them.
    qsizetype n = std::min(entry.size(), kExaminedLength);
    // Example, if the examined length were 3: in "abbbb" n starts at 3 and moves to 5, the end of
    // the run, so the result is "ab".
    while (n > 0 && deleted(n - 1))
        ++n;
    // Deleting from the right leaves the characters to the left in place, so testing each pair of
    // the original text gives the same result as the walk from n - 2 down to 0.
    qsizetype first = 0;
    // first is the first deleted character; when there is none, the entry itself is returned.
    while (first < n && !deleted(first))
        ++first;
    if (first >= n)
        return entry;
    QString out;
    out.reserve(entry.size());
    out.append(QStringView(entry).first(first));
    for (qsizetype i = first; i < n; ++i) {
        if (!deleted(i))
            out.append(entry[i]);
    }
    out.append(QStringView(entry).mid(n));
    return out;
}

QString ChangeCaseOf(const QString& entry, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Lower:
        return ToLowerCase(entry);
    case CaseMode::Upper:
        return ToUpperCase(entry);
    case CaseMode::FirstLetter:
        break;
    }
    // Only the examined characters change: one at the start or after a space goes to upper case,
    // the others to lower case, and the rest of the entry is kept as it is.
    const qsizetype n = std::min(entry.size(), kExaminedLength);
    QString out = entry;
    for (qsizetype i = 0; i < n; ++i) {
        const bool upper = i == 0 || entry[i - 1] == u' ';
        out[i] = upper ? entry[i].toUpper() : entry[i].toLower();
    }
    return out;
}

bool ApplyTrim(QStringList& entries, QStringView characters, CKeywordProgress& progress)
{
    const CCharacterSet set(characters);
    return RewriteEach(entries, QStringLiteral("Trimming Entries..."), progress,
                       [&](const QString& entry) { return TrimCharacters(entry, set); });
}

bool ApplyCollapseSpaces(QStringList& entries, CKeywordProgress& progress)
{
    return RewriteEach(entries, QStringLiteral("Removing Duplicate Spaces..."), progress,
                       [](const QString& entry) { return CollapseRuns(entry, true); });
}

bool ApplyWrap(QStringList& entries, QStringView wrapper, CKeywordProgress& progress)
{
    const CCharacterSet trimSet(kWrapTrimSet);
    // The wrapper's first character opens each entry and its second closes it.
    const QChar open = wrapper.size() > 0 ? wrapper[0] : QChar();
    const QChar close = wrapper.size() > 1 ? wrapper[1] : QChar();
    // The whole trimmed entry is wrapped, also past its 256th character.
    return RewriteEach(entries, QStringLiteral("Wrapping Data..."), progress, [&](const QString& entry) {
        return QString(open + TrimCharacters(entry, trimSet) + close);
    });
}

bool RemoveCharacters(CUndoStringArray& list, QStringView characters, TermPosition position,
                      CKeywordProgress& progress)
{
    // A set of kMaxRemovalCharacters or more characters is refused, and the list is neither
    // changed nor committed.
    if (characters.size() >= kMaxRemovalCharacters)
        return false;
    const CCharacterSet set(characters);
    return RewriteAndCommit(list, QStringLiteral("Removing Characters..."), progress,
                            [&](const QString& entry) { return RemoveCharactersFrom(entry, set, position); });
}

bool RemoveSubstrings(CUndoStringArray& list, QStringView substringText, TermPosition position,
                      CKeywordProgress& progress)
{
    // The text is split at kTermDelimiters; each substring is then applied in turn to the result
    // of the one before.
    const QStringList substrings = SplitText(substringText, kTermDelimiters);
    if (list.IsEmpty() || substrings.isEmpty())
        return false;
    QStringList& entries = list.Entries();
    const qsizetype count = entries.size();
    {
        CProgressScope scope(progress, QStringLiteral("Cleaning Entries..."));
        // Walks from the last entry to the first, with progress counted as entries done. A cancel
        // still commits the entries cleaned before it.
        for (qsizetype i = count - 1; i >= 0; --i) {
            const QString& before = std::as_const(entries).at(i);
            QString entry = before;
            for (const QString& s : substrings)
                entry = RemoveSubstringFrom(entry, s, position);
            // Only an entry whose size changed is stored; the others keep sharing their text.
            if (entry.size() != before.size())
                entries[i] = std::move(entry);
            if (!progress.Step(PercentOf(count - i, count)))
                break;
        }
    }
    CommitChange(list, true);
    return true;
}

bool CollapseRepeatedChars(CUndoStringArray& list, CKeywordProgress& progress)
{
    return RewriteAndCommit(list, QStringLiteral("Removing Duplicate Characters..."), progress,
                            [](const QString& entry) { return CollapseRuns(entry, false); });
}

bool CollapseSpaces(CUndoStringArray& list, CKeywordProgress& progress)
{
    if (list.IsEmpty())
        return false;
    // The cancel result is dropped: the list is committed and true returned either way, as
    // WrapEntries and TrimEntries also do.
    ApplyCollapseSpaces(list.Entries(), progress);
    CommitChange(list, true);
    return true;
}

bool ReplaceInEntries(CUndoStringArray& list, const QString& find, const QString& replacement,
                      CKeywordProgress& progress)
{
    // An empty find or replacement text refuses the whole operation.
    if (find.isEmpty() || replacement.isEmpty())
        return false;
    return RewriteAndCommit(
        list, QStringLiteral("Search && Replace..."), progress, [&](const QString& entry) {
            // Entries without the text are returned as they are, so they keep sharing.
            return entry.contains(find) ? QString(entry).replace(find, replacement) : entry;
        });
}

bool ChangeCase(CUndoStringArray& list, CaseMode mode, CKeywordProgress& progress)
{
    return RewriteAndCommit(list, QStringLiteral("Changing Case..."), progress,
                            [&](const QString& entry) { return ChangeCaseOf(entry, mode); });
}

bool WrapEntries(CUndoStringArray& list, QStringView wrapper, CKeywordProgress& progress)
{
    if (list.IsEmpty())
        return false;
    ApplyWrap(list.Entries(), wrapper, progress);
    CommitChange(list, true);
    return true;
}

bool TrimEntries(CUndoStringArray& list, QStringView characters, CKeywordProgress& progress)
{
    if (list.IsEmpty())
        return false;
    ApplyTrim(list.Entries(), characters, progress);
    CommitChange(list, true);
    return true;
}

} // namespace keywords
