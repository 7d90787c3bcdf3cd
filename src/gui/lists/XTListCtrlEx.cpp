/*
 * Implements the list control that another window embeds. It starts with a fixed font, then at
 * once takes the stored colours and font. On destruction it stores its columns and colours back in
 * the profile. The owner calls SetUp to bind a table and its columns, and every column spec
 * applied afterwards also takes the row count again. Selection changes go either to a command
 * signal or to OnSelectionChanged, and always to selectionNotice, unless notices are suppressed.
 */
#include "gui/lists/XTListCtrlEx.h"

#include "core/lists/ListModel.h"
#include "core/lists/TableListModel.h"
#include "core/tables/GenericTableData.h"
#include "gui/lists/XTHeaderCtrlEx.h"

CXTListCtrlEx::CXTListCtrlEx(CProfile& profile, QWidget* parent)
    : CXTListBase(ListKind::Control, profile, parent)
{
    // Before the stored font arrives.
    QFont initial(QStringLiteral("Arial"));
    initial.setPixelSize(15);
    initial.setWeight(QFont::Weight(551));
    setFont(initial);
    // The stored look replaces the first one at once.
    LoadColorsAndFont(false);
}

CXTListCtrlEx::~CXTListCtrlEx()
{
    if (ColumnCount() > 0)
        SaveColumnSpec();
    SaveColors();
}

void CXTListCtrlEx::SetUp(CGenericTableData* table, const QString& spec)
{
    // Colours and font load even when no table is given; only the table steps below are skipped
    // then.
    LoadColorsAndFont(true);
    if (!table)
        return;
    UseTableModel(table);
    // A given spec wins over the stored one. When both are empty, every table heading becomes a
    // column of width 100, none of them frozen.
    const QString chosen = spec.isEmpty() ? ReadColumnSpec() : spec;
    if (!chosen.isEmpty()) {
        SetColumns(Presentation().ColumnsOf(chosen));
    } else {
        QList<ColumnToken> columns;
        for (const QString& heading : table->GetHeadings().Names())
            columns.append({heading, 100, false});
        SetColumns(columns);
    }
    ResetRowCount();
}

bool CXTListCtrlEx::ApplyColumnSpec(const QString& spec)
{
    if (!CXTListBase::ApplyColumnSpec(spec))
        return false;
    ResetRowCount();
    return true;
}

void CXTListCtrlEx::SetBarColumns(const QStringList& names)
{
    Presentation().SetBarColumns(names);
    // The table model always gets the bar columns. The owner-data model gets them as well only
    // when it is the model in use, so no model is set twice.
    TableModel()->SetBarColumns(names);
    if (ListModel() != TableModel())
        ListModel()->SetBarColumns(names);
}

void CXTListCtrlEx::SetShowCheckboxes(bool show)
{
    TableModel()->SetShowCheckboxes(show);
}

void CXTListCtrlEx::OnItemChanged()
{
    if (NoticesSuppressed())
        return;
    // A non-zero selection command replaces the virtual handler, but selectionNotice is emitted in
    // both cases.
    if (m_selectionCommand != 0)
        Q_EMIT selectionChangeCommand(m_selectionCommand);
    else
        OnSelectionChanged(FirstSelectedRow());
    Q_EMIT selectionNotice(FirstSelectedRow());
}
