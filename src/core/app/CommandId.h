#pragma once

#include "core/keywords/KeywordCommands.h"

// The numbers of the user commands. Actions carry them (objectName "command" + number), saved
// layouts and the quick access bar name commands by them, and the enabling rules are keyed on them.
enum CommandId : int
{
    kCmdRestoreWindow = 401,
    kCmdSendToTray = 1430,
    kCmdExit = 1431,
    kCmdStopAll = 1464,
    // The suggestion and site views' own commands.
    kCmdLookupSelected = 1460,
    kCmdLookupOwnPage = 2245,
    kCmdLookupSiteVisibility = 2246,
    kCmdLookupSuggestion = 32775,
    kCmdCopySelectedToMyKeywords = 32776,
    kCmdCopyAllToMyKeywords = 32777,
    kCmdQueueForLookup = 32801,
    // The research over time view's pages.
    kCmdPositionHistory = 32802,
    kCmdVisibilityChart = 32803,
    kCmdRunLog = 32804,
    kCmdSearchGoogle = 1487,
    kCmdSearchYahoo = 1488,
    kCmdSearchBing = 1489,
    kCmdHomePage = 2112,
    kCmdExtras = 2113,
    kCmdKnowledgeBase = 2114,
    kCmdLogo = 2115,
    kCmdSetDataStorePath = 2116,
    kCmdToggleTaskPanelTheme = 2117,
    kCmdNewProject = 2201,
    kCmdOpenProject = 2202,
    kCmdToggleHelp = 2203,
    kCmdHideHelp = 2204,
    kCmdViewHelp = 2205,
    kCmdSystemMenu = 2207,
    kCmdSaveProjectCopyAs = 2209,
    kCmdDbDeleteSelected = 2213,
    kCmdDbDeleteAll = 2214,
    kCmdDbCopySelectedKeywords = 2215,
    kCmdDbCopyAllKeywords = 2216,
    kCmdDbNew = 2217,
    kCmdDbImportCsv = 2218,
    kCmdDbOpen = 2223,
    kCmdDbImportFolder = 2224,
    kCmdDbSortList = 2227,
    kCmdDbSortDescending = 2228,
    kCmdDbRefresh = 2229,
    kCmdDbSelectedToMyKeywords = 2232,
    kCmdDbAllToMyKeywords = 2233,
    kCmdKeywordDatabase = 2220,
    kCmdGoogleKwt = 2221,
    kCmdAppSettings = 2234,
    kCmdShare = 2279, // 2279 to 2282: the maker's sharing, social and news pages
    kCmdSocialPage = 2280,
    kCmdFollow = 2281,
    kCmdNewsFeed = 2282,
    kCmdSiteBox = 2235,
    kCmdCopySelectedKeywords = 2240, // in the site view: the selected sites' addresses
    kCmdCopyAllKeywords = 2241,      // in the site view: every site's address
    kCmdMoreTools = 2352,
    kCmdThemeBlue = 2353,
    kCmdThemeBlack = 2354,
    kCmdThemeSilver = 2355,
    kCmdThemeAqua = 2356,
    kCmdThemeBlue2010 = 2357,
    kCmdThemeBlack2010 = 2358,
    kCmdThemeSilver2010 = 2359,
    kCmdThemeWhite = 2360, // 2360 to 2364 share one look
    kCmdThemeWhiteLast = 2364,
    kCmdCustomizeQuickAccess = 9607,
    kCmdSelectBaseKeyword = 32774,
    kCmdDeleteSelectedBaseKeywords = 32778,
    kCmdDeleteAllBaseKeywords = 32779,
    kCmdLookupBaseKeywordAgain = 32780,
    kCmdBaseListColorsAndFonts = 32783,
    kCmdSummaryReportHtml = 32790,
    kCmdSummaryReportPdf = 32791,
    kCmdTopSitesPdf = 32792,
    kCmdTopUrlsPdf = 32793,
    // Reload one comparison list in rank order.
    kCmdReloadGoogleList = 32794,
    kCmdReloadYahooList = 32795,
    kCmdReloadBingList = 32796,
    kCmdMarketRegion = 32798,
    kCmdFindAgain = 32799,
    kCmdCustomize = 35001,
    kCmdNew = 57600,
    kCmdOpen = 57601,
    kCmdSave = 57603,
    kCmdRecentFile1 = 57616, // to 57619
    kCmdFind = kCmdKwFind,
    kCmdAbout = 57664,
};

// Status bar panes and docking panes are numbered like commands.
enum PaneId : int
{
    kPaneHelp = 407,
    kPaneTotal = 2230,
    kPaneDisplay = 2231,
    kPaneRegion = 32788,
};
