#pragma once

#include "core/lists/ListModel.h"

class CGenericTableData;
class CGenericData;

// A list bound to a table: the cell of a column is the table's cell under the column's name; "#"
// is the row number whatever the table holds. The table stays its owner's; after it changed, call
// ResetRowCount (rows added or removed) or RefreshAll.
class CTableListModel : public CListModel
{
    Q_OBJECT
public:
    explicit CTableListModel(QObject* parent = nullptr);

    void SetTable(CGenericTableData* table);
    CGenericTableData* Table() const { return m_table; }

    // Column 0 shows the row's "# Check" cell as a checkbox, and a click toggles it.
    void SetShowCheckboxes(bool show);
    bool ShowsCheckboxes() const { return m_checkboxes; }
    bool IsChecked(int row) const;
    // Stores the negation of the row's "# Check" cell as a byte 0 or 1.
    bool ToggleCheck(int row);

    // Sorts the table's rows by the column's name (the table's rules); "#" and names the table
    // lacks leave the order as it is.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A table cell as a number or a text (empty cells give an invalid value).
    static QVariant ValueOf(const CGenericData& cell);

protected:
    int SourceRowCount() const override;
    QString CellText(int row, int column) const override;
    QVariant CellValue(int row, int column) const override;

private:
    CGenericTableData* m_table = nullptr;
    bool m_checkboxes = false;
};
