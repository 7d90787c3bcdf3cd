#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One column of a column specification: "name", "name:w120" or "name:w120f".
struct ColumnToken
{
    QString name;
    int width = 100;
    bool frozen = false;

    bool operator==(const ColumnToken& other) const = default;
};

namespace lists {

// Special column names: the row number, and the checkbox state a table keeps as a byte cell.
inline const QString kRowNumberColumn = QStringLiteral("#");
inline const QString kCheckColumn = QStringLiteral("# Check");
// Header texts are read back up to this length.
inline constexpr int kMaxHeaderText = 255;

// The separators of column specifications and column lists: CR, LF, TAB, ";" and ",".
bool IsColumnSeparator(QChar c);
// Tokens in order; runs of separators give no empty tokens.
QStringList SplitColumnList(QStringView text);

// Name before the first ":w"; without ":w" width 100. After ":w": an "f" anywhere freezes and cuts
// the width text there; the width is the leading integer of the rest (0 when there is none).
ColumnToken ParseColumnToken(QStringView token);
QList<ColumnToken> ParseColumnSpec(QStringView spec);

// Each column as its name, then (with widths, and only for a width above 0) ":w", the width and
// "f" when frozen; joined by ",".
QString BuildColumnSpec(const QList<ColumnToken>& columns, bool withWidths);

// A chosen specification reduced to names: split at "," only, each piece cut at its first ":",
// joined by ",", trailing commas removed.
QString ColumnNamesOf(const QString& spec);

} // namespace lists
