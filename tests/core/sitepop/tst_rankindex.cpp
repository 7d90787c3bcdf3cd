/*
 * Tests CRankIndex, which imports a Tranco CSV or a Common Crawl tab-separated rank file, plain or
 * gzip, into a database file and answers site lookups from it. Each test writes its input into a
 * QTemporaryDir with WriteFile and builds an index over a fresh database there. It then calls
 * Import with a list kind, a path and a list date, and checks the returned count, SkippedLines,
 * FirstSkippedLine, ListDate and Lookup. Several tests import a good list first and then a refused
 * or cancelled one, to show that a failed Import leaves the earlier entries and date in place.
 */
#include "core/sitepop/RankIndex.h"

#include <QTemporaryDir>
#include <QtTest>
#include <zlib.h>

#define S(text) QStringLiteral(text)

namespace {

// With gzip set, the bytes go through zlib's gzip writer, so Import sees a compressed file with
// the same content; otherwise they are written as they are through QFile. The refused-file test
// passes already-compressed damaged bytes with gzip false, so they reach the disk unchanged.
void WriteFile(const QString& path, const QByteArray& bytes, bool gzip)
{
    if (gzip) {
        gzFile file = gzopen(QFile::encodeName(path).constData(), "wb");
        gzwrite(file, bytes.constData(), unsigned(bytes.size()));
        gzclose(file);
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Three entries in CRLF lines, one of them in mixed case, followed by a blank line and a
// header-like line at the end. The tests expect Import to count 3, so neither extra line may
// become an entry.
const QByteArray kTranco = "1,google.com\r\n2,Example.COM\r\n3,example.co.uk\r\n\r\nrank,domain\r\n";
// Hosts are stored reversed in the host_rev column. The tests read the harmonic rank from
// harmonicc_pos and the PageRank rank from pr_pos; the extra n_hosts column is not checked by any
// lookup here.
const QByteArray kCommonCrawl = "#harmonicc_pos\t#harmonicc_val\t#pr_pos\t#pr_val\t#host_rev\t#n_hosts\n"
                                "1\t3.3E7\t4\t0.005\tcom.google\t120\n"
                                "2\t3.1E7\t1\t0.009\tcom.example\t7\n"
                                "3\t2.9E7\t2\t0.007\tuk.co.example.shop\t1\n";
// The same columns in another order, as a header names them.
const QByteArray kCommonCrawlReordered = "#host_rev\t#pr_pos\t#harmonicc_pos\n"
                                         "org.example\t9\t5\n";

} // namespace

class TestRankIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs importsAndLooksUp once with plain files and once with gzip files, so both read paths
    // must yield the same counts and ranks.
    void importsAndLooksUp_data()
    {
        QTest::addColumn<bool>("gzip");
        QTest::newRow("plain") << false;
        QTest::newRow("gzip") << true;
    }

    void importsAndLooksUp()
    {
        QFETCH(bool, gzip);
        QTemporaryDir dir;
        WriteFile(dir.filePath(S("tranco.csv")), kTranco, gzip);
        WriteFile(dir.filePath(S("ranks.txt")), kCommonCrawl, gzip);
        CRankIndex index(dir.filePath(S("ranks.sqlite")));
        QVERIFY(index.Open());
        // A list that was never imported reports a null QDate.
        QCOMPARE(index.ListDate(CRankIndex::List::Tranco), QDate());
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("tranco.csv")), QDate(2026, 11, 2)),
                 3);
        QCOMPARE(index.Import(CRankIndex::List::CommonCrawl, dir.filePath(S("ranks.txt")), QDate(2026, 9, 1)),
                 3);
        QCOMPARE(index.ListDate(CRankIndex::List::Tranco), QDate(2026, 11, 2));
        QCOMPARE(index.ListDate(CRankIndex::List::CommonCrawl), QDate(2026, 9, 1));
        QCOMPARE(index.EntryCount(CRankIndex::List::Tranco), 3);

        // Addresses and host names; a host finds its registered domain, case does not matter.
        const CRankIndex::SiteRanks google = index.Lookup(S("http://www.Google.com/"));
        QCOMPARE(google.tranco, 1);
        QCOMPARE(google.ccHarmonic, 1);
        QCOMPARE(google.ccPageRank, 4);
        QCOMPARE(index.Lookup(S("example.com")).tranco, 2);
        // The port does not stop the match; example.com has pr_pos 1 in the Common Crawl data.
        QCOMPARE(index.Lookup(S("https://example.com:8080")).ccPageRank, 1);
        const CRankIndex::SiteRanks shop = index.Lookup(S("http://shop.example.co.uk"));
        QCOMPARE(shop.tranco, 3);     // by its parent domain
        QCOMPARE(shop.ccHarmonic, 3); // the host itself, reversed in the file
        // A site found in neither list gets -1 for both ranks checked here.
        const CRankIndex::SiteRanks unknown = index.Lookup(S("http://nowhere.test"));
        QCOMPARE(unknown.tranco, -1);
        QCOMPARE(unknown.ccHarmonic, -1);
        // A bare top-level domain is never taken for a site.
        QCOMPARE(index.Lookup(S("http://com")).tranco, -1);
    }

    // The header decides which column is which. With host_rev first, pr_pos second and
    // harmonicc_pos third, org.example must get harmonic rank 5 and PageRank rank 9. No Open call
    // comes first, so Import is expected to work on a new index without one.
    void headerNamesTheColumns()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath(S("ranks.txt")), kCommonCrawlReordered, false);
        CRankIndex index(dir.filePath(S("ranks.sqlite")));
        QCOMPARE(index.Import(CRankIndex::List::CommonCrawl, dir.filePath(S("ranks.txt")), QDate(2026, 1, 1)),
                 1);
        QCOMPARE(index.Lookup(S("example.org")).ccHarmonic, 5);
        QCOMPARE(index.Lookup(S("example.org")).ccPageRank, 9);
    }

    // Each row is a file that Import must refuse: a header plus a non-numeric line gives no
    // entries, an empty file gives none, and a gzip stream cut in half must not be accepted.
    void refusedFilesKeepTheListBefore_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("gzip");
        QTest::newRow("no entries") << QByteArray("rank,domain\nnot,a list\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // A gzip file cut short in the middle.
        QByteArray cut;
        {
            QTemporaryDir dir;
            // Only the bytes outlive this block, so the temporary directory can be removed at its
            // end. Halving the compressed file cuts the stream partway through.
            WriteFile(dir.filePath(S("t.gz")), QByteArray("1,a.test\n").repeated(20000), true);
            QFile file(dir.filePath(S("t.gz")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            cut = file.readAll();
            cut.truncate(cut.size() / 2);
        }
        QTest::newRow("damaged gzip") << cut << false;
    }

    void refusedFilesKeepTheListBefore()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, gzip);
        QTemporaryDir dir;
        WriteFile(dir.filePath(S("good.csv")), kTranco, false);
        WriteFile(dir.filePath(S("bad.csv")), bytes, gzip);
        CRankIndex index(dir.filePath(S("ranks.sqlite")));
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("good.csv")), QDate(2026, 1, 1)), 3);
        // The refused import returns -1 and sets LastError. Meanwhile google.com keeps rank 1 and
        // the list keeps its earlier date instead of the new one.
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("bad.csv")), QDate(2026, 2, 1)), -1);
        QVERIFY(!index.LastError().isEmpty());
        QCOMPARE(index.Lookup(S("google.com")).tranco, 1);
        QCOMPARE(index.ListDate(CRankIndex::List::Tranco), QDate(2026, 1, 1));
        // A path that does not exist is refused the same way.
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("missing.csv")), QDate(2026, 2, 1)),
                 -1);
    }

    void everyLineForm_data()
    {
        // The file, the entries imported, the lines skipped, and a site with its Tranco rank.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("gzip");
        QTest::addColumn<qint64>("entries");
        QTest::addColumn<qint64>("skipped");
        QTest::addColumn<QString>("site");
        QTest::addColumn<qint64>("rank");
        // The leading byte-order mark must not stick to the first rank, so first.test still gets
        // rank 1.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "1,first.test\n2,b.test\n")
                                         << false << qint64(2) << qint64(0) << S("first.test") << qint64(1);
        // CR is the only line end here and the last line has no end at all, yet all three lines
        // still count as entries.
        QTest::newRow("CR only") << QByteArray("1,a.test\r2,b.test\r3,c.test") << false << qint64(3)
                                 << qint64(0) << S("c.test") << qint64(3);
        QTest::newRow("CR only, gzip") << QByteArray("1,a.test\r2,b.test\r3,c.test\r") << true << qint64(3)
                                       << qint64(0) << S("b.test") << qint64(2);
        // Spaces and tabs around both fields are trimmed and the domain is lower-cased, so "
        // A.Test " is found as a.test.
        QTest::newRow("padded") << QByteArray(" 1 ,\tA.Test \r\n2,b.test\r\n") << false << qint64(2)
                                << qint64(0) << S("a.test") << qint64(1);
        // A UTF-8 name in the list and its xn-- form must match in either direction. The lookup
        // row also adds a www prefix, upper case and a path.
        QTest::newRow("international name in the list")
            << QByteArray("1,m\xC3\xBCller.de\n") << false << qint64(1) << qint64(0) << S("xn--mller-kva.de")
            << qint64(1);
        QTest::newRow("international site looked up")
            << QByteArray("1,xn--mller-kva.de\n") << false << qint64(1) << qint64(0)
            << S("https://www.M\u00DCLLER.de/") << qint64(1);
        // The 9000-character line is skipped as one line rather than read in pieces, so the next
        // line still gives c.test rank 3: 2 entries and 1 skipped line.
        QTest::newRow("long line read whole")
            << QByteArray("1,a.test\n2," + QByteArray(9000, 'x') + ".test\n3,c.test\n") << false << qint64(2)
            << qint64(1) << S("c.test") << qint64(3);
        // The explicit length of 26 keeps the bytes after the NUL. That whole line is skipped, so
        // evil.test is not found with its tail cut off.
        QTest::newRow("NUL in a domain") << QByteArray("1,evil.test\0tail\n2,b.test\n", 26) << false
                                         << qint64(1) << qint64(1) << S("evil.test") << qint64(-1);
        // Of seven lines, five are skipped: the header, an extra column, a non-numeric rank, a
        // negative rank and an empty domain. That leaves a.test and e.test. Unlike the Common
        // Crawl header, this header counts as a skipped line.
        QTest::newRow("lines that are no entry")
            << QByteArray("rank,domain\n1,a.test\n2,b.test,extra\nx,c.test\n-4,d.test\n5,\n6,e.test\n")
            << false << qint64(2) << qint64(5) << S("e.test") << qint64(6);
    }

    void everyLineForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, gzip);
        QFETCH(qint64, entries);
        QFETCH(qint64, skipped);
        QFETCH(QString, site);
        QFETCH(qint64, rank);
        QTemporaryDir dir;
        WriteFile(dir.filePath(S("tranco.csv")), bytes, gzip);
        CRankIndex index(dir.filePath(S("ranks.sqlite")));
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("tranco.csv")), QDate(2026, 1, 1)),
                 entries);
        QCOMPARE(index.SkippedLines(), skipped);
        QCOMPARE(index.Lookup(site).tranco, rank);
    }

    void commonCrawlLineForms()
    {
        // A reversed international host, CR LF ends, a padded line and a line of too few columns.
        QTemporaryDir dir;
        WriteFile(dir.filePath(S("ranks.txt")),
                  "#harmonicc_pos\t#harmonicc_val\t#pr_pos\t#pr_val\t#host_rev\r\n"
                  "1\t3.3E7\t4\t0.005\tde.xn--mller-kva\r\n"
                  " 2 \t3.1E7\t 1\t0.009\t com.example \r\n"
                  "3\t2.9E7\n",
                  false);
        CRankIndex index(dir.filePath(S("ranks.sqlite")));
        QCOMPARE(index.Import(CRankIndex::List::CommonCrawl, dir.filePath(S("ranks.txt")), QDate(2026, 1, 1)),
                 2);
        QCOMPARE(index.SkippedLines(), 1);
        QCOMPARE(index.FirstSkippedLine(), 4);
        // The reversed host de.xn--mller-kva is found from its Unicode form. The padded line with
        // CR LF ends still maps example.com.
        QCOMPARE(index.Lookup(S("m\u00FCller.de")).ccPageRank, 4);
        QCOMPARE(index.Lookup(S("example.com")).ccHarmonic, 2);
    }

    void cancelKeepsTheListBefore()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath(S("good.csv")), kTranco, false);
        WriteFile(dir.filePath(S("big.csv")), QByteArray("1,a.test\n").repeated(100000), false);
        CRankIndex index(dir.filePath(S("ranks.sqlite")));
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("good.csv")), QDate(2026, 1, 1)), 3);
        // The progress callback returns false whenever it is called, which cancels the import.
        // Import returns -1 and the three earlier entries stay.
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("big.csv")), QDate(2026, 2, 1),
                              [](qint64) { return false; }),
                 -1);
        QCOMPARE(index.Lookup(S("google.com")).tranco, 1);
    }
};

QTEST_GUILESS_MAIN(TestRankIndex)
#include "tst_rankindex.moc"
