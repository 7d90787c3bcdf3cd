#pragma once

#include "cli/CliVerbs.h"

// The registered verbs, for the dispatch and the help.
struct CliVerb
{
    QString words;
    QString arguments;
    QString summary;
    QString details;
    CliHandler handler;

    QString Synopsis() const;
};

// The verb the arguments start with, taken off them; null with error set when there is none
// (an unknown command, or a group such as "project" without a known second word).
const CliVerb* FindCliVerb(QStringList& args, QString& error);
// The second words of a group ("new", "list", ... of "project"), sorted.
QStringList CliSubVerbs(const QString& group);
// "Usage: ..." of one verb, or of every verb of a group.
QString CliVerbUsage(const QString& words);
QString CliHelp();
