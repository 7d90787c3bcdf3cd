/*
 * Reads and writes one SECTION/KEY entry of the settings profile, as text or, with --int, as a
 * number. Both verbs take the flag before checking the argument count, so --int may stand anywhere
 * among the positional arguments.
 */
#include "cli/CliVerbs.h"
#include "core/settings/Profile.h"

#include <QFileInfo>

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
    // A settings file that cannot be written would keep its old value without a word.
    const QFileInfo file(c.profile.FilePath());
    const QFileInfo folder(file.absolutePath());
    // An existing file is judged by its own write permission. A missing file is judged by the
    // folder it would be created in, and only when that folder exists, so a missing file in a
    // missing folder passes the check.
    if (file.exists() ? !file.isWritable() : folder.exists() && !folder.isWritable())
        return c.Fail(QStringLiteral("The setting was not written: %1 is read-only")
                          .arg(file.exists() ? file.filePath() : folder.filePath()));
    if (asInt)
        c.profile.WriteProfileInt(c.args[0], c.args[1], c.args[2].toInt());
    else
        c.profile.WriteProfileString(c.args[0], c.args[1], c.args[2]);
    return kExitOk;
}

const CliVerbRegistration getReg("profile get", "SECTION KEY [--int]", "read a setting", ProfileGet);
const CliVerbRegistration setReg("profile set", "SECTION KEY VALUE [--int]", "write a setting", ProfileSet);

} // namespace
