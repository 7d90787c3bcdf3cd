#pragma once

#include "CliRunner.h"

// Runs fernbrook-cli with its stderr on a pseudo-terminal (stdout and stdin are not), as a user
// at a terminal who redirects the output would. err holds what the terminal showed (line feeds
// come back as CR LF there).
CliResult RunCliOnTerminal(const QStringList& args, const QString& profilePath);
