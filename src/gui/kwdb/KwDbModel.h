#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class CKwDatabase;

// The rows of the keyword database's current query as an owner-data table: nothing is copied,
// every cell the view paints is asked of the database, which reads the rows in blocks and keeps
// the recent ones. Cells show the database view's texts ("-" for -1, the competition as a bar);
// the raw value is under Qt::UserRole.
class CKwDbModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CKwDbModel(CKwDatabase& db, QObject* parent = nullptr);

    CKwDatabase& Database() const { return m_db; }
    // The columns shown, by name ("#" numbers the rows).
    void SetColumns(const QStringList& names);
    const QStringList& Columns() const { return m_columns; }
    int ColumnOf(const QString& name) const;
    // Takes the row count of the current query (after it was rebuilt or re-sorted).
    void Reload();

    QString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    CKwDatabase& m_db;
    QStringList m_columns;
    int m_rows = 0;
};
