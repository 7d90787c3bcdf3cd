#include "core/tables/GenericData.h"

#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveWriter.h"
#include "core/text/CheckedNumbers.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>

const QString CGenericData::kClassName = QStringLiteral("CGenericData");

namespace {

// Bits of the kind word that mark an array or a by-reference value; such values carry no payload
// here and convert to empty text.
constexpr quint16 kArrayFlag = 0x2000;
constexpr quint16 kByRefFlag = 0x4000;

// Floating point as the Automation conversion writes it: up to the given number of significant
// digits, exponent form only for very large and very small numbers, the locale's decimal sign.
QString RealText(double value, int digits)
{
    // %G uses exponent form when the exponent is below -4 or at least the digit count, and drops
    // trailing zeros: 1234.5 with 15 digits gives 1234.5, and 1.5e20 gives 1.5E+20. The '.' it
    // writes is then swapped for the locale's decimal sign, giving 1234,5 where that sign is a
    // comma.
    QString text = QString::asprintf("%.*G", digits, value);
    const QString point = QLocale().decimalPoint();
    if (point != QStringLiteral("."))
        text.replace(u'.', point);
    return text;
}

// Currency is a count of 1/10000 units: up to four decimals, trailing zeros dropped.
QString CurrencyText(qint64 value)
{
    // The magnitude is taken in unsigned arithmetic so that the most negative count still has one.
    // Example: -25000 gives 2 whole units and a fraction of 5000, written 5000 and chopped to 5,
    // so the text is -2.5; a count of 5 gives 0.0005.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    QString text = QString::number(magnitude / 10000);
    if (const quint64 fraction = magnitude % 10000) {
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += QLocale().decimalPoint() + digits;
    }
    return value < 0 ? QString(u'-' + text) : text;
}

// The locale's time format with seconds, without the time zone (dates carry none).
QString TimeFormat()
{
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    // Every 't' outside single quotes is dropped, while quoted literal text and the quotes
    // themselves stay. simplified then removes the space the dropped mark leaves, so HH:mm:ss t
    // becomes HH:mm:ss.
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            result += c;
    }
    return result.simplified();
}

// The locale's short date format, with the year written in full as desktop systems show it.
QString DateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Only a format without yyyy is widened, so dd/MM/yy becomes dd/MM/yyyy, and a format already
    // holding yyyy is left as it is.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

// The days from 1 January 100 to 31 December 9999, the range a date value can name.
constexpr double kFirstDateDay = -657434.0;
constexpr double kLastDateDay = 2958466.0;

// Date only at midnight, time only on day 0 (30 December 1899), else both; nothing for a value out
// of the date range (a damaged file may hold any number).
QString DateText(double oleDate)
{
    // Non-finite values and days outside the range give empty text; the upper bound is exclusive.
    if (!std::isfinite(oleDate) || oleDate < kFirstDateDay || oleDate >= kLastDateDay)
        return QString();
    // The value is split towards zero, and the fraction counts forwards from midnight on either
    // side of day 0: -1.25 gives day -1, 29 December 1899, and 21600 seconds, 06:00.
    double days = std::trunc(oleDate);
    qint64 seconds = text::CheckedRounded<qint64>(std::fabs(oleDate - days) * 86400.0).value_or(0);
    // A fraction that rounds to a whole day carries into the next day away from zero. For example,
    // 1.999999999 rounds to 86400 seconds and so becomes day 2, 1 January 1900, at midnight,
    // written as the date alone.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += oleDate < 0 ? -1 : 1;
    }
    const QLocale locale;
    const QString time = locale.toString(QTime(0, 0).addSecs(seconds), TimeFormat());
    // Day 0 gives the time alone, and the value 0 itself gives midnight.
    if (days == 0)
        return time;
    const QString date = locale.toString(
        QDate(1899, 12, 30).addDays(text::CheckedInteger<qint64>(days).value_or(0)), DateFormat());
    return seconds == 0 ? date : QString(date + u' ' + time);
}

} // namespace

CGenericData CGenericData::FromText(const QString& text)
{
    CGenericData data;
    data.m_kind = Text;
    data.m_text = text;
    return data;
}

CGenericData CGenericData::FromShort(qint16 value)
{
    CGenericData data;
    data.m_kind = Short;
    data.m_integer = value;
    return data;
}

CGenericData CGenericData::FromLong(qint32 value)
{
    CGenericData data;
    data.m_kind = Long;
    data.m_integer = value;
    return data;
}

CGenericData CGenericData::FromLongLong(qint64 value)
{
    CGenericData data;
    data.m_kind = LongLong;
    data.m_integer = value;
    return data;
}

CGenericData CGenericData::FromDouble(double value)
{
    CGenericData data;
    data.m_kind = Double;
    data.m_real = value;
    return data;
}

CGenericData CGenericData::FromDate(double oleDate)
{
    CGenericData data;
    data.m_kind = Date;
    data.m_real = oleDate;
    return data;
}

CGenericData CGenericData::FromByte(quint8 value)
{
    CGenericData data;
    data.m_kind = Byte;
    data.m_integer = value;
    return data;
}

