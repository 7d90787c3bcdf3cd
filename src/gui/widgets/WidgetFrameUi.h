/*
 * Declares the widget-based frame UI. It is built with the profile that its list and project
 * dialogs use for their placements and name history. SetParent gives the window the dialogs open
 * over; until it is called the parent is null.
 */
#pragma once

#include "core/app/FrameUi.h"

class CProfile;
class QWidget;

// The main window's questions and choices as message boxes, file dialogs and the project dialogs;
// addresses go to the desktop's browser.
class CWidgetFrameUi : public IFrameUi
{
public:
    explicit CWidgetFrameUi(CProfile& profile) : m_profile(profile) {}
    // The pointer is kept only to serve as the parent of the dialogs and may be changed at any
    // time.
    void SetParent(QWidget* parent) { m_parent = parent; }

    void ShowMessage(const QString& text) override;
    Answer Ask(const QString& text, bool rich) override;
    bool Choose(const QString& text, const QString& first, const QString& second) override;
    Answer AskDefaultNo(const QString& text) override;
    std::optional<QString> AskText(const QString& title, const QString& prompt,
                                   const QString& initial) override;
    QString ChooseOpenFile(const QString& title, const QString& filter, const QString& start) override;
    QString ChooseSaveFile(const QString& title, const QString& filter, const QString& defaultExtension,
                           const QString& start) override;
    QString ChooseFolder(const QString& title, const QString& start) override;
    QStringList ChooseOpenFiles(const QString& title, const QString& filter, const QString& start) override;
    std::optional<int> ChooseFromList(const QString& title, const QString& prompt,
                                      const QStringList& entries) override;
    void ShowTextList(const QString& title, const QString& prompt, const QString& text) override;
    std::optional<ProjectChoice> ChooseProjectToOpen(const QStringList& projects) override;
    std::optional<QString> ChooseProjectSaveName(const QStringList& projects) override;
    void OpenBrowser(const QString& url) override;
    bool SetClipboardText(const QString& text) override;
    bool GetClipboardText(QString& text) override;

private:
    // Shared body of Ask and AskDefaultNo: rich picks rich text over plain, and defaultNo makes No
    // the default button.
    Answer AskWithDefault(const QString& text, bool rich, bool defaultNo);

    // Held by reference, so the profile must outlive this object; it is passed on to each list and
    // project dialog.
    CProfile& m_profile;
    QWidget* m_parent = nullptr;
};
