/*
 * Keeps a table as column headings plus rows owned through unique pointers, where cell i of a row
 * belongs to column i. SetValue stores by row index and column name, creating columns and a
 * trailing row on demand and lengthening short rows cell by cell. Lookups, searches and text
 * copies go through GetRow and GetCell and treat a missing row, column or cell as empty. SortRows
 * reorders the row pointers by one column, and the stored form is the headings, a row count, and
 * one tagged row object per row.
 */
#include "core/tables/GenericTableData.h"

#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveWriter.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// These are the kinds whose integer field holds their exact value, so two of them compare as
// qint64 without passing through double. ULongLong is left out because its field holds the bits of
// an unsigned value.
bool IsIntegerKind(quint16 kind)
{
    switch (kind) {
    case CGenericData::Short:
    case CGenericData::Long:
    case CGenericData::LongLong:
    case CGenericData::SignedByte:
    case CGenericData::Byte:
        return true;
    default:
        return false;
    }
}

// Earlier value E against later value L, by the kind of E (see SortRows).
int CompareValues(const CGenericData& e, const CGenericData& l)
{
    // An empty E against a filled L gives -1, which in SortRows moves L ahead, so empty values end
    // up last when ascending. When E is filled, the switch goes by the kind of E only.
    if (e.IsEmpty())
        return l.IsEmpty() ? 0 : -1;
    if (l.IsEmpty())
        return 1;
    switch (e.GetKind()) {
    case CGenericData::Short:
    case CGenericData::Long:
    case CGenericData::Float:
    case CGenericData::Double:
    case CGenericData::Date:
    case CGenericData::SignedByte:
    case CGenericData::Byte:
    case CGenericData::LongLong:
    case CGenericData::ULongLong: {
        if (IsIntegerKind(e.GetKind()) && IsIntegerKind(l.GetKind()))
            return e.GetInteger() > l.GetInteger() ? 1 : (e.GetInteger() < l.GetInteger() ? -1 : 0);
        const double ev = e.ToDouble();
        const double lv = l.ToDouble();
        return ev > lv ? 1 : (ev < lv ? -1 : 0);
    }
    case CGenericData::Text:
        // The arguments go in as L then E, the reverse of the numeric branch, so text runs A to Z
        // while numbers run largest first. A non-text L is compared through its ToText form.
        return l.GetKind() == CGenericData::Text ? text::CompareAsciiNoCase(l.GetString(), e.GetString())
                                                 : text::CompareAsciiNoCase(l.ToText(), e.GetString());
    default:
        // Any other kind of E, such as Bool or Currency, compares equal to every L.
        return 0;
    }
}

// A row with a copy of its cell of the sort column (texts share their data), taken once so that
// the comparisons of the sort stay within one array instead of chasing through the rows.
struct SortEntry
{
    // False when the row is shorter than the sort column, or when the column is not found.
    bool hasCell;
    CGenericData cell;
    // Holds the row during the sort; m_rows keeps moved-from null pointers until the rows are
    // moved back.
    std::unique_ptr<CGenericDataRow> row;
};

// compare(later row, earlier row) for the sort; below 0 moves the later row ahead.
int CompareRows(const SortEntry& later, const SortEntry& earlier, bool ascending)
{
    int result = 0;
    if (later.hasCell && earlier.hasCell)
        result = CompareValues(earlier.cell, later.cell);
    else if (later.hasCell)
        result = -1;
    else if (earlier.hasCell)
        result = 1;
    return ascending ? result : -result;
}

} // namespace

bool CGenericTableData::AddColumn(const QString& name)
{
    // Names match without regard to A-Z case, so Name and NAME count as one column.
    if (FindColumn(name) >= 0)
        return false;
    m_headings.Append(name);
    return true;
}

const CGenericDataRow* CGenericTableData::GetRow(int index) const
{
    return index >= 0 && index < GetRowCount() ? m_rows[size_t(index)].get() : nullptr;
}

CGenericDataRow* CGenericTableData::GetRow(int index)
{
    return index >= 0 && index < GetRowCount() ? m_rows[size_t(index)].get() : nullptr;
}

CGenericDataRow& CGenericTableData::AddRow()
{
    auto row = std::make_unique<CGenericDataRow>();
    // The row starts with one empty cell per current column; columns added later are filled in
    // only when CellAt reaches them.
    row->AppendEmptyCells(GetColumnCount());
    m_rows.push_back(std::move(row));
    return *m_rows.back();
}

CGenericDataRow& CGenericTableData::InsertRowAtTop()
{
    auto row = std::make_unique<CGenericDataRow>();
    row->AppendEmptyCells(GetColumnCount());
    m_rows.insert(m_rows.begin(), std::move(row));
    return *m_rows.front();
}

