#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class CKwDatabase;

namespace kwdb {

// The first day of the month a month column stands for ("March 2011", also the misspelt
// "Novemeber 2011" of older imports); invalid for any other column.
QDate MonthOfColumn(const QString& name);

// The month columns among the names, oldest first.
QStringList MonthColumns(const QStringList& columnNames);

// The monthly search volumes of some rows of the current query, for the chart: one series per row
// (at most maxSeries, in the order given), one value per month that holds a value in any of them.
struct VolumeSeries
{
    QString keyword;
    std::vector<std::optional<qint64>> values; // one per month; none where the cell is empty
};
struct MonthlyVolumes
{
    QList<QDate> months; // oldest first
    std::vector<VolumeSeries> series;
};
MonthlyVolumes ReadMonthlyVolumes(CKwDatabase& db, const QList<qint64>& rows, int maxSeries = 10);

} // namespace kwdb
