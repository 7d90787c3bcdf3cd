#include "gui/views/SERankListCtrl.h"

#include "core/research/SearchResultTableData.h"
#include "core/settings/Profile.h"
#include "gui/views/BoundTableModel.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPalette>
#include <algorithm>

namespace {

const QString kDefaultSpec = QStringLiteral("#:w30f,Host Name:w250");
const QString kAvailableSpec = QStringLiteral("#:w30f,Host Name:w250,URL:w250,Title:w250,Snippet:w250");
const QString kColumnsKey = QStringLiteral("Columns");

bool IsDark(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

} // namespace

CSERankModel::CSERankModel(QObject* parent) : QAbstractTableModel(parent) {}

const QStringList& CSERankModel::ColumnNames()
{
    static const QStringList names{QStringLiteral("#"), QStringLiteral("Host Name"), QStringLiteral("URL"),
                                   QStringLiteral("Title"), QStringLiteral("Snippet")};
    return names;
}

void CSERankModel::SetList(research::RankList list)
{
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

void CSERankModel::SetOtherHosts(QSet<QString> hosts)
{
    m_otherHosts = std::move(hosts);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CSERankModel::SetMarkedHost(const QString& foldedHost)
{
    if (m_markedHost == foldedHost)
        return;
    m_markedHost = foldedHost;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int CSERankModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_list.RowCount();
}

int CSERankModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnNames().size());
}

QVariant CSERankModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const bool shared = research::IsSharedHost(m_list, row, m_otherHosts);
    const bool marked = !m_markedHost.isEmpty() && m_list.hosts.value(row) == m_markedHost;
    switch (role) {
    case Qt::DisplayRole:
        return research::RankCellText(m_list, row, ColumnNames().at(index.column()));
    case Qt::ToolTipRole:
        return QString(m_list.titles.value(row) + u'\n' + m_list.urls.value(row) + u'\n' +
                       m_list.snippets.value(row));
    case SharedHostRole:
        return shared;
    case MarkedHostRole:
        return marked;
    case Qt::BackgroundRole: {
        const bool dark = IsDark(QApplication::palette());
        if (marked)
            return dark ? QColor(30, 90, 60) : QColor(190, 235, 200);
        if (shared)
            return dark ? QColor(92, 76, 24) : QColor(255, 240, 185);
        return {};
    }
    case Qt::FontRole:
        if (marked) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant CSERankModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnNames().size())
        return ColumnNames().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

CSERankListCtrl::CSERankListCtrl(CProfile& profile, const CSearchResultTableData& results, int engine,
                                 QWidget* parent)
    : QTableView(parent), m_profile(profile), m_results(results), m_model(new CSERankModel(this))
{
    m_model->List().engine = engine;
    setObjectName(QStringLiteral("rankList") + EngineName());
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& at) { ColumnMenu()->popup(horizontalHeader()->mapToGlobal(at)); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const bool ascending = !(horizontalHeader()->isSortIndicatorShown() &&
                                 horizontalHeader()->sortIndicatorSection() == section &&
                                 horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder);
        SortBy(CSERankModel::ColumnNames().at(section), ascending);
        horizontalHeader()->setSortIndicatorShown(section != 0);
        horizontalHeader()->setSortIndicator(section, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    ApplyColumnSpec(m_profile.GetProfileString(EngineName(), kColumnsKey, kDefaultSpec));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int row = SingleSelectedRow();
        if (row >= 0)
            Q_EMIT SingleRowSelected(row);
    });

    AddCommand(1455, QStringLiteral("Selected Rows"));
    AddCommand(1454, QStringLiteral("All Rows"));
    AddCommand(1456, QStringLiteral("&Select All"));
    AddCommand(1457, QStringLiteral("&Unselect All"));
    AddCommand(1458, QStringLiteral("&Invert Selection"));
    AddCommand(1452, QStringLiteral("Setup Columns..."));
    AddCommand(1453, QStringLiteral("Open in Browser"));
    connect(Command(1455), &QAction::triggered, this, [this] { Q_EMIT CopyText(CopyRows(true)); });
    connect(Command(1454), &QAction::triggered, this, [this] { Q_EMIT CopyText(CopyRows(false)); });
    connect(Command(1456), &QAction::triggered, this, [this] { selectAll(); });
    connect(Command(1457), &QAction::triggered, this, [this] { clearSelection(); });
    connect(Command(1458), &QAction::triggered, this, [this] {
        if (m_model->rowCount() == 0)
            return;
        const QItemSelection all(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, 0));
        selectionModel()->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    });
    connect(Command(1452), &QAction::triggered, this,
            [this] { ColumnMenu()->popup(mapToGlobal(QPoint(20, 20))); });
    connect(Command(1453), &QAction::triggered, this, [this] {
        const int row = SingleSelectedRow();
        if (row >= 0 && row < m_model->List().urls.size())
            Q_EMIT OpenUrlRequested(m_model->List().urls.at(row));
    });
    connect(this, &QAbstractItemView::doubleClicked, Command(1453), &QAction::trigger);
}

