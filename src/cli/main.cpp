#include "CliVerbs.h"
#include "app/Profile.h"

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

    const QString profilePath = CProfile::PathFromArguments(args);
    const qsizetype profileAt = args.indexOf(QStringLiteral("--profile"));
    if (profileAt >= 0)
        args.remove(profileAt, qMin<qsizetype>(2, args.size() - profileAt));

    if (args.isEmpty() || args.first() == QStringLiteral("--help") ||
        args.first() == QStringLiteral("help")) {
        (args.isEmpty() ? err : out) << CliUsage();
        return args.isEmpty() ? 2 : 0;
    }

    auto profile =
        profilePath.isEmpty() ? std::make_unique<CProfile>() : std::make_unique<CProfile>(profilePath);
    const QString verb = args.takeFirst();
    CliContext context{*profile, args, out, err};
    const int status = RunCliVerb(verb, context);
    out.flush();
    err.flush();
    return status;
}
