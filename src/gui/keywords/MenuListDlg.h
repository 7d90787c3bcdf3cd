#pragma once

#include <QDialog>
#include <QStringList>

class CProfile;
class QLabel;
class QListWidget;

// The list choice dialog: a short list of entries (the keyword lists, say) of which the user
// picks one. Resizable; its size and place are kept in the profile under "Menu List Dialog".
class CMenuListDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMenuListDlg(CProfile* profile, QWidget* parent = nullptr);
    ~CMenuListDlg() override;

    QStringList m_entries;
    QString m_title;  // empty keeps "Copy to another list"
    QString m_prompt; // empty keeps "Please select the list to copy to."
    int m_selection = 0;

    // Fills the list from the fields (also done when the dialog is shown).
    void Prepare();
    QListWidget* List() const { return m_list; }
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CProfile* m_profile;
    QLabel* m_label;
    QListWidget* m_list;
    bool m_prepared = false;
};
