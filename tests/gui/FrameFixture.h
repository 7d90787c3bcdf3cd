#pragma once

#include "ScriptedFrameUi.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/KelpieDoc.h"
#include "core/app/SitePopLookups.h"
#include "core/kwdb/KwDatabase.h"
#include "core/tables/ArchiveReporter.h"
#include "core/web/LookupQueue.h"
#include "gui/app/MainFrame.h"

#include <QAction>
#include <memory>

// A queue that never fetches: its tick is an hour away and a test says whether a fetch "runs".
class IdleLookupQueue : public CLookupQueue
{
public:
    explicit IdleLookupQueue(CProfile& profile) : CLookupQueue(profile, Timing(), nullptr) {}
    bool IsLookupBusy() const override { return m_running; }
    void SetRunning(bool running) { m_running = running; }

private:
    static LookupTiming Timing()
    {
        LookupTiming timing = LookupTiming::Product();
        timing.tickMs = 3600 * 1000;
        return timing;
    }
    bool m_running = false;
};

// One main window over a fresh profile, data directory, document and queue, with a scripted user.
struct FrameFixture
{
    explicit FrameFixture(const StartupOptions& options = {}) { Open(options); }

    void Open(const StartupOptions& options = {})
    {
        frame.reset();
        database.SetDataDirectory(data.path());
        frame = std::make_unique<CMainFrame>(profile(), document, queue, sitePop, database, ui, options);
    }
    // Closes the window (which saves its arrangement) and opens a new one, as the next start does.
    void Reopen(const StartupOptions& options = {})
    {
        frame->close();
        Open(options);
    }

    CProfile& profile() { return temp.profile(); }
    QAction* action(int command) const
    {
        return frame->findChild<QAction*>(QStringLiteral("command%1").arg(command));
    }

    TempProfile temp;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc document{temp.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path()};
    IdleLookupQueue queue{temp.profile()};
    CSitePopLookups sitePop{temp.profile(), queue, &document};
    // The keyword database of the data directory, created when the window first shows it.
    CKwDatabase database{temp.profile()};

    ScriptedFrameUi ui;
    std::unique_ptr<CMainFrame> frame;
};
