/*
 * Imports two site rank lists into an SQLite file and answers look-ups of a site's ranks in them.
 * CLineReader streams the lines of a gzip or plain file, ImportLines turns each accepted line into
 * a row after normalising its host with ListHostName, and Import wraps that in one transaction and
 * records the list's date and entry count in the "lists" table. Lookup walks from a site's host up
 * through its parent domains. Open must succeed first: ListDate, EntryCount and Lookup return
 * empty results while no database is open. Import finalizes the cached look-up statements, so the
 * next Lookup prepares them again and sets its memory settings once more.
 */
#include "core/sitepop/RankIndex.h"

#include "core/text/UrlText.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace {

// Reads a file line by line, gzip or plain alike (zlib passes plain files through). Lines end in
// CR LF, LF or CR and are read whole, however long.
class CLineReader
{
public:
    // A null handle means the file could not be opened; ImportLines checks IsOpen before reading.
    explicit CLineReader(const QString& path) : m_file(gzopen(QFile::encodeName(path).constData(), "rb"))
    {
        // zlib only accepts gzbuffer before the first read, which is why it is called here.
        if (m_file)
            gzbuffer(m_file, 1 << 16);
    }
    ~CLineReader()
    {
        if (m_file)
            gzclose(m_file);
    }
    bool IsOpen() const { return m_file != nullptr; }
    // The next line without its line break; false at the end. A line longer than kMaxLine is
    // passed over to its end and handed on empty, with tooLong set.
    bool Next(std::string_view& line, bool& tooLong)
    {
        // m_line holds only a line that spans blocks; a line found whole in one block comes back
        // as a view into m_block, valid only until the next call.
        m_line.clear();
        tooLong = false;
        bool started = false;
        for (;;) {
            // At the end of the data a last line without a break is still returned, while input
            // that ends right after a break returns false.
            if (m_position == m_end && !Fill()) {
                line = m_line;
                return started;
            }
            // The LF after a CR may lie in the next block, so the flag survives Fill; skipping the
            // LF here makes CR LF one break instead of an extra empty line.
            if (m_afterCr) {
                m_afterCr = false;
                if (m_block[m_position] == '\n') {
                    ++m_position;
                    continue;
                }
            }
            started = true;
            const char* start = m_block.data() + m_position;
            const size_t available = m_end - m_position;
            size_t length = 0;
            while (length < available && start[length] != '\n' && start[length] != '\r')
                ++length;
            m_position += length;
            // When the block runs out before any break, the bytes are kept in m_line and the loop
            // fetches the next block.
            const bool ended = length < available;
            if (ended) {
                m_afterCr = start[length] == '\r';
                ++m_position;
            }
            // A 5000-byte line in one block comes back as an empty view with tooLong set. The
            // tooLong test keeps the tail of an over-long line from being returned as a line of
            // its own.
            if (ended && m_line.empty() && !tooLong) {
                // The whole line lies in the block: no copy.
                tooLong = length > kMaxLine;
                line = tooLong ? std::string_view() : std::string_view(start, length);
                return true;
            }
            // Once the stored parts pass kMaxLine they are dropped and the rest of the line is
            // read without storing it, so memory stays bounded however long the line is.
            if (!tooLong && m_line.size() + length > kMaxLine) {
                tooLong = true;
                m_line.clear();
            }
            if (!tooLong)
                m_line.append(start, length);
            if (ended) {
                line = m_line;
                return true;
            }
        }
    }
    // True when reading stopped at a fault rather than at the end.
    bool Failed()
    {
        // Next returns false both at the end and on a read error; a code other than Z_OK or
        // Z_STREAM_END tells the fault apart afterwards.
        int code = Z_OK;
        gzerror(m_file, &code);
        return code != Z_OK && code != Z_STREAM_END;
    }

