#include "cli/CliVerbs.h"
#include "core/settings/Profile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Fernbrook"));
    QCoreApplication::setApplicationName(QStringLiteral("Fernbrook v3"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    const std::unique_ptr<CProfile> profile = CProfile::FromArguments(args);

    if (args.isEmpty() || args.first() == QStringLiteral("--help") ||
        args.first() == QStringLiteral("help")) {
        (args.isEmpty() ? err : out) << CliUsage();
        return args.isEmpty() ? 2 : 0;
    }

    const QString verb = args.takeFirst();
    CliContext context{*profile, args, out, err};
    const int status = RunCliVerb(verb, context);
    out.flush();
    err.flush();
    return status;
}
