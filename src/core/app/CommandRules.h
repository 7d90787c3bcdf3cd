#pragma once

#include "core/keywords/KeywordCommands.h"

#include <QString>

class CKelpieDoc;
class CLookupQueue;

// What the enabling rules of the commands look at: the document, the base keyword selection, the
// look-ups, and which optional windows of the frame exist in this build.
struct FrameState
{
    bool hasDocument = false;
    bool hasCurrentKeyword = false; // the competition table's label is not empty
    int competitionRows = 0;
    bool hasBaseSelection = false;
    bool lookupsQueued = false;
    bool lookupsRunning = false;
    bool openKwtInBrowser = true; // "Open Google KWT in Browser"

    // Windows that later parts of the frame bring; their commands stay disabled without them.
    bool hasKeywordDatabaseView = false;
    bool hasPlannerView = false;
    bool hasKeywordListChooser = false;
    bool hasListColorsDialog = false;
    bool hasSummaryReport = false;
    bool hasSitePopView = false;
    bool hasOverTimeView = false; // the position history, visibility and run log pages

    KeywordViewState keywordView; // the active keyword list, when one is shown
    // The keyword database view (hasKeywordDatabaseView) and whether it is the one shown.
    bool showsDatabaseView = false;
    int databaseRows = 0;            // rows the view shows
    int databaseSelection = 0;       // of them selected
    bool databaseSortChosen = false; // the sort list's entry is not "None"
    bool databaseImportRunning = false;
};

namespace app {

// The document and queue part of the state; the frame adds the selection and its windows.
FrameState FrameStateOf(const CKelpieDoc* document, const CLookupQueue& queue, bool openKwtInBrowser);

// Whether a command may run now. Commands without a rule are always enabled.
bool IsCommandEnabled(int command, const FrameState& state);

// The exit guard: look-ups run or wait while a fetch runs or the queue holds entries; closing then
// asks whether to stop them and quit.
bool MayCloseFrame(const CLookupQueue& queue);
inline const QString kStopLookupsToExit =
    QStringLiteral("Look-ups are still running or waiting.\n\nStop them and quit?");
inline const QString kStopAndQuit = QStringLiteral("Stop and quit");
inline const QString kKeepLookingUp = QStringLiteral("Keep looking up");

} // namespace app
