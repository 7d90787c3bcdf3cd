#include "gui/kwdb/GoogleCSVDbView.h"

#include "core/app/CommandId.h"
#include "core/app/FileDialogs.h"
#include "core/app/FrameUi.h"
#include "core/app/WebLinks.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbImportJob.h"
#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/KwDbViewRules.h"
#include "core/kwdb/PlannerImport.h"
#include "core/settings/Profile.h"
#include "core/text/TextFiles.h"
#include "gui/kwdb/KwDbModel.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QProgressDialog>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Keyword Database View");
const QString kColumnsKey = QStringLiteral("Columns");
const QString kKeyword = QStringLiteral("Keyword");
const QString kNotOpen = QStringLiteral("Error: The database is not open!");
const QString kUnableToOpen = QStringLiteral("Unable to open Database");

struct ColumnToken
{
    QString name;
    int width = 100;
    bool frozen = false;
};

// "name:w120f" tokens separated by commas, semicolons, tabs or line ends.
QList<ColumnToken> ParseColumnSpec(const QString& spec)
{
    static const QRegularExpression kSeparators(QStringLiteral("[\\r\\n\\t;,]"));
    QList<ColumnToken> tokens;
    for (const QString& text : spec.split(kSeparators, Qt::SkipEmptyParts)) {
        ColumnToken token;
        const qsizetype at = text.indexOf(QStringLiteral(":w"));
        token.name = at < 0 ? text : text.left(at);
        if (at >= 0) {
            QString width = text.mid(at + 2);
            const qsizetype f = width.indexOf(u'f');
            token.frozen = f >= 0;
            if (f >= 0)
                width.truncate(f);
            static const QRegularExpression kNumber(QStringLiteral("^\\s*([+-]?\\d+)"));
            const QRegularExpressionMatch match = kNumber.match(width);
            token.width = match.hasMatch() ? match.captured(1).toInt() : 0;
        }
        tokens.append(token);
    }
    return tokens;
}

} // namespace

CGoogleCSVDbView::CGoogleCSVDbView(CKwDatabase& db, CProfile& profile, IFrameUi& ui, QWidget* parent)
    : QTableView(parent), m_db(db), m_profile(profile), m_ui(ui), m_model(new CKwDbModel(db, this))
{
    setObjectName(QStringLiteral("kwDatabaseList"));
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setShowGrid(false);
    // Fixed row heights: the view never measures rows, so it asks only for the painted cells.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const bool ascending = column == m_sortColumn ? !m_sortAscending : true;
        SortByColumn(column, ascending);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CGoogleCSVDbView::RowSelectionChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CGoogleCSVDbView::RowSelectionChanged);
}

CGoogleCSVDbView::~CGoogleCSVDbView()
{
    SaveColumns();
    if (m_import)
        m_import->Cancel();
}

int CGoogleCSVDbView::CopyToKeywordList(bool)
{
    return 0;
}

void CGoogleCSVDbView::ApplyColumns()
{
    m_availableSpec = AvailableKwDbColumnSpec(m_db.ColumnNames());
    QString spec = m_profile.GetProfileString(kSection, kColumnsKey);
    if (spec.isEmpty())
        spec = DefaultKwDbColumnSpec();
    QList<ColumnToken> tokens = ParseColumnSpec(spec);
    // A stored column the database no longer has is left out; "#" is always there.
    const QList<ColumnToken> available = ParseColumnSpec(m_availableSpec);
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(),
                                [&](const ColumnToken& token) {
                                    return std::none_of(
                                        available.begin(), available.end(), [&](const ColumnToken& a) {
                                            return a.name.compare(token.name, Qt::CaseInsensitive) == 0;
                                        });
                                }),
                 tokens.end());
    QStringList names;
    for (const ColumnToken& token : tokens)
        names.append(token.name);
    if (names != m_model->Columns())
        m_model->SetColumns(names);
    else
        m_model->Reload();
    m_keywordWidth = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        setColumnWidth(i, tokens[i].width > 0 ? tokens[i].width : 100);
        horizontalHeader()->setSectionResizeMode(i, tokens[i].frozen ? QHeaderView::Fixed
                                                                     : QHeaderView::Interactive);
        if (tokens[i].name.compare(kKeyword, Qt::CaseInsensitive) == 0)
            m_keywordWidth = columnWidth(i);
    }
    FitKeywordColumn();
}

