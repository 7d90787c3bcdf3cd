/*
 * Fuzzes the keyword list operations one at a time. The input picks an operation and its argument,
 * and the lines after the first build an undoable list. The chosen operation then runs on that
 * list and is undone, so the undo path follows every kind of change.
 */
#include "FuzzInput.h"

#include "core/keywords/CleanOperations.h"
#include "core/keywords/KeywordProgress.h"
#include "core/keywords/KeywordText.h"
#include "core/keywords/ListOperations.h"
#include "core/keywords/MultiplyOperations.h"
#include "core/keywords/UndoStringArray.h"

#include <QStringList>

// Byte 0 picks the operation, byte 1 its position or number; the first line is the operation's
// text (terms, characters, words), the other lines the list. Multiplying operations get a small
// limit so that a short list cannot ask for millions of entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 4096 bytes are skipped, which bounds the list's size. Two bytes are needed for
    // the operation and its number.
    if (size < 2 || size > 4096)
        return 0;
    // There are 20 cases: 0 to 18 are listed and 19 falls to the default.
    const int operation = data[0] % 20;
    const int number = data[1];
    // Number 13, for example, gives position 3. It gives comparison 1 with count 4 in cases 1 and
    // 19, and true in cases 11 and 15.
    const auto position = static_cast<TermPosition>(number % 5);
    const QString input = FuzzText(data + 2, size - 2);
    const qsizetype lineEnd = input.indexOf(u'\n');
    // With no newline, the whole input is the term and the list is empty.
    const QString term = lineEnd < 0 ? input : input.left(lineEnd);
    const QString rest = lineEnd < 0 ? QString() : input.mid(lineEnd + 1);

    CUndoStringArray list;
    CNoProgress progress;
    AddEntriesFromText(list, rest, progress);
    constexpr qint64 kLimit = 20000;
    switch (operation) {
    case 0:
        RemoveDuplicates(list, progress);
        break;
    case 1:
        RemoveByWordCount(list, static_cast<WordCountComparison>(number % 3), number / 3, progress);
        break;
    case 2:
        RemoveContaining(list, term, position, progress);
        break;
    case 3:
        RemoveCharacters(list, term, position, progress);
        break;
    case 4:
        RemoveSubstrings(list, term, position, progress);
        break;
    case 5:
        CollapseRepeatedChars(list, progress);
        break;
    case 6:
        CollapseSpaces(list, progress);
        break;
    case 7:
        // The replacement is the first 8 characters of the list text. Case 17 also cuts the term
        // to 4.
        ReplaceInEntries(list, term, rest.left(8), progress);
        break;
    case 8:
        ChangeCase(list, static_cast<CaseMode>(number % 3), progress);
        break;
    case 9:
        WrapEntries(list, term, progress);
        break;
    case 10:
        TrimEntries(list, term, progress);
        break;
    case 11:
        SortNoCase(list.Entries(), number & 1);
        break;
    case 12:
        SortAndRemoveCaseDuplicates(list.Entries());
        break;
    case 13:
        AddMisspellings(list, MisspellSwitches{}, progress, kLimit);
        break;
    case 14:
        AddMatchForms(list, static_cast<MatchNotation>(number % 3), progress, kLimit);
        break;
    case 15:
        AppendWords(list, term, position, number & 1, progress, kLimit);
        break;
    case 16:
        Recombine(list, progress, kLimit);
        break;
    case 17:
        MultiplyByReplace(list, term.left(4), rest.left(8), progress);
        break;
    case 18:
        SelectContaining(list, term, position);
        break;
    default:
        SelectByWordCount(list, static_cast<WordCountComparison>(number % 3), number / 3);
        break;
    }
    // Undo runs after whichever operation ran, so each change is followed by a rollback.
    list.Undo();
    return 0;
}
