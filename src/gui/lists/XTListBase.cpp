/*
 * Implements a table view over a CListModel that can be switched: its own owner-data model that
 * asks this object for cells, another cell source's owner-data model, or a table model over a
 * CGenericTableData. CListPresentation holds the column set, sort, frozen columns and profile
 * sections, which are stored through the profile. Selection queries work on merged row intervals
 * rather than single indexes. Bulk selection changes mute the per-change notices and then report
 * the first selected row once through NotifySelection.
 */
#include "gui/lists/XTListBase.h"

#include "core/lists/ListModel.h"
#include "core/lists/TableListModel.h"
#include "core/settings/FontRecord.h"
#include "core/settings/Profile.h"
#include "core/tables/GenericTableData.h"
#include "gui/lists/ListColSetupDlg.h"
#include "gui/lists/ListCtrlVisualSetupDlg.h"
#include "gui/lists/ListFonts.h"
#include "gui/lists/ListItemDelegate.h"
#include "gui/lists/XTHeaderCtrlEx.h"
#include "gui/widgets/WidgetFrameUi.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Where a menu opened from the keyboard appears: the current cell, else the list's middle.
QPoint CurrentCellPoint(const QTableView& list)
{
    const QRect cell = list.visualRect(list.currentIndex());
    // When there is no current cell, its rect is empty, so the viewport's centre is used.
    return list.viewport()->mapToGlobal(cell.isValid() ? cell.center() : list.viewport()->rect().center());
}

// Selected rows as sorted, merged [first, last] intervals: one pass over the selection ranges,
// so that a selection of every row of a large list costs as little as one row.
QList<std::pair<int, int>> SelectedIntervals(const QItemSelectionModel* selection)
{
    QList<std::pair<int, int>> intervals;
    // Without a selection model the result is empty.
    if (!selection)
        return intervals;
    for (const QItemSelectionRange& range : selection->selection())
        intervals.append({range.top(), range.bottom()});
    std::sort(intervals.begin(), intervals.end());
    QList<std::pair<int, int>> merged;
    for (const auto& interval : std::as_const(intervals)) {
        // Intervals that overlap or touch are joined. For example, [5,9], [0,2], [3,4], [8,12]
        // sort and merge into [0,12].
        if (!merged.isEmpty() && interval.first <= merged.last().second + 1)
            merged.last().second = qMax(merged.last().second, interval.second);
        else
            merged.append(interval);
    }
    return merged;
}

} // namespace

