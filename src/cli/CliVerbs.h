#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

class CProfile;

// What a verb of the command line gets: the profile, its arguments (after the verb) and the
// two output streams (UTF-8).
struct CliContext
{
    CProfile& profile;
    QStringList args;
    QTextStream& out;
    QTextStream& err;

    // Takes "--name VALUE" out of args; returns the value or the fallback.
    QString TakeOption(const QString& name, const QString& fallback = QString());
    // Takes "--name" out of args; true when it was there.
    bool TakeFlag(const QString& name);
};

using CliHandler = std::function<int(CliContext&)>;

// Each verb's file registers it with a static CliVerbRegistration, so verbs are added without
// touching a central list. A verb may be one word ("table") or two ("parse alexa"); the handler
// gets the arguments after its words.
struct CliVerbRegistration
{
    CliVerbRegistration(const char* verb, const char* usage, CliHandler handler);
};

int RunCliVerb(const QString& verb, CliContext& context);
QString CliUsage();
