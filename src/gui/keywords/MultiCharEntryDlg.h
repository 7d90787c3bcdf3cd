#pragma once

#include "core/keywords/KeywordDialogSettings.h"

#include <QDialog>

class CPersistentComboBox;
class CProfile;
class QCheckBox;
class QComboBox;

// The characters to remove from keywords: typed, or one of the preset sets, with TAB, CR and LF on
// request, and where they must occur. OK stores every choice.
class CMultiCharEntryDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMultiCharEntryDlg(CProfile& profile, QWidget* parent = nullptr);

    CCharacterRemovalSettings& Settings() { return m_settings; }
    // The characters followed by TAB, CR and LF as ticked.
    QString Result() const { return m_settings.Result(); }
    TermPosition Position() const { return static_cast<TermPosition>(m_settings.Position()); }

    CPersistentComboBox* CharactersBox() const { return m_characters; }
    QComboBox* PresetBox() const { return m_preset; }
    QComboBox* PositionBox() const { return m_position; }
    QCheckBox* TabBox() const { return m_tab; }
    QCheckBox* CrBox() const { return m_cr; }
    QCheckBox* LfBox() const { return m_lf; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChoosePreset(int preset);
    void EditCharacters(const QString& characters);

    CCharacterRemovalSettings m_settings;
    CPersistentComboBox* m_characters;
    QComboBox* m_preset;
    QCheckBox* m_tab;
    QCheckBox* m_cr;
    QCheckBox* m_lf;
    QComboBox* m_position;
    bool m_prepared = false;
};
