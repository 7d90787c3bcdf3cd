/*
 * Asks for one line of text, with a history box kept in the profile under the dialog's title. On
 * OK the box commits the text first, and the dialog closes only if the box accepts it. The
 * settings then keep the value that Value() returns.
 */
#include "gui/keywords/SingleRowEntryDlg.h"

#include "gui/widgets/PersistentComboBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CSingleRowEntryDlg::CSingleRowEntryDlg(CProfile& profile, const QString& title, const QString& prompt,
                                       bool trim, QWidget* parent)
    : QDialog(parent), m_settings(profile, title, trim)
{
    setObjectName(QStringLiteral("singleRowEntryDlg"));
    setWindowTitle(m_settings.Title());
    // An empty prompt falls back to the default prompt of the settings.
    auto* label = new QLabel(prompt.isEmpty() ? CSingleRowEntrySettings::DefaultPrompt() : prompt, this);
    m_value = new CPersistentComboBox(profile, m_settings.Title(), 100, trim, this);
    m_value->setObjectName(QStringLiteral("value"));
    m_value->setMinimumWidth(300);
    // The edit field starts empty; SetValue can fill it before exec.
    m_value->setEditText(QString());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_value);
    layout->addWidget(buttons);
}

void CSingleRowEntryDlg::SetValue(const QString& value)
{
    m_value->setEditText(value);
}

void CSingleRowEntryDlg::accept()
{
    // Taken before the box commits, so the settings get the text as the user left it.
    const QString text = m_value->currentText();
    // The box keeps the history in the profile; the settings keep the value.
    if (!m_value->CommitText())
        return;
    m_settings.CommitText(text);
    QDialog::accept();
}
