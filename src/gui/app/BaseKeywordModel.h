#pragma once

#include <QAbstractListModel>

class CGenericTableData;

// The base keyword list: the "Keyword" column of the competition table, one row per researched
// keyword. The table stays the document's; Reload after it changed.
class CBaseKeywordModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit CBaseKeywordModel(const CGenericTableData& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Reload();
    // The row of a keyword (case ignored), or -1.
    int FindKeyword(const QString& keyword) const;

private:
    const CGenericTableData& m_table;
    int m_rows = 0; // the count the views know, until the next Reload
};
