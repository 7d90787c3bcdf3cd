#include "core/sitepop/RankIndex.h"

#include "core/text/UrlText.h"

#include <QFile>
#include <QStringList>
#include <cstring>
#include <sqlite3.h>
#include <zlib.h>

namespace {

// Reads a file line by line, gzip or plain alike (zlib passes plain files through).
class CLineReader
{
public:
    explicit CLineReader(const QString& path) : m_file(gzopen(QFile::encodeName(path).constData(), "rb"))
    {
        if (m_file)
            gzbuffer(m_file, 1 << 18);
    }
    ~CLineReader()
    {
        if (m_file)
            gzclose(m_file);
    }
    bool IsOpen() const { return m_file != nullptr; }
    // The next line without its line break; false at the end.
    bool Next(const char*& line, int& length)
    {
        if (!gzgets(m_file, m_buffer, sizeof m_buffer))
            return false;
        length = int(std::strlen(m_buffer));
        while (length > 0 && (m_buffer[length - 1] == '\n' || m_buffer[length - 1] == '\r'))
            --length;
        line = m_buffer;
        return true;
    }
    // True when reading stopped at a fault rather than at the end.
    bool Failed()
    {
        int code = Z_OK;
        gzerror(m_file, &code);
        return code != Z_OK && code != Z_STREAM_END;
    }

private:
    gzFile m_file = nullptr;
    char m_buffer[4096];
};

bool ParsePositive(const char* text, int length, qint64& value)
{
    value = 0;
    if (length <= 0 || length > 18)
        return false;
    for (int i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return value > 0;
}

// "com.example.www" to "www.example.com", in place in `out`.
void UnreverseHost(const char* text, int length, std::string& out)
{
    out.clear();
    int end = length;
    for (int i = length - 1; i >= -1; --i) {
        if (i < 0 || text[i] == '.') {
            if (!out.empty())
                out.push_back('.');
            out.append(text + i + 1, size_t(end - i - 1));
            end = i;
        }
    }
}

// The fields of a line split at a separator, up to `max`.
int Split(const char* line, int length, char separator, const char** fields, int* lengths, int max)
{
    int count = 0;
    int start = 0;
    for (int i = 0; i <= length && count < max; ++i) {
        if (i == length || line[i] == separator) {
            fields[count] = line + start;
            lengths[count] = i - start;
            ++count;
            start = i + 1;
        }
    }
    return count;
}

QString HostOfSite(const QString& site)
{
    QString host = site.trimmed().toLower();
    if (host.contains(QStringLiteral("://")))
        text::HostOf(host);
    const qsizetype port = host.indexOf(QLatin1Char(':'));
    if (port >= 0)
        host.truncate(port);
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    return host;
}

} // namespace

CRankIndex::CRankIndex(QString path) : m_path(std::move(path)) {}

CRankIndex::~CRankIndex()
{
    sqlite3_finalize(m_trancoLookup);
    sqlite3_finalize(m_ccLookup);
    if (m_db)
        sqlite3_close(m_db);
}

QString CRankIndex::DefaultPath(const QString& dataDirectory)
{
    return dataDirectory + QStringLiteral("Site Ranks.sqlite");
}

QString CRankIndex::ListName(List list)
{
    return list == List::Tranco ? QStringLiteral("tranco") : QStringLiteral("cc");
}

bool CRankIndex::Exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(message ? message : "unknown database error");
    sqlite3_free(message);
    return false;
}

bool CRankIndex::Open()
{
    if (m_db)
        return true;
    if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "cannot open");
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // Look-ups read the index through memory mapping rather than one read call per page.
    Exec("PRAGMA mmap_size=1073741824; PRAGMA cache_size=-65536");
    return Exec("CREATE TABLE IF NOT EXISTS lists(name TEXT PRIMARY KEY, date TEXT, entries INTEGER);"
                "CREATE TABLE IF NOT EXISTS tranco(domain TEXT, rank INTEGER);"
                "CREATE TABLE IF NOT EXISTS cc(host TEXT, harmonic INTEGER, pagerank INTEGER);"
                "CREATE INDEX IF NOT EXISTS tranco_domain ON tranco(domain, rank);"
                "CREATE INDEX IF NOT EXISTS cc_host ON cc(host, harmonic, pagerank);");
}

qint64 CRankIndex::Import(List list, const QString& file, const QDate& date, const Progress& progress)
{
    if (!Open())
        return -1;
    // One transaction: a failed or cancelled import leaves the list as it was.
    if (!Exec("PRAGMA synchronous=OFF; BEGIN"))
        return -1;
    const qint64 count = ImportLines(list, file, progress);
    if (count <= 0) {
        Exec("ROLLBACK");
        return -1;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO lists(name, date, entries) VALUES(?, ?, ?)", -1, &stmt,
                       nullptr);
    const QByteArray name = ListName(list).toUtf8();
    const QByteArray day = date.toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, day.constData(), int(day.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 3, count);
    const bool stored = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    if (!stored || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return -1;
    }
    Exec("PRAGMA synchronous=FULL");
    return count;
}

