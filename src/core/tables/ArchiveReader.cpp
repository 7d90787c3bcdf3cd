/*
 * Reads the little-endian archive encoding from a QIODevice: fixed-size numbers, counts,
 * length-prefixed texts in UTF-16 or Windows-1252, and object records whose classes get numbers as
 * they appear. Broken data throws CArchiveException. On a seekable device a claimed length is
 * checked against the bytes left before anything is allocated; sequential devices are read in 1
 * MiB pieces instead. Report counts the failures objects catch and passes their text to the
 * reporter.
 */
#include "core/tables/ArchiveReader.h"

#include "core/tables/ArchiveReporter.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

using Cause = CArchiveException::Cause;

// Texts stored without the UTF-16 marker use the fixed single-byte code page Windows-1252;
// bytes 0x80 to 0x9F differ from Latin-1 (the five unassigned ones map to themselves).
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(const QByteArray& bytes)
{
    // Each byte gives exactly one output unit, so the text is sized once up front. Bytes 0x80 to
    // 0x9F are looked up in the table, and every other byte keeps its own value.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// Large payloads are read in pieces of this size when the device cannot tell its size.
constexpr qint64 kChunkBytes = 1 << 20;

} // namespace

CArchiveReader::CArchiveReader(QIODevice& device, const QString& path, IArchiveReporter& reporter)
    : m_device(device), m_path(path), m_reporter(reporter)
{
}

void CArchiveReader::RequireAvailable(quint64 size)
{
    // A sequential device cannot tell its size, so the check is skipped here and short data shows
    // up later as EndOfFile from ReadRaw.
    if (m_device.isSequential())
        return;
    // left is negative when the position is past the end. Example: with 10 bytes left, a request
    // for 20 throws before anything is read.
    const qint64 left = m_device.size() - m_device.pos();
    if (left < 0 || size > quint64(left)) {
        // The bytes that are there are used up, as reading them one by one would have done.
        m_device.seek(m_device.size());
        throw CArchiveException(Cause::EndOfFile);
    }
}

bool CArchiveReader::AtEnd() const
{
    return m_device.atEnd();
}

void CArchiveReader::ReadRaw(char* data, qint64 size)
{
    while (size > 0) {
        // read may return fewer bytes than asked for, so the loop goes on until every byte is in.
        const qint64 got = m_device.read(data, size);
        if (got <= 0)
            throw CArchiveException(got < 0 && m_device.isOpen() && !m_device.atEnd() ? Cause::Generic
                                                                                      : Cause::EndOfFile);
        data += got;
        size -= got;
    }
}

quint8 CArchiveReader::ReadByte()
{
    quint8 value = 0;
    ReadRaw(reinterpret_cast<char*>(&value), 1);
    return value;
}

quint16 CArchiveReader::ReadWord()
{
    quint16 value = 0;
    ReadRaw(reinterpret_cast<char*>(&value), 2);
    return qFromLittleEndian(value);
}

quint32 CArchiveReader::ReadDword()
{
    quint32 value = 0;
    ReadRaw(reinterpret_cast<char*>(&value), 4);
    return qFromLittleEndian(value);
}

quint64 CArchiveReader::ReadQword()
{
    quint64 value = 0;
    ReadRaw(reinterpret_cast<char*>(&value), 8);
    return qFromLittleEndian(value);
}

