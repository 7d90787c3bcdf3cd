/*
 * A sortable table with multi-row selection over a CBoundTableModel built from a column spec. It
 * keeps a registry of numbered QActions for copying, CSV export, deleting, selecting and opening a
 * row's URL. The copy and CSV commands only build text and emit it through CopyText and SaveCsv
 * for the owner to use. Selection changes and model resets both re-run UpdateCommands, so each
 * action is enabled according to the row and selection counts. The header layout is restored from
 * the constructor's profile section and saved there again in the destructor.
 */
#include "gui/views/ResultListView.h"

#include "core/settings/Profile.h"
#include "core/tables/GenericTableData.h"
#include "gui/views/BoundTableModel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <algorithm>

namespace {

const QString kHeaderState = QStringLiteral("Header State");

QString CsvCell(const QString& text)
{
    // Cells are quoted only if they contain a comma, a quote or a newline, and any quote inside is
    // doubled. For example, say "hi" becomes "say ""hi""".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace

CResultListView::CResultListView(CProfile& profile, const QString& section, const QString& columnSpec,
                                 QWidget* parent)
    : QTableView(parent), m_profile(profile), m_section(section),
      m_model(new CBoundTableModel(columnSpec, this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    setSortingEnabled(true);
    // The sort indicator stays hidden until the user first sorts by a header; the
    // sortIndicatorChanged connection below then shows it.
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // These widths from the column spec apply only when no saved header state is restored over
    // them.
    for (int i = 0; i < m_model->Columns().size(); ++i)
        setColumnWidth(i, m_model->Columns().at(i).width);
    horizontalHeader()->setStretchLastSection(true);
    const QByteArray state =
        QByteArray::fromBase64(m_profile.GetProfileString(m_section, kHeaderState).toLatin1());
    // If the profile has no saved state, or it does not decode, the spec widths are kept.
    if (!state.isEmpty())
        horizontalHeader()->restoreState(state);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this] { horizontalHeader()->setSortIndicatorShown(true); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        UpdateCommands();
        OnSelectionChanged();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { UpdateCommands(); });

    // The commands must be added before the connections below, because those connections look each
    // action up by its id through Command.
    AddCommand(1455, QStringLiteral("Selected Rows"));
    AddCommand(1454, QStringLiteral("All Rows"));
    AddCommand(1459, QStringLiteral("&Delete Selected"), QKeySequence::Delete);
    AddCommand(1456, QStringLiteral("&Select All"), QKeySequence::SelectAll);
    AddCommand(1457, QStringLiteral("&Unselect All"));
    AddCommand(1458, QStringLiteral("&Invert Selection"));
    AddCommand(1453, QStringLiteral("Open in Browser"));
    AddCommand(2163, QStringLiteral("Selected To CSV File..."));
    AddCommand(2159, QStringLiteral("All To CSV File..."));
    connect(Command(1455), &QAction::triggered, this, [this] { Q_EMIT CopyText(CopyRows(true)); });
    connect(Command(1454), &QAction::triggered, this, [this] { Q_EMIT CopyText(CopyRows(false)); });
    connect(Command(2163), &QAction::triggered, this, [this] { Q_EMIT SaveCsv(CsvRows(true)); });
    connect(Command(2159), &QAction::triggered, this, [this] { Q_EMIT SaveCsv(CsvRows(false)); });
    connect(Command(1459), &QAction::triggered, this, &CResultListView::DeleteSelected);
    connect(Command(1456), &QAction::triggered, this, [this] { selectAll(); });
    connect(Command(1457), &QAction::triggered, this, [this] { clearSelection(); });
    connect(Command(1458), &QAction::triggered, this, &CResultListView::InvertSelection);
    connect(Command(1453), &QAction::triggered, this, [this] {
        const QString url = RowAddress(SingleSelectedRow());
        if (!url.isEmpty())
            Q_EMIT OpenUrlRequested(url);
    });
    // A double-click triggers the action registered as 1460 only if Command returns one; otherwise
    // it does nothing.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (QAction* lookup = Command(1460))
            lookup->trigger();
    });
}

CResultListView::~CResultListView()
{
    m_profile.WriteProfileString(m_section, kHeaderState,
                                 QString::fromLatin1(horizontalHeader()->saveState().toBase64()));
}

// Only actions with a shortcut are added to the widget, with WidgetShortcut context, so Delete and
// Select All act only while this table has focus. The others are reached through menus.
QAction* CResultListView::AddCommand(int id, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
    }
    m_commands.insert(id, action);
    return action;
}

