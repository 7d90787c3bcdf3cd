#pragma once

#include <QDate>
#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// Open visibility figures in place of the services that are gone: the Tranco top-sites list
// ("rank,domain") and the Common Crawl web graph's domain or host ranks (tab-separated, reversed
// host names such as "com.example"), from files the user downloads, plain or gzip. Each list is
// imported once into a local SQLite index with its date; looking a site up is then an index search,
// so refreshing a site asks no outside host.
class CRankIndex
{
public:
    enum class List
    {
        Tranco,
        CommonCrawl
    };

    struct SiteRanks
    {
        qint64 tranco = -1; // -1: not in the list (or no list imported)
        qint64 ccHarmonic = -1;
        qint64 ccPageRank = -1;
    };

    // Called with the lines read so far; returning false cancels the import.
    using Progress = std::function<bool(qint64 lines)>;

    explicit CRankIndex(QString path);
    ~CRankIndex();
    CRankIndex(const CRankIndex&) = delete;
    CRankIndex& operator=(const CRankIndex&) = delete;

    // Opens (creating when missing) the index file. False with LastError when it cannot.
    bool Open();
    QString LastError() const { return m_error; }

    // Replaces the list with the file's entries; the number imported, or -1 with LastError (the list
    // held before then stays). Lines end in CR LF, LF or CR; a byte-order mark, and spaces around
    // the fields, are passed over; international names are stored in their ASCII form. Blank lines
    // and Common Crawl's "#" headings are passed over; other lines that are no entry ("rank,domain",
    // or the Common Crawl columns) are skipped and counted (SkippedLines). A file without a single
    // entry is refused.
    qint64 Import(List list, const QString& file, const QDate& date, const Progress& progress = {});
    // The lines of the last import that were no entry, and the number of the first of them.
    qint64 SkippedLines() const { return m_skipped; }
    qint64 FirstSkippedLine() const { return m_firstSkippedLine; }
    // The date given at the import, invalid when the list was never imported.
    QDate ListDate(List list) const;
    qint64 EntryCount(List list) const;

    // The ranks of a site (an address or a host name): its host, else the nearest parent domain
    // that the list holds ("www.example.co.uk" finds "example.co.uk").
    SiteRanks Lookup(const QString& site) const;

    // The index file of a data directory.
    static QString DefaultPath(const QString& dataDirectory);
    static QString ListName(List list);

private:
    bool Exec(const char* sql);
    qint64 ImportLines(List list, const QString& file, const Progress& progress);

    QString m_path;
    QString m_error;
    qint64 m_skipped = 0;
    qint64 m_firstSkippedLine = 0;
    sqlite3* m_db = nullptr;
    // The look-up statements, prepared at the first look-up and kept: a refresh of many sites asks
    // thousands of times.
    mutable sqlite3_stmt* m_trancoLookup = nullptr;
    mutable sqlite3_stmt* m_ccLookup = nullptr;
};
