#pragma once

#include "gui/lists/XTListBase.h"

#include <QHash>
#include <QKeySequence>

class QAction;

// The list that is a document view: every result view is one. It binds a table of the document
// (BindTable) or answers its cells itself (SetRowCount + GetCellText), keeps its columns, colours
// and last single selection in its profile section, and carries the list commands as actions
// named "command" + number (copy, export, select, delete, open, search, colours, columns, print).
class CXTListViewEx : public CXTListBase
{
    Q_OBJECT
public:
    explicit CXTListViewEx(CProfile& profile, QWidget* parent = nullptr);
    ~CXTListViewEx() override;

    // Rebuilds the columns from the stored or default specification (one column of width 100 per
    // heading when there is none) and shows the table's rows. Null unbinds.
    void BindTable(CGenericTableData* table);
    // Views bind their tables here; called by Create after the header is set up.
    virtual void RefreshFromDocument() {}
    // Sets up the list once it is placed: RefreshFromDocument, colours and font.
    void Create();
    // The row count from the table, then the row stored under "Last Single Selection" selected.
    void InitialUpdate();
    // After the document changed: the row count from the table and no sort mark.
    void UpdateFromDocument();

    void ResetRowCount() override;
    // The view's own items, then "Colors && Fonts..." and "Setup Columns..."; none without rows.
    QMenu* BuildContextMenu() override;

    QAction* Action(int command) const { return m_actions.value(command); }
    // A command the view added itself, else the list's own action of that number.
    QAction* Command(int command) const;
    // Enables the actions by the rules of their commands.
    void UpdateActions();

    // The column setup in its choice mode; the chosen names joined by ",", or none when cancelled
    // or when the list offers no columns.
    std::optional<QString> ChooseColumns();
    // The title printed at the top of each page (the window title when none is set).
    void SetPrintTitle(const QString& title) { m_printTitle = title; }
    QString PrintTitle() const;
    // The print dialog, then the rows; the preview window with the same pages.
    virtual void Print();
    virtual void PrintPreview();

    // Writes the rows' shown texts to a CSV file the user names (first line the column list).
    virtual void ExportRows(const QString& columnList, bool allRows);
    // Deletes the selected rows from the bound table; returns how many went.
    int DeleteSelectedRows();
    // The address of the single selected row ("http://" added when missing); empty when none.
    QString SelectedRowAddress() const;
    void OpenSelectedAddress();
    // The keyword of the single selected row; empty when none.
    QString SelectedRowKeyword() const;
    // "Google", "Yahoo" or "Bing".
    void SearchSelectedKeyword(const QString& engine);
    void SetMarketRegion(const QString& region) { m_region = region; }

    // The keyword manager's selections over column 1; each returns the number of rows selected.
    // Comparison 0 less than, 1 equal to, 2 more than n words.
    int SelectByWordCount(int number, int comparison);
    // Position 0 at the start, 1 at the end, 2 strictly inside, 3 anywhere.
    int SelectContaining(const QStringList& terms, int position);

Q_SIGNALS:
    // Rows were removed from the bound table: the document is modified.
    void rowsDeleted(int count);

protected:
    // A command of the view beside the list's own (enabled by the view, not by the list's rules);
    // with a shortcut it works while the list has the focus.
    QAction* AddViewCommand(int command, const QString& text, const QKeySequence& shortcut = {});
    void OnItemChanged() override;
    bool FindContainsIgnoresCase() const override { return true; }
    lists::RowsTextStyle CopyStyle() const override { return lists::RowsTextStyle::Quoted; }
    IListProgress* CopyProgress() override;

private:
    QAction* AddCommand(int command, const QString& text, void (CXTListViewEx::*slot)());
    void CopyAllCommand();
    void CopySelectedCommand();
    void ExportAllCommand();
    void ExportSelectedCommand();
    void SelectAllCommand() { SelectAllRows(); }
    void UnselectAllCommand() { UnselectAllRows(); }
    void InvertCommand() { InvertSelection(); }
    void DeleteCommand() { DeleteSelectedRows(); }
    void SearchGoogleCommand() { SearchSelectedKeyword(QStringLiteral("Google")); }
    void SearchYahooCommand() { SearchSelectedKeyword(QStringLiteral("Yahoo")); }
    void SearchBingCommand() { SearchSelectedKeyword(QStringLiteral("Bing")); }
    void OpenAddressCommand() { OpenSelectedAddress(); }
    void ColorsCommand() { ShowColorsDialog(false); }
    void ColumnsCommand() { ShowColumnSetup(); }
    void ChooseAndCopyAllCommand();
    void ChooseAndCopySelectedCommand();
    void PrintCommand() { Print(); }
    void PrintPreviewCommand() { PrintPreview(); }

    QHash<int, QAction*> m_actions;
    QHash<int, QAction*> m_viewCommands;
    std::unique_ptr<IListProgress> m_progress;
    QString m_region = QStringLiteral("us:United States");
    QString m_printTitle;
};
