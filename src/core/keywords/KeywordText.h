#pragma once

#include "core/text/AsciiText.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Text rules shared by every keyword list operation.

// Where a term must occur in an entry; the values are stored in the profile.
enum class TermPosition
{
    AtStart = 0,
    AtEnd = 1,
    InMiddle = 2,
    Anywhere = 3,
    AtStartOrEnd = 4,
};

// How a word count is compared with the chosen number; stored in the profile.
enum class WordCountComparison
{
    LessThan = 0,
    EqualTo = 1,
    MoreThan = 2,
};

namespace keywords {

// Several rules look only at the first 256 characters of an entry.
inline constexpr qsizetype kExaminedLength = 256;

// Delimiters of typed or pasted keywords, and of search terms, words to append and substrings.
inline const QString kEntryDelimiters = QStringLiteral("\r\n");
inline const QString kTermDelimiters = QStringLiteral("\r\n\t");

// Cuts text at every delimiter; runs of delimiters cut once and empty pieces are skipped. Pieces are
// not trimmed.
QStringList SplitText(QStringView text, QStringView delimiters);

// Words separated by spaces (U+0020 only) within the first 256 characters.
int CountWords(QStringView entry);
bool WordCountMatches(int count, WordCountComparison comparison, int number);

// Only the first occurrence of the term decides (plain substring, case-sensitive).
bool MatchesAtPosition(QStringView entry, QStringView term, TermPosition position);

// Letter case rules of the keyword manager change and fold the letters of every script.
QString ToLowerCase(const QString& text);
QString ToUpperCase(const QString& text);
// Where a comparison ignores case it folds fully, as Unicode defines it: "É" gives "é", and "ß",
// "ẞ" and "SS" all give "ss", "ﬁ" gives "fi".
struct FoldedCodePoints
{
    char32_t points[3];
    int size;
};
// The full case folding of one code point: up to three code points.
FoldedCodePoints FullCaseFold(char32_t c);
// The text fully case-folded (FullCaseFold of each character).
QString FoldCase(const QString& text);
QString FoldEachCharacter(QStringView text);
// The fully case-folded texts compared by their UTF-16 units; a shorter text that is a prefix
// comes first. On A-Z texts the same order as folding A-Z alone.
int CompareNoCase(QStringView a, QStringView b);
bool EqualsNoCase(QStringView a, QStringView b);
// The code point of valid UTF-8 at p, which moves past it.
char32_t NextCodePointUtf8(const uchar*& p);
// CompareNoCase of two texts in valid UTF-8, without decoding them into strings.
int CompareNoCaseUtf8(QByteArrayView a, QByteArrayView b);
// Asks the processor to fetch the text of an entry a few places ahead of a walk: the texts of a
// large list lie scattered over the heap, and waiting for each one dominates a simple walk.
inline void PrefetchEntry(const QStringList& entries, qsizetype index)
{
    if (index < entries.size())
        __builtin_prefetch(entries.at(index).constData());
}
inline constexpr qsizetype kPrefetchDistance = 8;

// Sorts by CompareNoCase; texts equal by it keep their order in the list (ascending), so of each
// group of case variants the last one in the list ends up last. Large lists use two threads.
void SortNoCase(QStringList& entries, bool ascending = true);
// The sort and walk of duplicate removal on its own: leaves the entries in ascending order
// ignoring case with one entry of each group, the one the sort placed last; returns how many
// were removed.
qsizetype SortAndRemoveCaseDuplicates(QStringList& entries);

} // namespace keywords

// A set of UTF-16 code units with constant-time membership.
class CCharacterSet
{
public:
    explicit CCharacterSet(QStringView characters);
    bool Contains(QChar c) const { return m_members[c.unicode()]; }

private:
    std::vector<bool> m_members;
};

namespace keywords {

// Removes the trailing characters of the set, then the leading ones.
QString TrimCharacters(const QString& text, const CCharacterSet& set);

} // namespace keywords
