/*
 * Prints a systemd timer and a crontab line that start this program's "run" verb for one project;
 * nothing is installed. RunCommand builds the command words from absolute paths of the settings
 * file and of any data directory given to this call, so the timer uses the same ones. The two
 * commands differ only in --started-by, which records in the run log whether systemd or cron
 * started a run.
 */
#include "cli/CliProject.h"
#include "cli/CliVerbs.h"
#include "core/app/ApplicationContext.h"
#include "core/app/RunSchedule.h"
#include "core/settings/Profile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The command a timer starts: this program with the settings file and data folder of this call.
QStringList RunCommand(CliContext& c, const QString& project, const QString& startedBy)
{
    QStringList words{QCoreApplication::applicationFilePath(), QStringLiteral("--profile"),
                      QFileInfo(c.profile.FilePath()).absoluteFilePath()};
    // An empty value means no data directory was given to this call, so --data-dir is left out.
    const QString dataDirectory = c.app.Options().dataDirectory;
    if (!dataDirectory.isEmpty())
        words << QStringLiteral("--data-dir") << QFileInfo(dataDirectory).absoluteFilePath();
    return words + QStringList{QStringLiteral("run"), QStringLiteral("--project"), project,
                               QStringLiteral("--started-by"), startedBy};
}

int SchedulePrint(CliContext& c)
{
    const QString typed = TakeProjectName(c, false);
    const QString every = c.TakeOption(QStringLiteral("--every"));
    const QString at = c.TakeOption(QStringLiteral("--at"));
    RunSchedule schedule;
    if (typed.isEmpty() || !c.args.isEmpty() || !RunSchedule::Parse(every, at, schedule))
        return c.UsageError();
    // The project must exist: a timer for a misspelt name would fail every day.
    if (!OpenCliProject(c, typed))
        return kExitFailed;
    // The name comes from the opened project, not from the typed text.
    const QString project = c.app.Document().GetProjectName();
    const QString text =
        app::ScheduleText(schedule, project, RunCommand(c, project, QStringLiteral("systemd")),
                          RunCommand(c, project, QStringLiteral("cron")));
    // ScheduleText returns empty when a path holds a control character, as the message says.
    if (text.isEmpty())
        return c.Fail(QStringLiteral("A path of this call holds a control character; a timer cannot run it"));
    c.out << text;
    return kExitOk;
}

const CliVerbRegistration printReg(
    "schedule print", "--project NAME --every daily|weekly|HOURSh [--at HH:MM]",
    "the systemd user timer and the crontab line that run the project's look-ups", SchedulePrint,
    "Prints a service and a timer unit (Persistent=true, a random delay of up to half an hour) and the\n"
    "equivalent crontab line, with how to install them; nothing is installed. weekly runs on Mondays;\n"
    "HOURSh runs every HOURS hours from the --at time (default 06:00) to the end of the day. The command\n"
    "names this settings file and data folder.");

} // namespace
