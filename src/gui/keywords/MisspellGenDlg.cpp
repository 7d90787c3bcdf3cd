/*
 * Shows one check box per kind of misspelling, each ticked as the stored switches say. OK reads
 * the four boxes back into a MisspellSwitches and hands it to the settings object built on the
 * profile. Cancel leaves the stored switches unchanged.
 */
#include "gui/keywords/MisspellGenDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

CMisspellGenDlg::CMisspellGenDlg(CProfile& profile, QWidget* parent) : QDialog(parent), m_settings(profile)
{
    setObjectName(QStringLiteral("misspellGenDlg"));
    setWindowTitle(CMisspellSettings::DefaultTitle());
    const MisspellSwitches switches = m_settings.Switches();
    // Creates a box owned by the dialog, with its object name and starting tick.
    auto box = [this](const char* name, const QString& text, bool checked) {
        auto* check = new QCheckBox(text, this);
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(checked);
        return check;
    };
    m_duplicate = box("duplicate", QStringLiteral("Duplicate Characters"), switches.duplicate);
    m_swapped = box("swapped", QStringLiteral("Swapped Characters"), switches.swapped);
    m_missing = box("missing", QStringLiteral("Missing Characters"), switches.missing);
    m_qwerty = box("qwerty", QStringLiteral("QWERTY Keyboard Errors"), switches.qwerty);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* check : {m_duplicate, m_swapped, m_missing, m_qwerty})
        layout->addWidget(check);
    layout->addWidget(buttons);
}

void CMisspellGenDlg::accept()
{
    MisspellSwitches switches;
    switches.duplicate = m_duplicate->isChecked();
    switches.swapped = m_swapped->isChecked();
    switches.missing = m_missing->isChecked();
    switches.qwerty = m_qwerty->isChecked();
    // Only OK reaches this, so the settings receive new switches only when the user confirms.
    m_settings.Accept(switches);
    QDialog::accept();
}
