/*
 * Checks the byte format shared by CArchiveWriter and CArchiveReader. Numbers are little-endian,
 * and counts and text lengths grow from short to long forms behind all-ones markers. Text carries
 * a UTF-16 marker or else is read as Windows-1252, and class and object records share one running
 * number. Most tests write with Written, then read the same bytes back through ReadFailure or
 * ReadTextFrom, which wrap a QBuffer. Other tests cover failure texts and their report list,
 * reading from a device that cannot report its size, and a writer that keeps its failed state once
 * a write fails.
 */
#include "FailingDevice.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"
#include "core/tables/ArchiveWriter.h"

#include <QBuffer>
#include <QtTest>
#include <functional>

namespace {

// Runs the callback against a writer over an in-memory buffer and returns every byte the buffer
// received.
QByteArray Written(const std::function<void(CArchiveWriter&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchiveWriter writer(buffer);
    write(writer);
    return buffer.data();
}

// Bytes served as a pipe serves them, so the reader cannot ask for their size.
class SequentialBuffer : public QIODevice
{
public:
    void setData(const QByteArray& bytes) { m_bytes = bytes; }
    bool isSequential() const override { return true; }

protected:
    // Serves at most what is left after m_offset, and at the end n is 0, which QIODevice takes as
    // no more data. Example: with 10 bytes, offset 8 and size 4, n is 2 and the offset moves to
    // 10.
    qint64 readData(char* data, qint64 size) override
    {
        const qint64 n = qMin(size, qint64(m_bytes.size()) - m_offset);
        memcpy(data, m_bytes.constData() + m_offset, size_t(n));
        m_offset += n;
        return n;
    }
    // Writing is refused with -1, so the device only serves reads.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    // Index of the next byte readData serves; it only moves forward.
    qint64 m_offset = 0;
};

// Runs a read over the bytes; returns the failure text, or empty text when it succeeded.
QString ReadFailure(const QByteArray& bytes, const std::function<void(CArchiveReader&)>& read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchiveReportList reports;
    // The path given here is the one that the kEnd, kBadFormat and kUnexpected texts name.
    CArchiveReader reader(buffer, QStringLiteral("/p/f.bin"), reports);
    try {
        read(reader);
    } catch (const CArchiveException& e) {
        // Only CArchiveException is caught; a QVERIFY failing inside the callback returns from it
        // and leaves the returned text empty.
        return e.Message(reader.Path());
    }
    return QString();
}

// Reads one text with no path, and any CArchiveException goes up to the calling test.
QString ReadTextFrom(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchiveReportList reports;
    CArchiveReader reader(buffer, QString(), reports);
    return reader.ReadText();
}

// Expected failure texts for the path ReadFailure gives its reader.
const QString kEnd = QStringLiteral("Attempted to access /p/f.bin past its end.");
const QString kBadFormat = QStringLiteral("/p/f.bin has a bad format.");
const QString kUnexpected = QStringLiteral("/p/f.bin contained an unexpected object.");

} // namespace

class ArchiveTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbersAreLittleEndian();
    void counts_data();
    void counts();
    void textLengthForms_data();
    void textLengthForms();
    void textWithoutMarkerIsWindows1252_data();
    void textWithoutMarkerIsWindows1252();
    void objectNumbering();
    void bigClassNumbers();
    void objectRecordFailures_data();
    void objectRecordFailures();
    void claimedLengthsBeyondTheData_data();
    void claimedLengthsBeyondTheData();
    void sequentialDeviceReadsInPieces();
    void failureTexts();
    void writeFailureIsRemembered();
};

