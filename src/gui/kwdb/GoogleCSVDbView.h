#pragma once

#include "core/kwdb/PlannerImport.h"

#include <QList>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>

class CKwDatabase;
class CKwDbImportJob;
class CKwDbModel;
class CProfile;
class IFrameUi;
class QMenu;
class QProgressDialog;

// The keyword database list: one row per row of the database's current query, the columns of
// its [Keywords] table. It binds no table: every cell comes from the database object, which
// reads only the blocks of rows that are painted. It carries the database commands (new, open,
// import, delete, copy, export), the filter and sort of the query, and the header click sort.
class CGoogleCSVDbView : public QTableView
{
    Q_OBJECT
public:
    CGoogleCSVDbView(CKwDatabase& db, CProfile& profile, IFrameUi& ui, QWidget* parent = nullptr);
    ~CGoogleCSVDbView() override;

    virtual CKwDatabase& GetDatabase() const { return m_db; }
    // Passes keywords to the keyword lists; this view has none and returns 0.
    virtual int CopyToKeywordList(bool all);

    CKwDbModel* Model() const { return m_model; }
    // Opens the database when needed and takes its rows and columns (the initial update).
    void InitialUpdate();
    // The row count and offered columns after the database changed elsewhere.
    void UpdateFromDatabase();

    // The query group's refresh: filter text, sort entry and direction.
    bool ApplyFilter(const QString& filterText, const QString& sortText, bool descending);
    // The header's sort: by the column's heading ("#" is the insertion order).
    void SortByColumn(int column, bool ascending);

    // Runs one of the commands the view carries; false for any other.
    bool OnCommand(int command);
    // The context menu, built from the frame's actions.
    void SetActionSource(std::function<QAction*(int)> action) { m_action = std::move(action); }
    virtual QMenu* CreateContextMenu();

    // Selected rows in ascending order, at most limit of them (-1: all).
    QList<qint64> SelectedRows(qsizetype limit = -1) const;
    int SelectedCount() const;
    QStringList KeywordsOf(const QList<qint64>& rows) const;
    QStringList AllKeywords() const;
    QString FirstSelectedKeyword() const;

    // Imports the files on a worker thread with a progress window; false when refused.
    bool ImportFiles(const QStringList& paths);
    bool IsImporting() const { return m_import != nullptr; }
    // The offered columns: the default specification and every other database column.
    QString AvailableSpec() const { return m_availableSpec; }

Q_SIGNALS:
    // The counts of the status panes, or which rows are selected, may have changed.
    void CountsChanged();
    void RowSelectionChanged();
    // An import ended (also when cancelled or refused after it started).
    void ImportFinished(const FolderImport& result);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QAction* CommandAction(int command) const { return m_action ? m_action(command) : nullptr; }
    // The database changed: rows, columns and counts are taken again and the others told.
    void Refresh();

    CKwDatabase& m_db;
    CProfile& m_profile;
    IFrameUi& m_ui;

private:
    void NewDatabase();
    void OpenDatabase();
    void ImportCsv();
    void ImportFolder();
    void DeleteSelected();
    void DeleteAll();
    void CopyRows(bool all);
    void ExportRows(bool all);
    void InvertSelection();
    QString RowsText(const QList<qint64>& rows, const QString& separator) const;
    void ApplyColumns();
    // The keyword column takes the room the other columns leave.
    void FitKeywordColumn();
    void SaveColumns();
    void OnImportFinished(const FolderImport& result, bool opened);

    CKwDbModel* m_model;
    std::function<QAction*(int)> m_action;
    int m_keywordWidth = 0; // the keyword column's width as specified
    QString m_availableSpec;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    std::unique_ptr<CKwDbImportJob> m_import;
    QProgressDialog* m_importProgress = nullptr;
};
