/*
 * Recognises month columns by names of the form "Month YYYY", sorts them by date and reads the
 * monthly search volumes of chosen query rows into chart series. ReadMonthlyVolumes first reads
 * every chosen row's cell of every month column, then keeps only the months that at least one row
 * holds a number for, so each series has exactly one value per kept month.
 */
#include "core/kwdb/MonthlyVolumes.h"

#include "core/kwdb/KwDatabase.h"
#include "core/text/Dates.h"

#include <algorithm>

namespace kwdb {

QDate MonthOfColumn(const QString& name)
{
    const qsizetype space = name.lastIndexOf(u' ');
    // The year is what follows the last space; a name without a space, or with only a leading one,
    // is no month column.
    if (space <= 0)
        return {};
    const QString yearText = name.mid(space + 1);
    if (yearText.size() != 4 || !text::IsAllDigits(yearText))
        return {};
    QString month = name.left(space);
    // NormaliseMonthName may rewrite month in place; its result is then matched against the twelve
    // names to find the month number.
    if (!text::NormaliseMonthName(month))
        return {};
    for (int m = 1; m <= 12; ++m) {
        if (text::MonthName(m) == month)
            return QDate(yearText.toInt(), m, 1);
    }
    return {};
}

QStringList MonthColumns(const QStringList& columnNames)
{
    std::vector<std::pair<QDate, QString>> dated;
    for (const QString& name : columnNames) {
        const QDate month = MonthOfColumn(name);
        if (month.isValid())
            dated.emplace_back(month, name);
    }
    // A stable sort keeps two columns of the same month, such as "November 2011" and "Novemeber
    // 2011", in their given order.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& entry : dated)
        names.append(entry.second);
    return names;
}

MonthlyVolumes ReadMonthlyVolumes(CKwDatabase& db, const QList<qint64>& rows, int maxSeries)
{
    MonthlyVolumes result;
    const QStringList columns = MonthColumns(db.ColumnNames());
    // Rows beyond maxSeries are not read at all.
    const qsizetype count = std::min<qsizetype>(rows.size(), maxSeries);
    std::vector<std::vector<std::optional<qint64>>> cells(static_cast<size_t>(count));
    std::vector<bool> used(size_t(columns.size()), false);
    for (qsizetype i = 0; i < count; ++i) {
        VolumeSeries series;
        series.keyword = db.GetQueryCellText(rows[i], QStringLiteral("Keyword"));
        result.series.push_back(series);
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QVariant value = db.GetQueryCell(rows[i], columns[c]);
            bool ok = false;
            // A null cell leaves ok false, as does text that toLongLong cannot read, so both
            // become an empty value rather than 0.
            const qint64 number = value.isNull() ? 0 : value.toLongLong(&ok);
            cells[size_t(i)].push_back(ok ? std::optional<qint64>(number) : std::nullopt);
            if (ok)
                used[size_t(c)] = true;
        }
    }
    // Months that none of the rows has a figure for are left out: exports of different years
    // would otherwise stretch the axis over years of nothing.
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (!used[size_t(c)])
            continue;
        // months gains one date per kept column, in the same order as each series' values.
        result.months.append(MonthOfColumn(columns[c]));
        for (qsizetype i = 0; i < count; ++i)
            result.series[size_t(i)].values.push_back(cells[size_t(i)][size_t(c)]);
    }
    return result;
}

} // namespace kwdb
