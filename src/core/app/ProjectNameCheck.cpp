/*
 * Cleans a name typed in the save-as dialog and decides, against the listed project names, whether
 * to refuse it, ask before overwriting, or accept it.
 */
#include "core/app/ProjectNameCheck.h"

#include "core/app/ProjectStore.h"

namespace app {

ProjectNameCheck CheckProjectSaveName(const QString& typed, const QStringList& projects)
{
    ProjectNameCheck check;
    check.name = CleanProjectName(typed);
    if (check.name.isEmpty())
        check.result = ProjectNameCheck::Result::Invalid;
    else if (projects.contains(check.name, Qt::CaseInsensitive))
        check.result = ProjectNameCheck::Result::AskOverwrite;
    else
        check.result = ProjectNameCheck::Result::Accept;
    return check;
}

QString OverwriteQuestion(const QString& name)
{
    return QStringLiteral("Overwrite \"%1\"?").arg(name);
}

} // namespace app
