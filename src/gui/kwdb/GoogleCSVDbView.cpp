/*
 * Shows the keyword database's query rows in a list, reading cells either straight from the
 * database's current query or, after a sort or filter, from blocks fetched by a background loader.
 * StartLoad clears the block cache and starts a load whose generation tags every loader signal.
 * OnCounted adopts that generation's keys and columns and sets the row count, while OnBlockLoaded
 * stores blocks and repaints their rows. LoadedCell asks for a missing block the first time one of
 * its rows is painted. Refresh stops any load and returns to the database's own query; the
 * database commands (create, open, CSV import on a worker job, delete, copy) end by refreshing.
 */
#include "gui/kwdb/GoogleCSVDbView.h"

#include "core/app/CommandId.h"
#include "core/app/FileDialogs.h"
#include "core/app/FrameUi.h"
#include "core/app/WebLinks.h"
#include "core/kwdb/DbAccess.h"
#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbImportJob.h"
#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/KwDbViewRules.h"
#include "core/kwdb/PlannerImport.h"
#include "core/lists/ListCommands.h"
#include "core/lists/ListModel.h"
#include "core/settings/Profile.h"
#include "core/text/TextFiles.h"
#include "gui/widgets/ProgressDlg.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QProgressDialog>
#include <QSet>
#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Keyword Database View");
const QString kColumnsKey = QStringLiteral("Columns");
const QString kKeyword = QStringLiteral("Keyword");
const QString kNotOpen = QStringLiteral("Error: The database is not open!");
const QString kUnableToOpen = QStringLiteral("Unable to open Database");

} // namespace

// Header sorts and selection changes are forwarded so the command states can follow; the loader's
// three signals drive the block-based display once a sort or filter starts a load.
CGoogleCSVDbView::CGoogleCSVDbView(CKwDatabase& db, CProfile& profile, IFrameUi& ui, QWidget* parent)
    : CXTListViewEx(profile, parent), m_db(db), m_ui(ui)
{
    setObjectName(QStringLiteral("kwDatabaseList"));
    SetProfileSection(kSection);
    SetDefaultColumnSpec(kwdb::DefaultKwDbColumnSpec());
    SetFrameUi(&ui);
    setWordWrap(false);
    // Fixed row heights: the view never measures rows, so it asks only for the painted cells.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(this, &CXTListBase::selectionNotice, this, &CGoogleCSVDbView::RowSelectionChanged);
    connect(this, &CXTListBase::sorted, this, &CGoogleCSVDbView::CountsChanged);
    connect(&m_loader, &CKwDbLoader::Counted, this, &CGoogleCSVDbView::OnCounted);
    connect(&m_loader, &CKwDbLoader::BlockLoaded, this, &CGoogleCSVDbView::OnBlockLoaded);
    connect(&m_loader, &CKwDbLoader::Failed, this, &CGoogleCSVDbView::OnLoadFailed);
    Create();
}

// A running import is asked to stop; the job object itself goes with m_import.
CGoogleCSVDbView::~CGoogleCSVDbView()
{
    if (m_import)
        m_import->Cancel();
}

int CGoogleCSVDbView::CopyToKeywordList(bool)
{
    return 0;
}

// Without a load, the text comes from the database's query; with one, from the block cache, where
// a row whose block has not arrived shows an ellipsis until OnBlockLoaded repaints it.
QString CGoogleCSVDbView::GetCellText(int row, int column, const QString& columnName) const
{
    if (columnName == QStringLiteral("#"))
        return CXTListViewEx::GetCellText(row, column, columnName);
    if (!m_fromLoader)
        return kwdb::KwDbCellDisplayText(columnName, m_db.GetQueryCellText(row, columnName));
    const QVariant* cell = LoadedCell(row, columnName);
    if (!cell)
        return QStringLiteral("\u2026");
    QVariant value;
    kwdb::ConvertFieldValue(*cell, value);
    return kwdb::KwDbCellDisplayText(columnName, value.isValid() ? value.toString() : QString());
}

