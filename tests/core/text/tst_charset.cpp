/*
 * QtTest cases for reading a declared charset out of page text or bytes, mapping charset names to
 * code page numbers, and decoding bytes to QString through a code page. Decoding happens either
 * all at once with text::DecodeBytes or in blocks with CTextDecoder. Each data-driven slot pairs a
 * _data table of rows with a function that fetches one row at a time. CTextDecoder is used as one
 * or more Decode calls that append to the same string, then Finish to flush the bytes still held
 * back.
 */
#include "Fixtures.h"
#include "core/text/Charset.h"
#include "core/text/TextDecoder.h"

#include <QTest>

class TestCharset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codePageFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codePage");
        // Each row gives a text and the code page number CodePageFromText must return, where 0
        // means no recognised declaration.
        QTest::newRow("iso-8859-15") << QStringLiteral("Content-Type: text/html; charset=iso-8859-15")
                                     << 28605;
        // A stray quote after the name still yields the code page.
        QTest::newRow("iso-8859-1 quoted") << QStringLiteral("<meta charset=iso-8859-1\">") << 28591;
        QTest::newRow("iso-8859-13") << QStringLiteral("charset=ISO-8859-13;") << 28603;
        QTest::newRow("upper utf-8") << QStringLiteral("CHARSET=utf-8") << 65001;
        // An XML encoding attribute counts as a declaration, just as charset= does.
        QTest::newRow("xml declaration")
            << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << 65001;
        QTest::newRow("usascii") << QStringLiteral("charset=USASCII") << 20127;
        QTest::newRow("hz") << QStringLiteral("charset=HZ-GB-2312") << 52936;
        QTest::newRow("gb2312") << QStringLiteral("charset=gb2312") << 20936;
        QTest::newRow("iscii") << QStringLiteral("charset=x-iscii-pa") << 57011;
        // With two declarations the UTF-8 one wins, even though gb2312 comes first.
        QTest::newRow("utf-8 wins by order") << QStringLiteral("charset=gb2312 charset=utf-8") << 65001;
        QTest::newRow("euc-kr") << QStringLiteral("<meta content=\"text/html; charset=euc-kr\">") << 51949;
        QTest::newRow("gbk") << QStringLiteral("charset=GBK") << 936;
        QTest::newRow("shift_jis quoted") << QStringLiteral("<meta charset=\"shift_jis\">") << 932;
        QTest::newRow("big5") << QStringLiteral("charset=big5;") << 950;
        QTest::newRow("windows-1251") << QStringLiteral("charset=windows-1251") << 1251;
        QTest::newRow("koi8-r") << QStringLiteral("charset=koi8-r") << 20866;
        QTest::newRow("xml euc-jp") << QStringLiteral("<?xml version=\"1.0\" encoding=\"EUC-JP\"?>") << 20932;
        // A name not in the table gives 0, and so does the bare word "charset" without "=" in the
        // next row.
        QTest::newRow("unknown name") << QStringLiteral("charset=no-such-set") << 0;
        QTest::newRow("none") << QStringLiteral("<html><body>charset</body></html>") << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void codePageFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, codePage);
        QCOMPARE(text::CodePageFromText(text), codePage);
    }

    void realPagesDeclareTheirCharset()
    {
        QString text;
        // Code page 0 decodes with the default, as the "default is 1252" row of decodeBytes shows,
        // and that is enough to read the declaration from the page.
        QVERIFY(text::DecodeBytes(
            0,
            FixtureBytes(QStringLiteral("realdata/other/sogou_2012-03_zh_wayback_meta-gb2312_http-gbk.html")),
            text));
        QCOMPARE(text::CodePageFromText(text), 20936);
        QVERIFY(text::DecodeBytes(
            0, FixtureBytes(QStringLiteral("realdata/google/google_2016_fr_nojs_raw_simpsons.html")), text));
        QCOMPARE(text::CodePageFromText(text), 65001);
        const QByteArray korean =
            FixtureBytes(QStringLiteral("realdata/other/naver_2000-11_ko_wayback_meta-euc-kr.html"));
        // DeclaredCodePage reads the declaration from raw bytes. DecodePage must then decode
        // without producing any U+FFFD replacement character.
        QCOMPARE(text::DeclaredCodePage(korean), 51949);
        QVERIFY(text::DecodePage(korean, text));
        QVERIFY(!text.contains(QChar(0xFFFD)));
    }

    void byteOrderMarkOrUtf8()
    {
        QCOMPARE(text::DecodeUtf8OrMarked(QByteArray("caf\xC3\xA9")), QStringLiteral("caf\u00E9"));
        QCOMPARE(text::DecodeUtf8OrMarked(QByteArray("\xEF\xBB\xBFx")), QStringLiteral("x"));
        // The four bytes start with the UTF-16 little-endian byte order mark, so the rest is read
        // as UTF-16 and "x" comes out.
        QCOMPARE(text::DecodeUtf8OrMarked(QByteArray("\xFF\xFEx\0", 4)), QStringLiteral("x"));
    }

    void charsetNamesDecodeThroughTheirCodePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Each row decodes bytes through the code page found for a name, covering double-byte sets
        // and the escape-driven iso-2022-jp.
        QTest::newRow("euc-kr") << QStringLiteral("euc-kr") << QByteArray("\xC7\xD1")
                                << QStringLiteral("\uD55C");
        QTest::newRow("gbk") << QStringLiteral("gbk") << QByteArray("\xC4\xE3") << QStringLiteral("\u4F60");
        QTest::newRow("gb2312") << QStringLiteral("gb2312") << QByteArray("\xC4\xE3")
                                << QStringLiteral("\u4F60");
        QTest::newRow("shift_jis") << QStringLiteral("shift_jis") << QByteArray("\x82\xA0")
                                   << QStringLiteral("\u3042");
        QTest::newRow("big5") << QStringLiteral("big5") << QByteArray("\xA4\xA4") << QStringLiteral("\u4E2D");
        QTest::newRow("iso-8859-10") << QStringLiteral("ISO-8859-10") << QByteArray("\xA1")
                                     << QStringLiteral("\u0104");
        QTest::newRow("ibm866") << QStringLiteral("IBM866") << QByteArray("\x80") << QStringLiteral("\u0410");
        QTest::newRow("iso-2022-jp") << QStringLiteral("iso-2022-jp") << QByteArray("\x1B$B$\"\x1B(B")
                                     << QStringLiteral("\u3042");
    }
    void charsetNamesDecodeThroughTheirCodePage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const int codePage = text::CodePageOfCharsetName(name);
        QVERIFY(codePage > 0);
        QString result;
        QVERIFY(text::DecodeBytes(codePage, bytes, result));
        QCOMPARE(result, text);
    }

    void decodeBytes_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << 65001 << QByteArray("caf\xC3\xA9") << QStringLiteral("caf\u00E9");
        // Code page 0 decodes with 1252, the default the row name gives.
        QTest::newRow("default is 1252") << 0 << QByteArray("\x80 \xE9") << QStringLiteral("\u20AC \u00E9");
        QTest::newRow("latin-9 euro") << 28605 << QByteArray("\xA4") << QStringLiteral("\u20AC");
        QTest::newRow("latin-1") << 28591 << QByteArray("\xA4") << QStringLiteral("\u00A4");
        QTest::newRow("windows-1251") << 1251 << QByteArray("\xC0") << QStringLiteral("\u0410");
        QTest::newRow("gb2312") << 20936 << QByteArray("\xC4\xE3") << QStringLiteral("\u4F60");
        // An unknown number falls back to UTF-8 instead of failing.
        QTest::newRow("unknown code page reads utf-8")
            << 12345 << QByteArray("\xC3\xA9") << QStringLiteral("\u00E9");
        // The length-taking constructor keeps the nul, which must survive decoding.
        QTest::newRow("nul bytes kept")
            << 65001 << QByteArray("a\0b", 3) << QString(QStringLiteral("a") + QChar(0) + u'b');
        QTest::newRow("invalid utf-8") << 65001 << QByteArray("a\xFF") << QStringLiteral("a\uFFFD");
        QTest::newRow("empty") << 65001 << QByteArray() << QString();
    }
    void decodeBytes()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Preset to "old" so the empty row proves the result is replaced, not appended to.
        QString result = QStringLiteral("old");
        QVERIFY(text::DecodeBytes(codePage, bytes, result));
        QCOMPARE(result, text);
    }

    void iscIIFallsBackOnlyWhenMissing()
    {
        // Where the converter library lacks a code page, the bytes are read as UTF-8.
        CTextDecoder decoder(57011);
        // CodePage reports the page actually in use, so either the requested page or the UTF-8
        // fallback passes. An unknown number must report 65001.
        QVERIFY(decoder.CodePage() == 57011 || decoder.CodePage() == 65001);
        CTextDecoder unknown(99999);
        QCOMPARE(unknown.CodePage(), 65001);
    }

    void decoderKeepsStateAcrossBlocks()
    {
        // "é" split between two blocks, then the stateful HZ encoding switching into GB mode.
        CTextDecoder utf8(65001);
        QString text;
        // The first block ends mid-character, and the decoder keeps the partial bytes until the
        // next block completes them.
        QVERIFY(utf8.Decode(QByteArray("caf\xC3"), text));
        QVERIFY(utf8.Decode(QByteArray("\xA9!"), text));
        QVERIFY(utf8.Finish(text));
        QCOMPARE(text, QStringLiteral("caf\u00E9!"));

        QString whole;
        // The whole HZ string is decoded in one call to give the expected result for the split run
        // below.
        QVERIFY(text::DecodeBytes(52936, QByteArray("a~{DcDc~}b"), whole));
        QCOMPARE(whole, QStringLiteral("a\u4F60\u4F60b"));
        CTextDecoder hz(52936);
        text.clear();
        // The split falls inside a two-byte pair while in GB mode, so both the mode and the
        // partial bytes must carry across calls to match.
        QVERIFY(hz.Decode(QByteArray("a~{D"), text));
        QVERIFY(hz.Decode(QByteArray("cDc~}b"), text));
        QVERIFY(hz.Finish(text));
        QCOMPARE(text, whole);
    }

    void truncatedCharacterAtTheEnd()
    {
        CTextDecoder utf8(65001);
        QString text;
        // Decode emits only complete characters and holds the trailing byte back.
        QVERIFY(utf8.Decode(QByteArray("ab\xC3"), text));
        QCOMPARE(text, QStringLiteral("ab"));
        // Finish turns the held-back incomplete sequence into one U+FFFD.
        QVERIFY(utf8.Finish(text));
        QCOMPARE(text, QStringLiteral("ab\uFFFD"));
    }

    void utf8ToWide()
    {
        QString text;
        // Utf8ToWide reports success and writes the decoded text into its output argument.
        QVERIFY(text::Utf8ToWide(QByteArray("\xE2\x82\xAC 1"), text));
        QCOMPARE(text, QStringLiteral("\u20AC 1"));
    }
};

QTEST_GUILESS_MAIN(TestCharset)
#include "tst_charset.moc"
