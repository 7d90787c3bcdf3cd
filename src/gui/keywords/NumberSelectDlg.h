/*
 * Declares the word-count dialog, whose settings object is read after exec for the chosen
 * comparison and number.
 */
#pragma once

#include "core/keywords/KeywordDialogSettings.h"

#include <QDialog>

class CProfile;
class QComboBox;
class QLabel;

// A word-count comparison and a number from 1 to 10; OK stores both.
class CNumberSelectDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CNumberSelectDlg(CProfile& profile, QWidget* parent = nullptr);

    CNumberSelectSettings& Settings() { return m_settings; }
    // Both getters read the settings, so they report a new choice only after OK.
    WordCountComparison Comparison() const { return m_settings.Comparison(); }
    int Number() const { return m_settings.Number(); }

    QComboBox* ComparisonBox() const { return m_comparison; }
    QComboBox* NumberBox() const { return m_number; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CNumberSelectSettings m_settings;
    QComboBox* m_comparison;
    QComboBox* m_number;
    QLabel* m_prompt;
    bool m_prepared = false;
};
