#pragma once

#include "core/lists/ColumnSetup.h"

#include <QDialog>

class CProfile;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Setup Columns": which columns a list shows, their order, widths and frozen marks; in its
// choice mode only which columns to copy. The result is a column specification; the caller
// reads it after OK. Size and position are kept under "ListColumnSetupDlg".
class CListColSetupDlg : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {
        QString section;     // shown in the title
        QString currentSpec; // with widths
        QString availableSpec;
        QString title;           // overrides "Setup Columns"
        QString prompt;          // overrides the prompt
        bool choiceMode = false; // no width and freeze controls
    };

    CListColSetupDlg(CProfile& profile, const Options& options, QWidget* parent = nullptr);
    ~CListColSetupDlg() override;

    QString Result() const { return m_result; }
    QListWidget* List() const { return m_list; }
    QLineEdit* WidthEdit() const { return m_width; }
    QCheckBox* FreezeBox() const { return m_freeze; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }

    void accept() override;

private:
    void Fill();
    void ShowValues();
    void OnCurrentRowChanged(int row);
    void OnItemChanged(QListWidgetItem* item);
    void Move(bool up);

    CProfile& m_profile;
    CColumnSetup m_setup;
    QString m_result;
    bool m_filling = false;
    QListWidget* m_list = nullptr;
    QLineEdit* m_width = nullptr;
    QCheckBox* m_freeze = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};
