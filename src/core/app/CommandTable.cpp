/*
 * Holds the display texts of every main window command. It builds one table, once, from packed
 * strings, and adds generated entries for the white theme range, the recent file slots and the
 * keyword list commands. FindCommand looks an id up in that table. ThemeCommands and
 * DefaultQuickAccessCommands give fixed id lists in menu and toolbar order.
 */
#include "core/app/CommandTable.h"

#include "core/keywords/KeywordCommands.h"

namespace {

// Texts as "caption", "tip\ncaption" or "caption\tshortcut", the way the menus and string table
// write them.
CommandText Entry(int id, const char* text)
{
    CommandText entry;
    entry.id = id;
    QString all = QString::fromUtf8(text);
    // The shortcut is split off first, so tab and newline may both appear. For example,
    // "&New\tCtrl+N" gives shortcut "Ctrl+N", caption "&New" and an empty tip.
    const qsizetype tab = all.indexOf(u'\t');
    if (tab >= 0) {
        entry.shortcut = all.mid(tab + 1);
        all.truncate(tab);
    }
    const qsizetype newline = all.indexOf(u'\n');
    // Text before the newline is the tip and text after it is the caption. For example, "Save the
    // active document\nSave" gives tip "Save the active document" and caption "Save". A text
    // without a newline is all caption and has no tip.
    if (newline >= 0) {
        entry.tip = all.left(newline);
        entry.caption = all.mid(newline + 1);
    } else {
        entry.caption = all;
    }
    return entry;
}

QList<CommandText> BuildTable()
{
    QList<CommandText> table{
        Entry(kCmdNew, "&New\tCtrl+N"),
        Entry(kCmdOpen, "&Open...\tCtrl+O"),
        Entry(kCmdSave, "Save the active document\nSave"),
        Entry(kCmdNewProject, "Create a new project\nNew Project..."),
        Entry(kCmdOpenProject, "Open a project of the data store\nOpen Project..."),
        Entry(kCmdSaveProjectCopyAs, "Save the project to a new location\nSave As"),
        Entry(kCmdSetDataStorePath, "Set data store path"),
        Entry(kCmdSendToTray, "Minimize the application to system tray\nSystem Tray"),
        Entry(kCmdRestoreWindow, "&Restore Window..."),
        Entry(kCmdExit, "E&xit"),
        Entry(kCmdSystemMenu, "Application menu\nFile"),
        Entry(kCmdToggleHelp, "Toggle Help Pane\nQuick Help"),
        Entry(kCmdHideHelp, "Hide Help"),
        Entry(kCmdViewHelp, "View Help"),
        Entry(kCmdKeywordDatabase, "Show Keyword List From Database\nKeyword List"),
        Entry(kCmdGoogleKwt, "Show Google Keyword Tool\nGoogle KWT"),
        Entry(kCmdAppSettings, "App Settings..."),
        Entry(kCmdDbNew, "Create a new, empty keyword database\nNew DB"),
        Entry(kCmdDbOpen, "Open another keyword database\nOpen DB"),
        Entry(kCmdDbImportCsv, "Import keyword planner exports into the database\nImport CSV"),
        Entry(kCmdDbImportFolder, "Import every CSV file of a folder into the database\nImport Folder"),
        Entry(kCmdDbDeleteSelected, "Delete the selected keywords from the database\nDelete Selected"),
        Entry(kCmdDbDeleteAll, "Delete every keyword of the database\nDelete All"),
        Entry(kCmdDbCopySelectedKeywords,
              "Copy the selected keywords to the clipboard\nCopy Selected Keywords"),
        Entry(kCmdDbCopyAllKeywords, "Copy all shown keywords to the clipboard\nCopy All Keywords"),
        Entry(kCmdDbSelectedToMyKeywords,
              "Copy the selected keywords to a keyword list\nSelected To My Keywords"),
        Entry(kCmdDbAllToMyKeywords, "Copy all shown keywords to a keyword list\nAll To My Keywords"),
        Entry(kCmdDbRefresh, "Click Here To Refresh Display"),
        Entry(kCmdDbSortDescending, "Sort Descending"),
        Entry(kCmdSiteBox, "Type in a site address and press Enter to look up its popularity\nSite"),
        Entry(kCmdCopySelectedKeywords,
              "Copy the selected base keywords to a keyword list\nSelected Keywords"),
        Entry(kCmdCopyAllKeywords, "Copy all base keywords to a keyword list\nAll Keywords"),
        Entry(kCmdToggleTaskPanelTheme, "Toggle Task Panel Theme"),
        Entry(kCmdSelectBaseKeyword, ""),
        Entry(kCmdDeleteSelectedBaseKeywords, "Delete &Selected Base Keywords"),
        Entry(kCmdDeleteAllBaseKeywords, "Delete &All Base Keywords"),
        Entry(kCmdLookupBaseKeywordAgain, "&Lookup Selected Base Keyword Again"),
        Entry(kCmdBaseListColorsAndFonts, "Setup Colors && Fonts..."),
        Entry(kCmdSummaryReportHtml, "Summary Report (HTML)"),
        Entry(kCmdSummaryReportPdf, "Summary Report (PDF)"),
        Entry(kCmdTopSitesPdf, "Top Competing Sites (PDF)"),
        Entry(kCmdTopUrlsPdf, "Top Competing URLs (PDF)"),
        Entry(kCmdFind, "Find\tCtrl+F"),
        Entry(kCmdFindAgain, "Find the same text again\nFind Again"),
        Entry(kCmdSearchGoogle, "Search in Google"),
        Entry(kCmdSearchYahoo, "Search in Yahoo"),
        Entry(kCmdSearchBing, "Search in Bing"),
        Entry(kCmdStopAll, "Stop all lookups\nStop All"),
        Entry(kCmdPositionHistory,
              "Show the positions of a site for the current keyword over time\nPosition History"),
        Entry(kCmdVisibilityChart,
              "Show a site's visibility over the project's keywords over time\nVisibility"),
        Entry(kCmdRunLog, "Show the unattended runs of the project\nRun Log"),
        Entry(kCmdMarketRegion, "Choose the market region of the look-ups\nMarket Region"),
        Entry(kCmdCustomize, "&Customize..."),
        Entry(kCmdCustomizeQuickAccess, "&Customize Quick Access Toolbar..."),
        Entry(kCmdHomePage, "Open website home page in browser\nHome Page"),
        Entry(kCmdExtras, "Extras..."),
        Entry(kCmdKnowledgeBase, "Access online knowledge base\nKnowledge Base"),
        Entry(kCmdLogo, "Open the update page in browser\nLOGO"),
        Entry(kCmdMoreTools, "More Tools"),
        Entry(kCmdShare, "Tell a friend about this program\nShare"),
        Entry(kCmdSocialPage, "Visit our social page\nSocial Page"),
        Entry(kCmdFollow, "Follow the news of this program\nFollow"),
        Entry(kCmdNewsFeed, "Subscribe to the news feed\nNews Feed"),
        Entry(kCmdAbout, "&About..."),
        Entry(kCmdThemeBlue, "Blue Theme"),
        Entry(kCmdThemeBlack, "Black Theme"),
        Entry(kCmdThemeSilver, "Silver Theme"),
        Entry(kCmdThemeAqua, "Aqua Theme"),
        Entry(kCmdThemeBlue2010, "Blue Theme (Classic)"),
        Entry(kCmdThemeBlack2010, "Black Theme (Classic)"),
        Entry(kCmdThemeSilver2010, "Silver Theme (Classic)"),
    };
    // Only 2360 gets the "White Theme" caption. Ids 2361 to 2364 get empty entries, so FindCommand
    // still finds them, but they show no text of their own.
    for (int id = kCmdThemeWhite; id <= kCmdThemeWhiteLast; ++id)
        table.append(Entry(id, id == kCmdThemeWhite ? "White Theme" : ""));
    // The four recent file slots, 57616 to 57619, carry only a tip. Their captions stay empty here
    // and are filled elsewhere with the file names.
    for (int i = 0; i < 4; ++i) {
        CommandText entry;
        entry.id = kCmdRecentFile1 + i;
        entry.tip = QStringLiteral("Open this document");
        table.append(entry);
    }
    // The keyword list texts use the same packed format and parser, and they are appended after
    // the main window's own entries.
    for (const keywords::KeywordCommandText& entry : keywords::KeywordCommandTexts())
        table.append(Entry(entry.id, entry.text));
    return table;
}

} // namespace