CXTListBase::CXTListBase(ListKind kind, CProfile& profile, QWidget* parent)
    : QTableView(parent), m_profile(profile), m_presentation(kind),
      m_header(new CXTHeaderCtrlEx(m_presentation, this)), m_tableModel(new CTableListModel(this)),
      m_ownModel(std::make_unique<COwnerDataListModel>(*this))
{
    // Tab leaves the list for the next control; the arrows move between rows.
    setTabKeyNavigation(false);
    setHorizontalHeader(m_header);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setShowGrid(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Uniform row heights: the view never measures a row, whatever the row count.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    setItemDelegate(new CListItemDelegate(*this));
    // Cells of the table model pass through the virtual AdjustCellText, so a derived list can
    // change their text.
    m_tableModel->SetTextAdjuster([this](int row, const QString& column, const QString& text) {
        return AdjustCellText(row, column, text);
    });
    // The list starts on its own owner-data model.
    SetListModel(m_ownModel.get());
    connect(m_header, &QHeaderView::sectionClicked, this, &CXTListBase::OnHeaderClicked);
    connect(m_header, &CXTHeaderCtrlEx::sortRequested, this, &CXTListBase::SortByColumn);
    connect(m_header, &CXTHeaderCtrlEx::alignmentRequested, this, &CXTListBase::SetColumnAlignment);
    connect(m_header, &CXTHeaderCtrlEx::columnSetupRequested, this, &CXTListBase::ShowColumnSetup);
    // Colours and font are loaded without a repaint, since nothing is shown yet.
    LoadColorsAndFont(false);
}

CXTListBase::~CXTListBase()
{
    // The owner-data models ask this object for cells: they go before it does.
    setModel(nullptr);
}

IFrameUi& CXTListBase::FrameUi()
{
    // A frame UI set in m_ui wins. Otherwise a widget frame UI is made on first use, parented to
    // this list, and kept.
    if (m_ui)
        return *m_ui;
    if (!m_widgetUi) {
        auto ui = std::make_unique<CWidgetFrameUi>(m_profile);
        ui->SetParent(this);
        m_widgetUi = std::move(ui);
    }
    return *m_widgetUi;
}

void CXTListBase::SetAvailableColumnSpec(const QString& spec)
{
    m_presentation.SetAvailableColumnSpec(spec);
    // Column setup is offered only for View lists with a nonempty available-column spec.
    m_header->SetColumnsItemShown(m_presentation.Kind() == ListKind::View && !spec.isEmpty());
}

void CXTListBase::ShowColorsDialog(bool special)
{
    CListCtrlVisualSetupDlg dialog(m_profile, m_presentation.ColorSection(), special, this);
    // Colours and font are reloaded and repainted only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted)
        LoadColorsAndFont(true);
}

void CXTListBase::ShowColumnSetup()
{
    if (m_presentation.AvailableColumnSpec().isEmpty())
        return;
    CListColSetupDlg::Options options;
    options.section = m_presentation.ProfileSection();
    options.currentSpec = BuildColumnSpec(true);
    options.availableSpec = m_presentation.AvailableColumnSpec();
    CListColSetupDlg dialog(m_profile, options, this);
    // A cancelled dialog or an empty result changes nothing. An accepted result is applied and
    // then saved to the profile.
    if (dialog.exec() != QDialog::Accepted || dialog.Result().isEmpty())
        return;
    ApplyColumnSpec(dialog.Result());
    SaveColumnSpec();
}

void CXTListBase::SetListModel(CListModel* model)
{
    // Setting the same model again does nothing, so its selection survives.
    if (m_model == model)
        return;
    m_model = model;
    // The bar columns are given to the model before the view takes it.
    model->SetBarColumns(m_presentation.BarColumns());
    // The view makes a new selection model for the new model and leaves the old one to us.
    QItemSelectionModel* old = selectionModel();
    setModel(model);
    delete old;
    // The new selection model must be connected again, or selection changes would go unreported.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CXTListBase::OnItemChanged);
}

void CXTListBase::UseTableModel(CGenericTableData* table)
{
    m_table = table;
    m_tableModel->SetTable(table);
    // The column names of the model in use are carried over to the table model after the switch.
    if (m_model != m_tableModel) {
        const QStringList columns = m_model->Columns();
        SetListModel(m_tableModel);
        m_tableModel->SetColumns(columns);
    }
}

void CXTListBase::BindOwner(IListCellSource* source)
{
    // The columns are read before the switch so the new model shows the same ones. A null source,
    // or this list itself, means the list's own model.
    const QStringList columns = m_model->Columns();
    m_table = nullptr;
    m_tableModel->SetTable(nullptr);
    if (!source || source == this) {
        m_otherOwnerModel.reset();
        SetListModel(m_ownModel.get());
    } else {
        auto model = std::make_unique<COwnerDataListModel>(*source);
        SetListModel(model.get());
        // Ownership moves only after the view is on the new model, so any previous model from
        // another source is freed when the view no longer uses it.
        m_otherOwnerModel = std::move(model);
    }
    m_model->SetColumns(columns);
}

void CXTListBase::SetRowCount(int count)
{
    // Negative counts become 0. The model's row count is then reset so the view picks up the
    // change.
    m_ownRowCount = qMax(0, count);
    m_model->ResetRowCount();
}

void CXTListBase::ResetRowCount()
{
    m_model->ResetRowCount();
}

void CXTListBase::Redraw()
{
    m_model->RefreshAll();
    viewport()->update();
}

QString CXTListBase::ReadColumnSpec(const QString& fallback) const
{
    return m_presentation.ReadColumnSpec(m_profile, fallback);
}

void CXTListBase::SaveColumnSpec()
{
    m_presentation.SaveColumnSpec(m_profile, BuildColumnSpec(true));
}

// Builds the spec in display order, with hidden columns given width 0 and names cut to
// kMaxHeaderText characters.
QString CXTListBase::BuildColumnSpec(bool withWidths) const
{
    QList<ColumnToken> columns;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        ColumnToken column;
        column.name = ColumnName(logical).left(lists::kMaxHeaderText);
        column.width = m_header->isSectionHidden(logical) ? 0 : m_header->sectionSize(logical);
        column.frozen = m_presentation.IsFrozen(logical);
        columns.append(column);
    }
    return lists::BuildColumnSpec(columns, withWidths);
}

