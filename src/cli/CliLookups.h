#pragma once

#include "cli/CliVerbs.h"

// Runs the queued look-ups of a verb to their end with progress on a terminal, then tells each
// failed look-up and a one-line summary on stderr. False when a look-up failed.
bool RunCliLookups(CliContext& c, const QString& label, qsizetype queued);
