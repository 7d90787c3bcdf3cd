#pragma once

#include "gui/lists/XTListBase.h"

// The list placed inside another window (the rank lists, the keyword manager's lists): set up by
// its owner with a table or none, columns from the given or stored specification, optional
// checkboxes from the table's "# Check" cells and bar columns.
class CXTListCtrlEx : public CXTListBase
{
    Q_OBJECT
public:
    explicit CXTListCtrlEx(CProfile& profile, QWidget* parent = nullptr);
    ~CXTListCtrlEx() override;

    // Loads colours and font; with a table, binds it and applies the column spec (none: the
    // stored one, else the default; with neither and no profile section, one column per heading).
    void SetUp(CGenericTableData* table, const QString& spec = QString());
    bool ApplyColumnSpec(const QString& spec = QString()) override;
    void SetBarColumns(const QStringList& names);
    void SetShowCheckboxes(bool show);
    // Non-zero: a selection change emits selectionChangeCommand instead of OnSelectionChanged.
    void SetSelectionChangeCommand(int command) { m_selectionCommand = command; }

Q_SIGNALS:
    void selectionChangeCommand(int command);

protected:
    void OnItemChanged() override;
    bool FindContainsIgnoresCase() const override { return false; }
    lists::RowsTextStyle CopyStyle() const override { return lists::RowsTextStyle::Plain; }

private:
    int m_selectionCommand = 0;
};
