#pragma once

#include <QString>
#include <array>

class CProfile;

// Colours are Windows colour values as the profile keeps them: 0x00BBGGRR.
struct ColorPair
{
    quint32 back = 0xFFFFFF;
    quint32 text = 0;

    bool operator==(const ColorPair& other) const = default;
};

// The pairs of a list in the order odd, even, special. "Odd" rows are the first, third ...
// (0-based index even).
enum class RowColors
{
    Odd = 0,
    Even = 1,
    Special = 2
};

struct ListColors
{
    std::array<ColorPair, 3> pairs{ColorPair{0xFFEBEB, 0}, ColorPair{0xFFFFFF, 0}, ColorPair{0xEBEBFF, 0}};

    ColorPair& operator[](RowColors which) { return pairs[size_t(which)]; }
    const ColorPair& operator[](RowColors which) const { return pairs[size_t(which)]; }
    bool operator==(const ListColors& other) const = default;
};

namespace lists {

// The base rule: odd pair for an even index, even pair for an odd one.
RowColors RowColorsOf(int row);

// The six colours of a colour section; missing keys give the defaults.
ListColors ReadListColors(const CProfile& profile, const QString& section);
// As a list writes them when it closes.
void WriteListColors(CProfile& profile, const QString& section, const ListColors& colors);

quint32 RgbToColorValue(int red, int green, int blue);
int RedOf(quint32 value);
int GreenOf(quint32 value);
int BlueOf(quint32 value);

} // namespace lists
