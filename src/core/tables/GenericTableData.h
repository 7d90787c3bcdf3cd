#pragma once

#include "core/tables/ArchiveFile.h"
#include "core/tables/GenericDataRow.h"
#include "core/tables/GenericHeadings.h"

#include <QList>
#include <memory>
#include <vector>

// Cells written by CopyTableAsText, and how many.
struct TableTextCopy
{
    QString text;
    int cellCount = 0;
};

// A result set: named columns (found without regard to the case of A-Z) and rows of typed cells.
// Columns appear when a value is first stored under a new name. The table owns its rows.
class CGenericTableData
{
public:
    CGenericTableData() = default;
    virtual ~CGenericTableData() = default;
    CGenericTableData(const CGenericTableData&) = delete;
    CGenericTableData& operator=(const CGenericTableData&) = delete;

    int FindColumn(const QString& name) const { return m_headings.Find(name); }
    QString GetColumnName(int index) const { return m_headings.GetAt(index); }
    int GetColumnCount() const { return m_headings.GetCount(); }
    const CGenericHeadings& GetHeadings() const { return m_headings; }
    // False when the column exists; existing rows are not lengthened.
    bool AddColumn(const QString& name);

    int GetRowCount() const { return int(m_rows.size()); }
    // The row, or null when the index is out of range.
    const CGenericDataRow* GetRow(int index) const;
    CGenericDataRow* GetRow(int index);
    // A new row of one empty cell per column, at the end or at the top.
    CGenericDataRow& AddRow();
    CGenericDataRow& InsertRowAtTop();

    // Stores a copy of the value; the column is created when new, and storing one past the last
    // row appends a row. False (storing nothing) for any other row out of range.
    bool SetValue(int row, const QString& column, const CGenericData& value);
    bool SetText(int row, const QString& column, const QString& text);
    bool SetShort(int row, const QString& column, qint16 value);
    bool SetLong(int row, const QString& column, qint32 value);
    bool SetLongLong(int row, const QString& column, qint64 value);
    bool SetDouble(int row, const QString& column, double value);
    bool SetDate(int row, const QString& column, double oleDate);
    bool SetByte(int row, const QString& column, quint8 value);

    // A copy of the cell; empty when the row, the column or the cell is missing.
    CGenericData GetValue(int row, const QString& column) const;
    QString GetText(int row, const QString& column) const;

    // First row whose cell is exactly this text (kind and case matter); -1 when none.
    int FindRow(const QString& column, const QString& text) const;
    // First row whose text equals this text without regard to case; -1 for empty text.
    int FindRowNoCase(const QString& column, const QString& text) const;
    // FindRow; failing that, FindRow again without one trailing "/".
    int FindUrlRow(const QString& column, const QString& text) const;

    // Shell sort by one column. Ascending puts numbers largest first and text A to Z; rows
    // lacking the cell and empty values go last. Integers of different widths compare by value.
    // Not stable.
    void SortRows(const QString& column, bool ascending);
    virtual bool RemoveRow(int index);
    // Removes from the largest index to the smallest; returns how many were removed.
    int RemoveRows(QList<int> indices);
    // Deletes all rows, and the columns too when removeColumns is set.
    void Clear(bool removeColumns);

    // Columns named in the list (split at CR, LF, TAB, ";" and ","; "#" is the row number) of
    // every row, or of the listed rows: TAB between cells, CR LF after each row.
    TableTextCopy CopyTableAsText(const QString& columns, const QList<int>* rows = nullptr) const;

    virtual void Serialize(CArchiveWriter& archive) const;
    // Failures in the rows are reported and end that level; a failure in the column names is
    // thrown to the caller and leaves the table as it was.
    virtual void Serialize(CArchiveReader& archive);
    // Writes the file in place only when complete; false when it cannot be created or written.
    bool SaveToFile(const QString& path) const;
    ArchiveReadStatus LoadFromFile(const QString& path, IArchiveReporter& reporter);
    const QString& GetSourcePath() const { return m_sourcePath; }

protected:
    // Called with true by Clear; subclasses that derive data from the rows hook in here.
    virtual void OnTableChanged(bool cleared) {}
    void SerializeRows(CArchiveReader& archive);

    std::vector<std::unique_ptr<CGenericDataRow>> m_rows;
    CGenericHeadings m_headings;
    QString m_sourcePath;
};