    // No entry of either list comes near this; a longer line is no entry.
    static constexpr size_t kMaxLine = 4096;

private:
    bool Fill()
    {
        // gzread gives 0 at the end and -1 on an error; both stop the reading here.
        const int read = gzread(m_file, m_block.data(), unsigned(m_block.size()));
        m_position = 0;
        m_end = read > 0 ? size_t(read) : 0;
        return read > 0;
    }

    gzFile m_file = nullptr;
    // A 256 KiB block; only a line that crosses its end is copied into m_line.
    std::vector<char> m_block = std::vector<char>(size_t(1) << 18);
    size_t m_position = 0;
    size_t m_end = 0;
    bool m_afterCr = false;
    std::string m_line;
};

// The text without the spaces and tabs at its ends.
std::string_view Trimmed(std::string_view text)
{
    // Only spaces and tabs count; a line of nothing else trims to empty and ImportLines passes it
    // over.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A list's name for a site, lower case, international names in their ASCII form
// ("xn--mller-kva.de"), as both lists write them; empty for text that is no host name (control
// characters, spaces, a NUL).
std::string ListHostName(std::string_view text)
{
    // "Example.COM" becomes "example.com". Any byte up to space, DEL or a comma refuses the whole
    // name.
    std::string host(text);
    bool ascii = true;
    for (char& c : host) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == ',')
            return std::string();
        ascii = ascii && byte < 0x80;
        c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    if (ascii)
        return host;
    // Non-ASCII bytes are read as UTF-8; invalid sequences decode to replacement characters and
    // refuse the name, the rest is converted with QUrl::toAce.
    const QString name = QString::fromUtf8(host.data(), qsizetype(host.size()));
    if (name.contains(QChar::ReplacementCharacter))
        return std::string();
    return QUrl::toAce(name).toLower().toStdString();
}

// A rank: 1 or more, digits only, at most 18 of them (within a 64-bit integer).
bool ParsePositive(const char* text, int length, qint64& value)
{
    // At most 18 digits keep the value below 10^18, well under the qint64 maximum, so the loop
    // cannot overflow. "0", "007" with a sign, spaces or letters are refused; a length of 0
    // returns before the text is read.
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
    // i = -1 stands for the position before the first character. For "com.example.www" the dot at
    // 11 appends "www", the dot at 3 appends ".example" and -1 appends ".com".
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
    // Splitting stops after max fields and ignores the rest: "a,b,c,d" with max 3 gives 3 fields,
    // and an empty line gives one empty field.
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
    // " Example.COM.:8080 " becomes "example.com": lower case, port cut, trailing dots dropped.
    QString host = site.trimmed().toLower();
    if (host.contains(QStringLiteral("://")))
        text::HostOf(host);
    const qsizetype port = host.indexOf(QLatin1Char(':'));
    if (port >= 0)
        host.truncate(port);
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    // The lists hold international names in their ASCII form.
    if (std::any_of(host.cbegin(), host.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
        host = QString::fromLatin1(QUrl::toAce(host)).toLower();
    return host;
}

} // namespace

// Only stores the path; the file is opened by Open or Import.
CRankIndex::CRankIndex(QString path) : m_path(std::move(path)) {}

CRankIndex::~CRankIndex()
{
    // sqlite3_finalize on a null statement does nothing; every statement must be finalized before
    // sqlite3_close, which refuses to close a connection with statements still open.
    sqlite3_finalize(m_trancoLookup);
    sqlite3_finalize(m_ccLookup);
    if (m_db)
        sqlite3_close(m_db);
}

QString CRankIndex::DefaultPath(const QString& dataDirectory)
{
    // Plain concatenation, so dataDirectory must end in a separator: "/data/" gives "/data/Site
    // Ranks.sqlite".
    return dataDirectory + QStringLiteral("Site Ranks.sqlite");
}

QString CRankIndex::ListName(List list)
{
    // These names are both the table names and the keys of the "lists" table.
    return list == List::Tranco ? QStringLiteral("tranco") : QStringLiteral("cc");
}

bool CRankIndex::Exec(const char* sql)
{
    char* message = nullptr;
    // sqlite3_exec runs each statement of the script and stops at the first error; its message is
    // allocated by SQLite and kept in m_error for the caller before being freed.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(message ? message : "unknown database error");
    sqlite3_free(message);
    return false;
}

bool CRankIndex::Open()
{
    // Opening again is a no-op once a connection exists.
    if (m_db)
        return true;
    if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A handle is usually given even on failure; it holds the message and still has to be
        // closed.
        m_error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "cannot open");
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // Created only when absent, so an existing file keeps its lists.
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
    // SQLite's small defaults for the import (see Lookup); the look-ups are prepared again after it.
    sqlite3_finalize(m_trancoLookup);
    sqlite3_finalize(m_ccLookup);
    m_trancoLookup = nullptr;
    m_ccLookup = nullptr;
    Exec("PRAGMA mmap_size=0; PRAGMA cache_size=-2000");
    // One transaction: a failed or cancelled import leaves the list as it was.
    if (!Exec("PRAGMA synchronous=OFF; BEGIN"))
        return -1;
    // ImportLines sets m_error and returns -1 on each failure, including a file with no entries.
    // The rollback also restores the old rows and index, since DELETE and DROP INDEX ran inside
    // the transaction.
    const qint64 count = ImportLines(list, file, progress);
    if (count <= 0) {
        Exec("ROLLBACK");
        return -1;
    }
    sqlite3_stmt* stmt = nullptr;
    // The primary key on name keeps one row per list; a new import replaces the previous date and
    // count.
    sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO lists(name, date, entries) VALUES(?, ?, ?)", -1, &stmt,
                       nullptr);
    const QByteArray name = ListName(list).toUtf8();
    // Stored as ISO text, which ListDate reads back with the same format.
    const QByteArray day = date.toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, day.constData(), int(day.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 3, count);
    const bool stored = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    // The list's rows and its "lists" row become visible together or not at all.
    if (!stored || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return -1;
    }
    // Full syncing returns only after the commit, so the bulk writes ran without it.
    Exec("PRAGMA synchronous=FULL");
    return count;
}