void CGoogleCSVDbView::FitKeywordColumn()
{
    const int keyword = m_model->ColumnOf(kKeyword);
    if (keyword < 0 || m_keywordWidth <= 0)
        return;
    int others = 0;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        if (i != keyword)
            others += columnWidth(i);
    }
    setColumnWidth(keyword, std::max(m_keywordWidth, viewport()->width() - others));
}

void CGoogleCSVDbView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    FitKeywordColumn();
}

void CGoogleCSVDbView::SaveColumns()
{
    QStringList tokens;
    const QStringList& names = m_model->Columns();
    for (int i = 0; i < names.size(); ++i) {
        const bool frozen = horizontalHeader()->sectionResizeMode(i) == QHeaderView::Fixed;
        const bool keyword = names[i].compare(kKeyword, Qt::CaseInsensitive) == 0 && m_keywordWidth > 0;
        tokens.append(names[i] + QStringLiteral(":w") + QString::number(keyword ? m_keywordWidth : columnWidth(i)) +
                      (frozen ? QStringLiteral("f") : QString()));
    }
    if (!tokens.isEmpty())
        m_profile.WriteProfileString(kSection, kColumnsKey, tokens.join(u','));
}

void CGoogleCSVDbView::InitialUpdate()
{
    if (!m_db.IsConnected())
        m_db.EnsureOpen();
    ApplyColumns();
    Q_EMIT CountsChanged();
}

void CGoogleCSVDbView::UpdateFromDatabase()
{
    // Other views update often: the rows (and the selection) stay unless the query changed.
    if (m_availableSpec == AvailableKwDbColumnSpec(m_db.ColumnNames()) &&
        m_model->rowCount() == qMax(0, m_db.DisplayedCount())) {
        viewport()->update();
        return;
    }
    ApplyColumns();
}

void CGoogleCSVDbView::Refresh()
{
    ApplyColumns();
    Q_EMIT CountsChanged();
}

bool CGoogleCSVDbView::ApplyFilter(const QString& filterText, const QString& sortText, bool descending)
{
    if (!m_db.EnsureOpen()) {
        m_ui.ShowMessage(kNotOpen);
        return false;
    }
    const bool ok = m_db.SetFilter(BuildDisplayFilter(filterText, sortText, descending));
    horizontalHeader()->setSortIndicatorShown(false);
    m_sortColumn = -1;
    Refresh();
    scrollToTop();
    return ok;
}

void CGoogleCSVDbView::SortByColumn(int column, bool ascending)
{
    if (column < 0 || column >= m_model->Columns().size())
        return;
    if (!m_db.EnsureOpen()) {
        m_ui.ShowMessage(kNotOpen);
        return;
    }
    m_db.SortQuery(m_model->Columns().at(column), ascending);
    m_sortColumn = column;
    m_sortAscending = ascending;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    const QList<qint64> selected = SelectedRows(1);
    m_model->Reload();
    if (!selected.isEmpty())
        selectRow(int(selected.first()));
    Q_EMIT CountsChanged();
}

QList<qint64> CGoogleCSVDbView::SelectedRows(qsizetype limit) const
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

int CGoogleCSVDbView::SelectedCount() const
{
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    int count = 0;
    int next = 0;
    for (const auto& [top, bottom] : ranges) {
        const int from = std::max(top, next);
        if (bottom >= from)
            count += bottom - from + 1;
        next = std::max(next, bottom + 1);
    }
    return count;
}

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
    QList<qint64> rows;
    rows.reserve(m_model->rowCount());
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows.append(row);
    return KeywordsOf(rows);
}

QString CGoogleCSVDbView::FirstSelectedKeyword() const
{
    const QList<qint64> rows = SelectedRows(1);
    return rows.isEmpty() ? QString() : m_db.GetQueryCellText(rows.first(), kKeyword);
}

QString CGoogleCSVDbView::RowsText(const QList<qint64>& rows, const QString& separator) const
{
    const QStringList& columns = m_model->Columns();
    QString text = columns.join(separator) + QStringLiteral("\r\n");
    for (const qint64 row : rows) {
        QStringList cells;
        for (int column = 0; column < columns.size(); ++column)
            cells.append(m_model->CellText(int(row), column));
        text += cells.join(separator) + QStringLiteral("\r\n");
    }
    return text;
}

void CGoogleCSVDbView::CopyRows(bool all)
{
    QList<qint64> rows = SelectedRows();
    if (all) {
        rows.clear();
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.append(row);
    }
    if (!rows.isEmpty())
        m_ui.SetClipboardText(RowsText(rows, QStringLiteral("\t")));
}

