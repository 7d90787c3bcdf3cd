#include "gui/app/BaseKeywordModel.h"

#include "core/tables/GenericTableData.h"

namespace {
const QString kKeyword = QStringLiteral("Keyword");
}

CBaseKeywordModel::CBaseKeywordModel(const CGenericTableData& table, QObject* parent)
    : QAbstractListModel(parent), m_table(table), m_rows(table.GetRowCount())
{
}

int CBaseKeywordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant CBaseKeywordModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_table.GetText(index.row(), kKeyword);
    return {};
}

QVariant CBaseKeywordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return kKeyword;
    return {};
}

void CBaseKeywordModel::Reload()
{
    beginResetModel();
    m_rows = m_table.GetRowCount();
    endResetModel();
}

int CBaseKeywordModel::FindKeyword(const QString& keyword) const
{
    return m_rows == 0 ? -1 : m_table.FindRowNoCase(kKeyword, keyword);
}
