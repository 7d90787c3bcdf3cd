/*
 * Creates, lists, shows and copies the projects of the data directory, and shows or appends to
 * their five keyword lists A to E. Each verb takes its project name and refuses leftover arguments
 * with a usage error. It then opens the project through OpenCliProject and changes the stored
 * project only through SaveProjectAs, SaveProjectCopyAs or SaveCliProject. NewProjectName is
 * shared by "project new" and "project copy": it cleans the typed name and refuses one already
 * stored, so neither verb replaces an existing project.
 */
#include "cli/CliProject.h"
#include "cli/CliVerbs.h"
#include "core/app/ApplicationContext.h"
#include "core/app/ProjectStore.h"
#include "core/keywords/ListOperations.h"
#include "core/text/TextFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The cleaned name, or empty after telling the user why not. A name that cleaning changed is
// told, so that the user knows which name the other verbs will find.
QString NewProjectName(CliContext& c, const QString& typed)
{
    // An empty result means that nothing usable was left of the typed name.
    const QString name = app::CleanProjectName(typed);
    if (name.isEmpty()) {
        c.err << "Invalid or empty project name\n";
        return QString();
    }
    // There is no question to ask here, so an existing project is never overwritten.
    if (QFileInfo::exists(app::GetProjectFilePath(c.app.Document().DataDirectory(), name, QString(), true))) {
        c.err << "Project \"" << name << "\" already exists\n";
        return QString();
    }
    // The notice goes to err, so that out carries only the stored name.
    if (name != typed)
        c.err << "The project is stored as \"" << name << "\"\n";
    return name;
}

int ProjectList(CliContext& c)
{
    if (!c.args.isEmpty())
        return c.UsageError();
    for (const QString& name : app::ListProjects(c.app.Document().DataDirectory(), QString()))
        c.out << name << "\n";
    return kExitOk;
}

int ProjectNew(CliContext& c)
{
    // The true argument accepts the name as a plain first argument as well as through --project,
    // as the usage text shows; "report" passes false and takes only --project.
    const QString typed = TakeProjectName(c, true);
    if (typed.isEmpty() || !c.args.isEmpty())
        return c.UsageError();
    const QString name = NewProjectName(c, typed);
    // A failed save ends the verb without a message of its own here.
    if (name.isEmpty() || !c.app.Document().SaveProjectAs(name))
        return kExitFailed;
    // The stored name is printed so that a script can pass it to the other verbs.
    c.out << name << "\n";
    return kExitOk;
}

int ProjectShow(CliContext& c)
{
    const QString name = TakeProjectName(c, true);
    if (name.isEmpty() || !c.args.isEmpty())
        return c.UsageError();
    if (!OpenCliProject(c, name))
        return kExitFailed;
    const CKelpieDoc& doc = c.app.Document();
    c.out << "region: " << doc.m_marketRegion << "\n";
    c.out << "language: " << doc.m_language << "\n";
    c.out << "pivot: " << doc.m_searchResults.GetPivot() << "\n";
    for (int row = 0; row < doc.m_searchResults.GetRowCount(); ++row)
        c.out << "keyword: " << doc.m_searchResults.GetText(row, QStringLiteral("Keyword")) << "\n";
    c.out << "sites: " << doc.m_sitePopData.GetRowCount() << "\n";
    // Index 0 to 4 of letters names lists A to E, in the same order as m_keywordLists.
    const char letters[] = "ABCDE";
    for (int list = 0; list < 5; ++list)
        c.out << "list " << letters[list] << ": " << doc.m_keywordLists[size_t(list)].GetSize() << "\n";
    return kExitOk;
}

int ProjectCopy(CliContext& c)
{
    const QString from = TakeProjectName(c, true);
    if (from.isEmpty() || c.args.size() != 1)
        return c.UsageError();
    if (!OpenCliProject(c, from, ProjectUse::Write))
        return kExitFailed;
    // The new name is checked only after the source has opened, so an unknown source fails before
    // the new name is looked at.
    const QString name = NewProjectName(c, c.args.first());
    if (name.isEmpty() || !c.app.Document().SaveProjectCopyAs(name))
        return kExitFailed;
    c.out << name << "\n";
    return kExitOk;
}

int ListVerb(CliContext& c, bool add)
{
    QString letter = c.TakeOption(QStringLiteral("--list"));
    const QString name = TakeProjectName(c, true);
    // The list letter comes from --list; otherwise it is the first argument left after the project
    // name.
    if (letter.isEmpty() && !c.args.isEmpty())
        letter = c.args.takeFirst();
    // KeywordListIndex is negative for any letter outside A..E, including an empty one, so a
    // missing letter is a usage error.
    if (name.isEmpty() || !c.args.isEmpty() || KeywordListIndex(letter) < 0)
        return c.UsageError();
    if (!OpenCliProject(c, name, add ? ProjectUse::Write : ProjectUse::Read))
        return kExitFailed;
    CUndoStringArray& list = c.app.Document().m_keywordLists[size_t(KeywordListIndex(letter))];
    if (!add) {
        const CKeywordEntries& entries = list.Stored();
        QString line;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // The line is emptied and reused for each entry, and AppendTo writes entry i into it.
            line.truncate(0);
            entries.AppendTo(line, i);
            c.out << line << "\n";
        }
        return kExitOk;
    }
    QFile input;
    // readAll below reads until the end of standard input, so the verb waits until the input is
    // closed.
    if (!input.open(stdin, QIODevice::ReadOnly))
        return c.Fail(QStringLiteral("Cannot read the standard input"));
    // Read as every keyword verb and the windows read keywords: lines cut at CR and LF.
    CNoProgress quiet;
    // CNoProgress keeps the import silent; the list is saved with the project only afterwards.
    keywords::AddEntriesFromText(list, text::DecodeKeywordText(input.readAll()), quiet);
    return SaveCliProject(c) ? kExitOk : kExitFailed;
}

const CliVerbRegistration listReg("project list", "", "the names of the projects in the data directory",
                                  ProjectList);
const CliVerbRegistration newReg("project new", "NAME | --project NAME",
                                 "create and save a project (prints the name it is stored under)",
                                 ProjectNew);
const CliVerbRegistration showReg("project show", "NAME | --project NAME",
                                  "region, language, keywords and counts of a project", ProjectShow);
const CliVerbRegistration copyReg("project copy", "NAME NEWNAME | --project NAME NEWNAME",
                                  "save a project under a new name", ProjectCopy);
const CliVerbRegistration listShowReg("list show", "NAME A..E | --project NAME --list A..E",
                                      "the entries of a keyword list",
                                      [](CliContext& c) { return ListVerb(c, false); });
const CliVerbRegistration listAddReg("list add", "NAME A..E | --project NAME --list A..E",
                                     "append the lines of stdin to a keyword list and save",
                                     [](CliContext& c) { return ListVerb(c, true); });

} // namespace
