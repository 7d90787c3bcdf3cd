#pragma once

#include "core/kwdb/KwDbLoader.h"
#include "core/kwdb/PlannerImport.h"
#include "gui/lists/XTListViewEx.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class CKwDatabase;
class CKwDbImportJob;
class IFrameUi;
class QProgressDialog;

// The keyword database list: one row per row of the database's current query, the columns of
// its [Keywords] table. It binds no table: every cell comes from the database object, which
// reads only the blocks of rows that are painted. It carries the database commands (new, open,
// import, delete, copy), the filter and sort of the query, and the header click sort; the list
// commands (copy and export rows, selection, searches) are the list's own.
class CGoogleCSVDbView : public CXTListViewEx
{
    Q_OBJECT
public:
    CGoogleCSVDbView(CKwDatabase& db, CProfile& profile, IFrameUi& ui, QWidget* parent = nullptr);
    ~CGoogleCSVDbView() override;

    virtual CKwDatabase& GetDatabase() const { return m_db; }
    // Passes keywords to the keyword lists; this view has none and returns 0.
    virtual int CopyToKeywordList(bool all);

    CListModel* Model() const { return ListModel(); }
    // Opens the database when needed and takes its rows and columns (the initial update).
    void InitialUpdate();
    // The row count and offered columns after the database changed elsewhere.
    void UpdateFromDatabase();

    // The query group's refresh: filter text, sort entry and direction. The rows are read by the
    // loader thread: until they arrive a row shows "…", and the counts follow when counted.
    bool ApplyFilter(const QString& filterText, const QString& sortText, bool descending);
    // A filter or sort is being read: its count or its first rows have not arrived yet.
    bool IsLoading() const { return m_loading != 0; }

    // Runs one of the database commands the view carries; false for any other.
    bool OnCommand(int command);
    // The frame's actions of the database commands, for the context menu.
    void SetCommandActions(const QList<QAction*>& copy, const QList<QAction*>& exportTo,
                           QAction* deleteSelected);
    QMenu* BuildContextMenu() override;

    // Selected rows in ascending order, at most limit of them (-1: all).
    QList<qint64> SelectedRowsUpTo(qsizetype limit) const;
    QStringList KeywordsOf(const QList<qint64>& rows) const;
    QStringList AllKeywords() const;
    QList<qint64> AllRows() const;
    // The keywords of the rows, read while the window keeps answering (a progress window shows
    // when it takes a while); none when the user cancelled.
    std::optional<QStringList> ReadKeywords(const QList<qint64>& rows);
    // The same, handing each keyword to take as it is read; false when the user cancelled.
    bool ReadKeywords(const QList<qint64>& rows, const std::function<void(const QString&)>& take);

    // Imports the files on a worker thread with a progress window; false when refused.
    bool ImportFiles(const QStringList& paths);
    bool IsImporting() const { return m_import != nullptr; }

    // The cells, from the database's current query.
    QString GetCellText(int row, int column, const QString& columnName) const override;
    QVariant GetCellValue(int row, int column, const QString& columnName) const override;
    bool SortRows(int column, const QString& columnName, bool ascending) override;

Q_SIGNALS:
    // The counts of the status panes, or which rows are selected, may have changed.
    void CountsChanged();
    void RowSelectionChanged();
    // An import ended (also when cancelled or refused after it started).
    void ImportFinished(const FolderImport& result);
    // The rows of a filter or sort have been counted and the first of them read.
    void Loaded();

protected:
    // The database changed: rows, columns and counts are taken again and the others told.
    void Refresh();
    void resizeEvent(QResizeEvent* event) override;
    // Extra items of the database list's menu (the keyword list view adds one).
    virtual void AddExportItems(QMenu* menu) { Q_UNUSED(menu); }

    CKwDatabase& m_db;
    IFrameUi& m_ui;

private:
    void NewDatabase();
    void OpenDatabase();
    void ImportCsv();
    void ImportFolder();
    void DeleteSelected();
    void DeleteAll();
    void ApplyColumns();
    void WidenToContents();
    // The keyword column takes the room the other columns leave.
    void FitKeywordColumn();
    void OnImportFinished(const FolderImport& result, bool opened);
    // Reads the database's current query on the loader thread.
    void StartLoad();
    // Back to reading the rows from the database's own query (after it changed here).
    void StopLoad();
    void OnCounted(quint64 generation, const QStringList& columns, const KeywordKeys& keys);
    void OnBlockLoaded(quint64 generation, qint64 block, const QList<QVariantList>& rows);
    void OnLoadFailed(quint64 generation);
    // The loaded cell, or nullptr while its block is not there (it is then asked for).
    const QVariant* LoadedCell(int row, const QString& columnName) const;

    QList<QAction*> m_copyActions;
    QList<QAction*> m_exportActions;
    QAction* m_deleteAction = nullptr;
    int m_keywordWidth = 0; // the keyword column's width as specified
    QString m_appliedSpec;
    std::unique_ptr<CKwDbImportJob> m_import;
    QProgressDialog* m_importProgress = nullptr;
    CKwDbLoader m_loader;
    bool m_fromLoader = false; // the cells come from the loader's blocks
    quint64 m_loading = 0;     // the generation whose count or first block is awaited
    quint64 m_counted = 0;     // the generation whose rows are counted
    QStringList m_loadedColumns;
    QHash<qint64, QList<QVariantList>> m_blocks;
    mutable QHash<qint64, bool> m_asked; // blocks asked for
};
