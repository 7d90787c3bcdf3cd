#pragma once

#include <QString>
#include <QVariant>

namespace kwdb {

// One cell of a planner export read as a planner writes its figures. The cells come after
// SplitImportLine, which has turned every comma into a point, so "1,300" and "1.300" arrive alike.
struct PlannerNumber
{
    enum class Kind
    {
        None,      // no figure: an empty cell, a label ("Low", "Unknown", "-")
        Number,    // value holds the figure
        Impossible // a figure no planner writes: negative, out of range, fractional volume, "1e30"
    };
    Kind kind = Kind::None;
    QVariant value;
};

// The most searches a planner reports for one keyword in a month (or on average).
inline constexpr qint64 kMaxPlannerVolume = 100'000'000'000;

// A search volume: a whole number, plain or grouped by thousands ("1.300", "12 345", "1'300"), or
// today's ranges ("1K – 10K", "100 - 1K": the lower bound, in units).
PlannerNumber ReadPlannerVolume(const QString& text);
// Advertiser competition, 0 to 1.
PlannerNumber ReadPlannerCompetition(const QString& text);
// "Competition (indexed value)", 0 to 100, stored as competition (divided by 100).
PlannerNumber ReadPlannerCompetitionIndex(const QString& text);

} // namespace kwdb
