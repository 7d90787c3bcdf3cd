#pragma once

#include <QString>
#include <QStringList>

namespace app {

// How projects live below the data directory: one directory per project name holding the
// project file (name + ".dvq3") and its data files.

inline const QString kDefaultProjectName = QStringLiteral("Project Data");
inline const QString kProjectExtension = QStringLiteral(".dvq3");

// dataDirectory + name + "/", created when missing; empty for an empty data directory.
QString GetProjectDirectory(const QString& dataDirectory, const QString& name);

// The project file of a name: below baseDirectory when given, else below the data directory.
// The directory is created unless noCreate is set.
QString GetProjectFilePath(const QString& dataDirectory, const QString& name,
                           const QString& baseDirectory = QString(), bool noCreate = false);

// A name as the user typed it, made fit for a directory: punctuation to spaces, runs of spaces
// within the first 256 characters to one, trimmed.
QString CleanProjectName(const QString& name);

// Subdirectories of the data directory that hold a project file of their own name, sorted,
// without the open project (compared without regard to case).
QStringList ListProjects(const QString& dataDirectory, const QString& openProjectName);

// The directory of a path, up to and including its last "/"; empty when it has none.
QString DirectoryOfPath(const QString& path);

} // namespace app
