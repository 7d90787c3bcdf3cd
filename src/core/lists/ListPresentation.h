#pragma once

#include "core/lists/ColumnSpec.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class CProfile;

// A list that is a document view, or a control inside another window: their defaults and some of
// their rules differ.
enum class ListKind
{
    View,
    Control
};

// What one result list shows and how it remembers it: profile and colour sections, default and
// available column specifications, frozen columns, auto-fit, the last sort and the bar columns.
// The widgets hold one each; everything here can be decided without a window.
class CListPresentation
{
public:
    explicit CListPresentation(ListKind kind);

    ListKind Kind() const { return m_kind; }
    // "List View" or "List Ctrls".
    static QString DefaultSection(ListKind kind);

    const QString& ProfileSection() const { return m_profileSection; }
    const QString& ColorSection() const { return m_colorSection; }
    // Sets both sections, unless the profile section already is this name (case ignored).
    void SetProfileSection(const QString& name);
    void SetColorSection(const QString& name) { m_colorSection = name; }
    const QString& DefaultColumnSpec() const { return m_defaultSpec; }
    void SetDefaultColumnSpec(const QString& spec) { m_defaultSpec = spec; }
    // Every column the column setup offers; empty means no column setup.
    const QString& AvailableColumnSpec() const { return m_availableSpec; }
    void SetAvailableColumnSpec(const QString& spec) { m_availableSpec = spec; }

    // The stored "Columns" value of the profile section, else the fallback (the default
    // specification when the fallback is empty).
    QString ReadColumnSpec(const CProfile& profile, const QString& fallback = QString()) const;
    // Writes the column spec under "Columns" when the profile section is not empty.
    void SaveColumnSpec(CProfile& profile, const QString& spec) const;
    // What applying without a text uses: the stored value, else the default; empty when neither
    // exists or the profile section is empty.
    QString SpecToApply(const CProfile& profile) const;

    // The columns a specification creates here: a list view skips "Altavista Links".
    QList<ColumnToken> ColumnsOf(QStringView spec) const;
    // Takes the frozen marks of the columns and switches auto-fit as applying a specification
    // does: a list view fits when exactly one column is not frozen; a list control when it has
    // one column, or two with the first frozen (otherwise its auto-fit stays as it was).
    void ApplyColumns(const QList<ColumnToken>& columns);

    bool IsFrozen(int column) const { return m_frozen.contains(column); }
    const QSet<int>& FrozenColumns() const { return m_frozen; }
    void SetFrozen(int column, bool frozen);
    bool AutoFit() const { return m_autoFit; }
    void SetAutoFit(bool on) { m_autoFit = on; }
    // Narrowest width a user may drag a column to: 50 for list controls, 0 for list views.
    int MinimumColumnWidth() const { return m_kind == ListKind::Control ? 50 : 0; }

    // The last sort: -1 when none.
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortAscending; }
    void SetSort(int column, bool ascending);
    void ClearSort() { m_sortColumn = -1; }
    // The direction a click on a column header sorts in. A list view sorts a new column
    // ascending; a list control keeps its last direction; both reverse on the sorted column.
    bool DirectionForClick(int column) const;

    // Columns whose values 1..100 are drawn as bars (list controls).
    const QStringList& BarColumns() const { return m_barColumns; }
    void SetBarColumns(const QStringList& names) { m_barColumns = names; }
    bool IsBarColumn(const QString& name) const;

private:
    ListKind m_kind;
    QString m_profileSection;
    QString m_colorSection;
    QString m_defaultSpec;
    QString m_availableSpec;
    QSet<int> m_frozen;
    bool m_autoFit = false;
    int m_sortColumn;
    bool m_sortAscending = true;
    QStringList m_barColumns;
};

namespace lists {

inline const QString kColumnsKey = QStringLiteral("Columns");

// New widths when a list is resized: the width left after the frozen columns, shared equally by
// the others; a column takes the share only when it is above the minimum width. Unchanged when
// every column is frozen.
QList<int> AutoFitWidths(const QList<int>& widths, const QSet<int>& frozen, int availableWidth,
                         int minimumWidth);

} // namespace lists
