#pragma once

#include "core/keywords/KeywordProgress.h"
#include "core/keywords/KeywordText.h"
#include "core/keywords/UndoStringArray.h"

#include <QString>
#include <QStringList>

// Operations that rewrite entries in place; the number of entries never changes. Each commits with
// a snapshot when it ran and returns true then; on an empty list (or unusable input) nothing
// happens and they return false. A cancel stops after the current entry and commits what was done.

enum class CaseMode
{
    Lower = 0,
    Upper = 1,
    FirstLetter = 2,
};

namespace keywords {

// Trimmed from both ends before wrapping: CR, LF, TAB, space, quotation mark, brackets, semicolon,
// apostrophe and grave accent.
inline const QString kWrapTrimSet = QStringLiteral("\r\n\t \"[];'`");
// Removed from both ends by the broad match command.
inline const QString kBroadMatchSet = QStringLiteral("\"[]");
inline const QString kPhraseWrapper = QStringLiteral("\"\"");
inline const QString kExactWrapper = QStringLiteral("[]");
// A character set this long or longer makes character removal do nothing.
inline constexpr qsizetype kMaxRemovalCharacters = 1000;

inline const QString kCollapseRepeatedCharsQuestion =
    QStringLiteral("This will remove all repeated characters.\n\nExample: 'accommodate' will become "
                   "'acomodate'\n\nAre you sure?");

bool RemoveCharacters(CUndoStringArray& list, QStringView characters, TermPosition position,
                      CKeywordProgress& progress);
// Substrings come as text split at CR, LF and TAB; they are applied one after another.
bool RemoveSubstrings(CUndoStringArray& list, QStringView substringText, TermPosition position,
                      CKeywordProgress& progress);
// Runs of one character (exact comparison) become one, within the first 256 characters.
bool CollapseRepeatedChars(CUndoStringArray& list, CKeywordProgress& progress);
// Runs of spaces become one space, within the first 256 characters.
bool CollapseSpaces(CUndoStringArray& list, CKeywordProgress& progress);
// Every occurrence, left to right, case-sensitive; both texts must be non-empty.
bool ReplaceInEntries(CUndoStringArray& list, const QString& find, const QString& replacement,
                      CKeywordProgress& progress);
bool ChangeCase(CUndoStringArray& list, CaseMode mode, CKeywordProgress& progress);
// Trims the wrap set from both ends and puts the two characters of the wrapper around the rest.
bool WrapEntries(CUndoStringArray& list, QStringView wrapper, CKeywordProgress& progress);
bool TrimEntries(CUndoStringArray& list, QStringView characters, CKeywordProgress& progress);

// The same walks without a commit, for operations built from them; false when cancelled.
bool ApplyTrim(QStringList& entries, QStringView characters, CKeywordProgress& progress);
bool ApplyCollapseSpaces(QStringList& entries, CKeywordProgress& progress);
bool ApplyWrap(QStringList& entries, QStringView wrapper, CKeywordProgress& progress);

// Single-entry rules, used by the walks above.
QString RemoveCharactersFrom(const QString& entry, const CCharacterSet& set, TermPosition position);
QString RemoveSubstringFrom(const QString& entry, const QString& substring, TermPosition position);
// Deletes character i when it equals character i + 1 (and, with spacesOnly, is a space), for i
// within the first 256 characters; later characters stay as they are.
QString CollapseRuns(const QString& entry, bool spacesOnly);
QString ChangeCaseOf(const QString& entry, CaseMode mode);

} // namespace keywords
