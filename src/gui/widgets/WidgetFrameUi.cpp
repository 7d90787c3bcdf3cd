/*
 * Carries out the frame's user interaction with Qt widgets, each call running a modal dialog over
 * the parent set on the object and mapping its outcome to the frame's types. Message boxes carry
 * the product name as their title; file and folder dialogs start in the documents folder when no
 * start is given; list and project choices use this folder's own dialogs, which keep their
 * placement in the profile. A cancelled or empty outcome becomes nullopt, an empty string or an
 * empty list.
 */
#include "gui/widgets/WidgetFrameUi.h"

#include "core/app/WebLinks.h"
#include "core/text/TextFiles.h"
#include "gui/widgets/MenuListDlg.h"
#include "gui/widgets/ProjectDialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A dialog given no folder starts in the user's documents, never in the folder the program
// was started from.
QString StartFolder(const QString& start)
{
    return start.isEmpty() ? text::DocumentsFolder() : start;
}

} // namespace

void CWidgetFrameUi::ShowMessage(const QString& text)
{
    QMessageBox::information(m_parent, app::kProductName, text);
}

IFrameUi::Answer CWidgetFrameUi::Ask(const QString& text, bool rich)
{
    // Ask keeps Qt's default button; AskDefaultNo makes No the default, so Enter answers No.
    return AskWithDefault(text, rich, false);
}

IFrameUi::Answer CWidgetFrameUi::AskDefaultNo(const QString& text)
{
    return AskWithDefault(text, false, true);
}

IFrameUi::Answer CWidgetFrameUi::AskWithDefault(const QString& text, bool rich, bool defaultNo)
{
    QMessageBox box(QMessageBox::Question, app::kProductName, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    if (defaultNo)
        box.setDefaultButton(QMessageBox::No);
    // Escape, closing the box or any other result gives Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool CWidgetFrameUi::Choose(const QString& text, const QString& first, const QString& second)
{
    // Two custom buttons with the first as default; any other way of closing, the second button or
    // Escape included, returns false.
    QMessageBox box(QMessageBox::Question, app::kProductName, text, QMessageBox::NoButton, m_parent);
    QPushButton* accept = box.addButton(first, QMessageBox::AcceptRole);
    box.addButton(second, QMessageBox::RejectRole);
    box.setDefaultButton(accept);
    box.exec();
    return box.clickedButton() == accept;
}

std::optional<QString> CWidgetFrameUi::AskText(const QString& title, const QString& prompt,
                                               const QString& initial)
{
    bool ok = false;
    // ok tells a cancel apart from an accepted empty text.
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString CWidgetFrameUi::ChooseOpenFile(const QString& title, const QString& filter, const QString& start)
{
    // An empty result means the dialog was cancelled.
    return QFileDialog::getOpenFileName(m_parent, title, StartFolder(start), filter, nullptr,
                                        QFileDialog::ReadOnly);
}

QString CWidgetFrameUi::ChooseSaveFile(const QString& title, const QString& filter,
                                       const QString& defaultExtension, const QString& start)
{
    // A dialog object rather than the static helper, so that a default suffix can be set for a
    // name typed without an extension.
    QFileDialog dialog(m_parent, title, StartFolder(start), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultExtension);
    // A cancel, or an accept with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString CWidgetFrameUi::ChooseFolder(const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(m_parent, title, StartFolder(start));
}

QStringList CWidgetFrameUi::ChooseOpenFiles(const QString& title, const QString& filter, const QString& start)
{
    return QFileDialog::getOpenFileNames(m_parent, title, StartFolder(start), filter, nullptr,
                                         QFileDialog::ReadOnly);
}

std::optional<int> CWidgetFrameUi::ChooseFromList(const QString& title, const QString& prompt,
                                                  const QStringList& entries)
{
    // Row 0 starts selected; the dialog saves its placement when it is destroyed on return.
    CMenuListDlg dialog(m_profile, entries, title, prompt, 0, m_parent);
    // An accept with no current row gives -1 and is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.Selection() < 0)
        return std::nullopt;
    return dialog.Selection();
}

void CWidgetFrameUi::ShowTextList(const QString& title, const QString& prompt, const QString& text)
{
    // A plain read-only text dialog with only Close; Close has the reject role, hence the
    // connection to reject.
    QDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    auto* label = new QLabel(prompt, &dialog);
    auto* edit = new QPlainTextEdit(text, &dialog);
    edit->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit, 1);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Default size only; this dialog keeps no placement.
    dialog.resize(460, 320);
    dialog.exec();
}

std::optional<IFrameUi::ProjectChoice> CWidgetFrameUi::ChooseProjectToOpen(const QStringList& projects)
{
    // The dialog gets this object as its frame UI, so its Browse button calls ChooseOpenFile here.
    CProjectOpenDlg dialog(m_profile, *this, projects, m_parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // A browsed path takes precedence over the list, even though Browse closes the dialog as
    // rejected.
    if (!dialog.BrowsedPath().isEmpty())
        return ProjectChoice{QString(), dialog.BrowsedPath()};
    // An accept with no selected project counts as no choice.
    if (!accepted || dialog.SelectedName().isEmpty())
        return std::nullopt;
    return ProjectChoice{dialog.SelectedName(), QString()};
}

std::optional<QString> CWidgetFrameUi::ChooseProjectSaveName(const QStringList& projects)
{
    CProjectSaveAsDlg dialog(m_profile, *this, projects, m_parent);
    // Name is set only by an accept that passed the name check.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Name();
}

void CWidgetFrameUi::OpenBrowser(const QString& url)
{
    // Tolerant mode lets Qt repair common mistakes in the address text.
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

bool CWidgetFrameUi::SetClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a clipboard object the call reports failure.
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

bool CWidgetFrameUi::GetClipboardText(QString& text)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // Empty or non-text clipboard contents leave text unchanged and return false.
    if (!data || !data->hasText())
        return false;
    text = data->text();
    return true;
}
