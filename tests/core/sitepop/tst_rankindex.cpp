#include "core/sitepop/RankIndex.h"

#include <QTemporaryDir>
#include <QtTest>
#include <zlib.h>

#define S(text) QStringLiteral(text)

namespace {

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

const QByteArray kTranco = "1,google.com\r\n2,Example.COM\r\n3,example.co.uk\r\n\r\nrank,domain\r\n";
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
        QCOMPARE(index.Lookup(S("https://example.com:8080")).ccPageRank, 1);
        const CRankIndex::SiteRanks shop = index.Lookup(S("http://shop.example.co.uk"));
        QCOMPARE(shop.tranco, 3);     // by its parent domain
        QCOMPARE(shop.ccHarmonic, 3); // the host itself, reversed in the file
        const CRankIndex::SiteRanks unknown = index.Lookup(S("http://nowhere.test"));
        QCOMPARE(unknown.tranco, -1);
        QCOMPARE(unknown.ccHarmonic, -1);
        // A bare top-level domain is never taken for a site.
        QCOMPARE(index.Lookup(S("http://com")).tranco, -1);
    }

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
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("bad.csv")), QDate(2026, 2, 1)), -1);
        QVERIFY(!index.LastError().isEmpty());
        QCOMPARE(index.Lookup(S("google.com")).tranco, 1);
        QCOMPARE(index.ListDate(CRankIndex::List::Tranco), QDate(2026, 1, 1));
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("missing.csv")), QDate(2026, 2, 1)),
                 -1);
    }

    void cancelKeepsTheListBefore()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath(S("good.csv")), kTranco, false);
        WriteFile(dir.filePath(S("big.csv")), QByteArray("1,a.test\n").repeated(100000), false);
        CRankIndex index(dir.filePath(S("ranks.sqlite")));
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("good.csv")), QDate(2026, 1, 1)), 3);
        QCOMPARE(index.Import(CRankIndex::List::Tranco, dir.filePath(S("big.csv")), QDate(2026, 2, 1),
                              [](qint64) { return false; }),
                 -1);
        QCOMPARE(index.Lookup(S("google.com")).tranco, 1);
    }
};

QTEST_GUILESS_MAIN(TestRankIndex)
#include "tst_rankindex.moc"
