#pragma once

#include <QString>

class CArchiveWriter;
class CArchiveReader;

// One table cell: a value tagged with its OLE Automation type code. Text is always kind 8 (also
// when empty); kind 0 means the cell holds no value. Dates are days since 30 December 1899,
// local time, with the time of day as the fraction.
class CGenericData
{
public:
    enum Kind : quint16
    {
        Empty = 0,
        Null = 1,
        Short = 2,
        Long = 3,
        Float = 4,
        Double = 5,
        Currency = 6,
        Date = 7,
        Text = 8,
        Error = 10,
        Bool = 11,
        SignedByte = 16,
        Byte = 17,
        UShort = 18,
        ULong = 19,
        LongLong = 20,
        ULongLong = 21,
    };

    CGenericData() = default;
    static CGenericData FromText(const QString& text);
    static CGenericData FromShort(qint16 value);
    static CGenericData FromLong(qint32 value);
    static CGenericData FromLongLong(qint64 value);
    static CGenericData FromDouble(double value);
    static CGenericData FromDate(double oleDate);
    static CGenericData FromByte(quint8 value);

    quint16 GetKind() const { return m_kind; }
    bool IsEmpty() const { return m_kind == Empty; }
    // The payload as the kind holds it: integers (also currency in 1/10000 and booleans),
    // floating point, or text.
    qint64 GetInteger() const { return m_integer; }
    double GetReal() const { return m_real; }
    const QString& GetString() const { return m_text; }
    // Any numeric kind as a double (text and empty give 0).
    double ToDouble() const;

    // The text the Automation conversion to text gives, for the current locale.
    QString ToText() const;

    bool operator==(const CGenericData& other) const;

    static const QString kClassName;
    void Serialize(CArchiveWriter& archive) const;
    // Throws on broken data; the value is then empty.
    void Serialize(CArchiveReader& archive);

private:
    quint16 m_kind = Empty;
    qint64 m_integer = 0;
    double m_real = 0;
    QString m_text;
};
