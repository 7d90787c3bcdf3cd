#pragma once

#include <QAbstractTableModel>
#include <functional>

class CUndoStringArray;

// The rows of a keyword list, produced on request: the row number in "#" and the entry in the
// keyword column. The model holds no copy of the entries; Refresh follows the list after a change.
class CKwListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using ListSource = std::function<const CUndoStringArray*()>;

    CKwListModel(ListSource source, const QString& keywordColumn, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Equal counts redraw the rows; another count resets the rows.
    void Refresh();

private:
    ListSource m_source;
    QString m_keywordColumn;
    int m_rows = 0;
};
