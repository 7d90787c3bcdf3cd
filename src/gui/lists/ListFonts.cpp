/*
 * Converts between the stored font records and Qt fonts, between packed colour values and QColor,
 * and swaps the default row colours for shades of a dark palette. A record's height is used by
 * magnitude as a pixel size. For example, a 9-point font with no pixel size becomes round(9 × 96 /
 * 72) = 12 pixels and is stored as height −12.
 */
#include "gui/lists/ListFonts.h"

#include "core/lists/ListColors.h"

#include <QPalette>

namespace lists {

QFont FontFromRecord(const FontRecord& record)
{
    QFont font(record.faceName);
    // A zero height falls back to 12 pixels, and any result is kept at least 1.
    font.setPixelSize(qMax(1, qAbs(record.height == 0 ? 12 : record.height)));
    // A zero weight means 400, and other weights are clamped to 1..1000 before the cast.
    font.setWeight(QFont::Weight(qBound(1, record.weight == 0 ? 400 : record.weight, 1000)));
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    return font;
}

FontRecord RecordFromFont(const QFont& font, quint32 color)
{
    FontRecord record;
    record.faceName = font.family().left(FontRecord::kMaxFaceName);
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
    record.height = -pixels;
    record.weight = font.weight();
    record.italic = font.italic() ? 1 : 0;
    record.underline = font.underline() ? 1 : 0;
    record.strikeOut = font.strikeOut() ? 1 : 0;
    record.color = color;
    return record;
}

QColor ToQColor(quint32 colorValue)
{
    return QColor(RedOf(colorValue), GreenOf(colorValue), BlueOf(colorValue));
}

quint32 FromQColor(const QColor& color)
{
    return RgbToColorValue(color.red(), color.green(), color.blue());
}

ListColors ThemedColors(const ListColors& colors, const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    // Only the untouched default colours under a base colour darker than mid lightness are
    // replaced; everything else is returned as given.
    if (!(colors == ListColors{}) || base.lightness() >= 128)
        return colors;
    // Mixes percent of the tint into the base, truncating each channel. For example, base
    // (30,30,30) with tint (0,120,215) at 14% gives (25,42,55).
    const auto tinted = [&base](const QColor& tint, int percent) {
        return RgbToColorValue((base.red() * (100 - percent) + tint.red() * percent) / 100,
                               (base.green() * (100 - percent) + tint.green() * percent) / 100,
                               (base.blue() * (100 - percent) + tint.blue() * percent) / 100);
    };
    const quint32 text = FromQColor(palette.color(QPalette::Text));
    ListColors dark;
    dark[RowColors::Odd] = {tinted(palette.color(QPalette::Highlight), 14), text};
    dark[RowColors::Even] = {FromQColor(base), text};
    dark[RowColors::Special] = {tinted(QColor(220, 70, 70), 22), text};
    return dark;
}

} // namespace lists
