#include "gui/app/BaseKeywordModel.h"

#include "core/app/ResearchFailures.h"
#include "core/tables/GenericTableData.h"
#include "gui/app/CommandIcons.h"

#include <QColor>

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
    const QString keyword = m_table.GetText(index.row(), kKeyword);
    const bool failed = m_failures && m_failures->HasFailure(keyword);
    switch (role) {
    case Qt::DisplayRole:
        return keyword;
    case Qt::ToolTipRole:
        return failed ? keyword + QStringLiteral("\nLook-up failed:\n") + m_failures->FailureText(keyword)
                      : keyword;
    case Qt::DecorationRole:
        return failed ? QVariant(BadgeIcon(QStringLiteral("!"), QColor(200, 60, 50))) : QVariant();
    case Qt::ForegroundRole:
        return failed ? QVariant(QColor(200, 60, 50)) : QVariant();
    default:
        return {};
    }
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

void CBaseKeywordModel::RedrawKeyword(const QString& keyword)
{
    const int row = FindKeyword(keyword);
    if (row >= 0 && row < m_rows)
        Q_EMIT dataChanged(index(row), index(row));
}
