#include "cli/CliVerbs.h"
#include "core/settings/Profile.h"

namespace {

int ProfileGet(CliContext& c)
{
    const bool asInt = c.TakeFlag(QStringLiteral("--int"));
    if (c.args.size() != 2)
        return c.UsageError();
    if (asInt)
        c.out << c.profile.GetProfileInt(c.args[0], c.args[1], 0) << "\n";
    else
        c.out << c.profile.GetProfileString(c.args[0], c.args[1]) << "\n";
    return kExitOk;
}

int ProfileSet(CliContext& c)
{
    const bool asInt = c.TakeFlag(QStringLiteral("--int"));
    if (c.args.size() != 3)
        return c.UsageError();
    if (asInt)
        c.profile.WriteProfileInt(c.args[0], c.args[1], c.args[2].toInt());
    else
        c.profile.WriteProfileString(c.args[0], c.args[1], c.args[2]);
    return kExitOk;
}

const CliVerbRegistration getReg("profile get", "SECTION KEY [--int]", "read a setting", ProfileGet);
const CliVerbRegistration setReg("profile set", "SECTION KEY VALUE [--int]", "write a setting", ProfileSet);

} // namespace
