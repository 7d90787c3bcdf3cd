/*
 * Holds the per-list choices of a result list and the rules that differ between a document view
 * and a control: where its settings live in the profile, which column specification applies, which
 * columns are frozen, whether auto-fit is on and how a header click sorts. A specification is read
 * from or written to the section's "Columns" key, parsed by ColumnsOf and then passed to
 * ApplyColumns, which rebuilds the frozen set and may switch auto-fit. AutoFitWidths spreads the
 * width left after the frozen columns over the other columns.
 */
#include "core/lists/ListPresentation.h"

#include "core/settings/Profile.h"

CListPresentation::CListPresentation(ListKind kind)
    : m_kind(kind), m_profileSection(DefaultSection(kind)), m_colorSection(m_profileSection),
      m_sortColumn(kind == ListKind::Control ? 1 : -1)
{
}

QString CListPresentation::DefaultSection(ListKind kind)
{
    return kind == ListKind::View ? QStringLiteral("List View") : QStringLiteral("List Ctrls");
}

void CListPresentation::SetProfileSection(const QString& name)
{
    // An empty current section never matches, so the first name given is always taken.
    if (!m_profileSection.isEmpty() && m_profileSection.compare(name, Qt::CaseInsensitive) == 0)
        return;
    m_profileSection = name;
    m_colorSection = name;
}

QString CListPresentation::ReadColumnSpec(const CProfile& profile, const QString& fallback) const
{
    const QString chosen = fallback.isEmpty() ? m_defaultSpec : fallback;
    // With no section there is nothing to read, so the fallback, or the default when the fallback
    // is empty, comes back.
    if (m_profileSection.isEmpty())
        return chosen;
    return profile.GetProfileString(m_profileSection, lists::kColumnsKey, chosen);
}

void CListPresentation::SaveColumnSpec(CProfile& profile, const QString& spec) const
{
    if (!m_profileSection.isEmpty())
        profile.WriteProfileString(m_profileSection, lists::kColumnsKey, spec);
}

QString CListPresentation::SpecToApply(const CProfile& profile) const
{
    if (m_profileSection.isEmpty())
        return QString();
    const QString stored = profile.GetProfileString(m_profileSection, lists::kColumnsKey);
    return stored.isEmpty() ? m_defaultSpec : stored;
}

QList<ColumnToken> CListPresentation::ColumnsOf(QStringView spec) const
{
    QList<ColumnToken> columns = lists::ParseColumnSpec(spec);
    if (m_kind == ListKind::View) {
        // A column of a look-up the program no longer makes.
        columns.removeIf([](const ColumnToken& column) {
            return column.name.compare(QStringLiteral("Altavista Links"), Qt::CaseInsensitive) == 0;
        });
    }
    return columns;
}

void CListPresentation::ApplyColumns(const QList<ColumnToken>& columns)
{
    m_frozen.clear();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].frozen)
            m_frozen.insert(i);
    }
    const int count = int(columns.size());
    if (m_kind == ListKind::View)
        m_autoFit = count == m_frozen.size() + 1;
    else if (count == 1 || (count == 2 && m_frozen.contains(0)))
        m_autoFit = true;
}

void CListPresentation::SetFrozen(int column, bool frozen)
{
    if (frozen)
        m_frozen.insert(column);
    else
        m_frozen.remove(column);
}

void CListPresentation::SetSort(int column, bool ascending)
{
    m_sortColumn = column;
    m_sortAscending = ascending;
}

bool CListPresentation::DirectionForClick(int column) const
{
    if (column == m_sortColumn)
        return !m_sortAscending;
    return m_kind == ListKind::View ? true : m_sortAscending;
}

bool CListPresentation::IsBarColumn(const QString& name) const
{
    return m_barColumns.contains(name, Qt::CaseInsensitive);
}

namespace lists {

QList<int> AutoFitWidths(const QList<int>& widths, const QSet<int>& frozen, int availableWidth,
                         int minimumWidth)
{
    QList<int> fitted = widths;
    int left = availableWidth;
    int loose = 0;
    for (int i = 0; i < widths.size(); ++i) {
        if (frozen.contains(i))
            left -= widths[i];
        else
            ++loose;
    }
    if (loose == 0)
        return fitted;
    // Example: widths 100, 80, 80 with column 0 frozen and 500 available leave 400 for two loose
    // columns, a share of 200 each; with a minimum width of 200 or more nothing changes.
    const int share = left / loose;
    if (share <= minimumWidth)
        return fitted;
    for (int i = 0; i < widths.size(); ++i) {
        if (!frozen.contains(i))
            fitted[i] = share;
    }
    return fitted;
}

} // namespace lists
