/*
 * Shows two history combo boxes, prefilled from CFindAndReplaceSettings, in a form with OK and
 * Cancel. On OK the typed texts are committed to each box and passed to the settings' Accept.
 * Cancel leaves both alone. Find and Replacement read back from the settings, not from the boxes.
 */
#include "gui/keywords/FindAndReplaceDlg.h"

#include "core/settings/ProfileKeys.h"
#include "gui/widgets/PersistentComboBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {
constexpr int kHistoryBound = 100;
}

CFindAndReplaceDlg::CFindAndReplaceDlg(CProfile& profile, QWidget* parent)
    : QDialog(parent), m_settings(profile)
{
    setObjectName(QStringLiteral("findAndReplaceDlg"));
    setWindowTitle(CFindAndReplaceSettings::DefaultTitle());
    // Find and replacement use separate ProfileKeys entries, so their histories never mix.
    m_find = new CPersistentComboBox(profile, ProfileKeys::KwFind.key, kHistoryBound, false, this);
    m_find->setObjectName(QStringLiteral("find"));
    // The edit text starts at the settings' last stored value.
    m_find->setEditText(m_settings.Find());
    m_replace = new CPersistentComboBox(profile, ProfileKeys::KwReplaceWith.key, kHistoryBound, false, this);
    m_replace->setObjectName(QStringLiteral("replace"));
    m_replace->setEditText(m_settings.Replacement());
    m_find->setMinimumWidth(280);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Find: "), m_find);
    form->addRow(QStringLiteral("Replace with: "), m_replace);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CFindAndReplaceDlg::accept()
{
    // The texts are taken before CommitText runs, so Accept gets what was on screen whatever
    // committing does to the boxes.
    const QString find = m_find->currentText();
    const QString replacement = m_replace->currentText();
    m_find->CommitText();
    m_replace->CommitText();
    m_settings.Accept(find, replacement);
    // Called only after the settings are stored, so the dialog closes as Accepted with Find and
    // Replacement already updated.
    QDialog::accept();
}
