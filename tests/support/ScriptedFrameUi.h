/*
 * Plays the user of the main window in tests. Each IFrameUi call records what it was shown in a
 * public list and takes its answer from the front of a public queue filled beforehand. A test
 * pushes answers in the order the code under test will ask, then reads the lists. Some queues
 * serve several calls: files feeds both open and save dialogs, and answers feeds both kinds of
 * question.
 */
#pragma once

#include "core/app/FrameUi.h"

#include <QQueue>
#include <QStringList>

// The main window's user, answering from queues filled in advance and keeping what it was told
// and asked. An empty queue answers Cancel, no text, no file and no choice.
class ScriptedFrameUi : public IFrameUi
{
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    Answer Ask(const QString& text, bool) override
    {
        questions.append(text);
        // The default-button flag is ignored; every answer comes from the queue.
        return answers.isEmpty() ? Answer::Cancel : answers.dequeue();
    }
    Answer AskDefaultNo(const QString& text) override
    {
        defaultNoQuestions.append(text);
        // The question lands in both lists and takes its answer from the same queue as Ask: with
        // answers {Yes, No}, AskDefaultNo then Ask give Yes, then No.
        return Ask(text, false);
    }
    std::optional<QString> AskText(const QString& title, const QString& prompt, const QString&) override
    {
        textPrompts.append(title + QStringLiteral(": ") + prompt);
        if (texts.isEmpty())
            return std::nullopt;
        return texts.dequeue();
    }
    QString ChooseOpenFile(const QString& title, const QString&, const QString& start) override
    {
        fileDialogs.append(title + QStringLiteral(" @ ") + start);
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QString ChooseSaveFile(const QString& title, const QString&, const QString&,
                           const QString& start) override
    {
        fileDialogs.append(title + QStringLiteral(" @ ") + start);
        // Open and save dialogs take turns on the one files queue, so a test expecting an open
        // then a save enqueues the two names in that order.
        return files.isEmpty() ? QString() : files.dequeue();
    }
    // Unlike the file dialogs, a folder choice is not recorded.
    QString ChooseFolder(const QString&, const QString&) override
    {
        return folders.isEmpty() ? QString() : folders.dequeue();
    }
    QStringList ChooseOpenFiles(const QString& title, const QString& filter, const QString& start) override
    {
        // The dialog is recorded here only when a list was queued; otherwise the call goes to the
        // base class.
        if (!fileLists.isEmpty()) {
            fileDialogs.append(title + QStringLiteral(" @ ") + start);
            return fileLists.dequeue();
        }
        return IFrameUi::ChooseOpenFiles(title, filter, start);
    }
    std::optional<int> ChooseFromList(const QString& title, const QString& prompt,
                                      const QStringList& entries) override
    {
        listDialogs.append(title + QStringLiteral(": ") + prompt);
        // Overwritten on each call, so it holds only the entries of the last list.
        listEntries = entries;
        if (listChoices.isEmpty())
            return std::nullopt;
        return listChoices.dequeue();
    }
    void ShowTextList(const QString& title, const QString& prompt, const QString& text) override
    {
        textLists.append(title + QStringLiteral(": ") + prompt + QStringLiteral("\n") + text);
    }
    std::optional<ProjectChoice> ChooseProjectToOpen(const QStringList& projects) override
    {
        // Both project dialogs write listedProjects, so it shows the list of whichever was called
        // last.
        listedProjects = projects;
        if (projectsToOpen.isEmpty())
            return std::nullopt;
        return projectsToOpen.dequeue();
    }
    std::optional<QString> ChooseProjectSaveName(const QStringList& projects) override
    {
        listedProjects = projects;
        if (saveNames.isEmpty())
            return std::nullopt;
        return saveNames.dequeue();
    }
    void OpenBrowser(const QString& url) override { openedUrls.append(url); }
    bool SetClipboardText(const QString& text) override
    {
        clipboard = text;
        return true;
    }
    bool GetClipboardText(QString& text) override
    {
        // An empty clipboard reads as failure: after SetClipboardText(""), GetClipboardText
        // returns false and leaves text unchanged.
        if (clipboard.isEmpty())
            return false;
        text = clipboard;
        return true;
    }

    QQueue<Answer> answers;
    QQueue<QString> texts;
    QQueue<QString> files;
    QQueue<QString> folders;
    QQueue<QStringList> fileLists; // answers of the multiple file choice, before single files
    QQueue<int> listChoices;
    QQueue<ProjectChoice> projectsToOpen;
    QQueue<QString> saveNames;

    QStringList messages;
    QStringList questions;          // every question, in order
    QStringList defaultNoQuestions; // of them, those asked with No as the default button
    QStringList textPrompts;
    QStringList openedUrls;
    QStringList listedProjects;
    QStringList fileDialogs; // title @ start folder
    QStringList listDialogs; // title: prompt
    QStringList listEntries; // of the last list choice
    QStringList textLists;   // title: prompt, then the text
    QString clipboard;
};
