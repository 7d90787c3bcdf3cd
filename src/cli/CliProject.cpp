/*
 * Turns a verb's arguments into a project name or a keyword-list index, and opens or saves the
 * application's document for the command line. OpenCliProject cleans the typed name and takes the
 * project locks for the writing uses. It listens to the document's lock-refusal signal only while
 * OpenProject runs, and it also fails when the reporter counted a read failure during the open.
 * SaveCliProject passes on the document's own save error.
 */
#include "cli/CliProject.h"

#include "cli/CliReporter.h"
#include "core/app/ApplicationContext.h"
#include "core/app/ProjectStore.h"

QString TakeProjectName(CliContext& c, bool positional)
{
    // The option is always taken first, so "--project" leaves args even when a positional name
    // follows. The first argument is used only when the option is absent and positional is true.
    const QString named = c.TakeOption(QStringLiteral("--project"));
    if (!named.isEmpty() || !positional || c.args.isEmpty())
        return named;
    return c.args.takeFirst();
}

int KeywordListIndex(const QString& letter)
{
    static const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D"), QStringLiteral("E")};
    // The text is upper-cased before the look-up: "c" gives 2, while "F" or "ab" give -1.
    return int(letters.indexOf(letter.toUpper()));
}

namespace {

// How long a writer waits for another process to finish with the project.
constexpr int kLockWaitMs = 3000;

} // namespace

bool OpenCliProject(CliContext& c, const QString& typed, ProjectUse use, bool* heldElsewhere)
{
    if (heldElsewhere)
        *heldElsewhere = false;
    const QString name = app::CleanProjectName(typed);
    if (name.isEmpty()) {
        c.err << "Invalid or empty project name\n";
        return false;
    }
    CKelpieDoc& document = c.app.Document();
    // Write waits up to kLockWaitMs for another holder and WriteNow passes 0, so it does not wait.
    // Read takes no lock.
    if (use != ProjectUse::Read)
        document.HoldProjectLocks(use == ProjectUse::Write ? kLockWaitMs : 0);
    QString refusal;
    // The connection is made just before OpenProject and dropped right after it, so only a refusal
    // raised by this open is captured into the local refusal.
    const QMetaObject::Connection locked =
        QObject::connect(&document, &CBrickyardDoc::ProjectLocked,
                         [&refusal](const QString&, const QString& why) { refusal = why; });
    // Comparing the counts catches a file that failed to read even when OpenProject still returns
    // true.
    const int reportedBefore = c.reporter.Count();
    const bool opened = document.OpenProject(name);
    QObject::disconnect(locked);
    if (!refusal.isEmpty()) {
        // The lock's refusal names the holder's process; any other refusal is a failure to lock.
        if (heldElsewhere)
            *heldElsewhere = refusal.startsWith(QStringLiteral("the project is open in another process"));
        c.err << "Cannot open the project \"" << name << "\": " << refusal << "\n";
        return false;
    }
    if (!opened || c.reporter.Count() > reportedBefore) {
        c.err << "Cannot open the project \"" << name << "\"\n";
        return false;
    }
    return true;
}

bool SaveCliProject(CliContext& c)
{
    CKelpieDoc& document = c.app.Document();
    // Only PlainSave::Saved counts as success; any other result ends in the error line.
    if (document.DoFileSave() == CBrickyardDoc::PlainSave::Saved)
        return true;
    c.err << "Cannot save the project \"" << document.GetProjectName() << "\"";
    if (!document.SaveError().isEmpty())
        c.err << ": " << document.SaveError() << "; its files are left as they were";
    c.err << "\n";
    return false;
}
