/*
 * Reads a run schedule from an "every" option ("daily", "weekly" or "Nh" for N from 1 to 24) and
 * an optional "H:MM" time. From that schedule and the command words it writes one text: a systemd
 * user service and timer plus the matching crontab line. Each format gets its own quoting of the
 * command words. A control character in either command makes the whole text empty.
 */
#include "core/app/RunSchedule.h"

#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

namespace {

// A control character cannot be quoted safely into a single unit or crontab line, so either
// command-line builder returns empty when it finds one.
bool HasControlCharacter(const QStringList& words)
{
    return std::any_of(words.begin(), words.end(), [](const QString& word) {
        return std::any_of(word.begin(), word.end(),
                           [](QChar c) { return c.category() == QChar::Other_Control; });
    });
}

// Pads to two digits: 6 gives "06".
QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// "*-*-* 06:00:00", "Mon *-*-* 06:00:00" or "*-*-* 06/8:00:00".
QString OnCalendar(const RunSchedule& schedule)
{
    const QString minute = TwoDigits(schedule.minute);
    switch (schedule.every) {
    case RunSchedule::Every::Week:
        return QStringLiteral("Mon *-*-* %1:%2:00").arg(TwoDigits(schedule.hour), minute);
    // Hour 6, hours 8 and minute 0 give "*-*-* 06/8:00:00", which fires at 06, 14 and 22 each day.
    case RunSchedule::Every::Hours:
        return QStringLiteral("*-*-* %1/%2:%3:00")
            .arg(TwoDigits(schedule.hour))
            .arg(schedule.hours)
            .arg(minute);
    case RunSchedule::Every::Day:
        break;
    }
    return QStringLiteral("*-*-* %1:%2:00").arg(TwoDigits(schedule.hour), minute);
}

// "0 6 * * *", "0 6 * * 1" or "0 6-23/8 * * *".
QString CronTimes(const RunSchedule& schedule)
{
    const QString minute = QString::number(schedule.minute);
    switch (schedule.every) {
    case RunSchedule::Every::Week:
        // Day of week 1 is Monday, matching the "Mon" of the weekly timer.
        return QStringLiteral("%1 %2 * * 1").arg(minute).arg(schedule.hour);
    case RunSchedule::Every::Hours:
        // Hour 6, hours 8 and minute 0 give "0 6-23/8 * * *": 6, 14 and 22, the same hours as the
        // timer.
        return QStringLiteral("%1 %2-23/%3 * * *").arg(minute).arg(schedule.hour).arg(schedule.hours);
    case RunSchedule::Every::Day:
        break;
    }
    return QStringLiteral("%1 %2 * * *").arg(minute).arg(schedule.hour);
}

// Spread over half an hour, or a quarter of the period when that is shorter.
int RandomDelayMinutes(const RunSchedule& schedule)
{
    // Hours 1 gives min(30, 15), so 15 minutes; hours 2 and above, and the daily and weekly
    // schedules, give 30.
    return schedule.every == RunSchedule::Every::Hours ? qMin(30, schedule.hours * 60 / 4) : 30;
}

// A text of a unit's setting other than a command line: specifiers doubled.
QString UnitText(QString text)
{
    // systemd expands "%" specifiers in unit settings, so doubling them keeps a "%" in a project
    // name literal.
    return text.replace(u'%', QStringLiteral("%%"));
}

} // namespace