// The row number is one-based; a row whose block is not cached yet gives an invalid QVariant.
QVariant CGoogleCSVDbView::GetCellValue(int row, int column, const QString& columnName) const
{
    if (columnName == QStringLiteral("#"))
        return row + 1;
    if (!m_fromLoader)
        return m_db.GetQueryCell(row, columnName);
    const QVariant* cell = LoadedCell(row, columnName);
    QVariant value;
    if (cell)
        kwdb::ConvertFieldValue(*cell, value);
    return value;
}

// Returns null while the row's block is not cached, else a pointer into the block or to an empty
// value; for example, were kBlockRows 1000, row 2503 would be block 2, offset 503.
const QVariant* CGoogleCSVDbView::LoadedCell(int row, const QString& columnName) const
{
    const qint64 block = row / CKwDbLoader::kBlockRows;
    const auto found = m_blocks.constFind(block);
    if (found == m_blocks.constEnd()) {
        // Fetches start only after a count has arrived (m_counted nonzero), and m_asked keeps
        // repeated paints of the same missing rows from queuing the same block twice.
        if (m_counted != 0 && !m_asked.contains(block)) {
            m_asked.insert(block, true);
            // Reached from const painting code; the fetch carries the current generation, so a
            // block from an older load is dropped on arrival.
            const_cast<CKwDbLoader&>(m_loader).Fetch(m_counted, block);
        }
        return nullptr;
    }
    // An exact column-name match is tried first, then a case-insensitive one, so the view's names
    // need not match the loader's case.
    const qsizetype column = m_loadedColumns.indexOf(columnName, 0);
    qsizetype position = column;
    for (qsizetype i = 0; position < 0 && i < m_loadedColumns.size(); ++i) {
        if (m_loadedColumns[i].compare(columnName, Qt::CaseInsensitive) == 0)
            position = i;
    }
    // QList::value gives an empty list for a row past the block's end, which then falls to kNone.
    const QVariantList& cells = found->value(row % CKwDbLoader::kBlockRows);
    // A static empty value lets an unknown column or short row show an empty cell rather than the
    // ellipsis kept for blocks not yet loaded.
    static const QVariant kNone;
    return position >= 0 && position < cells.size() ? &cells[position] : &kNone;
}

// The order is made by the database query: the sort is prepared there and every row is loaded
// again through the loader; false keeps the current order when the database cannot be opened.
bool CGoogleCSVDbView::SortRows(int, const QString& columnName, bool ascending)
{
    if (!m_db.EnsureOpen()) {
        m_ui.ShowMessage(kNotOpen);
        return false;
    }
    m_db.PrepareSort(columnName, ascending);
    StartLoad();
    return true;
}

// Every cached block and pending fetch of the earlier order is dropped; with m_counted at zero
// LoadedCell fetches nothing until the new count arrives, so the cells show ellipses meanwhile.
void CGoogleCSVDbView::StartLoad()
{
    m_blocks.clear();
    m_asked.clear();
    m_counted = 0;
    m_fromLoader = true;
    // m_loading holds this load's generation until its first block, an empty count or a failure
    // ends it.
    m_loading = m_loader.Load(m_db.FilePath(), m_db.CurrentSelect());
    viewport()->update();
}

// Goes back to reading cells straight from the database's query; any later signal of the cancelled
// load no longer matches m_loading or m_counted.
void CGoogleCSVDbView::StopLoad()
{
    m_loader.Cancel();
    m_fromLoader = false;
    m_loading = 0;
    m_counted = 0;
    m_blocks.clear();
    m_asked.clear();
}

