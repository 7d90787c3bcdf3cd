#pragma once

#include "core/lists/ListColors.h"
#include "core/settings/FontRecord.h"

#include <QColor>
#include <QFont>

class QPalette;

namespace lists {

// The font a record describes: a negative height is the character height in pixels, a positive
// one the cell height; weights use the same 100..900 scale.
QFont FontFromRecord(const FontRecord& record);
// The record of a font, keeping the given colour.
FontRecord RecordFromFont(const QFont& font, quint32 color);

QColor ToQColor(quint32 colorValue);
quint32 FromQColor(const QColor& color);
// The colours rows are painted with: the default colours are light, so under a dark palette
// they give way to shades of the palette; colours of the user's own choice are kept.
ListColors ThemedColors(const ListColors& colors, const QPalette& palette);

} // namespace lists
