/*
 * Defines the program's fixed file dialogs as constant NamedFileDialog values and shows them
 * through IFrameUi. Each dialog starts from the folder the profile remembers for its extension,
 * and stores the chosen file's folder back. The three save helpers each ask with one dialog and
 * write the text only when a path came back, so a cancel never reaches the file writers.
 */
#include "core/app/FileDialogs.h"

#include "core/app/FrameUi.h"
#include "core/text/TextFiles.h"

namespace {

// Turns the UTF-8 literals into QStrings. The open flag later picks ChooseOpenFile over
// ChooseSaveFile in ShowFileDialog.
NamedFileDialog Dialog(bool open, const char* title, const char* extension, const char* filter)
{
    return {open, QString::fromUtf8(title), QString::fromUtf8(extension), QString::fromUtf8(filter)};
}

} // namespace

namespace FileDialogs {
const NamedFileDialog ImportKeywords =
    Dialog(true, "Import Keywords From", "txt", "Text Files (*.txt);;All Files (*)");
const NamedFileDialog SaveText = Dialog(false, "Save File Name", "txt", "Text Files (*.txt);;All Files (*)");
const NamedFileDialog SaveCsv = Dialog(false, "Save File Name", "csv", "CSV Files (*.csv);;All Files (*)");
const NamedFileDialog SavePdf = Dialog(false, "", "pdf", "PDF Files (*.pdf);;All Files (*)");
// The keyword database is an SQLite file, not an Access one: the dialogs say so.
const NamedFileDialog OpenDatabase =
    Dialog(true, "Open Database File", "sqlite", "Keyword Databases (*.sqlite);;All Files (*)");
const NamedFileDialog SaveHtml = Dialog(false, "Save File Name", "htm", "HTML Files (*.htm);;All Files (*)");
const NamedFileDialog CreateDatabase =
    Dialog(false, "Create New Database File", "sqlite", "Keyword Databases (*.sqlite);;All Files (*)");
const NamedFileDialog ImportCsv = Dialog(true, "CSV File", "csv", "CSV Files (*.csv);;All Files (*)");
} // namespace FileDialogs

namespace app {

QString ShowFileDialog(IFrameUi& ui, CProfile& profile, const NamedFileDialog& dialog,
                       const QString& callerPath)
{
    // The start path comes from the profile's value for this extension, with callerPath also
    // handed to InitialDialogPath.
    const QString initial = text::InitialDialogPath(profile, dialog.extension, callerPath);
    // A remembered value is a folder and a wildcard: the dialog opens in that folder.
    const QString start = initial.contains(QStringLiteral("*.")) ? text::FolderPart(initial) : initial;
    // Only save dialogs get the extension, so a name typed without one can be completed.
    const QString chosen = dialog.open
                               ? ui.ChooseOpenFile(dialog.title, dialog.filter, start)
                               : ui.ChooseSaveFile(dialog.title, dialog.filter, dialog.extension, start);
    // Only a real choice updates the profile, so a cancel leaves the remembered folder untouched.
    if (!chosen.isEmpty())
        text::RememberFileFolder(profile, dialog.extension, chosen);
    return chosen;
}

bool SaveTextFile(IFrameUi& ui, CProfile& profile, const QString& text)
{
    const QString path = ShowFileDialog(ui, profile, FileDialogs::SaveText);
    // The && short-circuits: an empty path means cancelled, so the writer is never called. A write
    // failure also gives false, so the result alone does not tell cancel from failure.
    return !path.isEmpty() && text::WriteUnicodeTextFile(path, text);
}

bool SaveCsvFile(IFrameUi& ui, CProfile& profile, const QString& text)
{
    const QString path = ShowFileDialog(ui, profile, FileDialogs::SaveCsv);
    return !path.isEmpty() && text::WriteUnicodeTextFile(path, text);
}

bool SaveHtmlFile(IFrameUi& ui, CProfile& profile, const QString& text)
{
    const QString path = ShowFileDialog(ui, profile, FileDialogs::SaveHtml);
    // The only one of the three helpers that uses the UTF-8 writer.
    return !path.isEmpty() && text::WriteUtf8TextFile(path, text);
}

} // namespace app
