/*
 * Records the results of site look-ups in the site popularity table, one row per site text, found
 * by the "URL" cell. Every store first finds or appends the row through FindOrAddSite, writes its
 * cells and returns the row so the views can redraw it. Checked and blocked times are OLE dates
 * from the local clock. Comparing a kind's " Checked At" with its " Blocked At" then tells
 * NeedsSitePopLookup and IsLookupBlockedAt whether to ask again.
 */
#include "core/sitepop/SitePopData.h"
#include "core/text/Dates.h"

#include "core/sitepop/SitePopRefresh.h"

namespace {

const QString kUrl = QStringLiteral("URL");
const QString kError = QStringLiteral("Error");

double Now()
{
    // Every stored time is an OLE date double, so checked and blocked times compare as plain
    // numbers.
    return text::ToOleDate(QDateTime::currentDateTime());
}

} // namespace

CSitePopData::~CSitePopData() = default;

int CSitePopData::FindOrAddSite(const QString& site)
{
    int row = FindRow(kUrl, site);
    if (row < 0) {
        // The row count is the index just past the last row, so writing the URL there appends the
        // site.
        row = GetRowCount();
        SetText(row, kUrl, site);
    }
    return row;
}

bool CSitePopData::NeedsSitePopLookup(const QString& site, const QString& kind, int windowMinutes) const
{
    const int row = FindRow(kUrl, site);
    // A site with no row has never been checked, so it needs a look-up.
    if (row < 0)
        return true;
    const CGenericData checked = GetValue(row, QString(kind + QStringLiteral(" Checked At")));
    // A Double cell is accepted too, as it holds the same OLE number as a Date.
    if (checked.GetKind() != CGenericData::Date && checked.GetKind() != CGenericData::Double)
        return true;
    return !sitepop::IsCheckedTimeFresh(text::FromOleDate(checked.GetReal()), windowMinutes,
                                        QDateTime::currentDateTime());
}

int CSitePopData::StorePageRank(const QString& site, int value)
{
    const int row = FindOrAddSite(site);
    // A value outside 0 to 10 (-1: no answer) keeps the stored PR.
    if (value >= 0 && value <= 10)
        SetByte(row, QStringLiteral("PR"), quint8(value));
    // The time is stamped even when the value was refused, so an answer of -1 still counts as
    // checked.
    SetDate(row, QStringLiteral("PR Checked At"), Now());
    return row;
}

int CSitePopData::StoreAlexaData(const QString& site, int rank, qint64 links)
{
    const int row = FindOrAddSite(site);
    // -1 in either argument keeps the figure stored before.
    if (links != -1)
        SetLongLong(row, QStringLiteral("Alexa Links"), links);
    if (rank != -1)
        SetLong(row, QStringLiteral("Alexa Rank"), rank);
    SetDate(row, QStringLiteral("Alexa Checked At"), Now());
    return row;
}

int CSitePopData::StoreLinkCount(const QString& site, const QString& engine, qint64 count)
{
    const int row = FindOrAddSite(site);
    SetLongLong(row, QString(engine + QStringLiteral(" Links")), count);
    SetDate(row, QString(engine + QStringLiteral(" Checked At")), Now());
    return row;
}

int CSitePopData::StoreOpenRanks(const QString& site, qint64 tranco, const QDate& trancoDate,
                                 qint64 ccHarmonic, qint64 ccPageRank, const QDate& ccDate)
{
    const int row = FindOrAddSite(site);
    // Nothing here stamps a checked time; an invalid date leaves all three figures and the list
    // date as they were.
    if (trancoDate.isValid()) {
        SetLongLong(row, QStringLiteral("Tranco Rank"), tranco);
        SetDate(row, QStringLiteral("Tranco List Date"), text::ToOleDate(trancoDate.startOfDay()));
    }
    if (ccDate.isValid()) {
        SetLongLong(row, QStringLiteral("CC Harmonic Rank"), ccHarmonic);
        SetLongLong(row, QStringLiteral("CC PageRank Rank"), ccPageRank);
        SetDate(row, QStringLiteral("CC List Date"), text::ToOleDate(ccDate.startOfDay()));
    }
    return row;
}

int CSitePopData::StoreBlockedLookup(const QString& site, const QString& engine)
{
    const int row = FindOrAddSite(site);
    // Only " Blocked At" is written. The unchanged " Checked At" leaves the look-up due.
    SetDate(row, QString(engine + QStringLiteral(" Blocked At")), Now());
    return row;
}

bool CSitePopData::IsLookupBlocked(const QString& site, const QString& engine) const
{
    return IsLookupBlockedAt(FindRow(QStringLiteral("URL"), site), engine);
}

bool CSitePopData::IsLookupBlockedAt(int row, const QString& engine) const
{
    // FindRow's -1 for an unknown site lands here and reads as not blocked.
    if (row < 0 || row >= GetRowCount())
        return false;
    const CGenericData blocked = GetValue(row, QString(engine + QStringLiteral(" Blocked At")));
    // Unlike NeedsSitePopLookup, only a Date cell counts here.
    if (blocked.GetKind() != CGenericData::Date || !text::IsValidDate(text::FromOleDate(blocked.GetReal())))
        return false;
    const CGenericData checked = GetValue(row, QString(engine + QStringLiteral(" Checked At")));
    // With blocked 45000.5 and checked 45000.4 the result is true. A later successful check at
    // 45000.6 makes it false.
    return checked.GetKind() != CGenericData::Date ||
           !text::IsValidDate(text::FromOleDate(checked.GetReal())) || blocked.GetReal() > checked.GetReal();
}

int CSitePopData::StorePageResult(const QString& site, const QString& page, const QString& headers)
{
    const int row = FindOrAddSite(site);
    SetDate(row, QStringLiteral("URL Checked At"), Now());
    SetText(row, QStringLiteral("HTML"), page);
    SetText(row, QStringLiteral("Header"), headers);
    // The Error cell is emptied only when the table already has that column.
    if (FindColumn(kError) >= 0)
        SetText(row, kError, QString());
    return row;
}

int CSitePopData::StorePageFailure(const QString& site, const QString& error, const QString& headers)
{
    const int row = FindOrAddSite(site);
    SetDate(row, QStringLiteral("URL Checked At"), Now());
    SetText(row, QStringLiteral("HTML"), error);
    // Empty headers are replaced by the error, so "Header" never stays blank for a failure.
    SetText(row, QStringLiteral("Header"), headers.isEmpty() ? error : headers);
    SetText(row, QStringLiteral("Keywords"), QString());
    SetText(row, QStringLiteral("Text"), QString());
    SetText(row, kError, error);
    return row;
}

int CSitePopData::StorePageKeywords(const QString& site, const QString& result)
{
    // Unlike the other stores, this one never appends a row.
    const int row = FindRow(kUrl, site);
    const qsizetype arrow = result.indexOf(QStringLiteral("->"));
    if (row < 0 || arrow < 0)
        return -1;
    SetText(row, QStringLiteral("Keywords"), result.left(arrow));
    // For "seo, rank->body text", "Keywords" gets "seo, rank" and Text skips the two arrow
    // characters to get "body text".
    SetText(row, QStringLiteral("Text"), result.mid(arrow + 2));
    return row;
}