// Currency is scaled back from 1/10000 units and ULongLong is read as unsigned. Every other kind,
// Bool and Error among them, gives its integer field as it stands.
double CGenericData::ToDouble() const
{
    switch (m_kind) {
    case Float:
    case Double:
    case Date:
        return m_real;
    case Currency:
        return double(m_integer) / 10000.0;
    case ULongLong:
        return double(quint64(m_integer));
    case Empty:
    case Null:
    case Text:
        return 0;
    default:
        return double(m_integer);
    }
}

// Float keeps 7 significant digits and Double keeps 15. Kinds without a case of their own, such as
// Bool and Error, are written as their integer, while array and by-reference kinds give empty
// text.
QString CGenericData::ToText() const
{
    switch (m_kind) {
    case Empty:
    case Null:
        return QString();
    case Text:
        return m_text;
    case Float:
        return RealText(m_real, 7);
    case Double:
        return RealText(m_real, 15);
    case Currency:
        return CurrencyText(m_integer);
    case Date:
        return DateText(m_real);
    case ULongLong:
        return QString::number(quint64(m_integer));
    default:
        return (m_kind & (kArrayFlag | kByRefFlag)) ? QString() : QString::number(m_integer);
    }
}

bool CGenericData::operator==(const CGenericData& other) const
{
    // Every field takes part, not only the one the kind uses. Two NaN reals count as equal, even
    // though NaN != NaN.
    return m_kind == other.m_kind && m_integer == other.m_integer &&
           (m_real == other.m_real || (std::isnan(m_real) && std::isnan(other.m_real))) &&
           m_text == other.m_text;
}

void CGenericData::Serialize(CArchiveWriter& archive) const
{
    // The kind word always comes first. Kinds without a case below, such as Empty, Null and the
    // array and by-reference kinds, write nothing more.
    archive.WriteWord(m_kind);
    switch (m_kind) {
    case Short:
    case Bool:
    case UShort:
        archive.WriteWord(quint16(m_integer));
        break;
    case Long:
    case Error:
    case ULong:
        archive.WriteDword(quint32(m_integer));
        break;
    case Float:
        archive.WriteFloat(float(m_real));
        break;
    case Double:
    case Date:
        archive.WriteDouble(m_real);
        break;
    case Currency:
        // The 64-bit count goes out low dword first, then high dword, the order in which the
        // reader joins them.
        archive.WriteDword(quint32(quint64(m_integer) & 0xFFFFFFFFu));
        archive.WriteDword(quint32(quint64(m_integer) >> 32));
        break;
    case Text:
        // The length is written in bytes, two per UTF-16 unit, ahead of the units.
        archive.WriteDword(quint32(m_text.size() * 2));
        archive.WriteUtf16(m_text);
        break;
    case SignedByte:
    case Byte:
        archive.WriteByte(quint8(m_integer));
        break;
    case LongLong:
    case ULongLong:
        archive.WriteQword(quint64(m_integer));
        break;
    default:
        break;
    }
}

void CGenericData::Serialize(CArchiveReader& archive)
{
    *this = CGenericData();
    try {
        const quint16 kind = archive.ReadWord();
        CGenericData value;
        value.m_kind = kind;
        switch (kind) {
        case Empty:
        case Null:
            break;
        case Short:
        case Bool:
            // Short and Bool are sign-extended from the word, so a stored 0xFFFF becomes -1;
            // UShort, ULong and Error are zero-extended.
            value.m_integer = qint16(archive.ReadWord());
            break;
        case UShort:
            value.m_integer = archive.ReadWord();
            break;
        case Long:
            value.m_integer = qint32(archive.ReadDword());
            break;
        case Error:
        case ULong:
            value.m_integer = archive.ReadDword();
            break;
        case Float:
            value.m_real = archive.ReadFloat();
            break;
        case Double:
        case Date:
            value.m_real = archive.ReadDouble();
            break;
        case Currency: {
            const quint64 low = archive.ReadDword();
            const quint64 high = archive.ReadDword();
            value.m_integer = qint64(low | (high << 32));
            break;
        }
        case Text: {
            const quint32 bytes = archive.ReadDword();
            // An odd byte count reads the whole units and then skips the odd byte: 7 bytes give 3
            // units, and one byte is discarded.
            value.m_text = archive.ReadUtf16(bytes / 2);
            if (bytes % 2)
                archive.ReadByte();
            break;
        }
        case SignedByte:
            value.m_integer = qint8(archive.ReadByte());
            break;
        case Byte:
            value.m_integer = archive.ReadByte();
            break;
        case LongLong:
        case ULongLong:
            value.m_integer = qint64(archive.ReadQword());
            break;
        default:
            // Arrays and references carry no payload; any other kind (embedded objects among
            // them) has a size we cannot know, so the rest of the data cannot be trusted.
            if (!(kind & (kArrayFlag | kByRefFlag)))
                throw CArchiveException(CArchiveException::Cause::Generic);
            break;
        }
        *this = std::move(value);
    } catch (const CArchiveException& failure) {
        // A CArchiveException from the reads, or from an unknown kind, ends here and is handed to
        // the archive's Report instead of reaching the caller; the value stays empty.
        archive.Report(failure);
    }
}
