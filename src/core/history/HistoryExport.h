#pragma once

#include "core/history/HistorySnapshot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

namespace history {

enum class ExportFormat
{
    Csv,
    Json,
    Ndjson,
};
// "csv", "json", "ndjson" (case ignored); false for any other name.
bool ParseExportFormat(const QString& name, ExportFormat& format);

// The schemas the exports name: every look-up kept, or the pages the project holds now.
inline const QString kHistorySchema = QStringLiteral("fernbrook.history/1");
inline const QString kResultsSchema = QStringLiteral("fernbrook.results/1");

// The columns of a long row, in order.
const QStringList& ExportColumns();

// A CSV cell as RFC 4180 writes it, made safe for spreadsheets: a text that starts with "=", "+",
// "-", "@", a tab, a carriage return or "'" gets a leading "'" (so a spreadsheet never runs it, and
// reading takes exactly one "'" off again); quoted when it holds a comma, a quote or a line break.
QString CsvCell(const QString& text);

} // namespace history

// Writes snapshots as long rows (one per date, engine, keyword and position; one without a
// position for a snapshot without results) in one of the export formats.
class CHistoryWriter
{
public:
    CHistoryWriter(QIODevice& out, history::ExportFormat format, const QString& schema);
    ~CHistoryWriter();
    void Write(const HistorySnapshot& snapshot);
    // Ends the file; false when a write failed.
    bool Finish();
    qint64 RowCount() const { return m_rows; }

private:
    void WriteRow(const QStringList& cells, const QString& position, const QString& pages);
    void Flush();

    QIODevice& m_out;
    history::ExportFormat m_format;
    QByteArray m_buffer;
    qint64 m_rows = 0;
    bool m_failed = false;
    bool m_finished = false;
};

// Reads an export back into snapshots, in file order: rows of one snapshot follow each other with
// rising positions. schema receives the schema the file names (CSV names none: empty). False with
// a reason (and its row) on the first broken row; the snapshots before it were taken.
bool ReadHistoryExport(QIODevice& in, history::ExportFormat format,
                       const std::function<void(const HistorySnapshot&)>& take, QString* schema,
                       QString* error);
