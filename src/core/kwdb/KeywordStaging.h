#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class CDbConnection;

namespace kwdb {

// The rows of one import into a PostgreSQL server, kept as COPY text until they are stored in one
// transaction: COPY into a temporary staging table, then one upsert into [Keywords] with the
// same outcome as storing the rows one by one (a keyword already there keeps its spelling, a
// null value leaves its column as it is, a keyword met twice takes the later values). Rows are
// written in the order of their folded keyword, so that importers running at once never wait for
// each other in a circle.
class KeywordStaging
{
public:
    void Add(const QString& keyword, const std::vector<std::pair<QString, QVariant>>& values);
    // The value columns met, in the order met.
    const QStringList& Columns() const { return m_columns; }
    qint64 Rows() const { return m_rows; }
    // Stores the rows; false with the server's reason, and then nothing of them is kept. added:
    // the keywords new to the table; updated: the rows with values for a keyword stored before
    // (or met before in the import), as the row-by-row store counts them.
    bool Store(CDbConnection& connection, int& added, int& updated, QString& error) const;

private:
    // Rows written while the import had met columnCount columns.
    struct Segment
    {
        int columnCount = 0;
        QByteArray data;
    };
    QStringList m_columns;
    QHash<QString, int> m_columnIndex; // by lower-case name
    std::vector<Segment> m_segments;
    QSet<QString> m_folded;
    bool m_repeats = false;
    qint64 m_rows = 0;
};

} // namespace kwdb