bool CGenericTableData::SetValue(int row, const QString& column, const CGenericData& value)
{
    int c = FindColumn(column);
    if (c < 0) {
        AddColumn(column);
        c = FindColumn(column);
    }
    // Only row == GetRowCount appends a row. A row beyond that, or a negative one, makes GetRow
    // return null and nothing is stored, though a new column has already been added by then.
    if (row == GetRowCount())
        AddRow();
    CGenericDataRow* target = GetRow(row);
    if (!target || c < 0)
        return false;
    // CellAt pads a row that is shorter than the column index, as with rows made before the column
    // existed.
    target->CellAt(c) = value;
    return true;
}

bool CGenericTableData::SetText(int row, const QString& column, const QString& text)
{
    return SetValue(row, column, CGenericData::FromText(text));
}

bool CGenericTableData::SetShort(int row, const QString& column, qint16 value)
{
    return SetValue(row, column, CGenericData::FromShort(value));
}

bool CGenericTableData::SetLong(int row, const QString& column, qint32 value)
{
    return SetValue(row, column, CGenericData::FromLong(value));
}

bool CGenericTableData::SetLongLong(int row, const QString& column, qint64 value)
{
    return SetValue(row, column, CGenericData::FromLongLong(value));
}

bool CGenericTableData::SetDouble(int row, const QString& column, double value)
{
    return SetValue(row, column, CGenericData::FromDouble(value));
}

bool CGenericTableData::SetDate(int row, const QString& column, double oleDate)
{
    return SetValue(row, column, CGenericData::FromDate(oleDate));
}

bool CGenericTableData::SetByte(int row, const QString& column, quint8 value)
{
    return SetValue(row, column, CGenericData::FromByte(value));
}

CGenericData CGenericTableData::GetValue(int row, const QString& column) const
{
    const CGenericDataRow* r = GetRow(row);
    // A missing column gives -1, which GetCell turns into null, so the result is an empty value.
    const CGenericData* cell = r ? r->GetCell(FindColumn(column)) : nullptr;
    return cell ? *cell : CGenericData();
}

QString CGenericTableData::GetText(int row, const QString& column) const
{
    const CGenericDataRow* r = GetRow(row);
    const CGenericData* cell = r ? r->GetCell(FindColumn(column)) : nullptr;
    return cell ? cell->ToText() : QString();
}

int CGenericTableData::FindRow(const QString& column, const QString& text) const
{
    const int c = FindColumn(column);
    if (c < 0)
        return -1;
    for (int i = 0; i < GetRowCount(); ++i) {
        const CGenericData* cell = m_rows[size_t(i)]->GetCell(c);
        // Cells of other kinds never match, so a number stored as Long is not found by its text.
        if (cell && cell->GetKind() == CGenericData::Text && cell->GetString() == text)
            return i;
    }
    return -1;
}

