#pragma once

#include "core/lists/ListModel.h"

// The owner of a list that supplies its own cells (the keyword database view, the rank lists).
class IListCellSource
{
public:
    virtual ~IListCellSource() = default;
    virtual int GetRowCount() const = 0;
    // The base gives the row number under "#" and nothing elsewhere.
    virtual QString GetCellText(int row, int column, const QString& columnName) const;
    // The text a view shows in the cell; the base gives the cell's text.
    virtual QString GetShownText(int row, int column, const QString& columnName) const
    {
        return GetCellText(row, column, columnName);
    }
    // For sorting and painting; the base gives the text.
    virtual QVariant GetCellValue(int row, int column, const QString& columnName) const;
    // Puts the owner's rows in order; false when the owner does not sort.
    virtual bool SortRows(int column, const QString& columnName, bool ascending);
};

// A list whose owner answers for each cell when a view paints it.
class COwnerDataListModel : public CListModel
{
    Q_OBJECT
public:
    explicit COwnerDataListModel(IListCellSource& source, QObject* parent = nullptr);

    IListCellSource& Source() const { return m_source; }
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    int SourceRowCount() const override;
    QString CellText(int row, int column) const override;
    QString ShownCellText(int row, int column) const override;
    QVariant CellValue(int row, int column) const override;
    bool AdjustsText() const override { return false; }

private:
    IListCellSource& m_source;
};
