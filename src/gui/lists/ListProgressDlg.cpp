/*
 * Shows a window-modal progress dialog between Begin and End, and lets events run on each Step so
 * the user can press Cancel.
 */
#include "gui/lists/ListProgressDlg.h"

#include <QCoreApplication>
#include <QProgressDialog>

CListProgressDlg::~CListProgressDlg()
{
    End();
}

void CListProgressDlg::Begin(const QString& title)
{
    End();
    m_dialog = new QProgressDialog(title, QStringLiteral("Cancel"), 0, 100, m_parent);
    m_dialog->setObjectName(QStringLiteral("listProgress"));
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setValue(0);
}

bool CListProgressDlg::Step(int percent)
{
    if (!m_dialog)
        return true;
    if (percent != m_dialog->value())
        m_dialog->setValue(percent);
    QCoreApplication::processEvents();
    // The pointer is checked again because events processed here can close and delete the dialog;
    // the QPointer then reads null and the work goes on.
    return m_dialog && !m_dialog->wasCanceled();
}

void CListProgressDlg::End()
{
    // The QPointer nulls itself after the delete, so a second End, such as the one in the
    // destructor, does nothing.
    delete m_dialog;
}