// Runs inside Import's transaction and replaces the list's rows; returns the number of rows
// inserted, or -1 with m_error set.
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
    std::string_view text;
    bool tooLong = false;
    const char* fields[8];
    int lengths[8];
    // m_firstSkippedLine is the 1-based number of the first refused line, since lines is already
    // counted when skip runs.
    m_skipped = 0;
    m_firstSkippedLine = 0;
    const auto skip = [this, &lines] {
        if (m_skipped++ == 0)
            m_firstSkippedLine = lines;
    };
    while (reader.Next(text, tooLong)) {
        ++lines;
        // Every 65536 lines the callback gets the count read so far; false cancels, and Import
        // rolls back.
        if (progress && lines % 65536 == 0 && !progress(lines)) {
            m_error = QStringLiteral("Cancelled");
            sqlite3_finalize(stmt);
            return -1;
        }
        if (lines == 1 && text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3); // a byte-order mark
        // A too-long line counts as refused, not as blank.
        if (tooLong) {
            skip();
            continue;
        }
        if (Trimmed(text).empty())
            continue;
        const char* line = text.data();
        const int length = int(text.size());
        qint64 first = 0;
        qint64 second = 0;
        if (tranco) {
            // A Tranco line is "rank,domain": "1, Google.com " gives rank 1 and "google.com".
            // Asking for up to 3 fields makes any extra comma give n = 3, which refuses the line.
            const int n = Split(line, length, ',', fields, lengths, 3);
            const std::string_view rank =
                n == 2 ? Trimmed({fields[0], size_t(lengths[0])}) : std::string_view();
            const std::string_view domain =
                n == 2 ? Trimmed({fields[1], size_t(lengths[1])}) : std::string_view();
            host = domain.empty() ? std::string() : ListHostName(domain);
            if (host.empty() || !ParsePositive(rank.data(), int(rank.size()), first)) {
                skip();
                continue;
            }
            // SQLITE_STATIC is enough because host keeps its text until after the step and reset
            // below.
            sqlite3_bind_text(stmt, 1, host.data(), int(host.size()), SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 2, first);
        } else {
            const int n = Split(line, length, '\t', fields, lengths, 8);
            // The trimmed text is not empty, so line[0] exists. Any "#" line is taken as a header;
            // its column names set the positions used for the lines after it.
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
            const auto field = [&](int i) { return Trimmed({fields[i], size_t(lengths[i])}); };
            // The line must reach the furthest column: with the default positions that is field 4,
            // so five fields at least.
            const bool complete = n > std::max({harmonicField, pageRankField, hostField});
            const std::string_view harmonic = complete ? field(harmonicField) : std::string_view();
            const std::string_view pageRank = complete ? field(pageRankField) : std::string_view();
            const std::string_view reversed = complete ? field(hostField) : std::string_view();
            // UnreverseHost writes into host, and ListHostName copies its input before the result
            // is assigned back, so reusing host is sound.
            if (!reversed.empty())
                UnreverseHost(reversed.data(), int(reversed.size()), host);
            host = reversed.empty() ? std::string() : ListHostName(host);
            // Both ranks must be positive integers, or the line is refused.
            if (host.empty() || !ParsePositive(harmonic.data(), int(harmonic.size()), first) ||
                !ParsePositive(pageRank.data(), int(pageRank.size()), second)) {
                skip();
                continue;
            }
            sqlite3_bind_text(stmt, 1, host.data(), int(host.size()), SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 2, first);
            sqlite3_bind_int64(stmt, 3, second);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(stmt);
            return -1;
        }
        // Reset lets the statement run again with the next line's bindings.
        sqlite3_reset(stmt);
        ++count;
    }
    sqlite3_finalize(stmt);
    if (reader.Failed()) {
        m_error = QStringLiteral("Cannot read %1: the file is damaged").arg(file);
        return -1;
    }
    // A file of blank, header or refused lines alone yields no rows and fails the import.
    if (count == 0) {
        m_error = QStringLiteral("%1 holds no %2 entries")
                      .arg(file, tranco ? QStringLiteral("Tranco") : QStringLiteral("Common Crawl"));
        return -1;
    }
    // The index is built once over all rows, still inside Import's transaction.
    if (!Exec(tranco ? "CREATE INDEX tranco_domain ON tranco(domain, rank)"
                     : "CREATE INDEX cc_host ON cc(host, harmonic, pagerank)"))
        return -1;
    return count;
}

