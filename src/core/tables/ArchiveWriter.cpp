/*
 * Writes the encoding that CArchiveReader reads: little-endian numbers, counts and UTF-16 texts
 * with escape prefixes, and object records whose classes are numbered on first use. Every byte
 * goes through WriteRaw, which drops all writes after the first short one, so the caller checks
 * HasFailed once at the end.
 */
#include "core/tables/ArchiveWriter.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

CArchiveWriter::CArchiveWriter(QIODevice& device) : m_device(device) {}

void CArchiveWriter::WriteRaw(const char* data, qint64 size)
{
    // Once a write has failed, later writes are dropped, and empty writes never reach the device.
    if (m_failed || size == 0)
        return;
    if (m_device.write(data, size) != size)
        m_failed = true;
}

void CArchiveWriter::WriteByte(quint8 value)
{
    WriteRaw(reinterpret_cast<const char*>(&value), 1);
}

void CArchiveWriter::WriteWord(quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    WriteRaw(reinterpret_cast<const char*>(&le), 2);
}

void CArchiveWriter::WriteDword(quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    WriteRaw(reinterpret_cast<const char*>(&le), 4);
}

void CArchiveWriter::WriteQword(quint64 value)
{
    const quint64 le = qToLittleEndian(value);
    WriteRaw(reinterpret_cast<const char*>(&le), 8);
}

void CArchiveWriter::WriteFloat(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteDword(bits);
}

void CArchiveWriter::WriteDouble(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteQword(bits);
}

void CArchiveWriter::WriteCount(quint32 count)
{
    // 0xFFFF is the escape, so a count of exactly 0xFFFF takes the long form FF FF FF FF 00 00.
    if (count < 0xFFFF) {
        WriteWord(quint16(count));
        return;
    }
    WriteWord(0xFFFF);
    WriteDword(count);
}

namespace {

// FF FE FF and the length as WriteText writes them; returns the bytes written (at most 18).
qsizetype TextHeader(char* out, quint64 length)
{
    char* const begin = out;
    const auto put = [&out](auto value) {
        const auto le = qToLittleEndian(value);
        std::memcpy(out, &le, sizeof le);
        out += sizeof le;
    };
    // The BYTE 0xFF and the WORD 0xFFFE mark UTF-16, then the length takes the narrowest form that
    // fits. Example: 300 units give FF FE FF FF 2C 01.
    put(quint8(0xFF));
    put(quint16(0xFFFE));
    if (length < 0xFF) {
        put(quint8(length));
    } else {
        put(quint8(0xFF));
        // Lengths of 0xFFFE and up take the DWORD form. Headers run 4, 6, 10 or 18 bytes, and the
        // callers' 18-byte buffers fit the largest.
        if (length < 0xFFFE) {
            put(quint16(length));
        } else {
            put(quint16(0xFFFF));
            if (length < 0xFFFFFFFF) {
                put(quint32(length));
            } else {
                put(quint32(0xFFFFFFFF));
                put(length);
            }
        }
    }
    return out - begin;
}

} // namespace

void CArchiveWriter::WriteText(const QString& text)
{
    char header[18];
    WriteRaw(header, TextHeader(header, quint64(text.size())));
    WriteUtf16(text);
}

void CArchiveWriter::AppendText(QByteArray& out, QStringView text)
{
    char header[18];
    out.append(header, TextHeader(header, quint64(text.size())));
    // On a little-endian host the QString units are already in file order and go out as one block.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    } else {
        for (const QChar c : text) {
            const quint16 le = qToLittleEndian(c.unicode());
            out.append(reinterpret_cast<const char*>(&le), 2);
        }
    }
}

void CArchiveWriter::WriteUtf16(const QString& text)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        WriteRaw(reinterpret_cast<const char*>(text.utf16()), qint64(text.size()) * 2);
    } else {
        // On a big-endian host each unit goes through WriteWord, which swaps it into
        // little-endian.
        for (const QChar c : text)
            WriteWord(c.unicode());
    }
}

void CArchiveWriter::WriteNullObject()
{
    WriteWord(0);
}

void CArchiveWriter::WriteNumberTag(quint32 number, quint32 bigFlag)
{
    // Numbers up to 0x7FFE fit in the WORD with the flag in its top bit; larger ones use the
    // 0x7FFF escape and a DWORD carrying the flag in bit 31. Example: class 1 is written as
    // 0x8001.
    if (number <= 0x7FFE) {
        WriteWord(quint16(number | (bigFlag >> 16)));
        return;
    }
    WriteWord(0x7FFF);
    WriteDword(number | bigFlag);
}

void CArchiveWriter::WriteNewObject(const QString& className, quint16 schema)
{
    // Class numbers come from the same counter as object numbers, so the reader's numbering stays
    // in step with this one.
    const auto known = m_classNumbers.constFind(className);
    if (known != m_classNumbers.constEnd()) {
        WriteNumberTag(*known, 0x80000000u);
    } else {
        const QByteArray name = className.toLatin1();
        WriteWord(0xFFFF);
        WriteWord(schema);
        WriteWord(quint16(name.size()));
        WriteRaw(name.constData(), name.size());
        m_classNumbers.insert(className, m_nextNumber++);
    }
    ++m_nextNumber; // the object's own number
}
