/*
 * Holds the keyword manager's command table and the rules that work on command numbers.
 * KeywordCommandTexts gives each number its menu text. IsKeywordCommand tells which numbers the
 * keyword manager takes. CanonicalKeywordCommand maps alias numbers onto the command that carries
 * the operation. IsKeywordCommandEnabled passes a number through that mapping before judging it,
 * so an alias is enabled exactly when its target is. Enabling reads nothing but the
 * KeywordViewState it is given.
 */
#include "core/keywords/KeywordCommands.h"

namespace keywords {

// The table is built once, on the first call, and every later call returns that same list.
const QList<KeywordCommandText>& KeywordCommandTexts()
{
    // Some entries are written as offsets from a position's first number. For example,
    // kCmdKwCharactersAtStart + 2 is 2139, "Remove In Middle", and kCmdKwSubstringsAtStart + 3 is
    // 2145, "Anywhere".
    static const QList<KeywordCommandText> texts{
        {kCmdKwAdd, "Type in keywords to add to the list\nAdd"},
        {kCmdKwPaste, "Add the keywords on the clipboard\nPaste\tCtrl+V"},
        {kCmdKwImport, "Add the keywords of a text file\nImport"},
        {kCmdKwRemoveAll, "Delete all entries of the list\nAll Entries"},
        {kCmdKwRemoveSelected, "Delete the selected entries\nSelected"},
        {kCmdKwRemoveDuplicates, "Remove duplicate entries\nDuplicate"},
        {kCmdKwRemoveByLength, "Delete keywords by their number of words\nLength"},
        {kCmdKwRemoveLessThan, "Less Than 'n' Words"},
        {kCmdKwRemoveEqualTo, "Equal To 'n' Words"},
        {kCmdKwRemoveMoreThan, "More Than 'n' Words"},
        {kCmdKwRemoveContaining, "Delete keywords containing words\nContent"},
        {kCmdKwRemoveAtStart, "Words At Start"},
        {kCmdKwRemoveAtEnd, "Words At End"},
        {kCmdKwRemoveInMiddle, "Words In Middle"},
        {kCmdKwRemoveAnywhere, "Words Anywhere"},
        {kCmdKwRemoveAtStartOrEnd, "Words At Start Or End"},
        {kCmdKwCharacters, "Remove characters from the keywords\nCharacters"},
        {kCmdKwCharactersAtStart, "Remove At Start"},
        {kCmdKwCharactersAtStart + 1, "Remove At End"},
        {kCmdKwCharactersAtStart + 2, "Remove In Middle"},
        {kCmdKwCharactersAtStart + 3, "Remove Anywhere"},
        {kCmdKwCharactersAtStartOrEnd, "Remove At Start or End"},
        {kCmdKwSubstrings, "Remove substrings from the keywords\nSubstrings"},
        {kCmdKwSubstringsAtStart, "At Start"},
        {kCmdKwSubstringsAtStart + 1, "At End"},
        {kCmdKwSubstringsAtStart + 2, "In Middle"},
        {kCmdKwSubstringsAtStart + 3, "Anywhere"},
        {kCmdKwSubstringsAtStartOrEnd, "At Start or End"},
        {kCmdKwRepeatedChars, "Remove repeated characters\nRep. Chars"},
        {kCmdKwRepeatedSpaces, "Repeated Spaces"},
        {kCmdKwFindAndReplace, "Replace text in the keywords\nFind && Replace"},
        {kCmdKwReplace, "Replace text in the keywords\nReplace"},
        {kCmdKwLowercase, "Change the keywords to lower case\nLowercase"},
        {kCmdKwUppercase, "Change the keywords to upper case\nUppercase"},
        {kCmdKwFirstLetter, "First Letter"},
        {kCmdKwGoogleWrap, "Turn the keywords into exact match notation\n[Google]"},
        {kCmdKwPhraseMatch, "Phrase Match"},
        {kCmdKwExactMatch, "Exact Match"},
        {kCmdKwBroadMatch, "Broad Match"},
        {kCmdKwModifyAppend, "Replace each keyword by its appended forms\nAppend"},
        {kCmdKwModifyAppendAtStart, "Append At Start"},
        {kCmdKwModifyAppendAtEnd, "Append At End"},
        {kCmdKwSort, "Sort the keywords\nSort"},
        {kCmdKwSortAscending, "Sort Ascending"},
        {kCmdKwSortDescending, "Sort Descending"},
        {kCmdKwLengthAscending, "Phrase Length Sort Ascending"},
        {kCmdKwLengthDescending, "Phrase Length Sort Descending"},
        {kCmdKwWordCountAscending, "Word Count Sort Ascending"},
        {kCmdKwWordCountDescending, "Word Count Sort Descending"},
        {kCmdKwMultiplyReplace, "Add copies with a text replaced\nReplace"},
        {kCmdKwMisspell, "Add misspelled forms of the keywords\nMisspell"},
        {kCmdKwMultiplyGoogle, "Add the exact match forms of the keywords\n[Google]"},
        {kCmdKwMultiplyPhrase, "Phrase Match"},
        {kCmdKwMultiplyExact, "Exact Match"},
        {kCmdKwMultiplyBroad, "Broad Match"},
        {kCmdKwMultiplyAppend, "Add the keywords with words appended\nAppend"},
        {kCmdKwMultiplyAppendAtStart, "Append At Start"},
        {kCmdKwMultiplyAppendAtEnd, "Append At End"},
        {kCmdKwRecombine, "Replace each phrase by all orders of its words\nRecombine"},
        {kCmdKwFilter, "Select keywords by their number of words\nFilter"},
        {kCmdKwSelectLessThan, "Less Than 'n' Words"},
        {kCmdKwSelectEqualTo, "Equal To 'n' Words"},
        {kCmdKwSelectMoreThan, "More Than 'n' Words"},
        {kCmdKwSelectAtStart, "Containing Terms at Start"},
        {kCmdKwSelectAtStart + 1, "Containing Terms at End"},
        {kCmdKwSelectAtStart + 2, "Containing Terms in Middle"},
        {kCmdKwSelectAnywhere, "Containing Terms Anywhere"},
        {kCmdKwSelectAll, "All Keywords"},
        {kCmdKwInvertSelection, "Invert Selection"},
        {kCmdKwExport, "Write the keywords to a file\nExport"},
        {kCmdKwExportAll, "Export All To File"},
        {kCmdKwExportAllCsv, "Export All To CSV File"},
        {kCmdKwExportAllTab, "Export All To Tab Separated File"},
        {kCmdKwExportSelected, "Export Selected To File"},
        {kCmdKwExportSelectedCsv, "Export Selected To CSV File"},
        {kCmdKwExportSelectedTab, "Export Selected To Tab Separated File"},
        {kCmdKwExportAllToList, "Export All To Another List"},
        {kCmdKwExportSelectedToList, "Export Selected To Another List"},
        {kCmdKwCopy, "Copy the keywords to the clipboard\nCopy"},
        {kCmdKwCopyAll, "Copy All To Clipboard"},
        {kCmdKwCopySelected, "Copy Selected To Clipboard"},
        {kCmdKwCopyAllCsv, "Copy All (CSV Format)"},
        {kCmdKwCopySelectedCsv, "Copy Selected (CSV Format)"},
        {kCmdKwEditCopy, "Copy the selected keywords\nCopy Selected\tCtrl+C"},
        {kCmdKwUndo, "Undo the last change of the list\nUndo\tCtrl+Z"},
    };
    return texts;
}

// A number counts as a keyword command when it is one of the listed aliases or frame commands, or
// when it falls inside one of two ranges.
bool IsKeywordCommand(int command)
{
    // These numbers lie outside both ranges below, so each needs its own case to be accepted.
    switch (command) {
    case kCmdKwCopyAllRows:
    case kCmdKwCopySelectedRows:
    case kCmdKwDeleteSelectedRows:
    case kCmdKwDeleteAllRows:
    case kCmdKwEditCopy:
    case kCmdKwFind:
    case kCmdKwPaste:
    case kCmdKwReplace:
    case kCmdKwUndo:
        return true;
    default:
        // The ranges are 2118 to 2170 and 2173 to 2200. The two numbers between them, 2171 and
        // 2172, return false. So does any number above 2200, unless it is one of the cases listed
        // above.
        return (command >= kCmdKwAdd && command <= kCmdKwCopyAllCsv) ||
               (command >= kCmdKwLowercase && command <= kCmdKwModifyAppendAtEnd);
    }
}

// Each alias maps to exactly one target. Any number without an alias comes back unchanged,
// including numbers that are not keyword commands.
int CanonicalKeywordCommand(int command)
{
    switch (command) {
    case kCmdKwCopyAllRows:
    case kCmdKwCopy:
        return kCmdKwCopyAll;
    case kCmdKwCopySelectedRows:
    case kCmdKwEditCopy:
        return kCmdKwCopySelected;
    case kCmdKwDeleteSelectedRows:
        return kCmdKwRemoveSelected;
    case kCmdKwDeleteAllRows:
        return kCmdKwRemoveAll;
    case kCmdKwFind:
        return kCmdKwSelectAnywhere;
    case kCmdKwReplace:
        return kCmdKwFindAndReplace;
    case kCmdKwGoogleWrap:
        // The [Google] command, 2176, runs the same operation as Exact Match, 2197. The multiply
        // form, 2191, likewise becomes Multiply Exact, 2181.
        return kCmdKwExactMatch;
    case kCmdKwMultiplyGoogle:
        return kCmdKwMultiplyExact;
    case kCmdKwSort:
        return kCmdKwSortAscending;
    case kCmdKwExport:
        return kCmdKwExportAll;
    default:
        return command;
    }
}

// Enabling depends only on the state given: whether a list is active, its row and selection
// counts, undo, and clipboard text.
bool IsKeywordCommandEnabled(int command, const KeywordViewState& state)
{
    // Without an active keyword list, every command is disabled, Paste and Undo included.
    if (!state.hasList)
        return false;
    // The switch uses the canonical number, so aliases fall under their targets' rules. For
    // example, kCmdKwCopy (2166) becomes Copy All (2169) and therefore needs at least one row.
    // kCmdKwEditCopy becomes Copy Selected and needs a selected row.
    switch (CanonicalKeywordCommand(command)) {
    case kCmdKwPaste:
        return state.clipboardHasText;
    case kCmdKwUndo:
        return state.canUndo;
    case kCmdKwSortAscending:
    case kCmdKwSortDescending:
    case kCmdKwLengthAscending:
    case kCmdKwLengthDescending:
    case kCmdKwWordCountAscending:
    case kCmdKwWordCountDescending:
    case kCmdKwExportAll:
    case kCmdKwExportAllCsv:
    case kCmdKwExportAllTab:
    case kCmdKwExportAllToList:
    case kCmdKwCopyAll:
    case kCmdKwCopyAllCsv:
        // Sorting, exporting and copying the whole list need at least one row.
        return state.rows > 0;
    case kCmdKwExportSelected:
    case kCmdKwExportSelectedCsv:
    case kCmdKwExportSelectedTab:
    case kCmdKwExportSelectedToList:
    case kCmdKwCopySelected:
    case kCmdKwCopySelectedCsv:
        // Exporting and copying the selection need at least one selected row. With rows = 10 and
        // selectedRows = 0, Copy All is enabled but Copy Selected is not.
        return state.selectedRows > 0;
    default:
        // Every other command is enabled whenever a list is active, even an empty one. This covers
        // Add, Remove Duplicates, the removal, selection and case commands, and the recombine and
        // multiply commands. It also covers numbers that are not keyword commands at all.
        return true;
    }
}

} // namespace keywords
