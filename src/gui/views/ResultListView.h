#pragma once

#include <QHash>
#include <QTableView>

class CBoundTableModel;
class CGenericTableData;
class CProfile;
class QMenu;

// The list view the research and site lists are built on: a table of the document shown through
// a column specification, several rows selectable, the header sorts, and the commands every list
// offers (copy, select, delete, open in the browser) as actions named "command" + number. What
// needs the frame leaves as a signal.
class CResultListView : public QTableView
{
    Q_OBJECT
public:
    CResultListView(CProfile& profile, const QString& section, const QString& columnSpec,
                    QWidget* parent = nullptr);
    ~CResultListView() override;

    CBoundTableModel* Model() const { return m_model; }
    const QString& Section() const { return m_section; }
    QAction* Command(int id) const { return m_commands.value(id); }
    // The selected rows in the order they were selected; the single selected row or -1.
    QList<int> SelectedRows() const;
    int SingleSelectedRow() const;
    // Selects and shows one row (none for -1).
    void SelectRow(int row);
    // The texts of one column, of the selected rows or of all rows.
    QStringList ColumnTexts(const QString& column, bool selectedOnly) const;
    // The shown columns of the selected or all rows: names, then one line per row, TAB between cells.
    QString CopyRows(bool selectedOnly) const;
    QString CsvRows(bool selectedOnly) const;
    // The context menu as it shows now (its commands enabled for the selection).
    QMenu* ContextMenu();

Q_SIGNALS:
    void CopyText(const QString& text);
    void SaveCsv(const QString& text);
    void OpenUrlRequested(const QString& url);
    // Rows were deleted from the bound table.
    void TableChanged();

protected:
    QAction* AddCommand(int id, const QString& text, const QKeySequence& shortcut = {});
    // The view's menu, filled from its commands.
    virtual void FillMenu(QMenu* menu) = 0;
    // The address "Open in Browser" opens for a row; empty: nothing.
    virtual QString RowAddress(int row) const;
    virtual void UpdateCommands();
    virtual void OnSelectionChanged() {}
    void contextMenuEvent(QContextMenuEvent* event) override;

    CProfile& m_profile;

private:
    void DeleteSelected();
    void InvertSelection();

    QString m_section;
    CBoundTableModel* m_model;
    QHash<int, QAction*> m_commands;
    QMenu* m_menu = nullptr;
};
