#pragma once

#include "CliRunner.h"

// Runs fernbrook-cli with its stderr on a pseudo-terminal (stdout and stdin are not), as a user
// at a terminal who redirects the output would. err holds what the terminal showed (line feeds
// come back as CR LF there).
// shownWhileRunning, when given, receives what the terminal showed while the program was still
// running (read before it was seen to have ended).
CliResult RunCliOnTerminal(const QStringList& args, const QString& profilePath,
                           QString* shownWhileRunning = nullptr);