float CArchiveReader::ReadFloat()
{
    const quint32 bits = ReadDword();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double CArchiveReader::ReadDouble()
{
    const quint64 bits = ReadQword();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

quint32 CArchiveReader::ReadCount()
{
    // Mirrors WriteCount. Example: FF FF followed by 10 00 01 00 gives 0x00010010.
    const quint16 small = ReadWord();
    return small != 0xFFFF ? small : ReadDword();
}

quint64 CArchiveReader::ReadTextLength(bool& isUtf16)
{
    isUtf16 = false;
    // Lengths widen by escapes: a BYTE below 0xFF is the length itself, and a following WORD of
    // 0xFFFE marks UTF-16 and starts again with a BYTE. Example: FF FE FF 05 is a UTF-16 text of 5
    // units, as WriteText writes it.
    quint8 byteLength = ReadByte();
    if (byteLength < 0xFF)
        return byteLength;
    quint16 wordLength = ReadWord();
    if (wordLength == 0xFFFE) {
        isUtf16 = true;
        byteLength = ReadByte();
        if (byteLength < 0xFF)
            return byteLength;
        wordLength = ReadWord();
    }
    // A WORD of 0xFFFF leads to a DWORD, and a DWORD of 0xFFFFFFFF leads to a QWORD.
    if (wordLength < 0xFFFF)
        return wordLength;
    const quint32 dwordLength = ReadDword();
    if (dwordLength < 0xFFFFFFFF)
        return dwordLength;
    return ReadQword();
}

QString CArchiveReader::ReadText()
{
    bool isUtf16 = false;
    const quint64 length = ReadTextLength(isUtf16);
    if (isUtf16)
        return ReadUtf16(length);
    // The length is checked first and then read in 1 MiB pieces, so on a sequential device a false
    // length grows the buffer only as fast as data really arrives.
    RequireAvailable(length);
    QByteArray bytes;
    for (quint64 done = 0; done < length;) {
        const qint64 piece = qint64(std::min<quint64>(length - done, kChunkBytes));
        bytes.resize(qsizetype(done + piece));
        ReadRaw(bytes.data() + done, piece);
        done += quint64(piece);
    }
    return FromWindows1252(bytes);
}

QString CArchiveReader::ReadUtf16(quint64 units)
{
    // A length beyond what memory can address can never be backed by data.
    if (units > quint64(std::numeric_limits<qsizetype>::max() / 4)) {
        // Such a count would overflow the byte count below. Asking for the largest size makes a
        // seekable device use up its rest and throw; the throw after it covers sequential devices.
        RequireAvailable(std::numeric_limits<quint64>::max());
        throw CArchiveException(Cause::EndOfFile);
    }
    // Each code unit takes two bytes.
    RequireAvailable(units * 2);
    QString text;
    if (!m_device.isSequential()) {
        // Exactly the size: resizing an empty text would round its allocation up to a power of two.
        text = QString(qsizetype(units), Qt::Uninitialized);
        ReadRaw(reinterpret_cast<char*>(text.data()), qint64(units) * 2);
    } else {
        // Sequential input grows the text one piece at a time, doubling the capacity when it runs
        // out so that repeated resizes stay cheap.
        const qint64 chunkUnits = kChunkBytes / 2;
        for (quint64 done = 0; done < units;) {
            const qint64 piece = qint64(std::min<quint64>(units - done, quint64(chunkUnits)));
            const qsizetype wanted = qsizetype(done) + piece;
            if (text.capacity() < wanted)
                text.reserve(std::max(text.capacity() * 2, wanted));
            text.resize(wanted);
            ReadRaw(reinterpret_cast<char*>(text.data() + done), piece * 2);
            done += quint64(piece);
        }
    }
    // The units were copied in file order (little-endian), so a big-endian host swaps each one
    // afterwards.
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
        for (QChar& c : text)
            c = QChar(qFromLittleEndian(c.unicode()));
    }
    return text;
}

bool CArchiveReader::ReadNewObject(const QString& expectedClass)
{
    // Tag 0 is the null object; 0xFFFF starts a new class with its schema, name length and Latin-1
    // name; any other tag carries a class number.
    const quint16 tag = ReadWord();
    if (tag == 0)
        return false;
    if (tag == 0xFFFF) {
        ReadWord(); // schema: every stored class accepts any
        const quint16 nameLength = ReadWord();
        // Names are capped at 63 bytes, so a bad length throws before any allocation.
        if (nameLength >= 64)
            throw CArchiveException(Cause::BadClass);
        QByteArray name(nameLength, Qt::Uninitialized);
        ReadRaw(name.data(), nameLength);
        const QString className = QString::fromLatin1(name);
        if (className != expectedClass)
            throw CArchiveException(Cause::BadClass);
        // The class takes one number and its object the next, as in
        // CArchiveWriter::WriteNewObject. Example: the first class gets 1 and its object 2, and
        // the next object of that class gets 3.
        m_classes.insert(m_nextNumber++, className);
        ++m_nextNumber;
        return true;
    }
    // Tag 0x7FFF announces a DWORD. Otherwise the top bit of the WORD moves to bit 31 and the low
    // 15 bits are the number. Example: 0x8001 becomes 0x80000001, class number 1.
    quint32 number = tag == 0x7FFF ? ReadDword() : (quint32(tag & 0x8000) << 16) | (tag & 0x7FFF);
    // Bit 31 set refers to a class; clear, it refers to an object.
    if (!(number & 0x80000000u)) {
        // A reference to an object read before: owned tables cannot share objects.
        throw CArchiveException(number < m_nextNumber ? Cause::BadClass : Cause::BadIndex);
    }
    number &= 0x7FFFFFFFu;
    const auto known = m_classes.constFind(number);
    if (known == m_classes.constEnd())
        throw CArchiveException(Cause::BadIndex);
    if (*known != expectedClass)
        throw CArchiveException(Cause::BadClass);
    // A new object of a known class still uses up one number, as the writer counts it.
    ++m_nextNumber;
    return true;
}

void CArchiveReader::Report(const CArchiveException& failure)
{
    // Counted here, so that ReadArchiveFile can tell Whole from Broken.
    ++m_failures;
    m_reporter.Report(failure.Message(m_path));
}
