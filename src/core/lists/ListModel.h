#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace lists {

// Roles beyond the display text: the cell's value as a number or a text, for sorting and
// painting; and for bar columns the bar length 1..100.
enum ListRole
{
    RawValueRole = Qt::UserRole + 1,
    BarValueRole,
};

// The text of a cell of a list that supplies no cells of its own: the row number under "#".
QString DefaultCellText(int row, const QString& columnName);
// The bar length a bar column's value gives: 1..100, or 0 when it is no bar (above 100 the
// value shows as text, at 0 or below nothing shows).
int BarLength(qint64 value);

} // namespace lists

// The rows of a result list: the columns are names (the list's column specification), the rows
// come from a subclass that asks its table or its owner for each cell, only when a view paints
// it. The row count is the one the views know until the next ResetRowCount.
class CListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CListModel(QObject* parent = nullptr);

    void SetColumns(const QStringList& names);
    const QStringList& Columns() const { return m_columns; }
    QString ColumnName(int column) const { return m_columns.value(column); }
    // The first column of that name (case ignored); -1 when none.
    int FindColumn(const QString& name) const;
    // Columns whose values 1..100 show as bars of "|".
    void SetBarColumns(const QStringList& names);
    // Alignment is not part of the column spec: it lasts until the columns are rebuilt.
    void SetColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int column) const;
    // Lets a view rewrite a text before display (not the row number).
    void
    SetTextAdjuster(std::function<QString(int row, const QString& column, const QString& text)> adjuster);

    // Takes the source's row count; rows keep their indices, so the selection stays by index. A
    // view keeps a record per row, so a growth by millions of rows reaches the views in steps of
    // kRowStep, one per pass of the event loop: no step stops the window for long.
    void ResetRowCount();
    static constexpr int kRowStep = 250'000;
    // The source's row count, which the views reach once the steps are done.
    int FullRowCount() const { return qMax(0, SourceRowCount()); }
    // Every cell may have changed (after a sort or an edit of the source).
    void RefreshAll();

    // The text a cell shows.
    QString DisplayText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    // The source changed as a whole: columns stay, rows are counted again.
    void ResetAll();
    virtual int SourceRowCount() const = 0;
    // The cell's text as the source gives it, and its raw value.
    virtual QString CellText(int row, int column) const = 0;
    // The text shown in a cell; the cell's text unless the owner shows less of it.
    virtual QString ShownCellText(int row, int column) const { return CellText(row, column); }
    virtual QVariant CellValue(int row, int column) const = 0;
    // Whether the cell text may be rewritten by the adjuster.
    virtual bool AdjustsText() const { return true; }

private:
    QStringList m_columns;
    QList<bool> m_isBar;
    QList<Qt::Alignment> m_alignments;
    QStringList m_barNames;
    std::function<QString(int, const QString&, const QString&)> m_adjuster;
    int m_rows = 0;
    bool m_stepQueued = false;
};