void CGoogleCSVDbView::OnCounted(quint64 generation, const QStringList& columns, const KeywordKeys& keys)
{
    // The database shares the same rows, for the commands that read them (copy, delete, chart).
    m_db.AdoptKeys(keys);
    // From here on only blocks of this generation are stored.
    m_counted = generation;
    m_loadedColumns = columns;
    m_asked.insert(0, true); // the loader sends the first block by itself
    ApplyColumns();
    Q_EMIT CountsChanged();
    // With no keys no block will come, so the load ends here.
    if (keys->empty() && m_loading == generation) {
        m_loading = 0; // no block follows
        Q_EMIT Loaded();
    }
}

void CGoogleCSVDbView::OnBlockLoaded(quint64 generation, qint64 block, const QList<QVariantList>& rows)
{
    // Blocks of an earlier load, from an earlier sort or filter, are dropped.
    if (generation != m_counted)
        return;
    // A long scroll keeps only the recent blocks; any other is read again when shown.
    if (m_blocks.size() >= 256)
        m_blocks.clear();
    m_blocks.insert(block, rows);
    // The block is no longer pending, so after a clear it can be fetched again when shown.
    m_asked.remove(block);
    // Only rows within the row count are repainted: were kBlockRows 1000, block 3 with 500 rows
    // and a count of 3400 gives first 3000 and last min(3400, 3500) - 1 = 3399.
    const int first = int(block * CKwDbLoader::kBlockRows);
    const int last = std::min(RowCount(), first + int(rows.size())) - 1;
    if (first <= last && ColumnCount() > 0)
        Q_EMIT Model()->dataChanged(Model()->index(first, 0), Model()->index(last, ColumnCount() - 1));
    // The first block of the load to arrive ends the loading state, so Loaded is sent once per
    // load.
    if (m_loading == generation) {
        m_loading = 0;
        Q_EMIT Loaded();
    }
}

// Only the failure of the current load counts; the view falls back to the database's own query.
void CGoogleCSVDbView::OnLoadFailed(quint64 generation)
{
    if (generation != m_loading)
        return;
    StopLoad();
    Refresh();
    Q_EMIT Loaded();
}

// Rebuilds the offered and shown columns from the database's column names, sets the row count and
// sizes the columns.
void CGoogleCSVDbView::ApplyColumns()
{
    const QList<ColumnToken> available = kwdb::AvailableKwDbColumns(m_db.ColumnNames());
    SetAvailableColumnSpec(lists::BuildColumnSpec(available, true));
    // A stored column the database no longer has is left out.
    QSet<QString> offered;
    // Names are lower-cased so stored columns match the database's case-insensitively.
    for (const ColumnToken& column : available)
        offered.insert(column.name.toLower());
    QList<ColumnToken> kept;
    for (const ColumnToken& column : lists::ParseColumnSpec(ReadColumnSpec())) {
        if (offered.contains(column.name.toLower()))
            kept.append(column);
    }
    // If none of the stored columns remain, the default set is shown.
    const QString spec = kept.isEmpty() ? kwdb::DefaultKwDbColumnSpec() : lists::BuildColumnSpec(kept, true);
    // Compared with the column specification applied last: the widths the columns were widened to
    // differ from it.
    if (spec != m_appliedSpec && spec != BuildColumnSpec(true))
        ApplyColumnSpec(spec);
    m_appliedSpec = spec;
    // The row count comes from the database's displayed count, also while a load is replacing the
    // rows.
    SetRowCount(m_db.DisplayedCount());
    WidenToContents();
    // The keyword column takes the room the others leave, at least its default width: a width
    // stored after fitting it to a wider window must not push the other columns out of sight.
    m_keywordWidth = 0;
    // The keyword column's default width is the least it is given in FitKeywordColumn.
    for (const ColumnToken& column : kwdb::DefaultKwDbColumns()) {
        if (column.name.compare(kKeyword, Qt::CaseInsensitive) == 0)
            m_keywordWidth = column.width;
    }
    FitKeywordColumn();
}