// Writes one value of each width and expects the low byte first, so 0x3456 becomes 56 34. The
// double 1.5 and the float -2.0 are the IEEE 754 patterns 0x3FF8000000000000 and 0xC0000000, laid
// out the same way.
void ArchiveTest::numbersAreLittleEndian()
{
    const QByteArray bytes = Written([](CArchiveWriter& w) {
        w.WriteByte(0x12);
        w.WriteWord(0x3456);
        w.WriteDword(0x789ABCDE);
        w.WriteQword(0x0102030405060708ull);
        w.WriteDouble(1.5);
        w.WriteFloat(-2.0f);
    });
    QCOMPARE(bytes.toHex(' '), QByteArray("12 56 34 de bc 9a 78 08 07 06 05 04 03 02 01 "
                                          "00 00 00 00 00 00 f8 3f 00 00 00 c0"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchiveReportList reports;
    CArchiveReader r(buffer, QString(), reports);
    QCOMPARE(r.ReadByte(), quint8(0x12));
    QCOMPARE(r.ReadWord(), quint16(0x3456));
    QCOMPARE(r.ReadDword(), quint32(0x789ABCDE));
    QCOMPARE(r.ReadQword(), quint64(0x0102030405060708ull));
    QCOMPARE(r.ReadDouble(), 1.5);
    QCOMPARE(r.ReadFloat(), -2.0f);
    // 1 + 2 + 4 + 8 + 8 + 4 = 27 bytes were written, and reading them all must leave nothing over.
    QVERIFY(r.AtEnd());
}

// A count below 0xFFFF takes one 16-bit word. 0xFFFF itself is the marker, so it and anything
// larger is written as ffff followed by a 32-bit word. Example: 0x12345678 gives ff ff 78 56 34
// 12.
void ArchiveTest::counts_data()
{
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("zero") << 0u << QByteArray("0000");
    QTest::newRow("largest word") << 0xFFFEu << QByteArray("feff");
    QTest::newRow("word marker") << 0xFFFFu << QByteArray("ffffffff0000");
    QTest::newRow("large") << 0x12345678u << QByteArray("ffff78563412");
}

void ArchiveTest::counts()
{
    QFETCH(quint32, count);
    QFETCH(QByteArray, hex);
    const QByteArray bytes = Written([&](CArchiveWriter& w) { w.WriteCount(count); });
    QCOMPARE(bytes.toHex(), hex);
    quint32 back = 0;
    // ReadCount must not fail and must give back the same count.
    QVERIFY(ReadFailure(bytes, [&](CArchiveReader& r) { back = r.ReadCount(); }).isEmpty());
    QCOMPARE(back, count);
}

// Every written text starts with the ff fe ff marker, then its length in UTF-16 units. Up to 254
// the length is one byte; up to 0xFFFD it is 0xFF then a word; beyond that it is 0xFF, 0xFFFF,
// then a dword. Example: 255 gives ff then ff 00.
void ArchiveTest::textLengthForms_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("prefixHex");
    QTest::newRow("empty") << 0 << QByteArray("fffeff00");
    QTest::newRow("254") << 254 << QByteArray("fffefffe");
    QTest::newRow("255") << 255 << QByteArray("fffeffffff00");
    QTest::newRow("0xFFFD") << 0xFFFD << QByteArray("fffefffffdff");
    QTest::newRow("0xFFFE") << 0xFFFE
                            << QByteArray("fffeffffffff"
                                          "feff0000");
    QTest::newRow("0x10000") << 0x10000
                             << QByteArray("fffeffffffff"
                                           "00000100");
}

void ArchiveTest::textLengthForms()
{
    QFETCH(int, length);
    QFETCH(QByteArray, prefixHex);
    // The text is all é with a last character beyond Latin-1, so characters of both ranges are
    // round-tripped.
    QString text(length, QChar(0x00E9));
    if (length > 0)
        text[length - 1] = QChar(0x4E2D);
    const QByteArray bytes = Written([&](CArchiveWriter& w) { w.WriteText(text); });
    // prefixHex holds two hex digits per byte.
    QCOMPARE(bytes.left(prefixHex.size() / 2).toHex(), prefixHex);
    // After the prefix, each character takes exactly two bytes.
    QCOMPARE(bytes.size(), prefixHex.size() / 2 + 2 * length);
    QCOMPARE(ReadTextFrom(bytes), text);
}

// Without the marker, the length counts 8-bit bytes decoded as Windows-1252. In the high bytes
// row, 05 is the length, 80 becomes €, 9f becomes Ÿ, and 81, which has no Windows-1252 character,
// stays U+0081. The word form is ff then the word 0x0100, so 256 bytes follow.
void ArchiveTest::textWithoutMarkerIsWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray::fromHex("00") << QString();
    QTest::newRow("ascii") << QByteArray("\x03"
                                         "abc")
                           << QStringLiteral("abc");
    QTest::newRow("high bytes") << QByteArray::fromHex("0580e99f8141")
                                << QString::fromUtf8("\u20ac\u00e9\u0178\u0081A");
    QByteArray wordForm = QByteArray::fromHex("ff0001");
    wordForm.append(QByteArray(256, 'x'));
    QTest::newRow("word length") << wordForm << QString(256, u'x');
    // The QWORD form of the marked text.
    QTest::newRow("qword utf-16") << QByteArray::fromHex("fffeffffffffffffffff02000000000000006100e900")
                                  << QString::fromUtf8("a\u00e9");
}

void ArchiveTest::textWithoutMarkerIsWindows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(ReadTextFrom(bytes), text);
}

