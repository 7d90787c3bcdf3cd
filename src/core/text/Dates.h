#pragma once

#include <QDateTime>
#include <QString>

namespace text {

// Month names as the keyword database names its month columns, and the date helpers of query
// templates and stored look-up times.

// The English name of month 1 to 12; empty for any other number.
QString MonthName(int month);

// True when the text is not empty and every character is a decimal digit.
bool IsAllDigits(const QString& text);

// Replaces a month name of one of the twelve interface languages (compared without regard to
// case) by its canonical English name, which is the one month columns are named with; the
// misspelling "Novemeber" of older exports reads as "November". False, and the name unchanged,
// when the name is not known.
bool NormaliseMonthName(QString& name);

// Valid and in the years 1971 to 2299.
bool IsValidDate(const QDateTime& value);

// The date and time in the user's short formats, or "-" for an invalid date or one in 1970 or
// earlier.
QString FormatDateTime(const QDateTime& value);

// The current local date and time moved by a number of minutes.
QDateTime NowMinusMinutes(quint32 minutes);
QDateTime NowPlusMinutes(quint32 minutes);

// Table dates: days since 30 December 1899, local time, with the time of day as the fraction.
double ToOleDate(const QDateTime& time);
// An invalid QDateTime for a value that is not finite, negative or beyond year 10000.
QDateTime FromOleDate(double oleDate);

} // namespace text
