#pragma once

#include <QDialog>

class CPersistentComboBox;
class CProfile;
class IFrameUi;
class QListWidget;

// "Open Project": the projects of the data store; "Browse..." picks any project file instead.
class CProjectOpenDlg : public QDialog
{
    Q_OBJECT
public:
    CProjectOpenDlg(CProfile& profile, IFrameUi& ui, const QStringList& projects, QWidget* parent = nullptr);
    ~CProjectOpenDlg() override;

    QString SelectedName() const;
    const QString& BrowsedPath() const { return m_browsedPath; }
    QListWidget* List() const { return m_list; }

private:
    CProfile& m_profile;
    IFrameUi& m_ui;
    QListWidget* m_list;
    QString m_browsedPath;
};

// "Save Project As": a name box with its history over the list of existing projects.
class CProjectSaveAsDlg : public QDialog
{
    Q_OBJECT
public:
    CProjectSaveAsDlg(CProfile& profile, IFrameUi& ui, const QStringList& projects,
                      QWidget* parent = nullptr);
    ~CProjectSaveAsDlg() override;

    // The cleaned name once accepted.
    const QString& Name() const { return m_name; }
    CPersistentComboBox* NameBox() const { return m_nameBox; }
    QListWidget* List() const { return m_list; }
    void accept() override;

private:
    CProfile& m_profile;
    IFrameUi& m_ui;
    QStringList m_projects;
    CPersistentComboBox* m_nameBox;
    QListWidget* m_list;
    QString m_name;
};
