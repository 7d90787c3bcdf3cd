/*
 * Keeps the command-line verbs in a registry filled by static CliVerbRegistration objects, finds
 * the verb an argument list starts with, and builds the usage and help text from the
 * registrations. The registry is a map keyed by the verb's words, so iteration is in sorted key
 * order. That order sets the order of the help and of a group's second words. CliContext's helpers
 * take options and flags out of the remaining arguments and write usage or failure messages,
 * returning the matching exit status.
 */
#include "cli/CliVerbs.h"

#include "cli/CliRegistry.h"

#include <map>

namespace {

std::map<QString, CliVerb>& Registry()
{
    // A function-local static is built on first use. Registrations in other files run during
    // static initialization in no set order, so a map at namespace scope might not exist yet when
    // they insert into it.
    static std::map<QString, CliVerb> verbs;
    return verbs;
}

// "a", "a or b", "a, b or c".
QString Alternatives(const QStringList& words)
{
    if (words.size() < 2)
        return words.join(QString());
    // Example: {"new", "list", "open"} gives "new, list or open"; a single word comes back alone,
    // and an empty list gives an empty text.
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

} // namespace

QString CliContext::TakeOption(const QString& name, const QString& fallback)
{
    const qsizetype at = args.indexOf(name);
    // A name that is the last argument has no value after it; it stays in args and the fallback is
    // returned. Only the first occurrence is taken, so a repeated option is left for the caller's
    // leftover-argument check.
    if (at < 0 || at + 1 >= args.size())
        return fallback;
    const QString value = args.at(at + 1);
    // Removes both the name and its value.
    args.remove(at, 2);
    return value;
}

bool CliContext::TakeFlag(const QString& name)
{
    // Every occurrence is removed, so a repeated flag counts once and leaves nothing behind.
    return args.removeAll(name) > 0;
}

int CliContext::UsageError()
{
    err << CliVerbUsage(verb);
    return kExitUsage;
}

int CliContext::Fail(const QString& message)
{
    err << message << "\n";
    return kExitFailed;
}

CliVerbRegistration::CliVerbRegistration(const char* verb, const char* arguments, const char* summary,
                                         CliHandler handler, const char* details)
{
    const QString words = QString::fromUtf8(verb);
    // Assigning by key means that a later registration of the same words replaces the earlier one.
    Registry()[words] = CliVerb{words, QString::fromUtf8(arguments), QString::fromUtf8(summary),
                                QString::fromUtf8(details), std::move(handler)};
}

QString CliVerb::Synopsis() const
{
    return arguments.isEmpty() ? words : words + u' ' + arguments;
}

QStringList CliSubVerbs(const QString& group)
{
    QStringList words;
    // The trailing space limits matches to two-word verbs of this group: "project list" gives
    // "list", but a one-word verb "projects" is not taken.
    const QString prefix = group + u' ';
    for (const auto& [name, verb] : Registry()) {
        if (name.startsWith(prefix))
            words.append(name.mid(prefix.size()));
    }
    return words;
}

const CliVerb* FindCliVerb(QStringList& args, QString& error)
{
    if (args.isEmpty())
        return nullptr;
    const QString first = args.first();
    // The two-word form is tried first, so a registered "parse alexa" wins over a one-word "parse"
    // followed by the argument "alexa".
    if (args.size() > 1) {
        const auto pair = Registry().find(first + u' ' + args.at(1));
        if (pair != Registry().end()) {
            args.remove(0, 2);
            return &pair->second;
        }
    }
    const auto single = Registry().find(first);
    if (single != Registry().end()) {
        args.removeFirst();
        return &single->second;
    }
    // When neither form is found and the first word is a group, the error lists its second words:
    // a group with "list" and "new" gives "project: expected list or new".
    const QStringList subVerbs = CliSubVerbs(first);
    if (!subVerbs.isEmpty())
        error = first + QStringLiteral(": expected ") + Alternatives(subVerbs);
    else
        error = QStringLiteral("Unknown command: ") + first +
                QStringLiteral(" (fernbrook-cli --help lists them)");
    return nullptr;
}

QString CliVerbUsage(const QString& words)
{
    QString text;
    const auto found = Registry().find(words);
    // An exact verb gives its own usage. Otherwise the words are treated as a group and recursion
    // joins its verbs' usages, which is empty for an unknown word.
    if (found != Registry().end()) {
        const CliVerb& verb = found->second;
        text = QStringLiteral("Usage: fernbrook-cli ") + verb.Synopsis() + u'\n';
        if (!verb.details.isEmpty())
            text += verb.details + u'\n';
        return text;
    }
    // A group: the usage of each of its verbs.
    for (const QString& sub : CliSubVerbs(words))
        text += CliVerbUsage(words + u' ' + sub);
    return text;
}

QString CliHelp()
{
    QString text = QStringLiteral("Usage: fernbrook-cli [OPTIONS] COMMAND [ARGS]\n"
                                  "       fernbrook-cli COMMAND --help\n\nCommands:\n");
    // One two-line entry per registered verb, in the map's key order.
    for (const auto& [name, verb] : Registry())
        text += QStringLiteral("  ") + verb.Synopsis() + QStringLiteral("\n      ") + verb.summary + u'\n';
    text += QStringLiteral(
        "\nOptions, before or after the command (also written --name=VALUE):\n"
        "  --profile FILE   the settings file (default ~/.config/Fernbrook/Fernbrook v3.ini)\n"
        "  --data-dir DIR   the folder that holds the projects (default: the profile's data directory)\n"
        "  --db PATH        the keyword database of the db commands (default: the last one opened,\n"
        "                   else KwDatabase.sqlite in the data directory); a PostgreSQL server as\n"
        "                   postgresql://USER@HOST:PORT/DBNAME (postgresql:// alone: the PG* variables;\n"
        "                   passwords from ~/.pgpass or PGPASSWORD)\n"
        "  --project NAME   the project of a command; names are cleaned as the windows clean them\n"
        "                   (punctuation becomes a space)\n"
        "  -h, --help       this help; with a command, that command's usage\n"
        "  --version        the program's version\n"
        "\nEnvironment:\n"
        "  FERNBROOK_PROFILE      the settings file when --profile is not given\n"
        "  FERNBROOK_CONNECT_TO   HOST:PORT:CONNECT-HOST:CONNECT-PORT entries (separated by \",\", \";\"\n"
        "                         or spaces) that send the look-ups of a host to another address\n"
        "\nA db query TEXT is a LIKE pattern: \"_\" stands for one character, \"%\" for any run of\n"
        "characters; without \"%\" the text may stand anywhere in the keyword; \"|\" means or, \"+\"\n"
        "means and; letter case is ignored.\n"
        "\nTables print as TSV with a heading line; a tab, line break or backslash inside a cell is\n"
        "written \\t, \\n, \\r or \\\\.\n"
        "Exit status: 0 done, 1 failed (the reason is on stderr), 2 wrong usage.\n");
    return text;
}