CSERankListCtrl::~CSERankListCtrl()
{
    m_profile.WriteProfileString(EngineName(), kColumnsKey, ColumnSpec());
}

QString CSERankListCtrl::EngineName() const
{
    return CSearchResultTableData::kEngineNames.at(qBound(0, m_model->List().engine, 2));
}

QAction* CSERankListCtrl::AddCommand(int id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    m_commands.insert(id, action);
    return action;
}

void CSERankListCtrl::Load()
{
    m_model->SetList(research::LoadRankList(m_results, m_model->List().engine));
    horizontalHeader()->setSortIndicatorShown(false);
}

void CSERankListCtrl::SortBy(const QString& column, bool ascending)
{
    research::RankList list = m_model->List();
    if (research::SortRankList(list, column, ascending, m_results))
        m_model->SetList(std::move(list));
}

QString CSERankListCtrl::ColumnSpec() const
{
    QStringList parts;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        if (!isColumnHidden(i))
            parts.append(QStringLiteral("%1:w%2").arg(CSERankModel::ColumnNames().at(i)).arg(columnWidth(i)));
    }
    return parts.join(u',');
}

void CSERankListCtrl::ApplyColumnSpec(const QString& spec)
{
    QList<ShownColumn> shown = ParseColumnSpec(spec);
    if (shown.isEmpty())
        shown = ParseColumnSpec(kDefaultSpec);
    const QList<ShownColumn> available = ParseColumnSpec(kAvailableSpec);
    for (int i = 0; i < available.size(); ++i) {
        const auto found = std::find_if(shown.begin(), shown.end(), [&](const ShownColumn& column) {
            return column.name.compare(available.at(i).name, Qt::CaseInsensitive) == 0;
        });
        setColumnHidden(i, found == shown.end());
        setColumnWidth(i, found == shown.end() ? available.at(i).width : found->width);
    }
}

int CSERankListCtrl::SingleSelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

QString CSERankListCtrl::CopyRows(bool selectedOnly) const
{
    QList<int> columns;
    QStringList names;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        if (!isColumnHidden(i)) {
            columns.append(i);
            names.append(CSERankModel::ColumnNames().at(i));
        }
    }
    QList<int> rows;
    if (selectedOnly) {
        for (const QModelIndex& index : selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
    } else {
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.append(row);
    }
    QString text = names.join(u'\t') + QStringLiteral("\r\n");
    for (int row : rows) {
        QStringList cells;
        for (int column : columns)
            cells.append(m_model->index(row, column).data().toString());
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

QMenu* CSERankListCtrl::ContextMenu()
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("contextMenu"));
        QMenu* copy = m_menu->addMenu(QStringLiteral("&Copy To Clipboard"));
        copy->addAction(Command(1455));
        copy->addAction(Command(1454));
        m_menu->addSeparator();
        m_menu->addAction(Command(1456));
        m_menu->addAction(Command(1457));
        m_menu->addAction(Command(1458));
        m_menu->addSeparator();
        m_menu->addAction(Command(1452));
        m_menu->addSeparator();
        m_menu->addAction(Command(1453));
    }
    const bool selected = selectionModel()->hasSelection();
    Command(1455)->setEnabled(selected);
    Command(1457)->setEnabled(selected);
    Command(1453)->setEnabled(SingleSelectedRow() >= 0);
    return m_menu;
}

QMenu* CSERankListCtrl::ColumnMenu()
{
    if (!m_columnMenu) {
        m_columnMenu = new QMenu(this);
        m_columnMenu->setObjectName(QStringLiteral("columnMenu"));
        for (int i = 0; i < m_model->columnCount(); ++i) {
            QAction* action = m_columnMenu->addAction(CSERankModel::ColumnNames().at(i));
            action->setCheckable(true);
            action->setEnabled(i != 0);
            connect(action, &QAction::toggled, this, [this, i](bool on) { setColumnHidden(i, !on); });
        }
    }
    for (int i = 0; i < m_columnMenu->actions().size(); ++i) {
        const QSignalBlocker block(m_columnMenu->actions().at(i));
        m_columnMenu->actions().at(i)->setChecked(!isColumnHidden(i));
    }
    return m_columnMenu;
}

void CSERankListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    ContextMenu()->popup(event->globalPos());
}