void CGoogleCSVDbView::ExportRows(bool all)
{
    QList<qint64> rows = SelectedRows();
    if (all) {
        rows.clear();
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.append(row);
    }
    if (rows.isEmpty())
        return;
    const QString path = ShowFileDialog(m_ui, m_profile, FileDialogs::SaveCsv);
    if (!path.isEmpty() && !WriteUnicodeTextFile(path, RowsText(rows, QStringLiteral(","))))
        m_ui.ShowMessage(QStringLiteral("Unable to write the file\n") + path);
}

void CGoogleCSVDbView::InvertSelection()
{
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    if (rows == 0 || columns == 0)
        return;
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    QItemSelection inverted;
    int next = 0;
    for (const auto& [top, bottom] : ranges) {
        if (top > next)
            inverted.select(m_model->index(next, 0), m_model->index(top - 1, columns - 1));
        next = std::max(next, bottom + 1);
    }
    if (next < rows)
        inverted.select(m_model->index(next, 0), m_model->index(rows - 1, columns - 1));
    selectionModel()->select(inverted, QItemSelectionModel::ClearAndSelect);
}

void CGoogleCSVDbView::NewDatabase()
{
    if (m_db.IsConnected() &&
        m_ui.Ask(QStringLiteral(
            "A database is currently open.\n\nDo you wish to close it and create a new one?")) !=
            IFrameUi::Answer::Yes)
        return;
    const QString path = ShowFileDialog(m_ui, m_profile, FileDialogs::CreateDatabase);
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
    const QString path = ShowFileDialog(m_ui, m_profile, FileDialogs::OpenDatabase);
    if (path.isEmpty())
        return;
    if (!m_db.OpenDatabase(path))
        m_ui.ShowMessage(kUnableToOpen);
    Refresh();
}

void CGoogleCSVDbView::ImportCsv()
{
    if (!kwdb::ImportAllowed(m_db))
        return;
    const NamedFileDialog& dialog = FileDialogs::ImportCsv;
    const QString start = InitialDialogPath(m_profile, dialog.extension, QString());
    const QStringList paths = m_ui.ChooseOpenFiles(dialog.title, dialog.filter, start);
    if (paths.isEmpty())
        return;
    RememberFileFolder(m_profile, dialog.extension, paths.first());
    ImportFiles(paths);
}

void CGoogleCSVDbView::ImportFolder()
{
    if (!kwdb::ImportAllowed(m_db))
        return;
    const QString start =
        QFileInfo(InitialDialogPath(m_profile, FileDialogs::ImportCsv.extension, QString())).path();
    const QString folder = m_ui.ChooseFolder(QStringLiteral("Select the folder of the CSV files"), start);
    if (folder.isEmpty())
        return;
    const QStringList paths = kwdb::CsvFilesOfFolder(folder);
    if (paths.isEmpty()) {
        m_ui.ShowMessage(QStringLiteral("The folder holds no CSV files."));
        return;
    }
    ImportFiles(paths);
}

bool CGoogleCSVDbView::ImportFiles(const QStringList& paths)
{
    if (m_import || paths.isEmpty() || !kwdb::ImportAllowed(m_db))
        return false;
    m_import = std::make_unique<CKwDbImportJob>(m_profile.FilePath(), m_db.FilePath(), paths);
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
    const bool cancelled = m_import->IsCancelled();
    const int files = int(m_import->Files().size());
    m_import.reset();
    delete m_importProgress;
    m_importProgress = nullptr;
    // The worker may have added month columns and rows: take the file again.
    const QString path = m_db.FilePath();
    m_db.OpenDatabase(path);
    Refresh();
    if (!opened) {
        m_ui.ShowMessage(kNotOpen);
    } else {
        if (!result.errors.isEmpty()) {
            if (files == 1)
                m_ui.ShowMessage(result.errors.trimmed());
            else
                m_ui.ShowTextList(kProductName, kwdb::kImportFailedPrompt,
                                  kwdb::ImportErrorListText(result.errors));
        }
        QString summary = QStringLiteral("%1 rows read, %2 keywords added, %3 updated.")
                              .arg(result.total.read)
                              .arg(result.total.added)
                              .arg(result.total.updated);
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
    if (m_model->ColumnOf(kKeyword) < 0 && !m_db.ColumnNames().contains(kKeyword, Qt::CaseInsensitive))
        return;
    const QList<qint64> rows = SelectedRows();
    IKwDbUi* progressUi = m_db.Ui();
    const bool showProgress = rows.size() > 100 && progressUi;
    if (showProgress)
        progressUi->BeginProgress(QStringLiteral("Getting Keywords From Selection"));
    QStringList keywords;
    keywords.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        keywords.append(m_db.GetQueryCellText(rows[i], kKeyword));
        if (showProgress && !progressUi->SetProgress(int((i * 100) / rows.size())))
            break;
    }
    if (showProgress)
        progressUi->EndProgress();
    m_db.DeleteKeywords(keywords);
    clearSelection();
    Refresh();
}

