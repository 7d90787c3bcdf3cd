/*
 * Writes look-up snapshots as CSV, JSON or NDJSON long rows (one row per result), and reads such
 * files back into snapshots. CHistoryWriter flattens each snapshot into cells in ExportColumns()
 * order and encodes them into a buffer. The buffer goes to the device in blocks, and Finish must
 * be called to close a JSON array and write the last block. Reading turns each format's rows into
 * the same cell lists. CSnapshotAssembler then groups those cells back into snapshots and hands
 * each one to a callback. CSV cells get a spreadsheet guard when written, and the reader takes it
 * off again.
 */
#include "core/history/HistoryExport.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The buffer is written out once it holds at least 65536 bytes, so a large export reaches the
// device in blocks rather than row by row.
constexpr qsizetype kFlushBytes = 1 << 16;

// Column indexes of ExportColumns().
enum Column
{
    // These indexes must follow ExportColumns(). The writer inserts pages and position by them,
    // and the assembler reads cells by them. kColumnCount (11) is the cell count every row must
    // have.
    kDate,
    kEngine,
    kKeyword,
    kRegion,
    kStatus,
    kPages,
    kSource,
    kPosition,
    kUrl,
    kHost,
    kTitle,
    kColumnCount
};

// These are leading characters a spreadsheet may take as a formula or a control. The apostrophe is
// included so that text really starting with one survives the reader's single strip: "'abc" is
// written "''abc" and read back as "'abc".
bool NeedsFormulaGuard(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r' || first == u'\'';
}