// Classes and objects draw numbers from one counter starting at 1. A class already written is
// referred to by its number with the 0x8000 bit set, so 03 80 is class 3, 01 80 is class 1, and 00
// 00 is the null object.
void ArchiveTest::objectNumbering()
{
    const QByteArray bytes = Written([](CArchiveWriter& w) {
        w.WriteNewObject(QStringLiteral("CGenericDataRow")); // class 1, object 2
        w.WriteNewObject(QStringLiteral("CGenericData"));    // class 3, object 4
        w.WriteNewObject(QStringLiteral("CGenericData"));    // object 5
        w.WriteNewObject(QStringLiteral("CGenericDataRow")); // object 6
        w.WriteNullObject();
    });
    QByteArray expected = QByteArray::fromHex("ffff01000f00") + "CGenericDataRow" +
                          QByteArray::fromHex("ffff01000c00") + "CGenericData" +
                          QByteArray::fromHex("038001800000");
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    // Reading the same bytes back has to rebuild the same numbering, and the null record makes
    // ReadNewObject return false without failing.
    QVERIFY(ReadFailure(bytes, [](CArchiveReader& r) {
                QVERIFY(r.ReadNewObject(QStringLiteral("CGenericDataRow")));
                QVERIFY(r.ReadNewObject(QStringLiteral("CGenericData")));
                QVERIFY(r.ReadNewObject(QStringLiteral("CGenericData")));
                QVERIFY(r.ReadNewObject(QStringLiteral("CGenericDataRow")));
                QVERIFY(!r.ReadNewObject(QStringLiteral("CGenericData")));
            }).isEmpty());
}

void ArchiveTest::bigClassNumbers()
{
    // A class first written after 0x7FFE numbers have gone takes the long tag form.
    const QByteArray bytes = Written([](CArchiveWriter& w) {
        for (int i = 0; i < 0x7FFE; ++i)
            w.WriteNewObject(QStringLiteral("CGenericData"));
        w.WriteNewObject(QStringLiteral("CGenericDataRow")); // class 0x8000
        w.WriteNewObject(QStringLiteral("CGenericDataRow"));
    });
    // The 0x7FFE writes use class 1 and objects 2 to 0x7FFF, so the new class gets 0x8000, too big
    // for the short reference whose top bit is the class flag. Its second object is therefore
    // written as 7fff followed by the dword 0x80008000, the class with the top bit set.
    QCOMPARE(bytes.right(6).toHex(), QByteArray("ff7f00800080"));
    QVERIFY(ReadFailure(bytes, [](CArchiveReader& r) {
                for (int i = 0; i < 0x7FFE; ++i)
                    r.ReadNewObject(QStringLiteral("CGenericData"));
                QVERIFY(r.ReadNewObject(QStringLiteral("CGenericDataRow")));
                QVERIFY(r.ReadNewObject(QStringLiteral("CGenericDataRow")));
            }).isEmpty());
}

// Each row gives bytes and the failure text they must cause. cell is a first CGenericData record
// taking class 1 and object 2. After it, 0200 names that object again, 0280 uses an object number
// as a class, and 0900 names a number never given out. ff7f 05000080 is the long reference to the
// unassigned class 5.
void ArchiveTest::objectRecordFailures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    const QByteArray cell = QByteArray::fromHex("ffff01000c00") + "CGenericData";
    QTest::newRow("other class") << QByteArray::fromHex("ffff01000f00") + "CGenericDataRow" << kUnexpected;
    QTest::newRow("unknown class") << QByteArray::fromHex("ffff01000400") + "CFoo" << kUnexpected;
    QTest::newRow("name of 64") << QByteArray::fromHex("ffff01004000") + QByteArray(64, 'C') << kUnexpected;
    QTest::newRow("unassigned class") << QByteArray::fromHex("0580") << kBadFormat;
    QTest::newRow("unassigned object") << cell + QByteArray::fromHex("0900") << kBadFormat;
    QTest::newRow("object is no class") << cell + QByteArray::fromHex("0280") << kBadFormat;
    QTest::newRow("shared object") << cell + QByteArray::fromHex("0200") << kUnexpected;
    QTest::newRow("long unassigned") << QByteArray::fromHex("ff7f05000080") << kBadFormat;
    QTest::newRow("ends in the name") << QByteArray::fromHex("ffff01000c00") + "CGeneric" << kEnd;
    QTest::newRow("empty") << QByteArray() << kEnd;
    QTest::newRow("schema 7 is accepted")
        << QByteArray::fromHex("ffff07000c00") + "CGenericData" << QString();
}

