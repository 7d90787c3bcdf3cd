/*
 * Decides which commands may run. FrameStateOf fills only the document and queue fields of a
 * FrameState, and the frame adds the selection and which windows exist. IsCommandEnabled then
 * reads that state. It passes keyword list commands on to the keywords module's own rules and keys
 * every other command to a few flags. MayCloseFrame reuses the Stop All rule, so the exit prompt
 * and the Stop All command always agree.
 */
#include "core/app/CommandRules.h"

#include "core/app/CommandId.h"
#include "core/app/KelpieDoc.h"
#include "core/web/LookupQueue.h"

namespace app {

FrameState FrameStateOf(const CKelpieDoc* document, const CLookupQueue& queue, bool openKwtInBrowser)
{
    FrameState state;
    state.hasDocument = document != nullptr;
    if (document) {
        // A document whose competition table has an empty label counts as having no current
        // keyword, which disables the report, find and position history commands.
        state.hasCurrentKeyword = !document->m_searchResults.GetPivot().isEmpty();
        state.competitionRows = document->m_searchResults.GetRowCount();
    }
    // Queued entries and a running fetch are kept apart, but Stop All treats either one as
    // something to stop.
    state.lookupsQueued = !queue.Queue().isEmpty();
    state.lookupsRunning = queue.IsLookupBusy();
    state.openKwtInBrowser = openKwtInBrowser;
    return state;
}

bool IsCommandEnabled(int command, const FrameState& state)
{
    // In the keyword lists the frame's Find selects keywords containing terms.
    if (command == kCmdFind && state.keywordView.hasList)
        return true;
    // Find is kept out of this branch even though it shares its number with the keyword lists'
    // Find. Without a shown list it falls to the switch below and needs a current keyword.
    if (command != kCmdFind && keywords::IsKeywordCommand(command))
        return keywords::IsKeywordCommandEnabled(command, state.keywordView);
    switch (command) {
    case kCmdSummaryReportHtml:
        return state.hasCurrentKeyword && state.hasSummaryReport;
    case kCmdSummaryReportPdf:
    case kCmdTopSitesPdf:
    case kCmdTopUrlsPdf:
    case kCmdFind:
    case kCmdFindAgain:
        return state.hasCurrentKeyword;
    case kCmdSearchGoogle:
    case kCmdSearchYahoo:
    case kCmdSearchBing:
    case kCmdSelectBaseKeyword:
    case kCmdDeleteSelectedBaseKeywords:
    case kCmdLookupBaseKeywordAgain:
        // These act on the base keyword selection, so a document alone is not enough.
        return state.hasDocument && state.hasBaseSelection;
    case kCmdCopySelectedKeywords:
        return state.hasDocument && state.hasBaseSelection && state.hasKeywordListChooser;
    case kCmdCopyAllKeywords:
        return state.hasDocument && state.competitionRows > 0 && state.hasKeywordListChooser;
    case kCmdDeleteAllBaseKeywords:
        return state.hasDocument && state.competitionRows > 0;
    case kCmdBaseListColorsAndFonts:
        return state.hasListColorsDialog;
    case kCmdStopAll:
        return state.lookupsQueued || state.lookupsRunning;
    case kCmdKeywordDatabase:
        return state.hasKeywordDatabaseView;
    case kCmdGoogleKwt:
        return state.openKwtInBrowser || state.hasPlannerView;
    case kCmdSiteBox:
        return state.hasDocument;
    case kCmdPositionHistory:
        return state.hasOverTimeView && state.hasCurrentKeyword;
    case kCmdVisibilityChart:
    case kCmdRunLog:
        return state.hasOverTimeView && state.hasDocument;
    case kCmdDbNew:
    case kCmdDbOpen:
    case kCmdDbImportCsv:
    case kCmdDbImportFolder:
        // Creating, opening or importing a database is blocked while an import runs. Refresh and
        // sorting stay available.
        return state.hasKeywordDatabaseView && !state.databaseImportRunning;
    case kCmdDbRefresh:
        return state.hasKeywordDatabaseView;
    case kCmdDbDeleteSelected:
        return state.databaseSelection > 0 && !state.databaseImportRunning;
    case kCmdDbDeleteAll:
        return state.databaseRows > 0 && !state.databaseImportRunning;
    case kCmdDbCopySelectedKeywords:
        return state.databaseSelection > 0;
    case kCmdDbSelectedToMyKeywords:
        return state.databaseSelection > 0 && state.hasDocument;
    case kCmdDbCopyAllKeywords:
        return state.databaseRows > 0;
    case kCmdDbAllToMyKeywords:
        return state.databaseRows > 0 && state.hasDocument;
    case kCmdDbSortList:
        return state.databaseRows > 0;
    case kCmdDbSortDescending:
        return state.hasKeywordDatabaseView && state.databaseSortChosen;
    case kCmdNewProject:
    case kCmdOpenProject:
    case kCmdSaveProjectCopyAs:
    case kCmdSave:
    case kCmdMarketRegion:
        return state.hasDocument;
    default:
        // Commands without a rule here, such as Exit or the theme commands, are always enabled.
        return true;
    }
}

bool MayCloseFrame(const CLookupQueue& queue)
{
    // Closing asks exactly when there is something Stop All would stop.
    return !IsCommandEnabled(kCmdStopAll, FrameStateOf(nullptr, queue, false));
}

} // namespace app
