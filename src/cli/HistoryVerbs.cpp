/*
 * Implements the verbs that read a project's position history: positions over time, a site's
 * visibility, export of the history or of the pages' results, and import of an export into a new
 * project. Each verb takes its options first and answers leftovers or bad values with its usage.
 * It then opens the project for reading and its history store, and reaches the snapshots through
 * ForEachSnapshot callbacks. Export writes to a file or to standard output through CHistoryWriter.
 * Import creates the project with SaveProjectAs and appends the snapshots inside one batch.
 */
#include "cli/CliProject.h"
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/app/ApplicationContext.h"
#include "core/app/ProjectHistory.h"
#include "core/app/ProjectStore.h"
#include "core/history/HistoryExport.h"
#include "core/history/PositionHistory.h"
#include "core/history/Visibility.h"
#include "core/kwdb/KwDatabase.h"
#include "core/research/PageFeature.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>

namespace {

const QStringList kEngineChoices{QStringLiteral("google"), QStringLiteral("yahoo"), QStringLiteral("bing")};

QString Number(int value)
{
    // Zero or a negative value gives an empty cell, so a missing position prints nothing rather
    // than 0.
    return value > 0 ? QString::number(value) : QString();
}

// "--since YYYY-MM-DD": false for a text that is no such date (an empty one gives no date).
bool TakeSince(CliContext& c, QDate& since)
{
    const QString text = c.TakeOption(QStringLiteral("--since"));
    // An empty text gives an invalid QDate, meaning no lower bound, and true. A text such as
    // "yesterday" also gives an invalid date, but false.
    since = text.isEmpty() ? QDate() : QDate::fromString(text, Qt::ISODate);
    return text.isEmpty() || since.isValid();
}

// The open project's history; null after telling why not.
CHistoryStore* OpenHistory(CliContext& c)
{
    CHistoryStore* store = c.app.History().Store();
    if (!store)
        c.err << "Cannot open the history of the project \"" << c.app.Document().GetProjectName() << "\"\n";
    return store;
}

// An engine filter is empty (every engine) or one of the engines.
bool IsEngineFilter(const QString& engine)
{
    // Case is ignored, so "Bing" passes; the filter itself keeps the text as typed.
    return engine.isEmpty() || kEngineChoices.contains(engine.toLower());
}

// The named project opened for this command, and its history; null (said) when either fails.
CHistoryStore* OpenProjectHistory(CliContext& c, const QString& name)
{
    // The history store is opened only when the project opened.
    return OpenCliProject(c, name) ? OpenHistory(c) : nullptr;
}

int ResearchHistory(CliContext& c)
{
    const QString name = TakeProjectName(c, false);
    HistoryFilter filter;
    filter.keyword = c.TakeOption(QStringLiteral("--keyword"));
    filter.engine = c.TakeOption(QStringLiteral("--engine"));
    const QString site = c.TakeOption(QStringLiteral("--site"));
    QDate since;
    const bool sinceOk = TakeSince(c, since);
    if (name.isEmpty() || !c.args.isEmpty() || !sinceOk || !IsEngineFilter(filter.engine))
        return c.UsageError();
    CHistoryStore* store = OpenProjectHistory(c, name);
    if (!store)
        return kExitFailed;
    CTsvTable table(c.out, {QStringLiteral("date"), QStringLiteral("engine"), QStringLiteral("keyword"),
                            QStringLiteral("site"), QStringLiteral("position"), QStringLiteral("previous"),
                            QStringLiteral("change"), QStringLiteral("best"), QStringLiteral("url"),
                            QStringLiteral("status"), QStringLiteral("features")});
    // Every snapshot counts for "previous" and "best"; only those since the date are printed.
    CPositionHistory positions(site);
    // The keyword and engine filters go to the store; the date is checked inside the callback,
    // after Take has seen the snapshot.
    const bool read = store->ForEachSnapshot(filter, [&](const HistorySnapshot& snapshot) {
        const QList<HistoryLine> lines = positions.Take(snapshot);
        if (since.isValid() && snapshot.takenAt.date() < since)
            return;
        // What the page showed beside its results; those the site owns are named with it.
        PageFeatures features = snapshot.features;
        // The features are copied, so marking the site's own features leaves the snapshot
        // unchanged. A single summary is shared by all of the snapshot's lines.
        if (!site.isEmpty())
            research::MarkFeatureOwners(features, {site});
        const QString shown = research::FeatureSummary(features);
        for (const HistoryLine& line : lines) {
            table.AddRow({history::TimeText(line.takenAt), line.engine, line.keyword, line.site,
                          Number(line.position), Number(line.previous), line.change, Number(line.best),
                          line.url, line.status, shown});
        }
    });
    // Rows printed before a read failure stay on stdout, and the status is then kExitFailed.
    return read ? kExitOk : c.Fail(QStringLiteral("Cannot read the history"));
}

int ResearchVisibility(CliContext& c)
{
    const QString name = TakeProjectName(c, false);
    HistoryFilter filter;
    filter.engine = c.TakeOption(QStringLiteral("--engine"));
    const QString site = c.TakeOption(QStringLiteral("--site"));
    if (name.isEmpty() || site.isEmpty() || !c.args.isEmpty() || !IsEngineFilter(filter.engine))
        return c.UsageError();
    CHistoryStore* store = OpenProjectHistory(c, name);
    if (!store)
        return kExitFailed;
    // The keyword database supplies the volumes. It is opened after the project, so a bad project
    // name is reported first.
    if (!c.app.OpenKeywordDatabase())
        return c.Fail(QStringLiteral("Cannot open the keyword database"));
    const std::optional<CVisibility> read =
        history::ReadVisibility(*store, site, filter, [&c](const QString& keyword) {
            return c.app.KeywordDatabase().AverageSearchVolume(keyword);
        });
    if (!read)
        return c.Fail(QStringLiteral("Cannot read the history"));
    const CVisibility& visibility = *read;
    CTsvTable table(c.out, {QStringLiteral("date"), QStringLiteral("engine"), QStringLiteral("site"),
                            QStringLiteral("visibility"), QStringLiteral("keywords"),
                            QStringLiteral("no volume"), QStringLiteral("no answer")});
    for (const VisibilityRow& row : visibility.Rows()) {
        // Visibility is printed with four decimals; the three counts are printed as whole numbers.
        table.AddRow({row.date.toString(Qt::ISODate), row.engine, site,
                      QString::number(row.visibility, 'f', 4), QString::number(row.keywords),
                      QString::number(row.withoutVolume), QString::number(row.unanswered)});
    }
    // Keywords without a volume do not fail the verb; they are only named on stderr.
    const QStringList missing = visibility.KeywordsWithoutVolume();
    if (!missing.isEmpty()) {
        c.err << missing.size() << " keyword(s) without a volume in the keyword database, not counted: "
              << missing.join(QStringLiteral(", ")) << "\n";
    }
    return kExitOk;
}

int Export(CliContext& c)
{
    const QString name = TakeProjectName(c, false);
    const QString what = c.TakeOption(QStringLiteral("--what")).toLower();
    const QString formatName = c.TakeOption(QStringLiteral("--format"));
    const QString outPath = c.TakeOption(QStringLiteral("--out"));
    HistoryFilter filter;
    history::ExportFormat format = history::ExportFormat::Csv;
    // --since goes straight into the filter, so the history store applies it; the results branch
    // checks the date itself.
    const bool sinceOk = TakeSince(c, filter.since);
    if (name.isEmpty() || !c.args.isEmpty() || !sinceOk || !history::ParseExportFormat(formatName, format) ||
        (what != QStringLiteral("history") && what != QStringLiteral("results")))
        return c.UsageError();
    if (!OpenCliProject(c, name))
        return kExitFailed;
    // Only "history" needs the store. For "results" it stays null, which picks the branch that
    // reads the document's pages.
    CHistoryStore* store = what == QStringLiteral("history") ? OpenHistory(c) : nullptr;
    if (what == QStringLiteral("history") && !store)
        return kExitFailed;
    const QString target = outPath.isEmpty() ? QStringLiteral("the output") : outPath;
    QFile out(outPath);
    // Without --out, the QFile wraps stdout; with it, an existing file is truncated. The output is
    // opened before anything is read, so a target that cannot be opened fails before any work.
    const bool opened = outPath.isEmpty() ? out.open(stdout, QIODevice::WriteOnly)
                                          : out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!opened)
        return c.Fail(QStringLiteral("Cannot write ") + target);
    CHistoryWriter writer(
        out, format, what == QStringLiteral("history") ? history::kHistorySchema : history::kResultsSchema);
    bool read = true;
    if (store) {
        read = store->ForEachSnapshot(filter, [&writer](const HistorySnapshot& s) { writer.Write(s); });
    } else {
        for (const HistorySnapshot& snapshot : app::SnapshotsOfPages(c.app.Document())) {
            if (!filter.since.isValid() || snapshot.takenAt.date() >= filter.since)
                writer.Write(snapshot);
        }
    }
    // Finish and flush are checked before the read status, so a write failure is reported in place
    // of a read failure.
    if (!writer.Finish() || !out.flush())
        return c.Fail(QStringLiteral("Cannot write ") + target);
    return read ? kExitOk : c.Fail(QStringLiteral("Cannot read the history"));
}

