#pragma once

#include "core/lists/ListCommands.h"

#include <QList>
#include <QString>

// The numbers of the keyword manager's commands (the "Kw Manager" tab of the command bar and the
// context menu of the keyword lists). Several numbers share one operation; the second names are
// the aliases of list views and of the frame's edit commands.
enum KeywordCommandId : int
{
    kCmdKwCopyAllRows = kListCmdCopyAll,           // alias of 2169
    kCmdKwCopySelectedRows = kListCmdCopySelected, // alias of 2167
    kCmdKwDeleteSelectedRows = kListCmdDeleteSelected,
    kCmdKwDeleteAllRows = 1463,
    kCmdKwAdd = 2118,
    kCmdKwImport = 2119,
    kCmdKwRemoveSelected = 2120,
    kCmdKwRemoveAll = 2121,
    kCmdKwRemoveDuplicates = 2122,
    kCmdKwRemoveLessThan = 2123,
    kCmdKwRemoveMoreThan = 2124,
    kCmdKwRemoveEqualTo = 2125,
    kCmdKwRemoveByLength = 2126,
    kCmdKwRemoveContaining = 2127,
    kCmdKwRemoveAtStart = 2128,
    kCmdKwRemoveAtEnd = 2129,
    kCmdKwRemoveAnywhere = 2130,
    kCmdKwRemoveInMiddle = 2131,
    kCmdKwRemoveAtStartOrEnd = 2132,
    kCmdKwCharacters = 2133,
    kCmdKwSubstrings = 2134,
    kCmdKwRepeatedChars = 2135,
    kCmdKwRepeatedSpaces = 2136,
    kCmdKwCharactersAtStart = 2137, // to 2141: positions 0 to 4
    kCmdKwCharactersAtStartOrEnd = 2141,
    kCmdKwSubstringsAtStart = 2142, // to 2146: positions 0 to 4
    kCmdKwSubstringsAtStartOrEnd = 2146,
    kCmdKwFilter = 2147,
    kCmdKwSelectMoreThan = 2148,
    kCmdKwSelectLessThan = 2149,
    kCmdKwSelectEqualTo = 2150,
    kCmdKwSelectAtStart = 2151, // to 2154: positions 0 to 3
    kCmdKwSelectAnywhere = 2154,
    kCmdKwSelectAll = 2155,
    kCmdKwInvertSelection = 2156,
    kCmdKwExport = 2157,
    kCmdKwExportAll = 2158,
    kCmdKwExportAllCsv = kListCmdExportAll,
    kCmdKwExportAllToList = 2160,
    kCmdKwExportAllTab = 2161,
    kCmdKwExportSelected = 2162,
    kCmdKwExportSelectedCsv = kListCmdExportSelected,
    kCmdKwExportSelectedToList = 2164,
    kCmdKwExportSelectedTab = 2165,
    kCmdKwCopy = 2166,
    kCmdKwCopySelected = 2167,
    kCmdKwCopySelectedCsv = 2168,
    kCmdKwCopyAll = 2169,
    kCmdKwCopyAllCsv = 2170,
    kCmdKwLowercase = 2173,
    kCmdKwUppercase = 2174,
    kCmdKwFirstLetter = 2175,
    kCmdKwGoogleWrap = 2176,
    kCmdKwFindAndReplace = 2177,
    kCmdKwSort = 2178,
    kCmdKwModifyAppend = 2179,
    kCmdKwMultiplyPhrase = 2180,
    kCmdKwMultiplyExact = 2181,
    kCmdKwMultiplyBroad = 2182,
    kCmdKwSortAscending = 2183,
    kCmdKwSortDescending = 2184,
    kCmdKwLengthAscending = 2185,
    kCmdKwLengthDescending = 2186,
    kCmdKwWordCountAscending = 2187,
    kCmdKwWordCountDescending = 2188,
    kCmdKwMultiplyReplace = 2189,
    kCmdKwMisspell = 2190,
    kCmdKwMultiplyGoogle = 2191,
    kCmdKwMultiplyAppend = 2192,
    kCmdKwMultiplyAppendAtStart = 2193,
    kCmdKwMultiplyAppendAtEnd = 2194,
    kCmdKwRecombine = 2195,
    kCmdKwPhraseMatch = 2196,
    kCmdKwExactMatch = 2197,
    kCmdKwBroadMatch = 2198,
    kCmdKwModifyAppendAtStart = 2199,
    kCmdKwModifyAppendAtEnd = 2200,
    kCmdKwEditCopy = 57634,
    kCmdKwFind = 57636, // the frame's Find: select containing anywhere
    kCmdKwPaste = 57637,
    kCmdKwReplace = 57641, // the frame's Replace: find and replace
    kCmdKwUndo = 57643,
};

// What the enabling rules of the keyword commands look at.
struct KeywordViewState
{
    bool hasList = false; // a keyword list view is the active view
    qsizetype rows = 0;
    qsizetype selectedRows = 0;
    bool canUndo = false;
    bool clipboardHasText = false; // Unicode text that is not empty
};

namespace keywords {

// The commands with their texts, "tip\ncaption" or "caption\tshortcut" as the menus write them.
struct KeywordCommandText
{
    int id;
    const char* text;
};
const QList<KeywordCommandText>& KeywordCommandTexts();

bool IsKeywordCommand(int command);
bool IsKeywordCommandEnabled(int command, const KeywordViewState& state);

// The alias numbers mapped onto the command that carries the operation.
int CanonicalKeywordCommand(int command);

} // namespace keywords
