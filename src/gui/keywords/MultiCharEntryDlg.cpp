/*
 * Asks which characters to remove from keywords. The editable history box and the preset list both
 * feed one settings object: picking a preset writes its characters into the box, and editing the
 * box turns the preset to custom. The stored choices are loaded into the widgets on first show. OK
 * writes back the text, the three control-character ticks and the position, then closes.
 */
#include "gui/keywords/MultiCharEntryDlg.h"

#include "gui/widgets/PersistentComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

CMultiCharEntryDlg::CMultiCharEntryDlg(CProfile& profile, QWidget* parent)
    : QDialog(parent), m_settings(profile)
{
    setObjectName(QStringLiteral("multiCharEntryDlg"));
    setWindowTitle(CCharacterRemovalSettings::DefaultTitle());
    // The box keeps its history in the profile, under the history section of the settings.
    m_characters = new CPersistentComboBox(profile, m_settings.History().Section(), 100, false, this);
    m_characters->setObjectName(QStringLiteral("characters"));
    m_characters->setMinimumWidth(320);
    m_preset = new QComboBox(this);
    m_preset->setObjectName(QStringLiteral("preset"));
    m_preset->addItems(CCharacterRemovalSettings::PresetNames());
    m_tab = new QCheckBox(QStringLiteral("Include <Tab>"), this);
    m_tab->setObjectName(QStringLiteral("addTab"));
    m_cr = new QCheckBox(QStringLiteral("Include <Carriage Return>"), this);
    m_cr->setObjectName(QStringLiteral("addCr"));
    m_lf = new QCheckBox(QStringLiteral("Include <Line Feed>"), this);
    m_lf->setObjectName(QStringLiteral("addLf"));
    m_position = new QComboBox(this);
    m_position->setObjectName(QStringLiteral("position"));
    m_position->addItems(CCharacterRemovalSettings::PositionNames());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* group = new QGroupBox(QStringLiteral("Preselected Sets && Other Options"), this);
    auto* options = new QGridLayout(group);
    options->addWidget(m_preset, 0, 0);
    options->addWidget(m_tab, 0, 1);
    options->addWidget(m_cr, 1, 1);
    options->addWidget(m_lf, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Please type in the characters you want to remove from the keyword phrases"), this));
    layout->addWidget(m_characters);
    layout->addWidget(group);
    layout->addWidget(new QLabel(QStringLiteral("Remove these characters only if they occur"), this));
    layout->addWidget(m_position);
    layout->addWidget(buttons);

    // activated fires only for a choice made by the user, not for the setCurrentIndex calls in
    // showEvent or EditCharacters.
    connect(m_preset, &QComboBox::activated, this, &CMultiCharEntryDlg::ChoosePreset);
    // textEdited fires only on typing and textActivated on picking a history entry; both make the
    // text custom.
    connect(m_characters->lineEdit(), &QLineEdit::textEdited, this, &CMultiCharEntryDlg::EditCharacters);
    connect(m_characters, &QComboBox::textActivated, this, &CMultiCharEntryDlg::EditCharacters);
}

void CMultiCharEntryDlg::showEvent(QShowEvent* event)
{
    // Changes made through Settings() before the first show are what the widgets start with.
    if (!m_prepared) {
        m_prepared = true;
        m_preset->setCurrentIndex(m_settings.Preset());
        m_characters->setEditText(m_settings.Characters());
        m_tab->setChecked(m_settings.addTab);
        m_cr->setChecked(m_settings.addCr);
        m_lf->setChecked(m_settings.addLf);
        const ChoiceList positions = m_settings.PositionChoices();
        m_position->setCurrentIndex(positions.selected);
        // A disabled position box keeps the position that the settings selected.
        m_position->setEnabled(positions.enabled);
    }
    QDialog::showEvent(event);
}

void CMultiCharEntryDlg::ChoosePreset(int preset)
{
    m_settings.ChoosePreset(preset);
    // The box's own signals stay quiet while its text is set from the preset.
    const QSignalBlocker blocker(m_characters);
    m_characters->setEditText(m_settings.Characters());
}

void CMultiCharEntryDlg::EditCharacters(const QString& characters)
{
    m_settings.EditCharacters(characters);
    const QSignalBlocker blocker(m_preset);
    // Any edit marks the preset as custom, even one that matches a preset's set.
    m_preset->setCurrentIndex(CCharacterRemovalSettings::kCustomPreset);
}

void CMultiCharEntryDlg::accept()
{
    // Text put in without typing (a paste through the menu) counts as typed.
    if (m_characters->currentText() != m_settings.Characters())
        m_settings.EditCharacters(m_characters->currentText());
    m_settings.addTab = m_tab->isChecked();
    m_settings.addCr = m_cr->isChecked();
    m_settings.addLf = m_lf->isChecked();
    // The box records the text in its history before the settings take the position and store the
    // choices.
    m_characters->CommitText();
    m_settings.Accept(m_position->currentIndex());
    QDialog::accept();
}
