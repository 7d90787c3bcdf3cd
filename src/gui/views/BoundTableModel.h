#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class CGenericTableData;

// One shown column of a list: its name in the bound table ("#" is the row number) and width.
struct ShownColumn
{
    QString name;
    int width = 100;
};

// The columns of a specification such as "#:w70f,URL:w285": names with widths ("wNN"); the
// frozen mark "f" is accepted and ignored.
QList<ShownColumn> ParseColumnSpec(const QString& spec);

// A list's rows over a table of the document, which stays the document's: the shown columns by
// name, asked only for the visible cells. The row count is the one the views know until Reload.
class CBoundTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using DisplayRule = std::function<QString(const QString& column, const QString& text)>;

    CBoundTableModel(const QString& columnSpec, QObject* parent = nullptr);

    // A table to show (none for nullptr); resets the rows.
    void Bind(CGenericTableData* table);
    CGenericTableData* Table() const { return m_table; }
    void SetDisplayRule(DisplayRule rule) { m_rule = std::move(rule); }
    const QList<ShownColumn>& Columns() const { return m_columns; }
    QString ColumnName(int column) const { return m_columns.value(column).name; }
    int FindColumn(const QString& name) const;

    // The row count from the table again; or only one row redrawn.
    void Reload();
    void RedrawRow(int row);
    // The text of a cell as the table holds it (without the display rule).
    QString Text(int row, const QString& column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorts the bound table itself by the column ("#" keeps the order).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QList<ShownColumn> m_columns;
    CGenericTableData* m_table = nullptr;
    DisplayRule m_rule;
    int m_rows = 0;
};
