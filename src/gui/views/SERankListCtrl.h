#pragma once

#include "core/history/KeywordTrend.h"
#include "core/research/RankComparison.h"
#include "gui/lists/XTListCtrlEx.h"

#include <QHash>
#include <QSet>

class CSearchResultTableData;
class QAction;

// One engine's list of the side-by-side comparison ("Google", "Yahoo" or "Bing"): rank, host and,
// as the user sets up the columns, URL, title and snippet of the current keyword's results. Rows
// whose host another engine found are drawn in the special colours; rows of the host picked in
// another list are framed. A "Trend" column draws each site's recent positions in the engine, and
// "#" shows the change since the look-up answered before. An empty list tells why it is empty.
class CSERankListCtrl : public CXTListCtrlEx
{
    Q_OBJECT
public:
    CSERankListCtrl(CProfile& profile, const CSearchResultTableData& results, int engine,
                    QWidget* parent = nullptr);

    QString EngineName() const;
    const research::RankList& List() const { return m_list; }
    // The list's commands (copy, select, columns, colours, open), named "command" + number.
    QAction* Command(int id) const { return m_commands.value(id); }
    // The current keyword's results of the engine again, in page order.
    void Load();
    // Sorts by a column name as a header click does; "#" restores the page order.
    void SortBy(const QString& column, bool ascending);
    // The hosts (case folded) of the other engines' lists.
    void SetOtherHosts(QSet<QString> hosts);
    // The host (case folded) picked in another list; empty: none.
    void SetMarkedHost(const QString& foldedHost);
    bool IsSharedRow(int row) const;
    bool IsMarkedRow(int row) const;
    // The recent positions of the list's sites, by host (case folded): the "Trend" column draws
    // them and "#" shows each row's change beside its rank.
    void SetTrends(QHash<QString, SiteTrend> trends);
    // The trend of a row's site; null when the history holds none.
    const SiteTrend* TrendOf(int row) const;
    // Enables the commands for the selection and rows.
    void UpdateCommands();

    QString GetCellText(int row, int column, const QString& columnName) const override;
    bool SortRows(int column, const QString& columnName, bool ascending) override;
    RowColors RowColorsFor(int row) const override;
    QMenu* BuildContextMenu() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A row's title, address and snippet as its tooltip, whichever columns are shown.
    bool viewportEvent(QEvent* event) override;

private:
    QAction* AddCommand(int id, const QString& text);
    void OpenSelected();

    const CSearchResultTableData& m_results;
    research::RankList m_list;
    QSet<QString> m_otherHosts;
    QString m_markedHost;
    QHash<QString, SiteTrend> m_trends;
    QHash<int, QAction*> m_commands;
};
