#pragma once

#include "core/lists/ListColors.h"
#include "core/lists/ListCopy.h"
#include "core/lists/ListPresentation.h"
#include "core/lists/OwnerDataListModel.h"

#include <QTableView>
#include <memory>
#include <optional>

class CGenericTableData;
class CListModel;
class CProfile;
class CTableListModel;
class CXTHeaderCtrlEx;
class IFrameUi;
class QMenu;

// What the list view and the list control share: an owner-data table view over a bound table or
// over its owner's cells, columns from a column specification, the header's frozen columns,
// auto-fit and sort, row colours and font from the profile, selection operations and copies.
// The list itself is the default cell source: without a table, subclasses answer GetCellText
// and set the row count with SetRowCount.
class CXTListBase : public QTableView, public IListCellSource
{
    Q_OBJECT
public:
    CXTListBase(ListKind kind, CProfile& profile, QWidget* parent = nullptr);
    ~CXTListBase() override;

    CListPresentation& Presentation() { return m_presentation; }
    const CListPresentation& Presentation() const { return m_presentation; }
    CProfile& Profile() const { return m_profile; }
    CXTHeaderCtrlEx* Header() const { return m_header; }
    // The model in use: the table model when a table is bound, else the owner-data model.
    CListModel* ListModel() const { return m_model; }
    // Message boxes, clipboard, file dialogs and the browser; a widget one when none is set.
    void SetFrameUi(IFrameUi* ui) { m_ui = ui; }
    IFrameUi& FrameUi();

    void SetProfileSection(const QString& name) { m_presentation.SetProfileSection(name); }
    void SetColorSection(const QString& name) { m_presentation.SetColorSection(name); }
    void SetDefaultColumnSpec(const QString& spec) { m_presentation.SetDefaultColumnSpec(spec); }
    void SetAvailableColumnSpec(const QString& spec);

    CGenericTableData* BoundTable() const { return m_table; }
    // Cells from another owner instead of the list itself (null: the list again). Unbinds the table.
    void BindOwner(IListCellSource* source);
    // The row count of a list without a table (its owner's count when bound to an owner).
    void SetRowCount(int count);
    // Takes the table's (or owner's) row count again and repaints.
    virtual void ResetRowCount();
    // Repaints every cell (after the source changed in place).
    void Redraw();

    // The stored "Columns" value, else the fallback (the default specification when empty).
    QString ReadColumnSpec(const QString& fallback = QString()) const;
    // Writes BuildColumnSpec with widths under "Columns" of the profile section (when not empty).
    virtual void SaveColumnSpec();
    // The header's columns in display order, with or without widths and frozen marks.
    QString BuildColumnSpec(bool withWidths) const;
    // Rebuilds every column from the column spec (none: the stored or default one); false when
    // there was nothing to apply.
    virtual bool ApplyColumnSpec(const QString& spec = QString());
    int ColumnCount() const;
    QString ColumnName(int column) const;
    // The first column of this header text (case ignored); -1 when none.
    int FindColumn(const QString& name) const;

    // Sorts by a column as a header click does (the bound table's rules, or the owner's sort).
    virtual void SortByColumn(int column, bool ascending);
    void SetColumnAlignment(int column, Qt::Alignment alignment);

    // The text a cell shows on screen.
    QString CellDisplayText(int row, int column) const;
    int RowCount() const;

    // Selection: rows in increasing order.
    QList<int> SelectedRows() const;
    int SelectedCount() const;
    int FirstSelectedRow() const;
    bool IsRowSelected(int row) const;
    void SelectRow(int row, bool select = true);
    void SelectAllRows();
    void UnselectAllRows();
    // Returns how many rows became selected.
    int InvertSelection();
    // The selected row's text in the named column, when exactly one row is selected.
    std::optional<QString> GetSelectedValue(const QString& columnName) const;
    // Per selected row the texts of the listed columns joined by ",".
    QStringList GetSelectedValues(const QString& columnList) const;
    QStringList GetAllValues(const QString& columnName) const;
    // Selects the first row equal to the text (case ignored), else one containing it after the
    // first selected row, wrapping; false when none.
    bool FindAndSelect(int column, const QString& text);

