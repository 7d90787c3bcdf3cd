#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

class CApplicationContext;
class CliReporter;
class CProfile;

// Exit statuses of every verb.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1; // the reason is on stderr; a project that cannot be opened too
constexpr int kExitUsage = 2;
// Of the unattended run, for the scheduler that starts it.
constexpr int kExitWorkLeft = 3; // look-ups left queued: paused engines, a budget, failures to retry
constexpr int kExitHeld = 4;     // another process holds the project: nothing was touched

// What a verb of the command line gets: the application context, its arguments (after the verb
// and without the global options) and the two output streams (UTF-8).
struct CliContext
{
    CApplicationContext& app;
    CProfile& profile;
    CliReporter& reporter;
    QStringList args;
    QTextStream& out;
    QTextStream& err;
    QString verb; // the registered words of the running verb

    // Takes "--name VALUE" out of args; returns the value or the fallback.
    QString TakeOption(const QString& name, const QString& fallback = QString());
    // Takes "--name" out of args; true when it was there.
    bool TakeFlag(const QString& name);
    // The verb's usage, from its registration, on stderr; returns kExitUsage.
    int UsageError();
    // A message on stderr; returns kExitFailed.
    int Fail(const QString& message);
};

using CliHandler = std::function<int(CliContext&)>;

// Each verb's file registers it with a static CliVerbRegistration, so verbs are added without
// touching a central list. A verb may be one word ("report") or two ("parse alexa"); the handler
// gets the arguments after its words. The help and the usage lines are made from the
// registrations: the arguments, a one-line summary and optional details (lines of their own).
struct CliVerbRegistration
{
    CliVerbRegistration(const char* verb, const char* arguments, const char* summary, CliHandler handler,
                        const char* details = "");
};
