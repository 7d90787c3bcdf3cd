/*
 * Reads and writes a list's three row colour pairs in a profile section, as one integer key each
 * for back and text colours. It also assembles and splits the 0x00BBGGRR colour values the profile
 * stores.
 */
#include "core/lists/ListColors.h"

#include "core/settings/Profile.h"

namespace lists {

namespace {

QString BackKey(RowColors which)
{
    // The arrays are indexed by the enum's value, so their order must stay Odd, Even, Special.
    static const char* const names[] = {"Row Back Odd", "Row Back Even", "Row Back Special"};
    return QString::fromLatin1(names[int(which)]);
}

QString TextKey(RowColors which)
{
    static const char* const names[] = {"Row Text Odd", "Row Text Even", "Row Text Special"};
    return QString::fromLatin1(names[int(which)]);
}

constexpr RowColors kAll[] = {RowColors::Odd, RowColors::Even, RowColors::Special};

} // namespace

RowColors RowColorsOf(int row)
{
    // Row 0 gives Odd and row 1 gives Even.
    return row % 2 == 0 ? RowColors::Odd : RowColors::Even;
}

ListColors ReadListColors(const CProfile& profile, const QString& section)
{
    const ListColors defaults;
    ListColors colors;
    for (const RowColors which : kAll) {
        colors[which].back =
            quint32(profile.GetProfileInt(section, BackKey(which), int(defaults[which].back)));
        colors[which].text =
            quint32(profile.GetProfileInt(section, TextKey(which), int(defaults[which].text)));
    }
    return colors;
}

void WriteListColors(CProfile& profile, const QString& section, const ListColors& colors)
{
    // All text keys are written before all back keys.
    for (const RowColors which : kAll)
        profile.WriteProfileInt(section, TextKey(which), int(colors[which].text));
    for (const RowColors which : kAll)
        profile.WriteProfileInt(section, BackKey(which), int(colors[which].back));
}

quint32 RgbToColorValue(int red, int green, int blue)
{
    // Each component is cut to 8 bits, so RgbToColorValue(255, 0, 0) is 0x0000FF and a red of 300
    // reads as 44.
    return quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16);
}

int RedOf(quint32 value)
{
    return int(value & 0xFF);
}

int GreenOf(quint32 value)
{
    return int((value >> 8) & 0xFF);
}

int BlueOf(quint32 value)
{
    return int((value >> 16) & 0xFF);
}

} // namespace lists
