#pragma once

#include "core/keywords/KeywordDialogSettings.h"

#include <QDialog>

class CPersistentComboBox;
class CProfile;
class QLabel;

// One line of text whose history is kept under the dialog's title. OK closes only when the
// history accepts the text: an empty text stays, "<clear>" empties the history and stays.
class CSingleRowEntryDlg : public QDialog
{
    Q_OBJECT
public:
    CSingleRowEntryDlg(CProfile& profile, const QString& title = QString(), const QString& prompt = QString(),
                       bool trim = true, QWidget* parent = nullptr);

    void SetValue(const QString& value);
    QString Value() const { return m_settings.Value(); }
    CPersistentComboBox* ValueBox() const { return m_value; }

    void accept() override;

private:
    CSingleRowEntrySettings m_settings;
    CPersistentComboBox* m_value;
};