int Import(CliContext& c)
{
    const QString typed = TakeProjectName(c, false);
    const QString formatName = c.TakeOption(QStringLiteral("--format"));
    history::ExportFormat format = history::ExportFormat::Csv;
    // Exactly one FILE argument must remain after the options.
    if (typed.isEmpty() || c.args.size() != 1 || !history::ParseExportFormat(formatName, format))
        return c.UsageError();
    const QString name = app::CleanProjectName(typed);
    if (name.isEmpty())
        return c.Fail(QStringLiteral("Invalid or empty project name"));
    // An existing project file stops the import, so an imported history never mixes with a
    // project's earlier one.
    if (QFileInfo::exists(app::GetProjectFilePath(c.app.Document().DataDirectory(), name, QString(), true)))
        return c.Fail(
            QStringLiteral("Project \"%1\" already exists; the history is imported into a new project")
                .arg(name));
    // The input is opened before the project is created, so an unreadable file leaves no new
    // project behind.
    QFile in(c.args.first());
    if (!in.open(QIODevice::ReadOnly))
        return c.Fail(QStringLiteral("Cannot read ") + c.args.first());
    if (!c.app.Document().SaveProjectAs(name))
        return c.Fail(QStringLiteral("Cannot create the project \"%1\"").arg(name));
    CHistoryStore* store = OpenHistory(c);
    if (!store)
        return kExitFailed;
    qint64 count = 0;
    // stored starts with BeginBatch's result and is and-ed with each Append. Append is written
    // first, so it still runs, and count still grows, after an earlier failure.
    bool stored = store->BeginBatch();
    QString schema;
    QString error;
    const auto take = [&](const HistorySnapshot& snapshot) {
        stored = store->Append(snapshot) && stored;
        ++count;
    };
    const bool read = ReadHistoryExport(in, format, take, &schema, &error);
    // An empty schema is accepted; any schema other than the history or results schema is an
    // error.
    if (read && !schema.isEmpty() && schema != history::kHistorySchema && schema != history::kResultsSchema)
        error = QStringLiteral("unknown schema \"%1\"").arg(schema);
    if (!read || !error.isEmpty()) {
        // The batch is committed before the failure is reported, so snapshots appended before the
        // error stay in the new project.
        store->CommitBatch();
        return c.Fail(c.args.first() + QStringLiteral(": ") + error);
    }
    // Success needs the commit and every Append to succeed; only then is the count printed.
    if (!store->CommitBatch() || !stored)
        return c.Fail(QStringLiteral("Cannot store the history"));
    c.out << count << " snapshots imported into \"" << name << "\"\n";
    return kExitOk;
}