QList<int> CResultListView::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

int CResultListView::SingleSelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Returns -1 when there are no rows selected or more than one.
    return rows.size() == 1 ? rows.first().row() : -1;
}

void CResultListView::SelectRow(int row)
{
    // The selection is cleared first, so a row out of range, such as -1, leaves nothing selected.
    clearSelection();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

QStringList CResultListView::ColumnTexts(const QString& column, bool selectedOnly) const
{
    QStringList texts;
    if (selectedOnly) {
        for (int row : SelectedRows())
            texts.append(m_model->Text(row, column));
    } else {
        for (int row = 0; row < m_model->rowCount(); ++row)
            texts.append(m_model->Text(row, column));
    }
    return texts;
}

// Builds tab-separated text with CRLF line ends: first a line of column names, then one line per
// row. Selected rows come in the selection model's order.
QString CResultListView::CopyRows(bool selectedOnly) const
{
    QList<int> rows = selectedOnly ? SelectedRows() : QList<int>();
    if (!selectedOnly) {
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.append(row);
    }
    QStringList names;
    for (const ShownColumn& column : m_model->Columns())
        names.append(column.name);
    QString text = names.join(u'\t') + QStringLiteral("\r\n");
    for (int row : rows) {
        QStringList cells;
        for (int column = 0; column < m_model->columnCount(); ++column)
            cells.append(m_model->index(row, column).data().toString());
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

// Builds the same rows as CopyRows, but as comma-separated CSV with LF line ends and each cell
// passed through CsvCell.
QString CResultListView::CsvRows(bool selectedOnly) const
{
    QList<int> rows = selectedOnly ? SelectedRows() : QList<int>();
    if (!selectedOnly) {
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.append(row);
    }
    QStringList names;
    for (const ShownColumn& column : m_model->Columns())
        names.append(CsvCell(column.name));
    QString text = names.join(u',') + u'\n';
    for (int row : rows) {
        QStringList cells;
        for (int column = 0; column < m_model->columnCount(); ++column)
            cells.append(CsvCell(m_model->index(row, column).data().toString()));
        text += cells.join(u',') + u'\n';
    }
    return text;
}

QString CResultListView::RowAddress(int row) const
{
    return m_model->Text(row, QStringLiteral("URL"));
}

void CResultListView::UpdateCommands()
{
    const int selected = int(selectionModel()->selectedRows().size());
    const bool rows = m_model->rowCount() > 0;
    Command(1455)->setEnabled(selected > 0);
    Command(2163)->setEnabled(selected > 0);
    Command(1459)->setEnabled(selected > 0);
    Command(1454)->setEnabled(rows);
    Command(2159)->setEnabled(rows);
    Command(1456)->setEnabled(rows);
    Command(1458)->setEnabled(rows);
    Command(1457)->setEnabled(selected > 0);
    // Open in Browser needs exactly one selected row whose URL column is not empty.
    Command(1453)->setEnabled(selected == 1 && !RowAddress(SingleSelectedRow()).isEmpty());
}

QMenu* CResultListView::ContextMenu()
{
    // The menu is built and filled by FillMenu only once. Each later call reuses it but updates
    // the enabled states before it is shown.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("contextMenu"));
        FillMenu(m_menu);
    }
    UpdateCommands();
    return m_menu;
}

void CResultListView::contextMenuEvent(QContextMenuEvent* event)
{
    ContextMenu()->popup(event->globalPos());
}

void CResultListView::DeleteSelected()
{
    CGenericTableData* table = m_model->Table();
    const QList<int> rows = SelectedRows();
    if (!table || rows.isEmpty())
        return;
    // The lowest index is taken before RemoveRows, while it still names the first deleted row. For
    // example, deleting rows 3 and 5 out of 6 leaves 4 rows and selects row min(3, 3) = 3.
    // Deleting every row gives min(first, -1) = -1, and SelectRow then leaves nothing selected.
    const int first = *std::min_element(rows.begin(), rows.end());
    table->RemoveRows(rows);
    m_model->Reload();
    SelectRow(qMin(first, m_model->rowCount() - 1));
    Q_EMIT TableChanged();
}

void CResultListView::InvertSelection()
{
    // An empty model returns early, because index(-1, ...) would not give a valid range.
    if (m_model->rowCount() == 0)
        return;
    QItemSelection all(m_model->index(0, 0),
                       m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
    // Toggle with the Rows flag flips every row, so selected rows become unselected and the rest
    // become selected.
    selectionModel()->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}