bool RunSchedule::Parse(const QString& every, const QString& at, RunSchedule& schedule)
{
    // The schedule starts from its defaults, so an empty time keeps the default hour and minute.
    schedule = RunSchedule();
    static const QRegularExpression hoursForm(QStringLiteral("^([0-9]{1,2})h$"));
    static const QRegularExpression timeForm(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    if (every == QStringLiteral("daily")) {
        schedule.every = Every::Day;
    } else if (every == QStringLiteral("weekly")) {
        schedule.every = Every::Week;
    } else if (const QRegularExpressionMatch hours = hoursForm.match(every); hours.hasMatch()) {
        schedule.every = Every::Hours;
        schedule.hours = hours.captured(1).toInt();
        // "0h" and "25h" are refused; "24h" is accepted.
        if (schedule.hours < 1 || schedule.hours > 24)
            return false;
    } else {
        return false;
    }
    if (at.isEmpty())
        return true;
    const QRegularExpressionMatch time = timeForm.match(at);
    if (!time.hasMatch())
        return false;
    schedule.hour = time.captured(1).toInt();
    schedule.minute = time.captured(2).toInt();
    // The pattern lets "24:00" and "7:60" through, so the ranges are checked here and such a time
    // returns false.
    return schedule.hour < 24 && schedule.minute < 60;
}

namespace app {

QString SystemdCommandLine(const QStringList& words)
{
    if (HasControlCharacter(words))
        return QString();
    QStringList quoted;
    for (QString word : words) {
        // Backslashes are doubled first, so the backslashes added for quotes are not doubled
        // again; "%" and "$" are doubled so systemd expands neither specifiers nor variables.
        word.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'"', QStringLiteral("\\\""))
            .replace(u'%', QStringLiteral("%%"))
            .replace(u'$', QStringLiteral("$$"));
        quoted.append(u'"' + word + u'"');
    }
    return quoted.join(u' ');
}

QString CrontabCommandLine(const QStringList& words)
{
    if (HasControlCharacter(words))
        return QString();
    QStringList quoted;
    for (QString word : words) {
        // A single quote closes, escapes and reopens the quoting, so "it's" becomes 'it'\''s'; "%"
        // is escaped because cron turns a bare "%" into a newline.
        word.replace(u'\'', QStringLiteral("'\\''")).replace(u'%', QStringLiteral("\\%"));
        quoted.append(u'\'' + word + u'\'');
    }
    return quoted.join(u' ');
}

QString ScheduleUnitName(const QString& projectName)
{
    QString name;
    // Every run of other characters becomes a single "-": "My Shop!" builds "my-shop-", which the
    // trimming below turns into "fernbrook-run-my-shop".
    for (const QChar c : projectName.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            name += c;
        else if (!name.endsWith(u'-'))
            name += u'-';
    }
    while (name.endsWith(u'-'))
        name.chop(1);
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    // A name with no ASCII letter or digit falls back to "fernbrook-run-project".
    return QStringLiteral("fernbrook-run-") + (name.isEmpty() ? QStringLiteral("project") : name);
}

QString ScheduleText(const RunSchedule& schedule, const QString& projectName, const QStringList& command,
                     const QStringList& cronCommand)
{
    const QString execStart = SystemdCommandLine(command);
    const QString cronLine = CrontabCommandLine(cronCommand);
    // Either command holding a control character makes the whole text empty.
    if (execStart.isEmpty() || cronLine.isEmpty())
        return QString();
    const QString unit = ScheduleUnitName(projectName);
    const QString description =
        UnitText(QStringLiteral("Fernbrook look-ups of the project \"%1\"").arg(projectName));
    QString text;
    QTextStream out(&text);
    out << "# systemd user timer: save the two units below as ~/.config/systemd/user/" << unit << ".service\n"
        << "# and ~/.config/systemd/user/" << unit << ".timer, then run\n"
        << "#   systemctl --user daemon-reload && systemctl --user enable --now " << unit << ".timer\n"
        << "# (loginctl enable-linger $USER lets it run while you are logged out).\n\n"
        << "# " << unit << ".service\n"
        << "[Unit]\nDescription=" << description << "\n\n"
        << "[Service]\nType=oneshot\nExecStart=" << execStart << "\n"
        << "# 3: work left for the next run; 4: the project was open elsewhere.\n"
        << "SuccessExitStatus=3 4\n\n"
        << "# " << unit << ".timer\n"
        << "[Unit]\nDescription=" << description << "\n\n"
        << "[Timer]\nOnCalendar=" << OnCalendar(schedule) << "\nPersistent=true\n"
        << "RandomizedDelaySec=" << RandomDelayMinutes(schedule) << "min\n\n"
        << "[Install]\nWantedBy=timers.target\n\n"
        << "# Or the same schedule as a crontab line (crontab -e); cron neither delays it at random nor\n"
        << "# catches up a run missed while the computer was off.\n"
        << CronTimes(schedule) << ' ' << cronLine << "\n";
    // Flushed, so the stream's buffered text is in the string before it is returned.
    out.flush();
    return text;
}

} // namespace app