const CliVerbRegistration historyReg(
    "research history",
    "--project NAME [--keyword K] [--engine google|yahoo|bing] [--site HOST] [--since YYYY-MM-DD]",
    "positions per look-up over time, with their changes", ResearchHistory,
    "Columns: date engine keyword site position previous change best url status. With --site one line per\n"
    "look-up with the site's best position (HOST takes its subdomains too), else one line per result and\n"
    "one per address lost since the last answer. \"previous\" is the position at the last answered\n"
    "look-up; a blocked or failed look-up shows its status and no position, and never counts as lost.");
const CliVerbRegistration visibilityReg(
    "research visibility", "--project NAME --site HOST [--engine google|yahoo|bing]",
    "a site's visibility per day and engine, weighted by keyword volumes", ResearchVisibility,
    "visibility = sum of volume x CTR(position) / sum of volume x CTR(1) over the keywords looked up that\n"
    "day, with volumes from the keyword database (--db) and the click-through table kept with the program.\n"
    "Keywords without a volume are counted in \"no volume\" and named on stderr.");
const CliVerbRegistration exportReg(
    "export",
    "--project NAME --what history|results --format csv|json|ndjson [--since YYYY-MM-DD] [--out FILE]",
    "write the history (or the results the project holds) as long rows", Export,
    "Columns: date engine keyword region status pages source position url host title; formats and\n"
    "schemas (fernbrook.history/1, fernbrook.results/1) are described in docs/formats/.");
const CliVerbRegistration importReg("import", "--project NEWNAME --format csv|json|ndjson FILE",
                                    "create a project holding an exported history", Import);

} // namespace