int CGenericTableData::FindRowNoCase(const QString& column, const QString& text) const
{
    const int c = FindColumn(column);
    if (c < 0 || text.isEmpty())
        return -1;
    for (int i = 0; i < GetRowCount(); ++i) {
        const CGenericData* cell = m_rows[size_t(i)]->GetCell(c);
        // Unlike FindRow, any kind matches through its locale-dependent ToText form. Case is
        // folded by Qt's Unicode rules, not only A-Z.
        if (cell && cell->ToText().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int CGenericTableData::FindUrlRow(const QString& column, const QString& text) const
{
    const int found = FindRow(column, text);
    // Only one trailing slash is taken off: for a/b/ the second search is for a/b, and a/b// is
    // searched as a/b/.
    if (found >= 0 || !text.endsWith(u'/'))
        return found;
    return FindRow(column, text.chopped(1));
}

void CGenericTableData::SortRows(const QString& column, bool ascending)
{
    // A column that is not found gives -1. Every entry then lacks its cell and every comparison
    // gives 0, so no row moves.
    const int c = FindColumn(column);
    const qsizetype count = qsizetype(m_rows.size());
    if (count < 2)
        return;
    std::vector<SortEntry> entries;
    entries.reserve(m_rows.size());
    for (auto& row : m_rows) {
        const CGenericData* cell = row->GetCell(c);
        entries.push_back({cell != nullptr, cell ? *cell : CGenericData(), std::move(row)});
    }
    // Shell sort with the gaps 1, 4, 13, 40, ...; not stable.
    qsizetype h = 1;
    // h grows to the first gap of 1, 4, 13, 40, ... above count, and each pass below divides it by
    // 3 first. For 10 rows, h reaches 13 and passes run with gaps 4 and 1; for 3 rows, h reaches 4
    // and only the gap-1 pass runs.
    while (h <= count)
        h = 3 * h + 1;
    while (h > 2) {
        h /= 3;
        // A gap not below count has no pairs to compare; 4 rows reach this with the gap 4.
        if (h >= count)
            continue;
        for (qsizetype i = 0; i < count - h; ++i) {
            // Insertion along the chain i, i - h, ...: the entries at j and k = j + h swap while
            // the later one compares below 0, and the walk stops at the first pair already in
            // order.
            for (qsizetype j = i, k = i + h; j >= 0; j -= h, k -= h) {
                if (CompareRows(entries[size_t(k)], entries[size_t(j)], ascending) >= 0)
                    break;
                std::swap(entries[size_t(k)], entries[size_t(j)]);
            }
        }
    }
    for (size_t i = 0; i < entries.size(); ++i)
        m_rows[i] = std::move(entries[i].row);
}

bool CGenericTableData::RemoveRow(int index)
{
    if (index < 0 || index >= GetRowCount())
        return false;
    m_rows.erase(m_rows.begin() + index);
    return true;
}

int CGenericTableData::RemoveRows(QList<int> indices)
{
    // Descending order keeps each removal from shifting indices still to come. An index out of
    // range is skipped and not counted, and a repeated index removes whichever row has moved into
    // that place.
    std::sort(indices.begin(), indices.end(), std::greater<int>());
    int removed = 0;
    for (const int index : std::as_const(indices)) {
        if (RemoveRow(index))
            ++removed;
    }
    return removed;
}

void CGenericTableData::Clear(bool removeColumns)
{
    while (!m_rows.empty())
        m_rows.pop_back();
    if (removeColumns)
        m_headings.Clear();
    // The hook runs only after the rows, and the columns when asked, are gone.
    OnTableChanged(true);
}

TableTextCopy CGenericTableData::CopyTableAsText(const QString& columns, const QList<int>* rows) const
{
    static const QRegularExpression separators(QStringLiteral("[\\r\\n\\t;,]"));
    // Empty parts are skipped, so Name;;#, gives the two columns Name and #.
    const QStringList names = columns.split(separators, Qt::SkipEmptyParts);
    TableTextCopy copy;
    const auto appendRow = [&](int row) {
        for (qsizetype n = 0; n < names.size(); ++n) {
            if (n > 0)
                copy.text += u'\t';
            // Each listed column gives one cell per row, even when the row or column is missing,
            // which gives empty text. For columns Name;# and two rows, the text is x TAB 1 CR LF y
            // TAB 2 CR LF, with cellCount 4.
            copy.text += names[n] == QStringLiteral("#") ? QString::number(row + 1) : GetText(row, names[n]);
            ++copy.cellCount;
        }
        copy.text += QStringLiteral("\r\n");
    };
    if (rows) {
        // Listed rows are copied in the given order, repeats included.
        for (const int row : *rows)
            appendRow(row);
    } else {
        for (int row = 0; row < GetRowCount(); ++row)
            appendRow(row);
    }
    return copy;
}

void CGenericTableData::Serialize(CArchiveWriter& archive) const
{
    m_headings.Serialize(archive);
    archive.WriteDword(quint32(m_rows.size()));
    for (const auto& row : m_rows) {
        archive.WriteNewObject(CGenericDataRow::kClassName);
        row->Serialize(archive);
    }
}

void CGenericTableData::Serialize(CArchiveReader& archive)
{
    CGenericHeadings headings;
    headings.Serialize(archive);
    // Reading into a local first means that a throw from the headings leaves the current names and
    // rows untouched.
    m_headings = std::move(headings);
    SerializeRows(archive);
}

void CGenericTableData::SerializeRows(CArchiveReader& archive)
{
    // The old rows are dropped before any row is read, so from here on a failure leaves only the
    // rows read so far.
    m_rows.clear();
    try {
        // The count is not trusted for allocation: rows are added as their data arrives.
        const quint32 count = archive.ReadDword();
        for (quint32 i = 0; i < count; ++i) {
            // A row tag that does not match discards every row read so far, with no report.
            if (!archive.ReadNewObject(CGenericDataRow::kClassName)) {
                m_rows.clear();
                return;
            }
            m_rows.push_back(std::make_unique<CGenericDataRow>());
            m_rows.back()->Serialize(archive);
        }
    } catch (const CArchiveException& failure) {
        archive.Report(failure);
    }
}

bool CGenericTableData::SaveToFile(const QString& path) const
{
    return tables::WriteArchiveFile(path, [this](CArchiveWriter& archive) { Serialize(archive); }) ==
           ArchiveWriteStatus::Written;
}

ArchiveReadStatus CGenericTableData::LoadFromFile(const QString& path, IArchiveReporter& reporter)
{
    const ArchiveReadStatus status =
        tables::ReadArchiveFile(path, reporter, [this](CArchiveReader& archive) { Serialize(archive); });
    // The source path is kept for a whole or a broken read, but not for any other status.
    if (status == ArchiveReadStatus::Whole || status == ArchiveReadStatus::Broken)
        m_sourcePath = path;
    return status;
}
