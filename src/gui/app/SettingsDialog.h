#pragma once

#include "core/app/SettingsDescription.h"

#include <QDialog>

class CProfile;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The generic settings dialog: a grid of categories and items built from a description table.
// OK writes the changed items to the profile; Cancel leaves the profile as it was.
class CAppGenericSetupDlg : public QDialog
{
    Q_OBJECT
public:
    CAppGenericSetupDlg(CProfile& profile, const QStringList& description, QWidget* parent = nullptr);
    ~CAppGenericSetupDlg() override;

    QTreeWidget* Grid() const { return m_grid; }
    // The row of an item by its caption; nullptr when there is none.
    QTreeWidgetItem* ItemOf(const QString& caption) const;
    void accept() override;

private:
    void Build();
    void Write(QTreeWidgetItem* item);

    CProfile& m_profile;
    QList<SettingItem> m_items;
    QTreeWidget* m_grid;
    QLabel* m_description;
    QList<QTreeWidgetItem*> m_changed;
    bool m_building = false;
};

// The settings of this program.
class CSettingsDlg : public CAppGenericSetupDlg
{
    Q_OBJECT
public:
    explicit CSettingsDlg(CProfile& profile, QWidget* parent = nullptr);
};
