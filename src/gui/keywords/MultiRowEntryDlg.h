#pragma once

#include "core/keywords/KeywordDialogSettings.h"

#include <QDialog>

class CProfile;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Several lines of text (keywords, terms, words) with a word position. The caller sets the
// settings' title, prompt, presets and text before showing it; OK stores the chosen position.
class CMultiRowEntryDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMultiRowEntryDlg(CProfile& profile, QWidget* parent = nullptr);
    ~CMultiRowEntryDlg() override;

    CMultiRowEntrySettings& Settings() { return m_settings; }
    QString Text() const { return m_settings.text; }
    TermPosition Position() const { return static_cast<TermPosition>(m_settings.Position()); }

    QPlainTextEdit* Edit() const { return m_edit; }
    QComboBox* PositionBox() const { return m_position; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Prepare();

    CProfile& m_profile;
    CMultiRowEntrySettings m_settings;
    QLabel* m_prompt;
    QPlainTextEdit* m_edit;
    QLabel* m_positionLabel;
    QComboBox* m_position;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_prepared = false;
};