// Works byte by byte over UTF-8. Bytes of multi-byte characters are 0x80 or above, so they fail
// every case and the control test and pass unchanged. Only the ASCII quote, the backslash and
// control bytes are escaped.
void AppendJsonString(QByteArray& out, const QString& text)
{
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (uchar(c) < 0x20) {
                out.append("\\u00");
                out.append("0123456789abcdef"[uchar(c) >> 4]);
                out.append("0123456789abcdef"[uchar(c) & 15]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

// These are the only values the assembler accepts for status, source and engine. Any other value
// fails the row.
const QStringList kStatuses{history::kStatusOk, history::kStatusNoResults, history::kStatusBlocked,
                            history::kStatusFailed};
const QStringList kSources{history::kSourceDirect, history::kSourceMetasearch};
const QStringList kEngines{QStringLiteral("Google"), QStringLiteral("Yahoo"), QStringLiteral("Bing")};

// Gathers rows into snapshots: a row joins the snapshot before it when it names the same look-up
// and a later position.
class CSnapshotAssembler
{
public:
    // The callback is kept by reference, so it must outlive the assembler. ReadHistoryExport keeps
    // both alive for the whole read.
    explicit CSnapshotAssembler(const std::function<void(const HistorySnapshot&)>& take) : m_take(take) {}

    // cells in ExportColumns() order; false with a reason.
    bool Add(const QStringList& cells, QString* error)
    {
        // Every row is checked in full before it touches the open snapshot, so a rejected row
        // changes nothing.
        if (cells.size() != kColumnCount)
            return Fail(error,
                        QStringLiteral("expected %1 cells, found %2").arg(kColumnCount).arg(cells.size()));
        HistorySnapshot snapshot;
        // The date is parsed as ISO 8601 and converted to UTC. A date without an offset is read as
        // local time first.
        snapshot.takenAt = QDateTime::fromString(cells.at(kDate), Qt::ISODate).toUTC();
        if (!snapshot.takenAt.isValid())
            return Fail(error, QStringLiteral("invalid date \"%1\"").arg(cells.at(kDate)));
        snapshot.engine = cells.at(kEngine);
        if (!kEngines.contains(snapshot.engine))
            return Fail(error, QStringLiteral("unknown engine \"%1\"").arg(snapshot.engine));
        snapshot.keyword = cells.at(kKeyword);
        if (snapshot.keyword.isEmpty())
            return Fail(error, QStringLiteral("empty keyword"));
        snapshot.region = cells.at(kRegion);
        snapshot.status = cells.at(kStatus);
        if (!kStatuses.contains(snapshot.status))
            return Fail(error, QStringLiteral("unknown status \"%1\"").arg(snapshot.status));
        bool pagesOk = false;
        // pages must be an integer of 0 or more. Empty text fails the conversion.
        snapshot.pages = cells.at(kPages).toInt(&pagesOk);
        if (!pagesOk || snapshot.pages < 0)
            return Fail(error, QStringLiteral("invalid pages \"%1\"").arg(cells.at(kPages)));
        snapshot.source = cells.at(kSource);
        if (!kSources.contains(snapshot.source))
            return Fail(error, QStringLiteral("unknown source \"%1\"").arg(snapshot.source));
        // An empty position marks a look-up without results. A given position must be 1 or more.
        int position = 0;
        if (!cells.at(kPosition).isEmpty()) {
            bool positionOk = false;
            position = cells.at(kPosition).toInt(&positionOk);
            if (!positionOk || position < 1)
                return Fail(error, QStringLiteral("invalid position \"%1\"").arg(cells.at(kPosition)));
        }
        // A row joins the open snapshot only when it has a position, the open snapshot already has
        // results, the position is higher than the last one, and every look-up field matches.
        // Positions 1, 2, 3 of one look-up form one snapshot, but a second 1 starts a new one.
        // Otherwise the open snapshot is handed over and this row begins the next.
        const bool continues = m_open && position > 0 && !m_current.results.isEmpty() &&
                               position > m_current.results.last().position && SameLookup(snapshot);
        if (!continues) {
            Flush();
            m_current = snapshot;
            m_open = true;
        }
        // A row without a position leaves a snapshot with no results.
        if (position > 0)
            m_current.results.append(
                HistoryResult{position, cells.at(kUrl), cells.at(kHost), cells.at(kTitle)});
        return true;
    }

    // Hands over the snapshot still open and closes it. Calling it again does nothing, and without
    // it the last snapshot is never taken.
    void Flush()
    {
        if (m_open)
            m_take(m_current);
        m_open = false;
    }

private:
    static bool Fail(QString* error, const QString& text)
    {
        if (error)
            *error = text;
        return false;
    }

    // features are not compared. The export has no column for them, so read snapshots keep default
    // features.
    bool SameLookup(const HistorySnapshot& s) const
    {
        return s.takenAt == m_current.takenAt && s.engine == m_current.engine &&
               s.keyword == m_current.keyword && s.region == m_current.region &&
               s.status == m_current.status && s.pages == m_current.pages && s.source == m_current.source;
    }

    const std::function<void(const HistorySnapshot&)>& m_take;
    HistorySnapshot m_current;
    bool m_open = false;
};

// The cells of RFC 4180 records, one record at a time; linear over the text.
class CCsvReader
{
public:
    explicit CCsvReader(QString text) : m_text(std::move(text)) {}

    bool AtEnd() const { return m_at >= m_text.size(); }

    // The next record; false with a reason on an unclosed quote.
    bool Next(QStringList& cells, QString* error)
    {
        cells.clear();
        QString cell;
        bool quoted = false;
        bool wasQuoted = false;
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at++);
            // Inside quotes, a doubled quote gives one literal quote and a single quote ends the
            // quoting. Commas and line breaks are kept as text.
            if (quoted) {
                if (c == u'"') {
                    if (m_at < m_text.size() && m_text.at(m_at) == u'"') {
                        cell += u'"';
                        ++m_at;
                    } else {
                        quoted = false;
                    }
                } else {
                    cell += c;
                }
            } else if (c == u'"' && cell.isEmpty() && !wasQuoted) {
                quoted = true;
                wasQuoted = true;
            } else if (c == u',') {
                // Every cell loses one leading apostrophe, whether it was quoted or not, which
                // undoes the writer's guard.
                cells.append(Unguard(cell));
                cell.clear();
                wasQuoted = false;
            } else if (c == u'\r' && m_at < m_text.size() && m_text.at(m_at) == u'\n') {
                continue;
            } else if (c == u'\n') {
                cells.append(Unguard(cell));
                return true;
            } else {
                cell += c;
            }
        }
        // Reaching the end of the text inside quotes is the only failure this reader reports.
        if (quoted) {
            if (error)
                *error = QStringLiteral("a quoted cell is not closed");
            return false;
        }
        // A last record without a trailing line break still yields its cells.
        cells.append(Unguard(cell));
        return true;
    }

private:
    // Takes off the "'" that guards a cell against spreadsheets.
    static QString Unguard(const QString& cell) { return cell.startsWith(u'\'') ? cell.mid(1) : cell; }

    QString m_text;
    qsizetype m_at = 0;
};

// Takes the values by column name in ExportColumns() order. Numbers become integer text, so pages
// and position read like CSV cells. Missing, null or non-string values become empty text, so a
// null position reads as no position.
QStringList CellsOfJson(const QJsonObject& row)
{
    QStringList cells;
    for (const QString& column : history::ExportColumns()) {
        const QJsonValue value = row.value(column);
        if (value.isDouble())
            cells.append(QString::number(value.toInteger()));
        else
            cells.append(value.toString());
    }
    return cells;
}

} // namespace