qint64 CRankIndex::ImportLines(List list, const QString& file, const Progress& progress)
{
    CLineReader reader(file);
    if (!reader.IsOpen()) {
        m_error = QStringLiteral("Cannot read %1").arg(file);
        return -1;
    }
    const bool tranco = list == List::Tranco;
    // The rows go in without the index, which is built again at the end in one sorted pass: much
    // faster than growing it in the order of the list. The index holds the ranks too, so that a
    // look-up reads the index alone.
    if (!Exec(tranco ? "DROP INDEX IF EXISTS tranco_domain; DELETE FROM tranco;"
                     : "DROP INDEX IF EXISTS cc_host; DELETE FROM cc;"))
        return -1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           tranco ? "INSERT INTO tranco(domain, rank) VALUES(?, ?)"
                                  : "INSERT INTO cc(host, harmonic, pagerank) VALUES(?, ?, ?)",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return -1;
    }

    // Common Crawl files name their columns in a header line; the usual order is the default.
    int harmonicField = 0, pageRankField = 2, hostField = 4;
    qint64 count = 0;
    qint64 lines = 0;
    std::string host;
    const char* line = nullptr;
    int length = 0;
    const char* fields[8];
    int lengths[8];
    while (reader.Next(line, length)) {
        ++lines;
        if (progress && lines % 65536 == 0 && !progress(lines)) {
            m_error = QStringLiteral("Cancelled");
            sqlite3_finalize(stmt);
            return -1;
        }
        if (length == 0)
            continue;
        qint64 first = 0;
        qint64 second = 0;
        if (tranco) {
            const int n = Split(line, length, ',', fields, lengths, 2);
            if (n < 2 || !ParsePositive(fields[0], lengths[0], first) || lengths[1] == 0)
                continue;
            host.assign(fields[1], size_t(lengths[1]));
            for (char& c : host)
                c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            sqlite3_bind_text(stmt, 1, host.data(), int(host.size()), SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 2, first);
        } else {
            const int n = Split(line, length, '\t', fields, lengths, 8);
            if (line[0] == '#') {
                for (int i = 0; i < n; ++i) {
                    const QByteArray name(fields[i], lengths[i]);
                    if (name == "#harmonicc_pos")
                        harmonicField = i;
                    else if (name == "#pr_pos")
                        pageRankField = i;
                    else if (name == "#host_rev")
                        hostField = i;
                }
                continue;
            }
            if (n <= std::max({harmonicField, pageRankField, hostField}) ||
                !ParsePositive(fields[harmonicField], lengths[harmonicField], first) ||
                !ParsePositive(fields[pageRankField], lengths[pageRankField], second) ||
                lengths[hostField] == 0)
                continue;
            UnreverseHost(fields[hostField], lengths[hostField], host);
            for (char& c : host)
                c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            sqlite3_bind_text(stmt, 1, host.data(), int(host.size()), SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 2, first);
            sqlite3_bind_int64(stmt, 3, second);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(stmt);
            return -1;
        }
        sqlite3_reset(stmt);
        ++count;
    }
    sqlite3_finalize(stmt);
    if (reader.Failed()) {
        m_error = QStringLiteral("Cannot read %1: the file is damaged").arg(file);
        return -1;
    }
    if (count == 0) {
        m_error = QStringLiteral("%1 holds no %2 entries")
                      .arg(file, tranco ? QStringLiteral("Tranco") : QStringLiteral("Common Crawl"));
        return -1;
    }
    if (!Exec(tranco ? "CREATE INDEX tranco_domain ON tranco(domain, rank)"
                     : "CREATE INDEX cc_host ON cc(host, harmonic, pagerank)"))
        return -1;
    return count;
}

QDate CRankIndex::ListDate(List list) const
{
    if (!m_db)
        return QDate();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT date FROM lists WHERE name = ?", -1, &stmt, nullptr);
    const QByteArray name = ListName(list).toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QDate date;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        date = QDate::fromString(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))), Qt::ISODate);
    sqlite3_finalize(stmt);
    return date;
}

qint64 CRankIndex::EntryCount(List list) const
{
    if (!m_db)
        return 0;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT entries FROM lists WHERE name = ?", -1, &stmt, nullptr);
    const QByteArray name = ListName(list).toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const qint64 count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return count;
}

CRankIndex::SiteRanks CRankIndex::Lookup(const QString& site) const
{
    SiteRanks ranks;
    if (!m_db)
        return ranks;
    if (!m_trancoLookup)
        sqlite3_prepare_v2(m_db, "SELECT rank FROM tranco WHERE domain = ? LIMIT 1", -1, &m_trancoLookup,
                           nullptr);
    if (!m_ccLookup)
        sqlite3_prepare_v2(m_db, "SELECT harmonic, pagerank FROM cc WHERE host = ? LIMIT 1", -1, &m_ccLookup,
                           nullptr);
    sqlite3_stmt* tranco = m_trancoLookup;
    sqlite3_stmt* cc = m_ccLookup;
    // The host, then each parent domain with at least two labels.
    QString host = HostOfSite(site);
    while (!host.isEmpty() && (ranks.tranco < 0 || ranks.ccHarmonic < 0)) {
        const QByteArray key = host.toUtf8();
        if (ranks.tranco < 0 && tranco) {
            sqlite3_bind_text(tranco, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            if (sqlite3_step(tranco) == SQLITE_ROW)
                ranks.tranco = sqlite3_column_int64(tranco, 0);
            sqlite3_reset(tranco);
        }
        if (ranks.ccHarmonic < 0 && cc) {
            sqlite3_bind_text(cc, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            if (sqlite3_step(cc) == SQLITE_ROW) {
                ranks.ccHarmonic = sqlite3_column_int64(cc, 0);
                ranks.ccPageRank = sqlite3_column_int64(cc, 1);
            }
            sqlite3_reset(cc);
        }
        const qsizetype dot = host.indexOf(QLatin1Char('.'));
        if (dot < 0 || host.indexOf(QLatin1Char('.'), dot + 1) < 0)
            break;
        host = host.mid(dot + 1);
    }
    return ranks;
}
