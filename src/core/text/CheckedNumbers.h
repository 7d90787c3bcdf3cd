#pragma once

#include <QtGlobal>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace text {

// Conversions of numbers that may come from outside (pages, answers, files, cells): a value that
// the target cannot hold is refused before it is converted, never cast.

// The whole part of value as Int; nothing for NaN, infinities and values outside Int's range.
template <typename Int> std::optional<Int> CheckedInteger(double value)
{
    static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>);
    // Both bounds are powers of two, exact as doubles: the range is [lowest, -lowest).
    constexpr double lowest = double(std::numeric_limits<Int>::min());
    const double whole = std::trunc(value);
    if (!(whole >= lowest && whole < -lowest))
        return std::nullopt;
    return Int(whole);
}

// value rounded half away from zero as Int, refused as CheckedInteger refuses.
template <typename Int> std::optional<Int> CheckedRounded(double value)
{
    return CheckedInteger<Int>(std::round(value));
}

// Counts, ranks and volumes read from outside stop at this bound, as C's atoll does: a figure
// past it reads as the bound, never as a wrapped or undefined value.
constexpr qint64 kLargestOutsideNumber = std::numeric_limits<qint64>::max();

// value * 10 + digit (0 to 9), stopping at kLargestOutsideNumber; false when it stopped there.
inline bool AppendDigit(qint64& value, int digit)
{
    if (value > (kLargestOutsideNumber - digit) / 10) {
        value = kLargestOutsideNumber;
        return false;
    }
    value = value * 10 + digit;
    return true;
}

// The whole part of a count, rank or volume given as floating point ("1.2e7"), stopping at
// kLargestOutsideNumber; nothing when it is not a number or negative.
inline std::optional<qint64> OutsideNumber(double value)
{
    if (std::isnan(value) || value < 0)
        return std::nullopt;
    return CheckedInteger<qint64>(value).value_or(kLargestOutsideNumber);
}

} // namespace text