// The loop ends only by an exception or a false result. Every row runs into the end of the bytes
// at last, so the end text is cut from the result and rows expecting kEnd are compared against
// empty text. The schema 7 row therefore passes only if the end is its only failure.
void ArchiveTest::objectRecordFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    QCOMPARE(ReadFailure(bytes,
                         [](CArchiveReader& r) {
                             while (true)
                                 QVERIFY(r.ReadNewObject(QStringLiteral("CGenericData")));
                         })
                 .replace(kEnd, QString()),
             failure == kEnd ? QString() : failure);
}

// Each text claims more than follows: a dword or qword length in the UTF-16 or 8-bit form, or a
// length byte of 5 over only two characters. Reading must fail with the end-of-file text rather
// than any other outcome.
void ArchiveTest::claimedLengthsBeyondTheData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("dword utf-16") << QByteArray::fromHex("fffeffffffffffffffef6100");
    QTest::newRow("qword utf-16") << QByteArray::fromHex("fffeffffffffffffffffffffffffffffff7f6100");
    QTest::newRow("qword 8-bit") << QByteArray::fromHex("ffffffffffffffffffffffffffffffff61");
    QTest::newRow("short") << QByteArray::fromHex("fffeff0561006200");
}

void ArchiveTest::claimedLengthsBeyondTheData()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(ReadFailure(bytes, [](CArchiveReader& r) { r.ReadText(); }), kEnd);
}

void ArchiveTest::sequentialDeviceReadsInPieces()
{
    // 3 MiB plus 7 characters, over 6 MiB of text, followed by one byte that must still be read
    // after it.
    const QString text(3 * 1024 * 1024 + 7, u'q');
    SequentialBuffer buffer;
    buffer.setData(Written([&](CArchiveWriter& w) {
        w.WriteText(text);
        w.WriteByte(9);
    }));
    buffer.open(QIODevice::ReadOnly);
    CArchiveReportList reports;
    CArchiveReader reader(buffer, QString(), reports);
    QCOMPARE(reader.ReadText(), text);
    QCOMPARE(reader.ReadByte(), quint8(9));

    // A claim far beyond the data must also throw when the device cannot report its size.
    SequentialBuffer claimsTooMuch;
    claimsTooMuch.setData(QByteArray::fromHex("fffeffffffffffffffef6100"));
    claimsTooMuch.open(QIODevice::ReadOnly);
    CArchiveReader broken(claimsTooMuch, QString(), reports);
    QVERIFY_THROWS_EXCEPTION(CArchiveException, broken.ReadText());
}

void ArchiveTest::failureTexts()
{
    using Cause = CArchiveException::Cause;
    // An empty path is named as an unnamed file in the text.
    QCOMPARE(CArchiveException(Cause::EndOfFile).Message(QString()),
             QStringLiteral("Attempted to access an unnamed file past its end."));
    QCOMPARE(CArchiveException(Cause::BadSchema).Message(QStringLiteral("x")),
             QStringLiteral("x contains an incorrect schema."));
    QCOMPARE(CArchiveException(Cause::Generic).Message(QStringLiteral("x")),
             QStringLiteral("An unknown error occurred while accessing x."));
    QBuffer buffer;
    buffer.open(QIODevice::ReadOnly);
    CArchiveReportList reports;
    CArchiveReader reader(buffer, QStringLiteral("/p/f.bin"), reports);
    // Report adds the text to the list given to the reader and counts it as a failure.
    reader.Report(CArchiveException(Cause::BadClass));
    QCOMPARE(reports.Texts(), QStringList{kUnexpected});
    QCOMPARE(reader.FailureCount(), 1);
}

// The first text, ff fe ff 01 61 00, fills exactly the six bytes the device takes, so only the
// second write fails. Once failed, the writer stays failed, and the later dword adds nothing to
// the device.
void ArchiveTest::writeFailureIsRemembered()
{
    FailingDevice device(6);
    device.open(QIODevice::WriteOnly);
    CArchiveWriter writer(device);
    writer.WriteText(QStringLiteral("a"));
    QVERIFY(!writer.HasFailed());
    writer.WriteText(QStringLiteral("b"));
    QVERIFY(writer.HasFailed());
    writer.WriteDword(1);
    QVERIFY(writer.HasFailed());
    QCOMPARE(device.data().size(), 6);
}

// Builds a main that runs every private slot in order without a GUI application.
QTEST_GUILESS_MAIN(ArchiveTest)
#include "tst_archive.moc"
