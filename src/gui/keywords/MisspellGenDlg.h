/*
 * Declares the misspelling dialog. Its settings object is the one store of the switches, and its
 * accessors expose the four check boxes.
 */
#pragma once

#include "core/keywords/KeywordDialogSettings.h"

#include <QDialog>

class CProfile;
class QCheckBox;

// Which kinds of misspelling to produce; OK stores the four switches.
class CMisspellGenDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMisspellGenDlg(CProfile& profile, QWidget* parent = nullptr);

    // Reads the settings, not the boxes, so new ticks show here only after OK.
    MisspellSwitches Switches() const { return m_settings.Switches(); }
    QCheckBox* DuplicateBox() const { return m_duplicate; }
    QCheckBox* SwappedBox() const { return m_swapped; }
    QCheckBox* MissingBox() const { return m_missing; }
    QCheckBox* QwertyBox() const { return m_qwerty; }

    void accept() override;

private:
    CMisspellSettings m_settings;
    QCheckBox* m_duplicate;
    QCheckBox* m_swapped;
    QCheckBox* m_missing;
    QCheckBox* m_qwerty;
};