void CGoogleCSVDbView::WidenToContents()
{
    // Every column but the keyword (which takes the rest) is wide enough for its heading, and the
    // row number column for the largest row number.
    for (int column = 0; column < ColumnCount(); ++column) {
        // The keyword column needs nothing here, so it is never widened by this loop.
        int needed = ColumnName(column).compare(kKeyword, Qt::CaseInsensitive) != 0
                         ? horizontalHeader()->sectionSizeHint(column)
                         : 0;
        // qMax keeps an empty list measuring "1"; with 120000 rows the text "120000" is measured
        // plus a 16-pixel margin.
        if (ColumnName(column) == QStringLiteral("#"))
            needed = std::max(
                needed,
                fontMetrics().horizontalAdvance(QString::number(qMax(1, ListModel()->FullRowCount()))) + 16);
        // Columns are only widened, never narrowed, so a width the user set wider stays.
        if (columnWidth(column) < needed)
            setColumnWidth(column, needed);
    }
}

// The keyword column gets the viewport width left by the others, but not less than its default:
// with a viewport of 900, other columns of 500 and a default of 250 it gets 400; with a viewport
// of 600 it keeps 250 and the list scrolls sideways.
void CGoogleCSVDbView::FitKeywordColumn()
{
    const int keyword = FindColumn(kKeyword);
    // Nothing is done without a keyword column or without a default width for it.
    if (keyword < 0 || m_keywordWidth <= 0)
        return;
    int others = 0;
    for (int i = 0; i < ColumnCount(); ++i) {
        if (i != keyword)
            others += columnWidth(i);
    }
    setColumnWidth(keyword, std::max(m_keywordWidth, viewport()->width() - others));
}

void CGoogleCSVDbView::resizeEvent(QResizeEvent* event)
{
    CXTListViewEx::resizeEvent(event);
    // Refitted after every resize so the keyword column keeps filling the room the others leave.
    FitKeywordColumn();
}

void CGoogleCSVDbView::InitialUpdate()
{
    // The database is opened here if needed, so ApplyColumns reads its column names before the
    // base class sets up the list.
    if (!m_db.IsConnected())
        m_db.EnsureOpen();
    ApplyColumns();
    CXTListViewEx::InitialUpdate();
    Q_EMIT CountsChanged();
}

void CGoogleCSVDbView::UpdateFromDatabase()
{
    // Other views update often: the rows (and the selection) stay unless the query changed.
    if (m_fromLoader) {
        viewport()->update();
        return;
    }
    // Same columns and same count: only repaint, keeping rows and selection; DisplayedCount may be
    // negative, which counts as zero.
    if (Presentation().AvailableColumnSpec() == kwdb::AvailableKwDbColumnSpec(m_db.ColumnNames()) &&
        ListModel()->FullRowCount() == qMax(0, m_db.DisplayedCount())) {
        viewport()->update();
        return;
    }
    ApplyColumns();
}

void CGoogleCSVDbView::Refresh()
{
    StopLoad(); // the database's own query was run again here
    ApplyColumns();
    Q_EMIT CountsChanged();
}

// The filter text becomes a query on the database; success loads the new rows through the loader,
// failure falls back to the current query. Either way the list scrolls to its top.
bool CGoogleCSVDbView::ApplyFilter(const QString& filterText, const QString& sortText, bool descending)
{
    if (!m_db.EnsureOpen()) {
        m_ui.ShowMessage(kNotOpen);
        return false;
    }
    const bool ok = m_db.PrepareQuery(
        kwdb::KeywordQuery::FromFilterText(filterText, kwdb::SortColumnFor(sortText), descending));
    if (ok) {
        StartLoad();
    } else {
        Refresh();
    }
    UpdateFromDocument(); // no sort mark: the order is the filter's
    scrollToTop();
    return ok;
}

