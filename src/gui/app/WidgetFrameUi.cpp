/*
 * Implements IFrameUi's prompts with Qt dialogs parented to m_parent, so core code can ask for
 * answers, text, list choices, files, folders and projects without touching widgets. A cancelled
 * choice comes back as std::nullopt or an empty string. The clipboard helpers return false when
 * there is no clipboard or no text. Project choices go through CProjectOpenDlg and
 * CProjectSaveAsDlg, which receive the profile and this object.
 */
#include "gui/app/WidgetFrameUi.h"

#include "core/app/WebLinks.h"
#include "gui/app/ProjectDialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

void CWidgetFrameUi::ShowMessage(const QString& text)
{
    QMessageBox::information(m_parent, app::kProductName, text);
}

IFrameUi::Answer CWidgetFrameUi::Ask(const QString& text, bool rich)
{
    QMessageBox box(QMessageBox::Question, app::kProductName, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    // rich chooses between rendering the text as rich text and showing it literally.
    box.setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Escape, closing the box or any other result counts as Cancel.
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> CWidgetFrameUi::AskText(const QString& title, const QString& prompt,
                                               const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, initial, &ok);
    // ok is false only when the dialog is cancelled; an accepted empty text is still returned, as
    // distinct from std::nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int> CWidgetFrameUi::ChooseListEntry(const QString& title, const QString& prompt,
                                                   const QStringList& entries)
{
    bool ok = false;
    // A non-editable list that starts on the first entry. With duplicate entries indexOf gives the
    // first match: choosing the second "a" in {"a","b","a"} yields 0.
    const QString chosen = QInputDialog::getItem(m_parent, title, prompt, entries, 0, false, &ok);
    if (!ok || !entries.contains(chosen))
        return std::nullopt;
    return int(entries.indexOf(chosen));
}

QString CWidgetFrameUi::ChooseOpenFile(const QString& title, const QString& filter, const QString& start)
{
    // An empty string means the user cancelled.
    return QFileDialog::getOpenFileName(m_parent, title, start, filter, nullptr, QFileDialog::ReadOnly);
}

QString CWidgetFrameUi::ChooseSaveFile(const QString& title, const QString& filter,
                                       const QString& defaultExtension, const QString& start)
{
    // A dialog object is used instead of the static helper so a default suffix can be set: typing
    // "report" with "csv" gives "report.csv".
    QFileDialog dialog(m_parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultExtension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString CWidgetFrameUi::ChooseFolder(const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(m_parent, title, start);
}

std::optional<IFrameUi::ProjectChoice> CWidgetFrameUi::ChooseProjectToOpen(const QStringList& projects)
{
    // A browsed path takes priority over how the dialog closed. The choice carries either a path
    // with an empty name or a name with an empty path.
    CProjectOpenDlg dialog(m_profile, *this, projects, m_parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (!dialog.BrowsedPath().isEmpty())
        return ProjectChoice{QString(), dialog.BrowsedPath()};
    if (!accepted || dialog.SelectedName().isEmpty())
        return std::nullopt;
    return ProjectChoice{dialog.SelectedName(), QString()};
}

std::optional<QString> CWidgetFrameUi::ChooseProjectSaveName(const QStringList& projects)
{
    CProjectSaveAsDlg dialog(m_profile, *this, projects, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Name();
}

void CWidgetFrameUi::OpenBrowser(const QString& url)
{
    // Tolerant mode accepts common slips such as unencoded spaces; openUrl's result is not
    // checked.
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

bool CWidgetFrameUi::SetClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

bool CWidgetFrameUi::GetClipboardText(QString& text)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // On false, text is left untouched.
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return false;
    text = data->text();
    return true;
}
