/*
 * Reads the program's start options and decides which project, if any, is reopened at start; it
 * also counts each start in the profile.
 */
#include "core/app/Startup.h"

#include "core/settings/Profile.h"
#include "core/settings/RecentFileList.h"

#include <QFileInfo>

namespace app {

StartupOptions ParseStartupOptions(const QStringList& arguments)
{
    StartupOptions options;
    static const QStringList names{QStringLiteral("cbso"), QStringLiteral("pso"), QStringLiteral("dlo"),
                                   QStringLiteral("init")};
    for (const QString& argument : arguments) {
        // "/" also starts every absolute path here: only the four names count as options.
        const QString name = argument.mid(1);
        // The first character is dropped whatever it is, and the rest must match exactly. "--pso"
        // gives "-pso", is not an option, and is skipped as a platform option. "/PSO" is not an
        // option either, so it can become the file to open.
        if ((argument.startsWith(u'/') || argument.startsWith(u'-')) && names.contains(name)) {
            const bool all = name == QStringLiteral("init");
            // "init" sets all three flags; each other name sets only its own.
            options.m_noCommandBarState |= all || name == QStringLiteral("cbso");
            options.m_noPaneLayout |= all || name == QStringLiteral("pso");
            options.m_noAutoLoad |= all || name == QStringLiteral("dlo");
            continue;
        }
        if (argument.startsWith(u'-'))
            continue; // the platform's own options

        // Only the first argument that is not an option is kept; later ones are ignored.
        if (options.m_fileToOpen.isEmpty())
            options.m_fileToOpen = argument;
    }
    return options;
}

QString ProjectToReopen(const CProfile& profile, const StartupOptions& options)
{
    // A refusal or an explicitly named file wins before the recent file list is even read.
    if (options.m_noAutoLoad || !options.m_fileToOpen.isEmpty() ||
        profile.Get(ProfileKeys::EnableAutoDocLoad) == 0)
        return QString();
    const QStringList recent = settings::LoadRecentFiles(profile);
    if (recent.isEmpty() || !QFileInfo(recent.first()).isFile())
        return QString();
    return recent.first();
}

int CountRun(CProfile& profile)
{
    const int runCount = profile.Get(ProfileKeys::RunCount);
    // The profile is written on every start, and the count before this start is returned.
    profile.Write(ProfileKeys::RunCount, runCount + 1);
    return runCount;
}

} // namespace app
