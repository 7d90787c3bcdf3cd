/*
 * Collects imported keyword rows as PostgreSQL COPY text and stores them in one transaction. Add
 * writes each row as seq, keyword, folded keyword, a has-values flag and one field per value
 * column met so far. It starts a new segment when a new column appears and notes whether any
 * folded keyword repeats. Store copies each segment into a temporary table, merges repeats when
 * there are any, upserts into "Keywords" and counts added and updated keywords from the rows the
 * upsert returns. A failure at any step rolls back everything.
 */
#include "core/kwdb/KeywordStaging.h"

#include "core/kwdb/AccessLike.h"
#include "core/kwdb/DbAccess.h"
#include "core/kwdb/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>

namespace kwdb {

namespace {

const QString kStaging = QStringLiteral("fernbrook_staging");

// A field of COPY's text format.
void AppendText(QByteArray& out, const QString& text)
{
    // Escaping runs over UTF-8 bytes; bytes of multibyte characters are 0x80 or above and never
    // match these.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

void AppendValue(QByteArray& out, const QVariant& value)
{
    // Doubles get 17 significant digits, enough to read back the same double. Any other type, null
    // included, becomes \N, COPY's null.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        out += QByteArray::number(value.toLongLong());
    else if (value.typeId() == QMetaType::Double)
        out += QByteArray::number(value.toDouble(), 'g', 17);
    else
        out += "\\N";
}

bool ServerFailed(PGconn* handle, QString& error)
{
    error = QString::fromUtf8(PQerrorMessage(handle)).trimmed();
    return false;
}

// One COPY of a segment through the connection's libpq handle.
bool Copy(PGconn* handle, const QString& statement, const QByteArray& data, QString& error)
{
    PGresult* result = PQexec(handle, statement.toUtf8().constData());
    const bool started = PQresultStatus(result) == PGRES_COPY_IN;
    PQclear(result);
    if (!started)
        return ServerFailed(handle, error);
    constexpr qsizetype kChunk = 1 << 20;
    bool sent = true;
    // Data goes in 1 MiB chunks so that each length fits PQputCopyData's int. Sending stops at the
    // first chunk that is not accepted, and the error message then makes the server abort the
    // COPY.
    for (qsizetype at = 0; sent && at < data.size(); at += kChunk)
        sent = PQputCopyData(handle, data.constData() + at, int(qMin(kChunk, data.size() - at))) == 1;
    if (PQputCopyEnd(handle, sent ? nullptr : "not sent") != 1)
        return ServerFailed(handle, error);
    bool ok = true;
    // Results must be read until PQgetResult returns null before the connection takes another
    // command. Any result that is not COMMAND_OK records its error.
    while (PGresult* end = PQgetResult(handle)) {
        if (PQresultStatus(end) != PGRES_COMMAND_OK) {
            error = QString::fromUtf8(PQresultErrorMessage(end)).trimmed();
            ok = false;
        }
        PQclear(end);
    }
    return ok && sent;
}

bool Run(QSqlQuery& query, const QString& statement, QString& error)
{
    if (query.exec(statement))
        return true;
    error = query.lastError().databaseText();
    if (error.isEmpty())
        error = query.lastError().text();
    return false;
}

} // namespace

void KeywordStaging::Add(const QString& keyword, const std::vector<std::pair<QString, QVariant>>& values)
{
    std::vector<std::pair<int, QVariant>> indexed;
    indexed.reserve(values.size());
    for (const auto& [column, value] : values) {
        // Columns are matched without regard to case and keep the spelling first met. Each new
        // column gets the next index.
        const QString key = column.toLower();
        auto at = m_columnIndex.constFind(key);
        if (at == m_columnIndex.constEnd()) {
            at = m_columnIndex.insert(key, int(m_columns.size()));
            m_columns.append(column);
        }
        indexed.emplace_back(*at, value);
    }
    // A COPY names a fixed column list, so rows written after a new column appears go into a new
    // segment. Each row has exactly its segment's column count, and earlier segments leave the
    // later columns null in the staging table.
    if (m_segments.empty() || m_segments.back().columnCount != m_columns.size())
        m_segments.push_back({int(m_columns.size()), QByteArray()});
    std::vector<QVariant> row(size_t(m_columns.size()));
    bool hasValues = false;
    // A column given twice in one call keeps its last value. The row has values when any given
    // value is not null.
    for (auto& [index, value] : indexed) {
        hasValues = hasValues || !value.isNull();
        row[size_t(index)] = std::move(value);
    }
    const QString folded = FoldCase(keyword);
    // Once a repeat is seen, the set is no longer fed, since only the flag is needed.
    if (!m_repeats) {
        const qsizetype before = m_folded.size();
        m_folded.insert(folded);
        m_repeats = m_folded.size() == before;
    }
    QByteArray& out = m_segments.back().data;
    // seq is the row's 0-based place in the import; the merge in Store uses it to find the first
    // and last rows.
    out += QByteArray::number(m_rows++);
    out += '\t';
    AppendText(out, keyword);
    out += '\t';
    AppendText(out, folded);
    out += hasValues ? "\tt" : "\tf";
    for (const QVariant& value : row) {
        out += '\t';
        AppendValue(out, value);
    }
    out += '\n';
}

bool KeywordStaging::Store(CDbConnection& connection, int& added, int& updated, QString& error) const
{
    added = 0;
    updated = 0;
    PGconn* handle = connection.ServerHandle();
    if (!handle) {
        error = QStringLiteral("Not connected to a server.");
        return false;
    }
    if (m_rows == 0)
        return true;
    // Every name must be a column of "Keywords", because the staging table is made by selecting
    // them from it. list is ", a, b" or empty.
    QStringList names;
    for (const QString& column : m_columns)
        names.append(QuoteIdentifier(column));
    const QString list =
        names.isEmpty() ? QString() : QStringLiteral(", ") + names.join(QStringLiteral(", "));
    QSqlQuery query(connection.Database());
    if (!Run(query, QStringLiteral("BEGIN"), error))
        return false;
    const auto fail = [&] {
        QSqlQuery(connection.Database()).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    // The staging table takes its value columns' types from the keyword table.
    if (!Run(query,
             QStringLiteral(
                 "CREATE TEMP TABLE %1 ON COMMIT DROP AS SELECT 0::bigint AS seq, ''::text AS keyword, "
                 "''::text AS fold, false AS has_values%2 FROM \"Keywords\" WITH NO DATA")
                 .arg(kStaging, list),
             error))
        return fail();
    for (const Segment& segment : m_segments) {
        // Columns only grow by appending, so a segment's columns are the first columnCount names.
        const QString columns = QStringList(names.mid(0, segment.columnCount)).join(QStringLiteral(", "));
        const QString statement =
            QStringLiteral("COPY %1 (seq, keyword, fold, has_values%2) FROM STDIN")
                .arg(kStaging, columns.isEmpty() ? QString() : QStringLiteral(", ") + columns);
        if (!Copy(handle, statement, segment.data, error))
            return fail();
    }
    // A keyword met more than once takes its first spelling and the last value of each column.
    QString source;
    // With repeats, each folded keyword becomes one row: its earliest spelling by seq, and for
    // each column its latest value that is not null (null when all are null).
    if (m_repeats) {
        source = QStringLiteral("SELECT fold, (array_agg(keyword ORDER BY seq))[1] AS keyword");
        for (const QString& name : names)
            source +=
                QStringLiteral(", (array_agg(%1 ORDER BY seq DESC) FILTER (WHERE %1 IS NOT NULL))[1] AS %1")
                    .arg(name);
        source += QStringLiteral(" FROM %1 GROUP BY fold").arg(kStaging);
    } else {
        source = QStringLiteral("SELECT fold, keyword%1 FROM %2").arg(list, kStaging);
    }
    // Without value columns, a stored keyword is left as it is. Otherwise coalesce keeps the
    // stored value where the staged one is null. The WHERE skips a row with no value at all, so
    // that row is neither updated nor returned.
    QString conflict = QStringLiteral("DO NOTHING");
    QString anyValue;
    if (!names.isEmpty()) {
        QStringList sets;
        QStringList given;
        for (const QString& name : names) {
            sets.append(QStringLiteral("%1 = coalesce(EXCLUDED.%1, \"Keywords\".%1)").arg(name));
            given.append(QStringLiteral("EXCLUDED.%1 IS NOT NULL").arg(name));
        }
        conflict = QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE ") + given.join(QStringLiteral(" OR "));
    }
    // Without repeats the inserted row holds its one staged row's values.
    QStringList stored;
    for (const QString& name : names)
        stored.append(QStringLiteral("\"Keywords\".%1 IS NOT NULL").arg(name));
    const QString storedValues =
        stored.isEmpty() ? QStringLiteral("false") : stored.join(QStringLiteral(" OR "));
    // Updated counts every staged row with values except the one that inserted its keyword. xmax =
    // 0 marks an inserted row. Example: two rows with values share a fold that is new to the
    // table, and a third row with values has a stored keyword. That gives 3 rows with values minus
    // 1 inserted keyword whose first row had values, so 2.
    const QString firstWithValues =
        m_repeats ? QStringLiteral(
                        "(SELECT count(*) FROM up JOIN (SELECT DISTINCT ON (fold) fold, has_values FROM %1 "
                        "ORDER BY fold, seq) firsts USING (fold) WHERE up.inserted AND firsts.has_values)")
                        .arg(kStaging)
                  : QStringLiteral("(SELECT count(*) FROM up WHERE inserted AND has_values)");
    const QString upsert =
        QStringLiteral("WITH source AS (%1), "
                       "up AS (INSERT INTO \"Keywords\" (\"Keyword\", \"KeywordFold\"%2) "
                       "SELECT keyword, fold%2 FROM source ORDER BY fold "
                       "ON CONFLICT (\"KeywordFold\") %3 "
                       "RETURNING \"KeywordFold\" AS fold, (xmax = 0) AS inserted, (%4) AS has_values) "
                       "SELECT (SELECT count(*) FROM up WHERE inserted), "
                       "(SELECT count(*) FROM %5 WHERE has_values) - %6")
            .arg(source, list, conflict, storedValues, kStaging, firstWithValues);
    if (!Run(query, upsert, error) || !query.next())
        return fail();
    const int newKeywords = query.value(0).toInt();
    const int changed = query.value(1).toInt();
    // Frees the upsert's result before the same query runs COMMIT.
    query.finish();
    if (!Run(query, QStringLiteral("COMMIT"), error))
        return fail();
    // The counts are set only after the commit succeeds; on any failure they stay 0.
    added = newKeywords;
    updated = changed;
    return true;
}

} // namespace kwdb
