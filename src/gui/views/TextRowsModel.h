/*
 * Holds the headings, the rows and the right-aligned column indexes; rows come in whole through
 * SetRows and are never edited in place.
 */
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// Rows of texts under headings, read only: the tables of the history views.
class CTextRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CTextRowsModel(QStringList headings, QObject* parent = nullptr);

    void SetRows(QList<QStringList> rows);
    // A reference into the model; a later SetRows replaces what it refers to.
    const QList<QStringList>& Rows() const { return m_rows; }
    // Columns aligned right (numbers).
    void SetNumberColumns(QList<int> columns) { m_numbers = std::move(columns); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Their count is the column count.
    QStringList m_headings;
    QList<QStringList> m_rows;
    QList<int> m_numbers;
};
