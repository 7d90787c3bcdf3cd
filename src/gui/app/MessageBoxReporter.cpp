/*
 * Warns about broken-file reports in a message box, or only logs them when running offscreen.
 */
#include "gui/app/MessageBoxReporter.h"

#include <QApplication>
#include <QMessageBox>

void CMessageBoxReporter::Report(const QString& text)
{
    // Only consecutive repeats are dropped.
    if (text == m_lastText)
        return;
    m_lastText = text;
    if (QApplication::platformName() == QStringLiteral("offscreen")) {
        qWarning("%s", qUtf8Printable(text));
        return;
    }
    QMessageBox::warning(m_parent, QStringLiteral("Fernbrook"), text);
}
