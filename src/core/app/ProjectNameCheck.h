#pragma once

#include <QString>
#include <QStringList>

// What the save-as dialog does with a typed name: refuse it, ask whether to overwrite a listed
// project, or take it. The name is cleaned by the project name rule first.
struct ProjectNameCheck
{
    enum class Result
    {
        Accept,
        Invalid,      // nothing left after cleaning
        AskOverwrite, // a listed project has this name (case ignored)
    };
    Result result = Result::Invalid;
    QString name; // the cleaned name
};

namespace app {

ProjectNameCheck CheckProjectSaveName(const QString& typed, const QStringList& projects);
inline const QString kInvalidProjectName = QStringLiteral("Invalid or empty project name");
// Overwrite "name"?
QString OverwriteQuestion(const QString& name);

} // namespace app
