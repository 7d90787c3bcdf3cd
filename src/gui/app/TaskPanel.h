#pragma once

#include <QWidget>

class CBaseKeywordModel;
class CSearchResultTableData;
class CPersistentComboBox;
class CProfile;
class QListView;
class QListWidget;
class QPushButton;

// The task panel left of the work area: the entries that switch views, the base keyword box with
// "Analyze", and the base keyword list over the competition table.
class CTaskPanel : public QWidget
{
    Q_OBJECT
public:
    CTaskPanel(CProfile& profile, const CSearchResultTableData& competition, QWidget* parent = nullptr);

    QListWidget* Entries() const { return m_entries; }
    CPersistentComboBox* KeywordBox() const { return m_keywordBox; }
    QPushButton* AnalyzeButton() const { return m_analyze; }
    QListView* BaseKeywordList() const { return m_baseList; }
    CBaseKeywordModel* BaseKeywordModel() const { return m_model; }

    // The selected base keyword's row, or -1; all selected rows.
    int SelectedRow() const;
    QList<int> SelectedRows() const;
    // Selects and shows a row (none for -1).
    void SelectRow(int row);
    // Marks an entry as the shown view without switching.
    void MarkEntry(const QString& entry);
    // The base keyword list's colours and font, from its profile section (kBaseListSection).
    void LoadListLook();
    static inline const QString kBaseListSection = QStringLiteral("Base Keyword View");
    // Switches between the panel's two looks.
    void ToggleTheme();
    bool AlternateTheme() const { return m_alternate; }

Q_SIGNALS:
    void EntryChosen(const QString& entry);
    void AnalyzeRequested();
    void SelectionChanged();

private:
    CProfile& m_profile;
    QListWidget* m_entries;
    CPersistentComboBox* m_keywordBox;
    QPushButton* m_analyze;
    QListView* m_baseList;
    CBaseKeywordModel* m_model;
    bool m_alternate = false;
};
