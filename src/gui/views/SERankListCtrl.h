#pragma once

#include "core/research/RankComparison.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>

class CProfile;
class CSearchResultTableData;
class QMenu;

// The rows of one engine's comparison list: every column of the list's available specification;
// the list hides the ones its specification does not show.
class CSERankModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Rows whose host is also in another engine's list, and rows of the host selected in another list.
    enum Roles
    {
        SharedHostRole = Qt::UserRole + 1,
        MarkedHostRole,
    };

    explicit CSERankModel(QObject* parent = nullptr);

    void SetList(research::RankList list);
    const research::RankList& List() const { return m_list; }
    research::RankList& List() { return m_list; }
    void SetOtherHosts(QSet<QString> hosts);
    // The host (case folded) marked in this list because it was selected in another; empty: none.
    void SetMarkedHost(const QString& foldedHost);
    const QString& MarkedHost() const { return m_markedHost; }
    static const QStringList& ColumnNames();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    research::RankList m_list;
    QSet<QString> m_otherHosts;
    QString m_markedHost;
};

// One engine's list of the side-by-side comparison ("Google", "Yahoo" or "Bing"): rank, host and,
// as the user chooses through the header menu, URL, title and snippet.
class CSERankListCtrl : public QTableView
{
    Q_OBJECT
public:
    CSERankListCtrl(CProfile& profile, const CSearchResultTableData& results, int engine,
                    QWidget* parent = nullptr);
    ~CSERankListCtrl() override;

    CSERankModel* RankModel() const { return m_model; }
    QString EngineName() const;
    QAction* Command(int id) const { return m_commands.value(id); }
    // The current keyword's results of the engine again, in page order.
    void Load();
    // Sorts by a column name; "#" restores the page order.
    void SortBy(const QString& column, bool ascending);
    // The columns shown now, as a specification with widths ("#:w30,Host Name:w250").
    QString ColumnSpec() const;
    void ApplyColumnSpec(const QString& spec);
    int SingleSelectedRow() const;
    QString CopyRows(bool selectedOnly) const;
    QMenu* ContextMenu();
    QMenu* ColumnMenu();

Q_SIGNALS:
    void CopyText(const QString& text);
    void OpenUrlRequested(const QString& url);
    void SingleRowSelected(int row);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* AddCommand(int id, const QString& text);

    CProfile& m_profile;
    const CSearchResultTableData& m_results;
    CSERankModel* m_model;
    QHash<int, QAction*> m_commands;
    QMenu* m_menu = nullptr;
    QMenu* m_columnMenu = nullptr;
};
