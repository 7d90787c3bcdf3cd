#pragma once

#include "cli/CliVerbs.h"

// The project of a verb: "--project NAME" or, where the verb always took it so, the first
// argument. Empty when neither is given.
QString TakeProjectName(CliContext& c, bool positional);

// The keyword list of a letter A to E (either case): 0 to 4, or -1.
int KeywordListIndex(const QString& letter);

enum class ProjectUse
{
    Read,
    Write,    // the project is locked against other writers until the process ends
    WriteNow, // likewise, but without waiting for another holder of the lock
};

// Opens the project of a typed name, cleaned as the windows clean it, in the context's document.
// False after telling why: a missing or broken project file, a data file that failed to read, or
// (for writing) another process that holds the project longer than a few seconds.
// heldElsewhere, when given, tells whether another process held the project.
bool OpenCliProject(CliContext& c, const QString& typed, ProjectUse use = ProjectUse::Read,
                    bool* heldElsewhere = nullptr);

// Saves the open project (project file and data files, all or none); false after telling why.
bool SaveCliProject(CliContext& c);