void CGoogleCSVDbView::DeleteAll()
{
    if (m_ui.Ask(
            QStringLiteral("This will delete the entire keyword list in the Database.\n\nAre you sure?")) !=
        IFrameUi::Answer::Yes)
        return;
    m_db.DeleteAllKeywords();
    Refresh();
}

bool CGoogleCSVDbView::OnCommand(int command)
{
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
    case kCmdDbCopySelectedKeywords: {
        const QStringList keywords = KeywordsOf(SelectedRows());
        if (!keywords.isEmpty())
            m_ui.SetClipboardText(keywords.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        return true;
    }
    case kCmdDbCopyAllKeywords: {
        const QStringList keywords = AllKeywords();
        if (!keywords.isEmpty())
            m_ui.SetClipboardText(keywords.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        return true;
    }
    case kCmdDbSelectedToMyKeywords:
        CopyToKeywordList(false);
        return true;
    case kCmdDbAllToMyKeywords:
        CopyToKeywordList(true);
        return true;
    case kCmdCopyAllRows:
        CopyRows(true);
        return true;
    case kCmdCopySelectedRows:
        CopyRows(false);
        return true;
    case kCmdExportAllCsv:
        ExportRows(true);
        return true;
    case kCmdExportSelectedCsv:
        ExportRows(false);
        return true;
    case kCmdSelectAll:
        selectAll();
        return true;
    case kCmdUnselectAll:
        clearSelection();
        return true;
    case kCmdInvertSelection:
        InvertSelection();
        return true;
    default:
        return false;
    }
}

QMenu* CGoogleCSVDbView::CreateContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu428"));
    const auto add = [this](QMenu* to, int command, const QString& text) {
        if (QAction* action = CommandAction(command)) {
            QAction* item = to->addAction(text);
            item->setEnabled(action->isEnabled());
            connect(item, &QAction::triggered, action, &QAction::trigger);
        }
    };
    QMenu* copy = menu->addMenu(QStringLiteral("&Copy To Clipboard"));
    add(copy, kCmdDbCopySelectedKeywords, QStringLiteral("Selected Keywords"));
    add(copy, kCmdDbCopyAllKeywords, QStringLiteral("All Keywords"));
    add(copy, kCmdCopySelectedRows, QStringLiteral("Selected Rows"));
    add(copy, kCmdCopyAllRows, QStringLiteral("All Rows"));
    add(copy, kCmdCopySelectedRowsColumns, QStringLiteral("Select Columns && Selected Rows..."));
    add(copy, kCmdCopyAllRowsColumns, QStringLiteral("Select Columns && All Rows..."));
    QMenu* exportMenu = menu->addMenu(QStringLiteral("Export"));
    exportMenu->setObjectName(QStringLiteral("exportMenu"));
    add(exportMenu, kCmdExportSelectedCsv, QStringLiteral("Selected To CSV File"));
    add(exportMenu, kCmdExportAllCsv, QStringLiteral("All To CSV File"));
    add(exportMenu, kCmdDbSelectedToMyKeywords, QStringLiteral("Selected To My Keywords"));
    add(exportMenu, kCmdDbAllToMyKeywords, QStringLiteral("All To My Keywords"));
    menu->addSeparator();
    add(menu, kCmdSelectAll, QStringLiteral("&Select All"));
    add(menu, kCmdUnselectAll, QStringLiteral("&Unselect All"));
    add(menu, kCmdInvertSelection, QStringLiteral("&Invert Selection"));
    menu->addSeparator();
    add(menu, kCmdDbDeleteSelected, QStringLiteral("&Delete Selected"));
    QMenu* search = menu->addMenu(QStringLiteral("&Search Using Browser"));
    add(search, kCmdDbSearchGoogle, QStringLiteral("Search in Google"));
    add(search, kCmdDbSearchYahoo, QStringLiteral("Search in Yahoo"));
    add(search, kCmdDbSearchBing, QStringLiteral("Search in Bing"));
    return menu;
}

void CGoogleCSVDbView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
