#include "core/kwdb/PlannerNumbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using kwdb::PlannerNumber;

PlannerNumber Impossible()
{
    return {PlannerNumber::Kind::Impossible, QVariant()};
}

PlannerNumber Number(const QVariant& value)
{
    return {PlannerNumber::Kind::Number, value};
}

bool HasDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsNegative(const QString& text)
{
    return text.startsWith(u'-') || text.startsWith(QChar(0x2212));
}

// A whole number written plain or grouped by thousands with one kind of separator (a point, a
// space, a no-break space or an apostrophe); empty when it is neither.
std::optional<double> WholeNumber(const QString& text)
{
    if (!text.isEmpty() &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return text.toDouble(); // the common case, without a pattern
    static const QRegularExpression kPlain(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression kGrouped(
        QStringLiteral("^[0-9]{1,3}([. '\u2019\u00A0\u202F])[0-9]{3}(?:\\1[0-9]{3})*$"));
    if (kPlain.match(text).hasMatch() || kGrouped.match(text).hasMatch()) {
        QString digits = text;
        digits.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
        return digits.toDouble(); // a double holds any count of digits; the range check follows
    }
    return std::nullopt;
}

// A whole or a decimal number (a point after SplitImportLine).
std::optional<double> DecimalNumber(const QString& text)
{
    static const QRegularExpression kDecimal(QStringLiteral("^[0-9]+(?:\\.[0-9]+)?$|^\\.[0-9]+$"));
    if (!kDecimal.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

// "1K – 10K", "10K", "100 - 1K": the lower bound in units.
std::optional<double> RangedVolume(const QString& text)
{
    static const QRegularExpression kRange(QStringLiteral(
        "^([0-9][0-9.'\u2019\u00A0\u202F]*)\\s*([KkMmBb]?)\\s*(?:[\u2013\u2014-]\\s*[0-9][0-9.'"
        "\u2019\u00A0\u202F]*\\s*[KkMmBb]?)?$"));
    const QRegularExpressionMatch match = kRange.match(text);
    // A bare number is no range.
    if (!match.hasMatch() ||
        (match.captured(2).isEmpty() && match.capturedLength(0) == match.capturedLength(1)))
        return std::nullopt;
    const QChar unit = match.captured(2).isEmpty() ? QChar() : match.captured(2)[0].toUpper();
    const std::optional<double> bound =
        unit.isNull() ? WholeNumber(match.captured(1)) : DecimalNumber(match.captured(1));
    if (!bound)
        return std::nullopt;
    const double scale = unit == u'K' ? 1e3 : unit == u'M' ? 1e6 : unit == u'B' ? 1e9 : 1.0;
    return *bound * scale;
}

} // namespace

namespace kwdb {

PlannerNumber ReadPlannerVolume(const QString& raw)
{
    const QString text = raw.trimmed();
    if (!HasDigit(text))
        return {};
    if (IsNegative(text))
        return Impossible();
    std::optional<double> volume = WholeNumber(text);
    if (!volume)
        volume = RangedVolume(text);
    if (!volume || *volume > double(kMaxPlannerVolume) || *volume != std::floor(*volume))
        return Impossible();
    return Number(qlonglong(*volume));
}

PlannerNumber ReadPlannerCompetition(const QString& raw)
{
    const QString text = raw.trimmed();
    if (!HasDigit(text))
        return {};
    const std::optional<double> value = DecimalNumber(text);
    if (!value || *value > 1.0)
        return Impossible();
    // Whole numbers stay whole, as the column has always stored them.
    if (*value == std::floor(*value) && !text.contains(u'.'))
        return Number(qlonglong(*value));
    return Number(*value);
}

PlannerNumber ReadPlannerCompetitionIndex(const QString& raw)
{
    const QString text = raw.trimmed();
    if (!HasDigit(text))
        return {};
    const std::optional<double> value = DecimalNumber(text);
    if (!value || *value > 100.0)
        return Impossible();
    return Number(*value / 100.0);
}

} // namespace kwdb