void CXTListBase::SetColumns(const QList<ColumnToken>& columns)
{
    QStringList names;
    for (const ColumnToken& column : columns)
        names.append(column.name);
    // The model's reset also puts back the order the user dragged the columns into.
    m_model->SetColumns(names);
    m_presentation.ApplyColumns(columns);
    m_header->ApplyFrozenColumns();
    for (int i = 0; i < columns.size(); ++i)
        m_header->resizeSection(i, qMax(0, columns[i].width));
    // A new column set starts without a sort mark.
    m_header->ClearSortMark();
    // A hidden list is fitted when it is shown: its size is not known before.
    if (isVisible())
        m_header->FitColumns(viewport()->width());
}

bool CXTListBase::ApplyColumnSpec(const QString& spec)
{
    // An empty spec falls back to the one the presentation takes from the profile. If that is
    // empty too, the columns stay as they are and false is returned.
    const QString text = spec.isEmpty() ? m_presentation.SpecToApply(m_profile) : spec;
    if (text.isEmpty())
        return false;
    SetColumns(m_presentation.ColumnsOf(text));
    return true;
}

int CXTListBase::ColumnCount() const
{
    return m_model->columnCount();
}

QString CXTListBase::ColumnName(int column) const
{
    return m_model->ColumnName(column);
}

int CXTListBase::FindColumn(const QString& name) const
{
    return m_model->FindColumn(name);
}

void CXTListBase::OnHeaderClicked(int column)
{
    SortByColumn(column, m_presentation.DirectionForClick(column));
}

void CXTListBase::SortByColumn(int column, bool ascending)
{
    // Columns out of range are ignored.
    if (column < 0 || column >= ColumnCount())
        return;
    m_presentation.SetSort(column, ascending);
    m_header->SetSortMark(column, ascending);
    m_model->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_model->RefreshAll();
    Q_EMIT sorted(column, ascending);
    // The selection notice comes last and reports the first selected row as it stands after the
    // sort.
    NotifySelection();
}

void CXTListBase::SetColumnAlignment(int column, Qt::Alignment alignment)
{
    m_model->SetColumnAlignment(column, alignment);
}

QString CXTListBase::CellDisplayText(int row, int column) const
{
    return m_model->DisplayText(row, column);
}

int CXTListBase::RowCount() const
{
    return m_model->rowCount();
}

QList<int> CXTListBase::SelectedRows() const
{
    QList<int> rows;
    // Rows come out ascending and without duplicates. For example, intervals [0,2] and [5,6] give
    // 0, 1, 2, 5, 6.
    for (const auto& [first, last] : SelectedIntervals(selectionModel())) {
        for (int row = first; row <= last; ++row)
            rows.append(row);
    }
    return rows;
}

int CXTListBase::SelectedCount() const
{
    int count = 0;
    // Counts by interval lengths, so selecting all of a million rows is a single interval and a
    // single sum.
    for (const auto& [first, last] : SelectedIntervals(selectionModel()))
        count += last - first + 1;
    return count;
}

int CXTListBase::FirstSelectedRow() const
{
    const auto intervals = SelectedIntervals(selectionModel());
    return intervals.isEmpty() ? -1 : intervals.first().first;
}

bool CXTListBase::IsRowSelected(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex());
}