namespace history {

// format is left unchanged when the name is not recognised.
bool ParseExportFormat(const QString& name, ExportFormat& format)
{
    const QString lower = name.toLower();
    if (lower == QStringLiteral("csv"))
        format = ExportFormat::Csv;
    else if (lower == QStringLiteral("json"))
        format = ExportFormat::Json;
    else if (lower == QStringLiteral("ndjson"))
        format = ExportFormat::Ndjson;
    else
        return false;
    return true;
}

const QStringList& ExportColumns()
{
    // Built once, on the first call.
    static const QStringList columns{
        QStringLiteral("date"),   QStringLiteral("engine"),   QStringLiteral("keyword"),
        QStringLiteral("region"), QStringLiteral("status"),   QStringLiteral("pages"),
        QStringLiteral("source"), QStringLiteral("position"), QStringLiteral("url"),
        QStringLiteral("host"),   QStringLiteral("title")};
    return columns;
}

QString CsvCell(const QString& text)
{
    // The guard comes before quoting, so "=a,b" becomes "'=a,b" and then gets quoted for its
    // comma. Inner quotes are doubled: He said "hi" becomes "He said ""hi""" with outer quotes.
    QString cell = NeedsFormulaGuard(text) ? u'\'' + text : text;
    if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')) {
        cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        cell = u'"' + cell + u'"';
    }
    return cell;
}

} // namespace history

CHistoryWriter::CHistoryWriter(QIODevice& out, history::ExportFormat format, const QString& schema)
    : m_out(out), m_format(format)
{
    // The heading only goes into the buffer here. Nothing reaches the device until the buffer
    // fills or Finish runs.
    switch (m_format) {
    case history::ExportFormat::Csv:
        m_buffer.append(history::ExportColumns().join(u',').toUtf8());
        m_buffer.append("\r\n");
        break;
    case history::ExportFormat::Json:
        m_buffer.append("{\"schema\":");
        AppendJsonString(m_buffer, schema);
        m_buffer.append(",\"rows\":[");
        break;
    case history::ExportFormat::Ndjson:
        m_buffer.append("{\"schema\":");
        AppendJsonString(m_buffer, schema);
        m_buffer.append("}\n");
        break;
    }
}

CHistoryWriter::~CHistoryWriter() = default;

// A snapshot with results writes one row per result. A snapshot without results writes one row
// with an empty position, keeping its source but leaving url, host and title empty. Features are
// not written.
void CHistoryWriter::Write(const HistorySnapshot& snapshot)
{
    const QStringList lookup{history::TimeText(snapshot.takenAt), snapshot.engine, snapshot.keyword,
                             snapshot.region, snapshot.status};
    const QString pages = QString::number(snapshot.pages);
    if (snapshot.results.isEmpty()) {
        WriteRow(lookup + QStringList{snapshot.source, QString(), QString(), QString()}, QString(), pages);
        return;
    }
    for (const HistoryResult& result : snapshot.results)
        WriteRow(lookup + QStringList{snapshot.source, result.url, result.host, result.title},
                 QString::number(result.position), pages);
}

// cells: date, engine, keyword, region, status, source, url, host, title.
void CHistoryWriter::WriteRow(const QStringList& cells, const QString& position, const QString& pages)
{
    // cells arrive without pages and position. Inserting pages at 5 first shifts the rest, so
    // position then lands at 7, matching the column order. Inserting position first would put it
    // between url and host.
    QStringList all = cells;
    all.insert(kPages, pages);
    all.insert(kPosition, position);
    if (m_format == history::ExportFormat::Csv) {
        for (int i = 0; i < all.size(); ++i) {
            if (i > 0)
                m_buffer.append(',');
            m_buffer.append(history::CsvCell(all.at(i)).toUtf8());
        }
        m_buffer.append("\r\n");
    } else {
        // In JSON, rows after the first are preceded by a comma, using the row count to tell which
        // row is first.
        if (m_format == history::ExportFormat::Json)
            m_buffer.append(m_rows == 0 ? "\n" : ",\n");
        m_buffer.append('{');
        const QStringList& columns = history::ExportColumns();
        for (int i = 0; i < all.size(); ++i) {
            if (i > 0)
                m_buffer.append(',');
            AppendJsonString(m_buffer, columns.at(i));
            m_buffer.append(':');
            // pages is written as a bare number, and position as a number or null when empty.
            // Every other column is a string.
            if (i == kPages)
                m_buffer.append(all.at(i).toUtf8());
            else if (i == kPosition)
                m_buffer.append(all.at(i).isEmpty() ? QByteArray("null") : all.at(i).toUtf8());
            else
                AppendJsonString(m_buffer, all.at(i));
        }
        m_buffer.append('}');
        if (m_format == history::ExportFormat::Ndjson)
            m_buffer.append('\n');
    }
    ++m_rows;
    if (m_buffer.size() >= kFlushBytes)
        Flush();
}

