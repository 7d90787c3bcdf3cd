#include "cli/CliVerbs.h"
#include "core/settings/Profile.h"

namespace {

int ProfileVerb(CliContext& c)
{
    if (c.args.size() < 3 || (c.args[0] != QStringLiteral("get") && c.args[0] != QStringLiteral("set"))) {
        c.err << "Usage: fernbrook-cli profile get|set SECTION KEY [VALUE] [--int]\n";
        return 2;
    }
    const bool asInt = c.TakeFlag(QStringLiteral("--int"));
    const QString& section = c.args[1];
    const QString& key = c.args[2];
    if (c.args[0] == QStringLiteral("get")) {
        if (asInt)
            c.out << c.profile.GetProfileInt(section, key, 0) << "\n";
        else
            c.out << c.profile.GetProfileString(section, key) << "\n";
        return 0;
    }
    if (c.args.size() < 4) {
        c.err << "Missing value\n";
        return 2;
    }
    if (asInt)
        c.profile.WriteProfileInt(section, key, c.args[3].toInt());
    else
        c.profile.WriteProfileString(section, key, c.args[3]);
    return 0;
}

const CliVerbRegistration
    reg("profile", "  profile get|set SECTION KEY [VALUE] [--int]   read or write a setting", ProfileVerb);

} // namespace
