/*
 * Performs an unattended look-up run of a project ("run"), and lists the runs recorded in its
 * history ("run log"). Run first takes every option into RunOptions and only then judges them
 * together, so any bad value gives one usage error. It opens the project with WriteNow, so a
 * project held elsewhere ends at once with kExitHeld. It then lets CUnattendedRun execute, saves
 * the project, and finishes the run with the exit code chosen, so that code is what the run log
 * records.
 */
#include "cli/CliProject.h"
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/app/ApplicationContext.h"
#include "core/app/UnattendedRun.h"
#include "core/history/HistorySnapshot.h"

#include <cmath>

namespace {

// "--engines google,bing": the engines' names; false for an unknown one.
bool TakeEngines(CliContext& c, QStringList& engines)
{
    const QString text = c.TakeOption(QStringLiteral("--engines"));
    if (text.isEmpty())
        return true;
    // Empty parts are skipped and names are trimmed, so "google, ,bing" gives two engines. A
    // repeated engine is kept once, spelled as in kEngineNames.
    for (const QString& typed : text.split(u',', Qt::SkipEmptyParts)) {
        const int engine = CSearchResultTableData::EngineIndex(typed.trimmed());
        if (engine < 0)
            return false;
        const QString& name = CSearchResultTableData::kEngineNames[engine];
        if (!engines.contains(name))
            engines.append(name);
    }
    // Text made only of commas, such as ",", names no engine and counts as wrong.
    return !engines.isEmpty();
}

// A count option: -1 when absent, false for a text that is no count.
bool TakeCount(CliContext& c, const QString& option, int& count)
{
    const QString text = c.TakeOption(option);
    if (text.isEmpty()) {
        count = -1;
        return true;
    }
    bool ok = false;
    count = text.toInt(&ok);
    // A negative number such as "-5" is refused, while "0" is a valid count.
    return ok && count >= 0;
}

// The --max-minutes budget: -1 when absent, false for a text that is no number of minutes.
bool TakeMinutes(CliContext& c, double& minutes)
{
    const QString text = c.TakeOption(QStringLiteral("--max-minutes"));
    if (text.isEmpty()) {
        minutes = -1;
        return true;
    }
    bool ok = false;
    minutes = text.toDouble(&ok);
    return ok && std::isfinite(minutes) && minutes >= 0;
}

QString TimeOrDash(const QDateTime& time)
{
    return time.isValid() ? history::TimeText(time) : QStringLiteral("-");
}

QString Summary(const CUnattendedRun& run)
{
    const RunLogRow& row = run.Row();
    QString line =
        QStringLiteral("run %1: %2 looked up (%3 ok, %4 blocked, %5 failed), %6 not made, %7 left queued")
            .arg(row.id)
            .arg(row.lookedUp)
            .arg(row.ok)
            .arg(row.blocked)
            .arg(row.failed)
            .arg(row.skipped)
            .arg(row.queued);
    // Site look-ups are mentioned only when the run made some.
    if (run.SiteLookups() > 0)
        line += QStringLiteral("; %1 site look-ups").arg(run.SiteLookups());
    // Each paused engine adds one part, naming the engine (the map key) and the time its pause
    // ends.
    for (auto paused = run.Paused().constBegin(); paused != run.Paused().constEnd(); ++paused)
        line += QStringLiteral("; %1 paused until %2").arg(paused.key(), history::TimeText(paused.value()));
    return line + QStringLiteral("; exit %1").arg(row.exitCode);
}

int Run(CliContext& c)
{
    const QString name = TakeProjectName(c, false);
    RunOptions options;
    options.selection = c.TakeOption(QStringLiteral("--only"), QStringLiteral("all"));
    options.startedBy = c.TakeOption(QStringLiteral("--started-by"), QStringLiteral("hand"));
    const bool enginesOk = TakeEngines(c, options.engines);
    const bool lookupsOk = TakeCount(c, QStringLiteral("--max-lookups"), options.maxLookups);
    const bool minutesOk = TakeMinutes(c, options.maxMinutes);
    if (name.isEmpty() || !c.args.isEmpty() || !RunOptions::IsSelection(options.selection) || !enginesOk ||
        !lookupsOk || !minutesOk || options.startedBy.trimmed().isEmpty())
        return c.UsageError();
    // OpenCliProject sets held when another run or the window holds the project, which the help
    // text reports as exit 4 with nothing touched.
    bool held = false;
    if (!OpenCliProject(c, name, ProjectUse::WriteNow, &held))
        return held ? kExitHeld : kExitFailed;
    CUnattendedRun run(c.app, options);
    QString error;
    int exitCode = kExitOk;
    // A run that stops with an error is still saved and finished below, with exit code
    // kExitFailed.
    if (!run.Execute(&error)) {
        c.err << "The run stopped: " << error << "\n";
        exitCode = kExitFailed;
    } else if (run.WorkLeft()) {
        // Execute succeeded, but paused engines, a budget or kept failures left work for a later
        // run.
        exitCode = kExitWorkLeft;
    }
    // What was looked up is in the history already; the project's pages follow it.
    if (!SaveCliProject(c))
        exitCode = kExitFailed;
    // Finish comes after the save, so the exit code it records includes a failed save.
    run.Finish(exitCode);
    // An id of 0 means no run row was recorded, and then no summary line is printed.
    if (run.Row().id != 0)
        c.err << Summary(run) << "\n";
    return exitCode;
}

int RunLog(CliContext& c)
{
    const QString name = TakeProjectName(c, false);
    if (name.isEmpty() || !c.args.isEmpty())
        return c.UsageError();
    if (!OpenCliProject(c, name))
        return kExitFailed;
    CTsvTable table(c.out, {QStringLiteral("run"), QStringLiteral("started"), QStringLiteral("ended"),
                            QStringLiteral("by"), QStringLiteral("only"), QStringLiteral("state"),
                            QStringLiteral("looked_up"), QStringLiteral("ok"), QStringLiteral("blocked"),
                            QStringLiteral("failed"), QStringLiteral("not_made"), QStringLiteral("queued"),
                            QStringLiteral("exit")});
    for (const RunLogRow& row : app::RunLog(c.app.History())) {
        table.AddRow({QString::number(row.id), TimeOrDash(row.startedAt), TimeOrDash(row.endedAt),
                      row.startedBy, row.selection, row.state, QString::number(row.lookedUp),
                      QString::number(row.ok), QString::number(row.blocked), QString::number(row.failed),
                      QString::number(row.skipped), QString::number(row.queued),
                      row.exitCode < 0 ? QStringLiteral("-") : QString::number(row.exitCode)});
    }
    return kExitOk;
}

const CliVerbRegistration runReg(
    "run",
    "--project NAME [--only all|stale:DAYS|failed|new] [--engines google,yahoo,bing] [--max-lookups N] "
    "[--max-minutes M] [--started-by NAME]",
    "look the project's keywords up unattended (for a timer), keeping what is left for the next run", Run,
    "Takes the keywords the choice selects (stale: no answered look-up for DAYS days; failed: the latest\n"
    "look-up was blocked or failed; new: never looked up) and the due entries of the retry queue, under\n"
    "the host waits and block pauses of every look-up. A blocked look-up waits in the queue for the\n"
    "engine's pause, a failed one 15 minutes, doubled for each further failure (at most a day); the run\n"
    "never waits for them. Exit status: 0 all done; 3 work left (paused engines, a budget, failures kept\n"
    "for retry); 4 another run or the window holds the project (nothing touched); 1 an error; 2 wrong\n"
    "usage. The tracked sites' link counts of the run's engines are asked again when older than\n"
    "\"Web Visibility Refresh (Minutes)\". --max-minutes may be a fraction (0.5). One summary line goes\n"
    "to stderr; `run log` lists every run.");
const CliVerbRegistration
    logReg("run log", "--project NAME", "what each unattended run of the project did", RunLog,
           "Columns: run started ended by only state looked_up ok blocked failed not_made "
           "queued exit;\na run whose process was killed shows the state \"killed\".");

} // namespace
