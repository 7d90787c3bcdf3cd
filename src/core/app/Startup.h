#pragma once

#include <QString>
#include <QStringList>

class CProfile;

// The command line of the program: "cbso", "pso", "dlo" and "init" (written with a leading "/" or
// "-", letter case exact) and a project file to open.
struct StartupOptions
{
    bool m_noCommandBarState = false; // "cbso": the built-in command bar arrangement
    bool m_noPaneLayout = false;      // "pso": the built-in pane layout
    bool m_noAutoLoad = false;        // "dlo": the last project is not reopened
    QString m_fileToOpen;             // the first parameter that is no option
};

namespace app {

// The arguments after the program name; unknown options are left to the platform.
StartupOptions ParseStartupOptions(const QStringList& arguments);

// The project file to reopen at start: "File1" of the recent file list, unless the options forbid
// it or name a file, "Enable Auto DocLoad" is 0, or the file no longer exists. Empty for none.
QString ProjectToReopen(const CProfile& profile, const StartupOptions& options);

// Counts this start in "Run Count" and returns the count before it.
int CountRun(CProfile& profile);

} // namespace app
