#include "cli/CliVerbs.h"

#include <map>

namespace {

struct Verb
{
    QString usage;
    CliHandler handler;
};

std::map<QString, Verb>& Registry()
{
    static std::map<QString, Verb> verbs;
    return verbs;
}

} // namespace

QString CliContext::TakeOption(const QString& name, const QString& fallback)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return fallback;
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

bool CliContext::TakeFlag(const QString& name)
{
    return args.removeAll(name) > 0;
}

CliVerbRegistration::CliVerbRegistration(const char* verb, const char* usage, CliHandler handler)
{
    Registry()[QString::fromUtf8(verb)] = Verb{QString::fromUtf8(usage), std::move(handler)};
}

int RunCliVerb(const QString& verb, CliContext& context)
{
    // A two-word registration ("parse alexa") wins over the verb alone ("parse").
    if (!context.args.isEmpty()) {
        const auto pair = Registry().find(verb + u' ' + context.args.first());
        if (pair != Registry().end()) {
            context.args.removeFirst();
            return pair->second.handler(context);
        }
    }
    const auto found = Registry().find(verb);
    if (found == Registry().end()) {
        context.err << "Unknown command: " << verb << "\n" << CliUsage();
        return 2;
    }
    return found->second.handler(context);
}

QString CliUsage()
{
    QString text = QStringLiteral("Usage: fernbrook-cli [--profile FILE] COMMAND [ARGS]\n\nCommands:\n");
    for (const auto& [name, verb] : Registry())
        text += verb.usage + u'\n';
    return text;
}
