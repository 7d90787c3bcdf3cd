#pragma once

#include <QDialog>
#include <QStringList>

class CProfile;
class QListWidget;

// A choice from a short list, such as the keyword list to copy to.
class CMenuListDlg : public QDialog
{
    Q_OBJECT
public:
    CMenuListDlg(CProfile& profile, const QStringList& entries, const QString& title = QString(),
                 const QString& prompt = QString(), int selection = 0, QWidget* parent = nullptr);
    ~CMenuListDlg() override;

    // The index of the chosen entry; -1 when none is chosen.
    int Selection() const { return m_selection; }
    QListWidget* List() const { return m_list; }

    void accept() override;

private:
    CProfile& m_profile;
    QListWidget* m_list;
    int m_selection;
};