// Returns each selected row once in ascending order, at most limit of them when limit is not
// negative; ranges are sorted by top and next skips rows an earlier overlapping range gave, so
// ranges 5-9 and 7-12 give 5 to 12 once, and a limit of 3 stops after 5, 6, 7.
QList<qint64> CGoogleCSVDbView::SelectedRowsUpTo(qsizetype limit) const
{
    // Read from the selection's ranges: "Select All" over a million rows is one range.
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    QList<qint64> rows;
    qint64 next = 0;
    for (const auto& [top, bottom] : ranges) {
        for (qint64 row = std::max<qint64>(top, next); row <= bottom; ++row) {
            if (limit >= 0 && rows.size() >= limit)
                return rows;
            rows.append(row);
        }
        next = std::max<qint64>(next, qint64(bottom) + 1);
    }
    return rows;
}

// Keywords are read from the database's query, not the block cache, and empty ones are left out.
QStringList CGoogleCSVDbView::KeywordsOf(const QList<qint64>& rows) const
{
    QStringList keywords;
    keywords.reserve(rows.size());
    for (const qint64 row : rows) {
        const QString keyword = m_db.GetQueryCellText(row, kKeyword);
        if (!keyword.isEmpty())
            keywords.append(keyword);
    }
    return keywords;
}

QStringList CGoogleCSVDbView::AllKeywords() const
{
    return KeywordsOf(AllRows());
}

// Lists 0 to FullRowCount - 1, so the whole query is covered.
QList<qint64> CGoogleCSVDbView::AllRows() const
{
    // Every row of the query, also those a huge list has not yet shown.
    const int count = ListModel()->FullRowCount();
    QList<qint64> rows;
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append(row);
    return rows;
}

// None when the reading is cancelled; empty keywords are left out.
std::optional<QStringList> CGoogleCSVDbView::ReadKeywords(const QList<qint64>& rows)
{
    QStringList keywords;
    keywords.reserve(rows.size());
    if (!ReadKeywords(rows, [&keywords](const QString& keyword) { keywords.append(keyword); }))
        return std::nullopt;
    return keywords;
}

bool CGoogleCSVDbView::ReadKeywords(const QList<qint64>& rows,
                                    const std::function<void(const QString&)>& take)
{
    // The rows are read in slices between which the window answers; past a moment a progress
    // window shows (modal: nothing else runs on the database meanwhile) and can cancel.
    constexpr qint64 kSliceMs = 40;
    constexpr qint64 kShowAfterMs = 200;
    CProgressDlg window(this->window());
    window.SetText(QStringLiteral("Reading the keywords..."));
    bool cancelled = false;
    connect(&window, &CProgressDlg::CancelRequested, this, [&cancelled] { cancelled = true; });
    QElapsedTimer total;
    total.start();
    QElapsedTimer slice;
    slice.start();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString keyword = m_db.GetQueryCellText(rows.at(i), kKeyword);
        if (!keyword.isEmpty())
            take(keyword);
        // Until a slice's 40 ms are used, rows are read on with no other work.
        if (slice.elapsed() < kSliceMs)
            continue;
        // The progress window shows only once reading has taken 200 ms in all.
        if (!window.isVisible() && total.elapsed() >= kShowAfterMs)
            window.show();
        // The percent of rows read so far: row 2500 of 10000 gives 25.
        window.SetPercent(int(i * 100 / rows.size()));
        // Before the window shows, user input stays queued so no other command can start on the
        // database mid-read; once it shows, all events run so its Cancel can be pressed.
        QCoreApplication::processEvents(window.isVisible() ? QEventLoop::AllEvents
                                                           : QEventLoop::ExcludeUserInputEvents);
        // On cancel, false is returned; keywords already passed to take stay with the caller.
        if (cancelled)
            return false;
        slice.restart();
    }
    return true;
}