void CXTListBase::SelectRow(int row, bool select)
{
    // Rows out of range, or a list without columns, have no index to select.
    if (row < 0 || row >= RowCount() || ColumnCount() == 0)
        return;
    const QItemSelectionModel::SelectionFlags flags =
        (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    selectionModel()->select(m_model->index(row, 0), flags);
}

void CXTListBase::SelectAllRows()
{
    if (RowCount() == 0 || ColumnCount() == 0)
        return;
    // Notices are muted during the bulk select so that exactly one follows it.
    m_suppressNotices = true;
    selectionModel()->select(QItemSelection(m_model->index(0, 0), m_model->index(RowCount() - 1, 0)),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_suppressNotices = false;
    NotifySelection();
}

void CXTListBase::UnselectAllRows()
{
    m_suppressNotices = true;
    selectionModel()->clearSelection();
    m_suppressNotices = false;
    NotifySelection();
}

int CXTListBase::InvertSelection()
{
    const int rows = RowCount();
    if (rows == 0 || ColumnCount() == 0)
        return 0;
    m_suppressNotices = true;
    QItemSelection inverse;
    int next = 0;
    int newlySelected = 0;
    // Selects the gaps between the merged intervals and returns how many rows they hold. For
    // example, with 10 rows and [2,3] and [6,6] selected, the gaps 0..1, 4..5 and 7..9 give 7.
    for (const auto& [first, last] : SelectedIntervals(selectionModel())) {
        if (first > next) {
            inverse.select(m_model->index(next, 0), m_model->index(first - 1, 0));
            newlySelected += first - next;
        }
        next = last + 1;
    }
    if (next < rows) {
        inverse.select(m_model->index(next, 0), m_model->index(rows - 1, 0));
        newlySelected += rows - next;
    }
    // ClearAndSelect replaces the old selection with the inverse in one step.
    selectionModel()->select(inverse, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_suppressNotices = false;
    NotifySelection();
    return newlySelected;
}

std::optional<QString> CXTListBase::GetSelectedValue(const QString& columnName) const
{
    // A value exists only when exactly one row is selected.
    if (SelectedCount() != 1)
        return std::nullopt;
    const int row = FirstSelectedRow();
    // With a table bound, the text comes from the table by column name rather than from the
    // displayed cell.
    if (m_table)
        return m_table->GetText(row, columnName);
    const int column = FindColumn(columnName);
    if (column < 0)
        return std::nullopt;
    return CellDisplayText(row, column);
}

QStringList CXTListBase::GetSelectedValues(const QString& columnList) const
{
    QList<int> columns;
    for (const QString& name : lists::SplitColumnList(columnList))
        columns.append(FindColumn(name));
    QStringList values;
    for (const int row : SelectedRows()) {
        QStringList texts;
        for (const int column : std::as_const(columns)) {
            if (column >= 0)
                texts.append(CellDisplayText(row, column));
        }
        values.append(texts.join(u','));
    }
    return values;
}

QStringList CXTListBase::GetAllValues(const QString& columnName) const
{
    QStringList values;
    const int column = FindColumn(columnName);
    if (column < 0)
        return values;
    for (int row = 0; row < RowCount(); ++row)
        values.append(CellDisplayText(row, column));
    return values;
}

bool CXTListBase::FindAndSelect(int column, const QString& text)
{
    const int rows = RowCount();
    if (column < 0 || column >= ColumnCount() || rows == 0)
        return false;
    int found = -1;
    // The first pass looks for a whole-text match, ignoring case, from the top.
    for (int row = 0; row < rows && found < 0; ++row) {
        if (CellDisplayText(row, column).compare(text, Qt::CaseInsensitive) == 0)
            found = row;
    }
    if (found < 0) {
        const Qt::CaseSensitivity sensitivity =
            FindContainsIgnoresCase() ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const int first = FirstSelectedRow();
        // The contains pass starts after the first selected row and wraps around. For example,
        // with 5 rows and row 2 selected, it checks rows 3, 4, 0, 1, 2.
        const int start = first < 0 ? 0 : (first + 1) % rows;
        for (int step = 0; step < rows && found < 0; ++step) {
            const int row = (start + step) % rows;
            if (CellDisplayText(row, column).contains(text, sensitivity))
                found = row;
        }
    }
    if (found < 0)
        return false;
    // The match replaces the selection and becomes the current cell, scrolled into view.
    UnselectAllRows();
    SelectRow(found);
    setCurrentIndex(m_model->index(found, column));
    scrollTo(m_model->index(found, column));
    return true;
}

QString CXTListBase::RowsText(const QList<int>& rows, const QString& columnList, const QString& title)
{
    const QStringList headers = m_model->Columns();
    return lists::BuildRowsText(
        headers, [this](int row, int column) { return CellDisplayText(row, column); }, rows, columnList,
        CopyStyle(), CopyProgress(), title);
}

void CXTListBase::PutOnClipboard(const QString& text)
{
    // Empty text leaves the clipboard as it was.
    if (!text.isEmpty())
        FrameUi().SetClipboardText(text);
}

void CXTListBase::CopyAllRows(const QString& columnList)
{
    // With a table bound, the text is built straight from the table.
    if (m_table) {
        PutOnClipboard(lists::TableRowsText(*m_table, columnList));
        return;
    }
    PutOnClipboard(RowsText(lists::AllRows(RowCount()), columnList, lists::kCopyingTitle));
}

void CXTListBase::CopySelectedRows(const QString& columnList)
{
    const QList<int> rows = SelectedRows();
    // With nothing selected, the clipboard is left alone.
    if (rows.isEmpty())
        return;
    if (m_table) {
        PutOnClipboard(lists::TableRowsText(*m_table, columnList, &rows));
        return;
    }
    PutOnClipboard(RowsText(rows, columnList, lists::kCopyingTitle));
}

void CXTListBase::LoadColorsAndFont(bool redraw)
{
    // With colours disabled, nothing is read and the current font and colours stay.
    if (m_colorsDisabled)
        return;
    const QString& section = m_presentation.ColorSection();
    m_colors = lists::ReadListColors(m_profile, section);
    setFont(lists::FontFromRecord(settings::ReadFontRecord(m_profile, section)));
    // Every row is the font's height plus 6. For example, a font 16 pixels high gives rows of 22.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    if (redraw)
        viewport()->update();
}

void CXTListBase::SaveColors()
{
    // With colours disabled, nothing is written to the profile.
    if (!m_colorsDisabled)
        lists::WriteListColors(m_profile, m_presentation.ColorSection(), m_colors);
}

RowColors CXTListBase::RowColorsFor(int row) const
{
    return lists::RowColorsOf(row);
}

QMenu* CXTListBase::BuildContextMenu()
{
    // A list without rows or without context actions gets no menu.
    if (RowCount() == 0 || m_contextActions.isEmpty())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->addActions(m_contextActions);
    return menu;
}

void CXTListBase::ShowContextMenu(const QPoint& globalPosition)
{
    QMenu* menu = BuildContextMenu();
    if (!menu)
        return;
    // The signal comes before the popup, so receivers can add to or change the menu.
    Q_EMIT contextMenuAboutToShow(menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

// Does nothing here; it is a hook that derived lists can override.
void CXTListBase::OnSelectionChanged(int) {}

void CXTListBase::NotifySelection()
{
    const int first = FirstSelectedRow();
    OnSelectionChanged(first);
    Q_EMIT selectionNotice(first);
}

void CXTListBase::OnItemChanged()
{
    // Changes made during bulk selection operations are reported once, by the operation itself.
    if (!m_suppressNotices)
        NotifySelection();
}

QString CXTListBase::AdjustCellText(int, const QString&, const QString& text) const
{
    // Cell text is passed through unchanged by default.
    return text;
}

void CXTListBase::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Auto-fit widths are worked out again at every resize of the list.
    m_header->FitColumns(viewport()->width());
}

void CXTListBase::SetEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void CXTListBase::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The placeholder is drawn only when it is set and there are no rows, on top of the base
    // painting.
    if (m_emptyText.isEmpty() || model() == nullptr || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(8, 12, -8, -8),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_emptyText);
}

void CXTListBase::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu opened from the keyboard appears at the current cell, not at the mouse.
    ShowContextMenu(event->reason() == QContextMenuEvent::Keyboard ? CurrentCellPoint(*this)
                                                                   : event->globalPos());
}

void CXTListBase::keyPressEvent(QKeyEvent* event)
{
    // Only Shift+F10 with no other modifier opens the menu; any other combination goes to the
    // table view.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        ShowContextMenu(CurrentCellPoint(*this));
        return;
    }
    QTableView::keyPressEvent(event);
}

void CXTListBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // rowDoubleClicked fires only on a cell, while a nonzero double-click command is emitted even
    // over the empty area.
    if (index.isValid())
        Q_EMIT rowDoubleClicked(index.row());
    if (m_doubleClickCommand != 0)
        Q_EMIT doubleClickCommand(m_doubleClickCommand);
}

void CXTListBase::keyboardSearch(const QString&)
{
    // Typing does not search: the rows may be many and are asked for one by one.
}
