#include "cli/CliProject.h"

#include "cli/CliReporter.h"
#include "core/app/ApplicationContext.h"
#include "core/app/ProjectStore.h"

QString TakeProjectName(CliContext& c, bool positional)
{
    const QString named = c.TakeOption(QStringLiteral("--project"));
    if (!named.isEmpty() || !positional || c.args.isEmpty())
        return named;
    return c.args.takeFirst();
}

int KeywordListIndex(const QString& letter)
{
    static const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D"), QStringLiteral("E")};
    return int(letters.indexOf(letter.toUpper()));
}

bool OpenCliProject(CliContext& c, const QString& typed)
{
    const QString name = app::CleanProjectName(typed);
    if (name.isEmpty()) {
        c.err << "Invalid or empty project name\n";
        return false;
    }
    const int reportedBefore = c.reporter.Count();
    if (!c.app.Document().OpenProject(name) || c.reporter.Count() > reportedBefore) {
        c.err << "Cannot open the project \"" << name << "\"\n";
        return false;
    }
    return true;
}

bool SaveCliProject(CliContext& c)
{
    if (c.app.Document().DoFileSave() == CBrickyardDoc::PlainSave::Saved)
        return true;
    c.err << "Cannot save the project \"" << c.app.Document().GetProjectName() << "\"\n";
    return false;
}