void CGoogleCSVDbView::NewDatabase()
{
    if (m_db.IsConnected() &&
        m_ui.Ask(QStringLiteral(
            "A database is currently open.\n\nDo you wish to close it and create a new one?")) !=
            IFrameUi::Answer::Yes)
        return;
    const QString path = app::ShowFileDialog(m_ui, Profile(), FileDialogs::CreateDatabase);
    if (path.isEmpty())
        return;
    // The save dialog has asked before a file there is replaced.
    if (m_db.CreateDatabase(path, CKwDatabase::ExistingFile::Replace) && !m_db.IsConnected() &&
        !m_db.OpenDatabase(path))
        m_ui.ShowMessage(kUnableToOpen);
    Refresh();
}

void CGoogleCSVDbView::OpenDatabase()
{
    const QString path = app::ShowFileDialog(m_ui, Profile(), FileDialogs::OpenDatabase);
    if (path.isEmpty())
        return;
    // The rows are refreshed also when opening fails.
    if (!m_db.OpenDatabase(path))
        m_ui.ShowMessage(kUnableToOpen);
    Refresh();
}

void CGoogleCSVDbView::ImportCsv()
{
    if (!kwdb::ImportAllowed(m_db))
        return;
    const NamedFileDialog& dialog = FileDialogs::ImportCsv;
    const QString start = text::InitialDialogPath(Profile(), dialog.extension, QString());
    const QStringList paths = m_ui.ChooseOpenFiles(dialog.title, dialog.filter, start);
    if (paths.isEmpty())
        return;
    // The folder of the first chosen file is remembered for the next dialog.
    text::RememberFileFolder(Profile(), dialog.extension, paths.first());
    ImportFiles(paths);
}

void CGoogleCSVDbView::ImportFolder()
{
    if (!kwdb::ImportAllowed(m_db))
        return;
    const QString start =
        QFileInfo(text::InitialDialogPath(Profile(), FileDialogs::ImportCsv.extension, QString())).path();
    const QString folder = m_ui.ChooseFolder(QStringLiteral("Select the folder of the CSV files"), start);
    if (folder.isEmpty())
        return;
    // The trailing slash makes the remembered value read as a directory path, so QFileInfo::path()
    // of it, as above, gives the folder itself rather than its parent.
    text::RememberFileFolder(Profile(), FileDialogs::ImportCsv.extension, folder + u'/');
    const QStringList paths = kwdb::CsvFilesOfFolder(folder);
    if (paths.isEmpty()) {
        m_ui.ShowMessage(QStringLiteral("The folder holds no CSV files."));
        return;
    }
    ImportFiles(paths);
}

// Starts a worker import of the files unless one is running; the job gets the profile's and the
// database's file paths, not m_db. The non-modal progress dialog appears after 500 ms and, with
// auto close and reset off, stays until OnImportFinished deletes it.
bool CGoogleCSVDbView::ImportFiles(const QStringList& paths)
{
    if (m_import || paths.isEmpty() || !kwdb::ImportAllowed(m_db))
        return false;
    m_import = std::make_unique<CKwDbImportJob>(Profile().FilePath(), m_db.FilePath(), paths);
    m_importProgress =
        new QProgressDialog(QStringLiteral("Importing..."), QStringLiteral("Cancel"), 0, 100, this);
    m_importProgress->setObjectName(QStringLiteral("importProgress"));
    m_importProgress->setWindowTitle(QStringLiteral("Import CSV"));
    m_importProgress->setWindowModality(Qt::NonModal);
    m_importProgress->setMinimumDuration(500);
    m_importProgress->setAutoClose(false);
    m_importProgress->setAutoReset(false);
    connect(m_importProgress, &QProgressDialog::canceled, m_import.get(), &CKwDbImportJob::Cancel);
    connect(m_import.get(), &CKwDbImportJob::Progress, m_importProgress,
            [progress = m_importProgress](int percent, const QString& file) {
                progress->setLabelText(QStringLiteral("Importing ") + file);
                progress->setValue(percent);
            });
    connect(m_import.get(), &CKwDbImportJob::Finished, this, &CGoogleCSVDbView::OnImportFinished);
    m_import->Start();
    Q_EMIT CountsChanged(); // the import commands are disabled while it runs
    return true;
}

