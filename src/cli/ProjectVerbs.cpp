#include "cli/CliProject.h"
#include "cli/CliReporter.h"
#include "cli/CliVerbs.h"
#include "core/app/KelpieDoc.h"
#include "core/app/ProjectStore.h"

#include <QFile>
#include <QFileInfo>

namespace {

int ListIndex(const QString& letter)
{
    static const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D"), QStringLiteral("E")};
    return int(letters.indexOf(letter.toUpper()));
}

// The cleaned name, or empty after telling the user why not.
QString NewProjectName(CliContext& c, CliProject& project, const QString& typed)
{
    const QString name = CleanProjectName(typed);
    if (name.isEmpty()) {
        c.err << "Invalid or empty project name\n";
        return QString();
    }
    // There is no question to ask here, so an existing project is never overwritten.
    if (QFileInfo::exists(GetProjectFilePath(project.doc.DataDirectory(), name, QString(), true))) {
        c.err << "Project \"" << name << "\" already exists\n";
        return QString();
    }
    return name;
}

int ProjectList(CliContext& c)
{
    CliProject project(c);
    for (const QString& name : ListProjects(project.doc.DataDirectory(), QString()))
        c.out << name << "\n";
    return 0;
}

int ProjectNew(CliContext& c)
{
    CliProject project(c);
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli project new NAME [--data-dir DIR]\n";
        return 2;
    }
    const QString name = NewProjectName(c, project, c.args.first());
    if (name.isEmpty())
        return 1;
    if (!project.doc.SaveProjectAs(name))
        return 1;
    c.out << name << "\n";
    return 0;
}

int ProjectShow(CliContext& c)
{
    CliProject project(c);
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli project show NAME [--data-dir DIR]\n";
        return 2;
    }
    if (!project.doc.OpenProject(c.args.first()))
        return 1;
    const CKelpieDoc& doc = project.doc;
    c.out << "region: " << doc.m_marketRegion << "\n";
    c.out << "language: " << doc.m_language << "\n";
    c.out << "pivot: " << doc.m_searchResults.GetPivot() << "\n";
    for (int row = 0; row < doc.m_searchResults.GetRowCount(); ++row)
        c.out << "keyword: " << doc.m_searchResults.GetText(row, QStringLiteral("Keyword")) << "\n";
    c.out << "sites: " << doc.m_sitePopData.GetRowCount() << "\n";
    const char letters[] = "ABCDE";
    for (int list = 0; list < 5; ++list)
        c.out << "list " << letters[list] << ": " << doc.m_keywordLists[size_t(list)].GetSize() << "\n";
    return 0;
}

int ProjectCopy(CliContext& c)
{
    CliProject project(c);
    if (c.args.size() != 2) {
        c.err << "Usage: fernbrook-cli project copy NAME NEWNAME [--data-dir DIR]\n";
        return 2;
    }
    if (!project.doc.OpenProject(c.args[0]))
        return 1;
    const QString name = NewProjectName(c, project, c.args[1]);
    if (name.isEmpty() || !project.doc.SaveProjectCopyAs(name))
        return 1;
    c.out << name << "\n";
    return 0;
}

int ListVerb(CliContext& c, bool add)
{
    CliProject project(c);
    if (c.args.size() != 2 || ListIndex(c.args[1]) < 0) {
        c.err << "Usage: fernbrook-cli list show|add NAME A..E [--data-dir DIR]\n";
        return 2;
    }
    if (!project.doc.OpenProject(c.args[0]))
        return 1;
    CUndoStringArray& list = project.doc.m_keywordLists[size_t(ListIndex(c.args[1]))];
    if (!add) {
        for (const QString& entry : list.Entries())
            c.out << entry << "\n";
        return 0;
    }
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(input.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the final line break
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        list.Add(line);
    }
    list.SaveSnapshot();
    return project.doc.DoFileSave() == CBrickyardDoc::PlainSave::Saved ? 0 : 1;
}

const CliVerbRegistration
    listReg("project list", "  project list [--data-dir DIR]                  project names", ProjectList);
const CliVerbRegistration newReg("project new",
                                 "  project new NAME [--data-dir DIR]              create and save a project",
                                 ProjectNew);
const CliVerbRegistration
    showReg("project show",
            "  project show NAME [--data-dir DIR]             region, language, keywords, counts",
            ProjectShow);
const CliVerbRegistration
    copyReg("project copy",
            "  project copy NAME NEWNAME [--data-dir DIR]     save a project under a new name", ProjectCopy);
const CliVerbRegistration
    listShowReg("list show", "  list show NAME A..E [--data-dir DIR]           entries of a keyword list",
                [](CliContext& c) { return ListVerb(c, false); });
const CliVerbRegistration
    listAddReg("list add", "  list add NAME A..E [--data-dir DIR]            append lines of stdin and save",
               [](CliContext& c) { return ListVerb(c, true); });

} // namespace
