#pragma once

#include "core/keywords/KeywordDialogSettings.h"

#include <QDialog>

class CPersistentComboBox;
class CProfile;

// A text to find and its replacement, each with its own history; OK stores both.
class CFindAndReplaceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CFindAndReplaceDlg(CProfile& profile, QWidget* parent = nullptr);

    QString Find() const { return m_settings.Find(); }
    QString Replacement() const { return m_settings.Replacement(); }
    CPersistentComboBox* FindBox() const { return m_find; }
    CPersistentComboBox* ReplaceBox() const { return m_replace; }

    void accept() override;

private:
    CFindAndReplaceSettings m_settings;
    CPersistentComboBox* m_find;
    CPersistentComboBox* m_replace;
};