namespace app {

const QList<CommandText>& CommandTable()
{
    // The function-local static builds the table on the first call only, and C++ makes that first
    // initialisation thread safe. Every later call returns the same list.
    static const QList<CommandText> table = BuildTable();
    return table;
}

CommandText FindCommand(int id)
{
    // This is a linear scan in table order. If an id appears twice, the earlier entry wins, so the
    // main window's own texts come before any keyword list entry with the same number.
    for (const CommandText& entry : CommandTable()) {
        if (entry.id == id)
            return entry;
    }
    // An unknown id gives a default entry, with id 0 and every text empty.
    return {};
}

QList<int> ThemeCommands()
{
    // Silver comes first here, unlike its place in the enum. Only the first white theme id is
    // listed, because the ids up to kCmdThemeWhiteLast share its look.
    return {kCmdThemeSilver,   kCmdThemeBlue,      kCmdThemeBlack,      kCmdThemeAqua,
            kCmdThemeBlue2010, kCmdThemeBlack2010, kCmdThemeSilver2010, kCmdThemeWhite};
}

QList<int> DefaultQuickAccessCommands()
{
    // These six are the bar's contents when no saved layout names other commands.
    return {kCmdToggleHelp, kCmdSendToTray, kCmdExtras, kCmdKnowledgeBase, kCmdHomePage, kCmdAbout};
}

} // namespace app
