/*
 * Tests the text file helpers: taking file names from paths, remembering a folder per file
 * extension in a profile, writing UTF-16 and UTF-8 files with CRLF line ends, and reading or
 * decoding bytes whose encoding must be detected. Each test makes its own temporary profile or
 * data folder.
 */
#include "FailingDevice.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/text/TextFiles.h"

#include <QTest>

class TestTextFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both slash kinds count as separators, and a path ending in one gives an empty name.
    void fileNamePart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("backslashes") << QStringLiteral("C:\\x\\y.csv") << QStringLiteral("y.csv");
        QTest::newRow("bare") << QStringLiteral("y.csv") << QStringLiteral("y.csv");
        QTest::newRow("slashes") << QStringLiteral("/home/u/y.txt") << QStringLiteral("y.txt");
        QTest::newRow("folder") << QStringLiteral("/home/u/") << QString();
    }
    void fileNamePart()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(text::FileNamePart(path), name);
    }

    void programFolderEndsInSlash()
    {
        const QString folder = text::GetProgramFolder();
        QVERIFY(folder.endsWith(u'/'));
        QVERIFY(folder.size() > 1);
    }

    void remembersFolderPerExtension()
    {
        // With nothing stored, the pattern is the documents folder plus '*.' and the extension.
        TempProfile temp;
        CProfile& profile = temp.profile();
        QCOMPARE(text::RememberedFilePattern(profile, QStringLiteral("txt")),
                 text::DocumentsFolder() + QStringLiteral("*.txt"));
        QVERIFY(text::DocumentsFolder() != text::GetProgramFolder());

        // A remembered path keeps its own separators, here backslashes, and affects only its own
        // extension.
        text::RememberFileFolder(profile, QStringLiteral("txt"), QStringLiteral("D:\\lists\\a.txt"));
        QCOMPARE(text::RememberedFilePattern(profile, QStringLiteral("txt")),
                 QStringLiteral("D:\\lists\\*.txt"));
        QCOMPARE(text::RememberedFilePattern(profile, QStringLiteral("csv")),
                 text::DocumentsFolder() + QStringLiteral("*.csv"));

        // "MDB" and "mdb" share one value.
        text::RememberFileFolder(profile, QStringLiteral("MDB"), QStringLiteral("/data/kw.mdb"));
        // Reading through a reopened profile shows the value was kept. The pattern keeps the
        // extension case given when remembering, not that of the query or the file name.
        QCOMPARE(text::RememberedFilePattern(temp.reopen(), QStringLiteral("mdb")),
                 QStringLiteral("/data/*.MDB"));

        // An empty stored folder makes InitialDialogPath return the given default path unchanged.
        temp.profile().WriteProfileString(kFilePathSection(), QStringLiteral("htm"), QStringLiteral(""));
        QCOMPARE(
            text::InitialDialogPath(temp.profile(), QStringLiteral("htm"), QStringLiteral("/r/report.htm")),
            QStringLiteral("/r/report.htm"));
    }

    void writesUtf16WithCrLf()
    {
        TempDataDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        QVERIFY(text::WriteUnicodeTextFile(path, u"a\nb"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Expected are the little-endian mark, then a, CR, LF and b as 16-bit units, so the lone
        // \n was written as CRLF. The length 10 is passed because the literal holds zero bytes,
        // where the plain char constructor would stop.
        QCOMPARE(file.readAll(), QByteArray("\xFF\xFE"
                                            "a\0\r\0\n\0b\0",
                                            10));
    }

    void writesUtf8WithCrLf()
    {
        TempDataDir dir;
        const QString path = dir.filePath(QStringLiteral("out.htm"));
        QVERIFY(text::WriteUtf8TextFile(path, u"\u00E9\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The lone \n becomes \r\n after the mark and the two bytes of the accented letter.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n"));
    }

    void failedWritesReportFailure()
    {
        FailingDevice device(5);
        QVERIFY(device.open(QIODevice::WriteOnly));
        // Through FailingDevice the write must return false; a file in a folder that doesn't exist
        // must fail too.
        QVERIFY(!text::WriteUnicodeText(device, u"abcdef"));
        TempDataDir dir;
        QVERIFY(!text::WriteUnicodeTextFile(dir.filePath(QStringLiteral("missing/folder/x.txt")), u"a"));
    }

    void readsBackWhatWasWritten()
    {
        TempDataDir dir;
        const QString path = dir.filePath(QStringLiteral("k.txt"));
        QVERIFY(text::WriteUnicodeTextFile(path, u"red shoes\n\u4F60\U0001F600"));
        QString text;
        QCOMPARE(text::ReadTextFile(path, text), 14);
        QCOMPARE(text, QStringLiteral("red shoes\r\n\u4F60\U0001F600"));
    }

    void readsEightBitFiles()
    {
        TempDataDir dir;
        QString text;
        // Bytes that aren't valid UTF-8 are read as Windows-1252, giving six characters.
        QCOMPARE(text::ReadTextFile(dir.write(QStringLiteral("a.txt"), QByteArray("caf\xE9 \x80")), text), 6);
        QCOMPARE(text, QStringLiteral("caf\u00E9 \u20AC"));
        // UTF-8 reads as UTF-8, with its mark dropped.
        QCOMPARE(
            text::ReadTextFile(dir.write(QStringLiteral("u.txt"), QByteArray("\xEF\xBB\xBF\xC3\xA9")), text),
            1);
        QCOMPARE(text, QStringLiteral("\u00E9"));
        // An empty file returns 0 and empties text, unlike the missing file case, which leaves it
        // as it was.
        QCOMPARE(text::ReadTextFile(dir.write(QStringLiteral("e.txt"), QByteArray()), text), 0);
        QCOMPARE(text, QString());
    }

    void decodeKeywordText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Rows cover UTF-8 with and without its mark, both UTF-16 byte orders told apart by their
        // marks, and 8-bit text.
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBFna\xC3\xAFve\n\xE6\x97\xA5\xE6\x9C\xAC")
            << QStringLiteral("na\u00EFve\n\u65E5\u672C");
        QTest::newRow("UTF-8 without a mark") << QByteArray("na\xC3\xAFve") << QStringLiteral("na\u00EFve");
        QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFEn\0\xEF\0", 6) << QStringLiteral("n\u00EF");
        QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF\0n\0\xEF", 6) << QStringLiteral("n\u00EF");
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80") << QStringLiteral("caf\u00E9 \u20AC");
        // A stray 8-bit byte in UTF-8 text spoils nothing around it.
        QTest::newRow("mixed") << QByteArray("\xC3\xA9t\xE9 \xE6\x97\xA5")
                               << QStringLiteral("\u00E9t\u00E9 \u65E5");
        // A UTF-8 sequence cut short at the end and bytes encoding a surrogate are both decoded as
        // 8-bit text, one character per byte.
        QTest::newRow("cut sequence at the end")
            << QByteArray("a\xE6\x97") << QStringLiteral("a\u00E6\u2014");
        QTest::newRow("surrogate bytes")
            << QByteArray("\xED\xA0\x80") << QStringLiteral("\u00ED\u00A0\u20AC");
    }

    void decodeKeywordText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(text::DecodeKeywordText(bytes), text);
    }

    // A file that can't be opened returns 0 and leaves text untouched.
    void missingFileLeavesTextUnchanged()
    {
        QString text = QStringLiteral("kept");
        QCOMPARE(text::ReadTextFile(QStringLiteral("/nonexistent/none.txt"), text), 0);
        QCOMPARE(text, QStringLiteral("kept"));
    }

private:
    // The test writes under this section directly to store an empty folder for htm.
    static QString kFilePathSection() { return QStringLiteral("File Path"); }
};

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