QDate CRankIndex::ListDate(List list) const
{
    // ListDate does not open the database; before Open or Import it returns an invalid date, as it
    // does for a list never imported.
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
    // 0 both when no database is open and when the list was never imported.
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
    // Look-ups read the index through memory mapping rather than one read call per page. Imports
    // keep SQLite's small defaults: a large cache and mapping slow their rows and index build.
    if (!m_trancoLookup && !m_ccLookup)
        sqlite3_exec(m_db, "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-65536", nullptr, nullptr,
                     nullptr);
    // If preparing fails the statement stays null and that list is skipped in the loop below.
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
    // Stops once both ranks are found or no host is left; each list keeps the nearest level where
    // it matched, so the two may come from different levels.
    while (!host.isEmpty() && (ranks.tranco < 0 || ranks.ccHarmonic < 0)) {
        const QByteArray key = host.toUtf8();
        if (ranks.tranco < 0 && tranco) {
            // SQLITE_STATIC is enough since key outlives the step and reset that follow.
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
        // "a.b.example.co.uk" tries itself, "b.example.co.uk", "example.co.uk" and "co.uk"; at
        // "co.uk" there is no second dot, so "uk" alone is never tried.
        const qsizetype dot = host.indexOf(QLatin1Char('.'));
        if (dot < 0 || host.indexOf(QLatin1Char('.'), dot + 1) < 0)
            break;
        host = host.mid(dot + 1);
    }
    return ranks;
}
