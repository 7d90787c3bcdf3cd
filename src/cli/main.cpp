#include "cli/CliKwDbUi.h"
#include "cli/CliRegistry.h"
#include "cli/CliReporter.h"
#include "cli/CliVerbs.h"
#include "core/app/ApplicationContext.h"
#include "core/settings/Profile.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Options that mean the same to every verb, taken out of the arguments wherever they stand, as
// "--name VALUE" or "--name=VALUE". The project is handed on to the verb.
struct GlobalOptions
{
    QString profile;
    QString dataDirectory;
    QString database;
    QString project;
};

bool TakeGlobalOptions(QStringList& args, GlobalOptions& options, QTextStream& err)
{
    const std::pair<QString, QString*> names[] = {{QStringLiteral("--profile"), &options.profile},
                                                  {QStringLiteral("--data-dir"), &options.dataDirectory},
                                                  {QStringLiteral("--db"), &options.database},
                                                  {QStringLiteral("--project"), &options.project}};
    for (const auto& [name, value] : names) {
        const QString joined = name + u'=';
        for (qsizetype at = 0; at < args.size();) {
            if (args.at(at).startsWith(joined)) {
                *value = args.at(at).mid(joined.size());
                args.remove(at, 1);
            } else if (args.at(at) == name) {
                if (at + 1 >= args.size() || args.at(at + 1).isEmpty()) {
                    err << name << " needs a value\n";
                    return false;
                }
                *value = args.at(at + 1);
                args.remove(at, 2);
            } else {
                ++at;
                continue;
            }
            if (value->isEmpty()) {
                err << name << " needs a value\n";
                return false;
            }
        }
    }
    return true;
}

bool AsksForHelp(const QStringList& args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// The command line ticks faster than the window does: it runs one short batch, and the
// per-host waits still keep hosts apart.
LookupTiming CliTiming()
{
    LookupTiming timing = LookupTiming::Product();
    timing.tickMs = 200;
    return timing;
}

// The whole command line: global options anywhere, help, version, then the verb.
int RunCommandLine(QStringList args, QTextStream& out, QTextStream& err)
{
    GlobalOptions global;
    if (!TakeGlobalOptions(args, global, err))
        return kExitUsage;
    if (args.isEmpty()) {
        err << CliHelp();
        return kExitUsage;
    }
    const QString& first = args.first();
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h") ||
        first == QStringLiteral("help")) {
        out << (args.size() > 1 ? CliVerbUsage(args.mid(1).join(u' ')) : CliHelp());
        return kExitOk;
    }
    if (first == QStringLiteral("--version")) {
        out << "fernbrook-cli " << QCoreApplication::applicationVersion() << "\n";
        return kExitOk;
    }

    const QString group = first;
    QString error;
    const CliVerb* verb = FindCliVerb(args, error);
    if (!verb) {
        if (AsksForHelp(args) && !CliSubVerbs(group).isEmpty()) {
            out << CliVerbUsage(group);
            return kExitOk;
        }
        err << error << "\n";
        return kExitUsage;
    }
    if (AsksForHelp(args)) {
        out << CliVerbUsage(verb->words);
        return kExitOk;
    }

    // The verb takes its project from its own arguments, wherever it was written.
    if (!global.project.isEmpty())
        args << QStringLiteral("--project") << global.project;
    CProfile profile = global.profile.isEmpty() ? CProfile() : CProfile(global.profile);
    CliReporter reporter(err);
    CliKwDbUi databaseUi(err, verb->words);
    ApplicationOptions options;
    options.lifecycle = CKelpieDoc::Lifecycle::Manual; // nothing loaded or saved behind the user's back
    options.dataDirectory = global.dataDirectory;
    options.databasePath = global.database;
    options.databaseUi = &databaseUi;
    options.timing = CliTiming();
    CApplicationContext app(profile, reporter, options);
    CliContext context{app, profile, reporter, args, out, err, verb->words};
    return verb->handler(context);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Fernbrook"));
    QCoreApplication::setApplicationName(QStringLiteral("Fernbrook v3"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FERNBROOK_VERSION));

    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = RunCommandLine(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