void CGoogleCSVDbView::OnImportFinished(const FolderImport& result, bool opened)
{
    // Read before the job is destroyed below.
    const bool cancelled = m_import->IsCancelled();
    const int files = int(m_import->Files().size());
    m_import.reset();
    delete m_importProgress;
    m_importProgress = nullptr;
    // The worker may have added month columns and rows: take the file again.
    const QString path = m_db.FilePath();
    m_db.OpenDatabase(path);
    Refresh();
    // When the job could not open the database, only that is reported.
    if (!opened) {
        m_ui.ShowMessage(kNotOpen);
    } else {
        if (!result.errors.isEmpty()) {
            // One file's errors are shown as a message; several files get a list.
            if (files == 1)
                m_ui.ShowMessage(result.errors.trimmed());
            else
                m_ui.ShowTextList(app::kProductName, kwdb::kImportFailedPrompt,
                                  kwdb::ImportErrorListText(result.errors));
        }
        QString summary = QStringLiteral("%1 rows read, %2 keywords added, %3 updated.")
                              .arg(result.total.read)
                              .arg(result.total.added)
                              .arg(result.total.updated);
        // Several files prefix the count, e.g. "2 of 3 files imported: 500 rows read, 40 keywords
        // added, 12 updated."
        if (files > 1)
            summary =
                QStringLiteral("%1 of %2 files imported: ").arg(result.files.size()).arg(files) + summary;
        if (cancelled)
            summary = QStringLiteral("Import cancelled. ") + summary;
        m_ui.ShowMessage(summary);
    }
    Q_EMIT ImportFinished(result);
}

void CGoogleCSVDbView::DeleteSelected()
{
    // Nothing is deleted when the database has no keyword column.
    if (!m_db.ColumnNames().contains(kKeyword, Qt::CaseInsensitive))
        return;
    const QList<qint64> rows = SelectedRowsUpTo(-1);
    // One row is what the user just clicked; more are asked about, since nothing brings them back.
    if (rows.size() > 1 &&
        m_ui.AskDefaultNo(QStringLiteral("This will delete the %1 selected keywords from the Database.\n\n"
                                         "Are you sure?")
                              .arg(rows.size())) != IFrameUi::Answer::Yes)
        return;
    IKwDbUi* progressUi = m_db.Ui();
    // A progress display is used only for more than 100 rows and when the database has a UI for
    // it.
    const bool showProgress = rows.size() > 100 && progressUi;
    if (showProgress)
        progressUi->BeginProgress(QStringLiteral("Getting Keywords From Selection"));
    QStringList keywords;
    keywords.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        keywords.append(m_db.GetQueryCellText(rows[i], kKeyword));
        // A false SetProgress stops collecting; the keywords gathered so far are still deleted
        // below.
        if (showProgress && !progressUi->SetProgress(int((i * 100) / rows.size())))
            break;
    }
    if (showProgress)
        progressUi->EndProgress();
    m_db.DeleteKeywords(keywords);
    // The selection is cleared before the refresh, since the remaining rows take new row numbers.
    clearSelection();
    Refresh();
}

void CGoogleCSVDbView::DeleteAll()
{
    // The question defaults to No, since everything in the database is deleted.
    if (m_ui.AskDefaultNo(
            QStringLiteral("This will delete the entire keyword list in the Database.\n\nAre you sure?")) !=
        IFrameUi::Answer::Yes)
        return;
    m_db.DeleteAllKeywords();
    Refresh();
}

