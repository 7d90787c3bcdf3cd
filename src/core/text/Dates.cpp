/*
 * Month-name handling and date helpers for query templates and stored times. NormaliseMonthName
 * scans every language row of kMonthTable and replaces a match with the English name in the same
 * column of row 0. IsValidDate and FormatDateTime both treat 1970 and earlier as no date.
 * ToOleDate and FromOleDate convert between local date-times and fractional days counted from 30
 * December 1899.
 */
#include "core/text/Dates.h"

#include "core/text/CheckedNumbers.h"

#include <cmath>

#include <QLocale>
#include <QStringView>

namespace {

// Row 0 is canonical; the other rows are the interface languages whose exports were seen. The
// entries are kept as the exports spell them, odd ones included: "Novemeber" is read as November.
const char16_t* const kMonthTable[12][12] = {
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September",
     u"October", u"November", u"December"},
    {u"Jan", u"Februari", u"Maart", u"April", u"Mei", u"Juni", u"Juli", u"Augustus", u"September", u"Oktober",
     u"Novemeber", u"December"},
    {u"Tammikuu", u"Helmikuu", u"Maaliskuu", u"Huhtikuu", u"Toukokuu", u"Kesäkuu", u"Heinäkuu", u"Elokuu",
     u"Syyskuu", u"Lokakuu", u"Marraskuu", u"Joulukuu"},
    {u"Janvier", u"Février", u"Mars", u"Avril", u"Mai", u"Juin", u"Juillet", u"Août", u"Septembre",
     u"Octobre", u"Novemeber", u"Décembre"},
    {u"Januar", u"Februar", u"März", u"April", u"Mai", u"Juni", u"Juli", u"August", u"September", u"Oktober",
     u"Novemeber", u"Dezember"},
    {u"Gennaio", u"Febbraio", u"Mar", u"Aprile", u"Maggio", u"Giugno", u"Luglio", u"Agosto", u"Settembre",
     u"Ottobre", u"Novemeber", u"Dicembre"},
    {u"Januar", u"Februar", u"Mars", u"April", u"Mai", u"Juni", u"Juli", u"August", u"September", u"Oktober",
     u"November", u"Desember"},
    {u"Enero", u"Febrero", u"Marzo", u"Abril", u"Mayo", u"Junio", u"Julio", u"Agosto", u"Septiembre",
     u"Octubre", u"Novemeber", u"Diciembre"},
    {u"Januari", u"Februari", u"Mars", u"April", u"Maj", u"Juni", u"Juli", u"Aug", u"September", u"Oktober",
     u"November", u"December"},
    {u"जनवरी", u"फ़रवरी", u"मार्च", u"अप्रैल", u"मई", u"जून", u"जुलाई", u"अगस्त", u"सितम्बर", u"अक्टूबर", u"Novemeber",
     u"दिसम्बर"},
    {u"1月", u"2月", u"3月", u"4月", u"可能", u"顺日本料理", u"7月", u"8月", u"9月", u"10月", u"11月",
     u"12月"},
    {u"Ιανουάριος", u"Φεβρουάριος", u"Μάρτιος", u"Απρίλιος", u"Μπορώ", u"Ιούνιος", u"Ιούλιος", u"Αύγουστος",
     u"Σεπτέμβριος", u"Οκτώβριος", u"Novemeber", u"Δεκέμβριος"},
};

} // namespace

namespace text {

QString MonthName(int month)
{
    static const char16_t* const kNames[12] = {u"January",   u"February", u"March",    u"April",
                                               u"May",       u"June",     u"July",     u"August",
                                               u"September", u"October",  u"November", u"December"};
    // 0, 13 and negative numbers all give an empty string.
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf16(kNames[month - 1]);
}

bool IsAllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Only ASCII 0 to 9 count; other Unicode digits are refused.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool NormaliseMonthName(QString& name)
{
    if (name.isEmpty())
        return false;
    // The comparison ignores case across scripts, so "FÉVRIER" matches. A name that appears in
    // several rows ("Mars", "April") sits in the same column each time, so the first match is the
    // right one: "maart" becomes "March".
    for (const auto& row : kMonthTable) {
        for (int column = 0; column < 12; ++column) {
            if (QStringView(row[column]).compare(name, Qt::CaseInsensitive) == 0) {
                name = QString::fromUtf16(kMonthTable[0][column]);
                return true;
            }
        }
    }
    return false;
}

bool IsValidDate(const QDateTime& value)
{
    // Both bounds are strict, so a date in 1970 is invalid.
    return value.isValid() && value.date().year() > 1970 && value.date().year() < 2300;
}

QString FormatDateTime(const QDateTime& value)
{
    // There is no upper year bound here, unlike IsValidDate.
    if (!value.isValid() || value.date().year() <= 1970)
        return QStringLiteral("-");
    const QLocale locale = QLocale::system();
    return locale.toString(value.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(value.time(), QLocale::ShortFormat);
}

QDateTime NowMinusMinutes(quint32 minutes)
{
    // The widening to qint64 comes before the multiplication: the largest quint32 times 60
    // overflows 32 bits.
    return QDateTime::currentDateTime().addSecs(-qint64(minutes) * 60);
}

QDateTime NowPlusMinutes(quint32 minutes)
{
    return QDateTime::currentDateTime().addSecs(qint64(minutes) * 60);
}

namespace {
const QDate kOleEpoch(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;
} // namespace

double ToOleDate(const QDateTime& time)
{
    // Converting to local time first makes the days count by the local calendar.
    const QDateTime local = time.toLocalTime();
    // 1900-01-01 12:00 local gives 2 days plus 0.5, that is 2.5.
    return double(kOleEpoch.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / kMsecsPerDay;
}

QDateTime FromOleDate(double oleDate)
{
    // 3e6 days is the bound that keeps the result near year 10000.
    if (!std::isfinite(oleDate) || oleDate < 0 || oleDate > 3e6)
        return QDateTime();
    double days = std::floor(oleDate);
    // A fraction such as 0.9999999999 rounds to 86400000 ms, which rolls over to midnight of the
    // next day.
    qint64 msecs = CheckedRounded<qint64>((oleDate - days) * kMsecsPerDay).value_or(0);
    if (msecs >= qint64(kMsecsPerDay)) {
        days += 1;
        msecs = 0;
    }
    return QDateTime(kOleEpoch.addDays(CheckedInteger<qint64>(days).value_or(0)),
                     QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

} // namespace text
