/*
 * Implements the keyword database's user-interface calls by forwarding text prompts, messages and
 * the error list to the frame's dialogs. It also keeps at most one progress dialog alive, from
 * BeginProgress until EndProgress or destruction.
 */
#include "gui/kwdb/WidgetKwDbUi.h"

#include "core/app/FrameUi.h"
#include "core/app/WebLinks.h"

#include <QProgressDialog>

CWidgetKwDbUi::~CWidgetKwDbUi()
{
    EndProgress();
}

std::optional<QString> CWidgetKwDbUi::AskText(const QString& title, const QString& prompt)
{
    return m_ui.AskText(title, prompt, QString());
}

void CWidgetKwDbUi::ShowMessage(const QString& text)
{
    m_ui.ShowMessage(text);
}

void CWidgetKwDbUi::ShowErrorList(const QString& prompt, const QString& text)
{
    m_ui.ShowTextList(app::kProductName, prompt, text);
}

void CWidgetKwDbUi::BeginProgress(const QString& title)
{
    EndProgress();
    // Any running dialog is destroyed first. The new one runs from 0 to 100, is modal to the
    // parent window and appears only after 300 ms.
    m_progress = new QProgressDialog(title, QStringLiteral("Cancel"), 0, 100, m_parent);
    m_progress->setObjectName(QStringLiteral("kwdbProgress"));
    m_progress->setWindowTitle(title.isEmpty() ? app::kProductName : title);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(300);
    m_progress->setValue(0);
}

void CWidgetKwDbUi::SetProgressTitle(const QString& title)
{
    if (m_progress)
        m_progress->setLabelText(title);
}

bool CWidgetKwDbUi::SetProgress(int percent)
{
    // With no dialog open, the loop is never cancelled.
    if (!m_progress)
        return true;
    // Told after every entry: the window repaints only when the percentage moves.
    if (percent != m_progress->value())
        m_progress->setValue(percent);
    // Returns false once Cancel has been pressed, telling the loop to stop.
    return !m_progress->wasCanceled();
}

void CWidgetKwDbUi::EndProgress()
{
    delete m_progress;
    m_progress = nullptr;
}