bool CGoogleCSVDbView::OnCommand(int command)
{
    // Returns true for each database command, handled or not; other numbers give false for the
    // caller to handle.
    switch (command) {
    case kCmdDbNew:
        NewDatabase();
        return true;
    case kCmdDbOpen:
        OpenDatabase();
        return true;
    case kCmdDbImportCsv:
        ImportCsv();
        return true;
    case kCmdDbImportFolder:
        ImportFolder();
        return true;
    case kCmdDbDeleteSelected:
        DeleteSelected();
        return true;
    case kCmdDbDeleteAll:
        DeleteAll();
        return true;
    case kCmdDbCopySelectedKeywords:
    case kCmdDbCopyAllKeywords: {
        const std::optional<QStringList> keywords =
            ReadKeywords(command == kCmdDbCopyAllKeywords ? AllRows() : SelectedRowsUpTo(-1));
        // Keywords are joined with CRLF and end with one; nothing is copied when reading was
        // cancelled or found no keyword.
        if (keywords && !keywords->isEmpty())
            m_ui.SetClipboardText(keywords->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        return true;
    }
    case kCmdDbSelectedToMyKeywords:
        CopyToKeywordList(false);
        return true;
    case kCmdDbAllToMyKeywords:
        CopyToKeywordList(true);
        return true;
    default:
        return false;
    }
}

// The actions are stored and added to the context menu as they are.
void CGoogleCSVDbView::SetCommandActions(const QList<QAction*>& copy, const QList<QAction*>& exportTo,
                                         QAction* deleteSelected)
{
    m_copyActions = copy;
    m_exportActions = exportTo;
    m_deleteAction = deleteSelected;
}

QMenu* CGoogleCSVDbView::BuildContextMenu()
{
    // Updated first so the enabled states copied into the menu are current.
    UpdateActions();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu428"));
    // Each item mirrors its command's enabled state at build time and triggers the view's own
    // action; a command with no action gives no item.
    const auto list = [this](QMenu* to, int command, const QString& text) {
        if (QAction* action = Action(command)) {
            QAction* item = to->addAction(text);
            item->setEnabled(action->isEnabled());
            connect(item, &QAction::triggered, action, &QAction::trigger);
        }
    };
    QMenu* copy = menu->addMenu(QStringLiteral("&Copy To Clipboard"));
    for (QAction* action : m_copyActions)
        copy->addAction(action);
    list(copy, kListCmdCopySelected, QStringLiteral("Selected Rows"));
    list(copy, kListCmdCopyAll, QStringLiteral("All Rows"));
    // The doubled ampersand shows one literal "&" in the menu text.
    list(copy, kListCmdChooseAndCopySelected, QStringLiteral("Select Columns && Selected Rows..."));
    list(copy, kListCmdChooseAndCopyAll, QStringLiteral("Select Columns && All Rows..."));
    QMenu* exportMenu = menu->addMenu(QStringLiteral("Export"));
    exportMenu->setObjectName(QStringLiteral("exportMenu"));
    list(exportMenu, kListCmdExportSelected, QStringLiteral("Selected To CSV File"));
    list(exportMenu, kListCmdExportAll, QStringLiteral("All To CSV File"));
    for (QAction* action : m_exportActions)
        exportMenu->addAction(action);
    AddExportItems(exportMenu);
    menu->addSeparator();
    list(menu, kListCmdSelectAll, QStringLiteral("&Select All"));
    list(menu, kListCmdUnselectAll, QStringLiteral("&Unselect All"));
    list(menu, kListCmdInvertSelection, QStringLiteral("&Invert Selection"));
    menu->addSeparator();
    // The delete item appears only when SetCommandActions gave one.
    if (m_deleteAction)
        menu->addAction(m_deleteAction);
    QMenu* search = menu->addMenu(QStringLiteral("&Search Using Browser"));
    list(search, kListCmdSearchGoogle, QStringLiteral("Search in Google"));
    list(search, kListCmdSearchYahoo, QStringLiteral("Search in Yahoo"));
    list(search, kListCmdSearchBing, QStringLiteral("Search in Bing"));
    menu->addSeparator();
    list(menu, kListCmdColorsAndFonts, QStringLiteral("Colors && Fonts..."));
    list(menu, kListCmdColumnSetup, QStringLiteral("Setup Columns..."));
    return menu;
}
