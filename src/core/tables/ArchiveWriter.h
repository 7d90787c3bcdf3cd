#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class QIODevice;

// Writes the little-endian archive encoding of every project file: plain numbers, counts, texts
// marked as UTF-16 and object records tagged with class names. A failed write is remembered (and
// later writes skipped) so that the caller checks once at the end.
class CArchiveWriter
{
public:
    explicit CArchiveWriter(QIODevice& device);

    void WriteByte(quint8 value);
    void WriteWord(quint16 value);
    void WriteDword(quint32 value);
    void WriteQword(quint64 value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteRaw(const char* data, qint64 size);

    // WORD below 0xFFFF, else WORD 0xFFFF and a DWORD.
    void WriteCount(quint32 count);
    // FF FE FF, the length in UTF-16 code units, the code units (UTF-16LE).
    void WriteText(const QString& text);
    // Appends what WriteText writes to out: many texts collected into one write.
    static void AppendText(QByteArray& out, QStringView text);
    // UTF-16LE code units without any prefix.
    void WriteUtf16(const QString& text);

    // The record for "no object".
    void WriteNullObject();
    // The record that starts a new object of the class: the class name the first time, the
    // class's number after that. The object's own encoding follows.
    void WriteNewObject(const QString& className, quint16 schema = 1);

    bool HasFailed() const { return m_failed; }

private:
    void WriteNumberTag(quint32 number, quint32 bigFlag);

    QIODevice& m_device;
    bool m_failed = false;
    quint32 m_nextNumber = 1;
    QHash<QString, quint32> m_classNumbers;
};
