#pragma once

#include <QString>
#include <QStringList>

// When a timer starts the unattended runs of a project.
struct RunSchedule
{
    enum class Every
    {
        Day,
        Week, // on Mondays
        Hours
    };
    Every every = Every::Day;
    int hours = 0; // with Every::Hours: 1 to 24
    int hour = 6;  // the start time ("--at"); with Every::Hours the first run of the day
    int minute = 0;

    // "daily", "weekly" or "HOURSh" with an optional "HH:MM"; false for anything else.
    static bool Parse(const QString& every, const QString& at, RunSchedule& schedule);
};

namespace app {

// The program and its arguments as one command line of a systemd unit: each word in double quotes
// with '"' and '\' escaped and '%' and '$' doubled, so that neither specifiers nor variables are
// expanded. Empty when a word holds a control character (a unit's line cannot carry it).
QString SystemdCommandLine(const QStringList& words);
// The same as the command of a crontab line: each word in single quotes for the shell, with '%'
// (a line break to cron) escaped. Empty when a word holds a control character.
QString CrontabCommandLine(const QStringList& words);
// The name of a project's units, "fernbrook-run-red-shoes": letters and digits kept (lower case),
// anything else one '-'.
QString ScheduleUnitName(const QString& projectName);

// What "schedule print" shows: the service and timer units (Persistent, with a random delay) and
// the crontab line that run `command` on the schedule, with how to install them; empty when the
// command cannot be written into them.
QString ScheduleText(const RunSchedule& schedule, const QString& projectName, const QStringList& command,
                     const QStringList& cronCommand);

} // namespace app
