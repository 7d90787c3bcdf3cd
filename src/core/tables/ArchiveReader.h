#pragma once

#include "core/tables/ArchiveException.h"

#include <QHash>
#include <QString>

class QIODevice;
class IArchiveReporter;

// Reads the archive encoding written by CArchiveWriter (and by any program that follows it).
// Every read throws CArchiveException when the data is broken; nothing is ever allocated from a
// length the file claims before the bytes are there. Objects being read catch the failures at
// their level and pass them to Report.
class CArchiveReader
{
public:
    // path names the file in failure texts (empty for "an unnamed file").
    CArchiveReader(QIODevice& device, const QString& path, IArchiveReporter& reporter);

    quint8 ReadByte();
    quint16 ReadWord();
    quint32 ReadDword();
    quint64 ReadQword();
    float ReadFloat();
    double ReadDouble();
    void ReadRaw(char* data, qint64 size);

    quint32 ReadCount();
    // A text with the UTF-16 marker, or an 8-bit text (Windows-1252) without it.
    QString ReadText();
    // The given number of UTF-16LE code units.
    QString ReadUtf16(quint64 units);

    // Reads an object record: false for "no object", true when a new object of the expected
    // class follows. Anything else (a class of another name, a reference to an object read
    // before, a number not yet assigned) throws.
    bool ReadNewObject(const QString& expectedClass);

    // Tells the user about a failure caught by an object and counts it.
    void Report(const CArchiveException& failure);
    int FailureCount() const { return m_failures; }
    const QString& Path() const { return m_path; }
    bool AtEnd() const;

private:
    quint64 ReadTextLength(bool& isUtf16);
    // Throws at once when the device is known to hold fewer than size bytes from here.
    void RequireAvailable(quint64 size);

    QIODevice& m_device;
    QString m_path;
    IArchiveReporter& m_reporter;
    int m_failures = 0;
    quint32 m_nextNumber = 1;
    QHash<quint32, QString> m_classes; // number -> class name
};
