#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the main window asks of its user and of the desktop: message boxes, questions, text
// entry, file and folder choices, the project dialogs and the browser. The GUI answers with
// widgets; tests answer in advance and keep what was asked.
class IFrameUi
{
public:
    enum class Answer
    {
        Yes,
        No,
        Cancel
    };

    virtual ~IFrameUi() = default;

    virtual void ShowMessage(const QString& text) = 0;
    // A Yes, No and Cancel question (its text may hold simple HTML markup when rich is set).
    virtual Answer Ask(const QString& text, bool rich = false) = 0;
    // A question with two named choices (the first is the default one); true for the first. Without
    // buttons of its own a front end asks Yes (the first) or No.
    virtual bool Choose(const QString& text, const QString& /*first*/, const QString& /*second*/)
    {
        return Ask(text) == Answer::Yes;
    }
    // The same question with No as its default button: for a step that cannot be undone.
    virtual Answer AskDefaultNo(const QString& text) { return Ask(text); }
    // A single-line entry; none when cancelled.
    virtual std::optional<QString> AskText(const QString& title, const QString& prompt,
                                           const QString& initial) = 0;
    // A file to open or to save, or a folder; empty when cancelled.
    virtual QString ChooseOpenFile(const QString& title, const QString& filter, const QString& start) = 0;
    // Adds the default extension to a name typed without one; asks before overwriting.
    virtual QString ChooseSaveFile(const QString& title, const QString& filter,
                                   const QString& defaultExtension, const QString& start) = 0;
    virtual QString ChooseFolder(const QString& title, const QString& start) = 0;
    // One or more files to open; empty when cancelled.
    virtual QStringList ChooseOpenFiles(const QString& title, const QString& filter, const QString& start)
    {
        const QString path = ChooseOpenFile(title, filter, start);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    // The list choice dialog: the index of the chosen entry, none when cancelled.
    virtual std::optional<int> ChooseFromList(const QString& title, const QString& prompt,
                                              const QStringList& entries) = 0;
    // A long text to read and copy, not to change (the read-only multi-row dialog).
    virtual void ShowTextList(const QString& title, const QString& prompt, const QString& text)
    {
        ShowMessage(prompt + QStringLiteral("\n\n") + text);
    }

    // The project dialogs over the project list. Open returns a name, or the path of a file
    // chosen with "Browse..." (absolute), or none; save-as returns the cleaned name or none.
    struct ProjectChoice
    {
        QString name;
        QString browsedPath;
    };
    virtual std::optional<ProjectChoice> ChooseProjectToOpen(const QStringList& projects) = 0;
    virtual std::optional<QString> ChooseProjectSaveName(const QStringList& projects) = 0;

    // Hands an address (already prepared) to the desktop's browser.
    virtual void OpenBrowser(const QString& url) = 0;

    // The clipboard's text; false when it cannot be used or holds no text.
    virtual bool SetClipboardText(const QString& text) = 0;
    virtual bool GetClipboardText(QString& text) = 0;
};