void CHistoryWriter::Flush()
{
    // A short write marks the writer as failed, but the buffer is cleared anyway, so later rows
    // are not retried. The failure shows only in Finish's result.
    if (!m_buffer.isEmpty() && m_out.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

bool CHistoryWriter::Finish()
{
    // m_finished keeps a second Finish from closing the JSON array again.
    if (!m_finished && m_format == history::ExportFormat::Json)
        m_buffer.append("\n]}\n");
    m_finished = true;
    Flush();
    return !m_failed;
}

bool ReadHistoryExport(QIODevice& in, history::ExportFormat format,
                       const std::function<void(const HistorySnapshot&)>& take, QString* schema,
                       QString* error)
{
    CSnapshotAssembler assembler(take);
    QString reason;
    // Rows are numbered per format. CSV counts records with the heading as 1. JSON counts from 1
    // within "rows", with 0 for the whole document. NDJSON numbers non-empty lines from 0, the
    // schema line being 0.
    const auto failAt = [&](qint64 row) {
        if (error)
            *error = QStringLiteral("row %1: %2").arg(row).arg(reason);
        return false;
    };
    if (schema)
        schema->clear();
    if (format == history::ExportFormat::Csv) {
        // The whole input is read into memory before parsing.
        CCsvReader reader(QString::fromUtf8(in.readAll()));
        QStringList cells;
        // The heading must equal the column names exactly and in order. Any parse reason is
        // replaced by this message.
        if (!reader.Next(cells, &reason) || cells != history::ExportColumns()) {
            reason = QStringLiteral("the heading line is not ") + history::ExportColumns().join(u',');
            return failAt(1);
        }
        // A record whose quoted cell spans lines still counts as one row. A blank line in the
        // middle reads as one empty cell and fails the cell count.
        for (qint64 row = 2; !reader.AtEnd(); ++row) {
            if (!reader.Next(cells, &reason) || !assembler.Add(cells, &reason))
                return failAt(row);
        }
    } else if (format == history::ExportFormat::Json) {
        QJsonParseError parsed;
        const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &parsed);
        // A document that is not a JSON object fails at row 0 with the parser's message.
        if (!document.isObject()) {
            reason = parsed.errorString();
            return failAt(0);
        }
        if (schema)
            *schema = document.object().value(QStringLiteral("schema")).toString();
        // A missing or non-array "rows" value gives an empty list, so the file reads as holding no
        // snapshots.
        const QJsonArray rows = document.object().value(QStringLiteral("rows")).toArray();
        for (qint64 row = 0; row < rows.size(); ++row) {
            if (!rows.at(row).isObject()) {
                reason = QStringLiteral("not an object");
                return failAt(row + 1);
            }
            if (!assembler.Add(CellsOfJson(rows.at(row).toObject()), &reason))
                return failAt(row + 1);
        }
    } else {
        qint64 row = 0;
        while (!in.atEnd()) {
            // Blank lines are skipped and not counted. The first non-empty line holds the schema,
            // not a snapshot.
            const QByteArray line = in.readLine().trimmed();
            if (line.isEmpty())
                continue;
            QJsonParseError parsed;
            const QJsonDocument document = QJsonDocument::fromJson(line, &parsed);
            if (!document.isObject()) {
                reason = parsed.errorString();
                return failAt(row);
            }
            if (row++ == 0) {
                if (schema)
                    *schema = document.object().value(QStringLiteral("schema")).toString();
                continue;
            }
            if (!assembler.Add(CellsOfJson(document.object()), &reason))
                return failAt(row - 1);
        }
    }
    // Hands over the last open snapshot. Every failure returns before this point, so the snapshot
    // open at a failure is dropped.
    assembler.Flush();
    return true;
}
