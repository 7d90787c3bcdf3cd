#pragma once

#include "core/kwdb/KwDbUi.h"

#include <QPointer>

class IFrameUi;
class QProgressDialog;
class QWidget;

// The keyword database's questions as the window's dialogs: "{UITEXT:...}" prompts as text
// entries, messages as message boxes, the error list as a read-only text and the progress of
// long loops on the window's thread as a progress window with Cancel.
class CWidgetKwDbUi : public IKwDbUi
{
public:
    explicit CWidgetKwDbUi(IFrameUi& ui) : m_ui(ui) {}
    ~CWidgetKwDbUi() override;
    void SetParent(QWidget* parent) { m_parent = parent; }

    std::optional<QString> AskText(const QString& title, const QString& prompt) override;
    void ShowMessage(const QString& text) override;
    void ShowErrorList(const QString& prompt, const QString& text) override;
    void BeginProgress(const QString& title) override;
    void SetProgressTitle(const QString& title) override;
    bool SetProgress(int percent) override;
    void EndProgress() override;

private:
    IFrameUi& m_ui;
    QPointer<QWidget> m_parent;
    QProgressDialog* m_progress = nullptr;
};