    virtual void CopyAllRows(const QString& columnList);
    virtual void CopySelectedRows(const QString& columnList);

    // Colours and font from the colour section (unless colours are disabled).
    virtual void LoadColorsAndFont(bool redraw);
    void SaveColors();
    void SetColorsDisabled(bool disabled) { m_colorsDisabled = disabled; }
    bool ColorsDisabled() const { return m_colorsDisabled; }
    const ListColors& Colors() const { return m_colors; }
    // The colour pair of a row: odd and even by turns; views may mark rows special.
    virtual RowColors RowColorsFor(int row) const;

    // "Colors and Font" for the colour section (special: with the special row colours); OK
    // reloads colours and font.
    virtual void ShowColorsDialog(bool special = false);
    // "Setup Columns" when the list offers columns (an available specification); OK applies the
    // result and stores it at once.
    virtual void ShowColumnSetup();

    // The view's own context menu items; the list adds its own after them.
    void SetContextMenuActions(const QList<QAction*>& actions) { m_contextActions = actions; }
    const QList<QAction*>& ContextMenuActions() const { return m_contextActions; }
    // The menu a right click shows (null when none); the caller owns it.
    virtual QMenu* BuildContextMenu();
    void SetDoubleClickCommand(int command) { m_doubleClickCommand = command; }
    // What an empty list says in its middle: what to do first to fill it.
    void SetEmptyText(const QString& text);
    const QString& EmptyText() const { return m_emptyText; }

    // The cell source of a list without a table; the base gives the row number under "#".
    int GetRowCount() const override { return m_ownRowCount; }

Q_SIGNALS:
    // The first selected row (-1 when none) after the selection changed.
    void selectionNotice(int firstSelectedRow);
    void doubleClickCommand(int command);
    void rowDoubleClicked(int row);
    // After SortByColumn.
    void sorted(int column, bool ascending);
    // A right click's menu is about to show: views may add items.
    void contextMenuAboutToShow(QMenu* menu);

protected:
    // Called with the first selected row (-1 when none).
    virtual void OnSelectionChanged(int firstSelectedRow);
    // Finds the first selected row and calls OnSelectionChanged.
    virtual void NotifySelection();
    virtual void OnItemChanged();
    // Lets a subclass rewrite a cell text of a bound table before display.
    virtual QString AdjustCellText(int row, const QString& columnName, const QString& text) const;
    // Lists of a kind differ in how they match containing text in FindAndSelect.
    virtual bool FindContainsIgnoresCase() const = 0;
    // How copies of a list without a table are written, and their progress window (none: no
    // window).
    virtual lists::RowsTextStyle CopyStyle() const = 0;
    virtual IListProgress* CopyProgress() { return nullptr; }
    // The rows' shown texts in the listed columns, written in the list's copy style.
    QString RowsText(const QList<int>& rows, const QString& columnList, const QString& title);
    void PutOnClipboard(const QString& text);
    virtual void ShowContextMenu(const QPoint& globalPosition);
    void UseTableModel(CGenericTableData* table);
    CTableListModel* TableModel() const { return m_tableModel; }
    void SetColumns(const QList<ColumnToken>& columns);
    void SetSuppressNotices(bool suppress) { m_suppressNotices = suppress; }
    bool NoticesSuppressed() const { return m_suppressNotices; }

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Shift+F10 opens the context menu at the current row, as the Menu key does.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString& search) override;

    CGenericTableData* m_table = nullptr;
    int m_doubleClickCommand = 0;

private:
    void SetListModel(CListModel* model);
    void OnHeaderClicked(int column);

    CProfile& m_profile;
    CListPresentation m_presentation;
    CXTHeaderCtrlEx* m_header;
    CTableListModel* m_tableModel;
    std::unique_ptr<COwnerDataListModel> m_ownModel;
    std::unique_ptr<COwnerDataListModel> m_otherOwnerModel;
    CListModel* m_model = nullptr;
    IFrameUi* m_ui = nullptr;
    std::unique_ptr<IFrameUi> m_widgetUi;
    ListColors m_colors;
    bool m_colorsDisabled = false;
    bool m_suppressNotices = false;
    int m_ownRowCount = 0;
    QList<QAction*> m_contextActions;
    QString m_emptyText;
};
