/*
 * Shows one CUndoStringArray as a list with a row-number column and a keyword column, and runs the
 * keyword commands on it. Subclasses supply the list through GetListAt. Commands are bound once,
 * by canonical id, to handlers in m_commands, and OnCommand maps an incoming id to its canonical
 * id and runs the handler. Editing handlers ask for their parameters through modal dialogs and
 * then hand an operation to RunOnList, which runs it on a copy through the task runner, puts the
 * result back and refreshes. Selection handlers turn row lists into selection ranges instead of
 * changing the list.
 */
#include "gui/keywords/StringListView.h"

#include "core/app/FileDialogs.h"
#include "core/app/FrameUi.h"
#include "core/keywords/CleanOperations.h"
#include "core/keywords/KeywordDialogSettings.h"
#include "core/keywords/ListOperations.h"
#include "core/keywords/MultiplyOperations.h"
#include "core/keywords/SortAndExport.h"
#include "core/keywords/UndoStringArray.h"
#include "core/settings/Profile.h"
#include "core/settings/ProfileKeys.h"
#include "core/text/TextFiles.h"
#include "gui/keywords/FindAndReplaceDlg.h"
#include "gui/keywords/KeywordTaskRunner.h"
#include "gui/keywords/MisspellGenDlg.h"
#include "gui/keywords/MultiCharEntryDlg.h"
#include "gui/keywords/MultiRowEntryDlg.h"
#include "gui/keywords/NumberSelectDlg.h"
#include "gui/lists/ListItemDelegate.h"
#include "gui/lists/XTHeaderCtrlEx.h"
#include "gui/widgets/MenuListDlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QMenu>
#include <algorithm>

CStringListView::CStringListView(CProfile& profile, IFrameUi& ui, QWidget* parent)
    : CXTListViewEx(profile, parent), m_profile(profile), m_ui(ui), m_runner(new CKeywordTaskRunner(this))
{
    SetFrameUi(&ui);
    // The keyword column's header is the same GetKeywordColumnName that the cell lookups match
    // against.
    SetDefaultColumnSpec(QStringLiteral("#:w100,") + GetKeywordColumnName() + QStringLiteral(":w420"));
    // Ctrl+C is the frame's copy of the selected keywords.
    if (QAction* copy = Action(kCmdKwCopySelectedRows))
        copy->setShortcut(QKeySequence());
    // Any selection change counts as a state change, because State reports whether rows are
    // selected.
    connect(this, &CXTListBase::selectionNotice, this, &CStringListView::StateChanged);
    // Runs in the base constructor; the handlers only capture this and reach the subclass when
    // they are called later.
    BindKeywordCommands();
}

// Called by a subclass once it can answer GetListAt, because a virtual call made in the base
// constructor would not reach the subclass.
void CStringListView::BindList()
{
    ApplyColumnSpec();
    InitialUpdate();
}

int CStringListView::GetRowCount() const
{
    // GetList is not const, hence the cast. No list counts as zero rows.
    const CUndoStringArray* list = const_cast<CStringListView*>(this)->GetList();
    return list ? int(list->GetSize()) : 0;
}

QString CStringListView::GetCellText(int row, int column, const QString& columnName) const
{
    // The number column is 1-based: row 0 shows "1".
    if (columnName == QStringLiteral("#"))
        return QString::number(row + 1);
    // The keyword column is matched without regard to case; any other column shows nothing.
    if (columnName.compare(GetKeywordColumnName(), Qt::CaseInsensitive) != 0)
        return QString();
    const CUndoStringArray* list = const_cast<CStringListView*>(this)->GetList();
    return list ? list->GetAt(row) : QString();
}

QString CStringListView::GetShownText(int row, int column, const QString& columnName) const
{
    if (columnName.compare(GetKeywordColumnName(), Qt::CaseInsensitive) != 0)
        return GetCellText(row, column, columnName);
    // A line of millions of characters shows its start: converting it whole at every paint would
    // stop the window. One character more than is laid out keeps the cut elided.
    const CUndoStringArray* list = const_cast<CStringListView*>(this)->GetList();
    return list ? list->GetStartAt(row, CListItemDelegate::kMaxPaintedChars + 1) : QString();
}

void CStringListView::SortByColumn(int column, bool ascending)
{
    const QString name = ColumnName(column);
    // Only the number and keyword columns sort. A click on any other column, or on any column when
    // there is no list, changes nothing.
    if (!GetList() ||
        (name != QStringLiteral("#") && name.compare(GetKeywordColumnName(), Qt::CaseInsensitive) != 0))
        return;
    // Sorting on "#" orders by word count, because the row numbers are simply recomputed after any
    // order.
    Sort(name == QStringLiteral("#") ? int(SortKind::WordCount) : int(SortKind::Text), ascending);
    // The presentation, the header mark and the sorted signal record the column and direction only
    // after the list has been sorted.
    Presentation().SetSort(column, ascending);
    Header()->SetSortMark(column, ascending);
    Q_EMIT sorted(column, ascending);
}

void CStringListView::SetContextMenu(QMenu* menu)
{
    // The view keeps the menu's actions, not the menu itself, so menu must not be null.
    SetContextMenuActions(menu->actions());
}

CUndoStringArray* CStringListView::GetListAt(int)
{
    // The base view owns no list. Subclasses map an index to a list; CKwListView, for example,
    // maps -1 to its own list.
    return nullptr;
}

void CStringListView::CommitChange(bool takeSnapshot)
{
    // takeSnapshot saves an undo point first; callers whose operation already took one pass false.
    if (takeSnapshot && GetList())
        GetList()->SaveSnapshot();
    Refresh();
}

void CStringListView::Refresh()
{
    // A changed entry count needs a row reset. An equal count only repaints, as after a change of
    // case.
    if (RowCount() != GetRowCount())
        ResetRowCount();
    else
        Redraw();
    // The actions are updated before StateChanged, so listeners see current enablement.
    UpdateActions();
    Q_EMIT StateChanged();
}

KeywordViewState CStringListView::State() const
{
    KeywordViewState state;
    auto* self = const_cast<CStringListView*>(this);
    const CUndoStringArray* list = self->GetList();
    state.hasList = list != nullptr;
    if (list) {
        state.rows = list->GetSize();
        state.canUndo = list->CanUndo();
    }
    // Only records whether anything is selected: selectedRows is 1 for any selection and 0 for
    // none.
    state.selectedRows = selectionModel() && selectionModel()->hasSelection() ? 1 : 0;
    QString clipboard;
    // The clipboard counts only when it can be read and holds some text.
    state.clipboardHasText = m_ui.GetClipboardText(clipboard) && !clipboard.isEmpty();
    return state;
}

QList<qsizetype> CStringListView::SelectedIndices() const
{
    QList<qsizetype> indices;
    if (!selectionModel())
        return indices;
    // Ranges may overlap or come out of order, so the rows are sorted and duplicates dropped. For
    // example, ranges 5 to 6 and 2 to 2 give 2, 5, 6.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            indices.append(row);
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

void CStringListView::SelectIndices(const QList<qsizetype>& indices)
{
    // Runs of neighbouring rows become one range each.
    QItemSelection selection;
    // Expects ascending indices without duplicates, as SelectedIndices gives. For example, 2, 3,
    // 4, 7 give the ranges 2 to 4 and 7 to 7, each spanning every column.
    qsizetype i = 0;
    while (i < indices.size()) {
        qsizetype end = i;
        while (end + 1 < indices.size() && indices.at(end + 1) == indices.at(end) + 1)
            ++end;
        selection.append(QItemSelectionRange(ListModel()->index(int(indices.at(i)), 0),
                                             ListModel()->index(int(indices.at(end)), ColumnCount() - 1)));
        i = end + 1;
    }
    // Replaces the whole selection; an empty index list clears it.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

bool CStringListView::RunOnList(const ListOperation& operation)
{
    CUndoStringArray* list = GetList();
    // Without a list there is nothing to run, and the result is reported as no change.
    if (!list)
        return false;
    // The operation edits a copy while the runner works, and the live list is untouched until
    // then. After every run, changed or not, the copy is moved back into the list.
    CUndoStringArray work = *list;
    bool changed = false;
    const CKeywordTaskRunner::Outcome outcome =
        m_runner->Run([&](CKeywordProgress& progress) { changed = operation(work, progress); });
    *list = std::move(work);
    // A non-empty refusal text from the runner is shown as a message.
    if (!outcome.refusal.isEmpty())
        m_ui.ShowMessage(outcome.refusal);
    if (changed)
        CommitChange(false); // the operation took its snapshot
    // Callers use the result to decide on further refreshes or messages.
    return changed;
}

qint64 CStringListView::MultiplyLimit() const
{
    // The ceiling passed to the operations that multiply entries: match forms, misspellings,
    // appending and recombining.
    return m_profile.Get(ProfileKeys::KwMultiplyLimit);
}

void CStringListView::BindKeywordCommands()
{
    // The ranges first: a command bound by itself below replaces its range's binding.
    for (int canonical = kCmdKwCharactersAtStart; canonical <= kCmdKwCharactersAtStartOrEnd; ++canonical)
        BindKeywordCommand(canonical, [this, position = canonical - kCmdKwCharactersAtStart] {
            // The position is the command's offset within its range: kCmdKwCharactersAtStart + 2
            // passes 2.
            RemoveCharactersCommand(position);
        });
    for (int canonical = kCmdKwSubstringsAtStart; canonical <= kCmdKwSubstringsAtStartOrEnd; ++canonical)
        BindKeywordCommand(canonical, [this, position = canonical - kCmdKwSubstringsAtStart] {
            RemoveSubstringsCommand(position);
        });
    for (int canonical = kCmdKwSelectAtStart; canonical <= kCmdKwSelectAnywhere; ++canonical)
        BindKeywordCommand(canonical, [this, position = canonical - kCmdKwSelectAtStart] {
            // The offset is cast straight to a TermPosition, so this command range must follow the
            // order of that enum.
            SelectWithTerms(static_cast<TermPosition>(position));
        });
    BindKeywordCommand(kCmdKwAdd, [this] { AddTyped(); });
    BindKeywordCommand(kCmdKwPaste, [this] {
        QString text;
        // Nothing is added when the clipboard cannot be read.
        if (m_ui.GetClipboardText(text))
            AddText(text);
    });
    BindKeywordCommand(kCmdKwImport, [this] { Import(); });
    BindKeywordCommand(kCmdKwRemoveAll, [this] { RemoveAll(); });
    BindKeywordCommand(kCmdKwRemoveSelected, [this] { RemoveSelectedRows(); });
    BindKeywordCommand(kCmdKwRemoveDuplicates, [this] { RemoveDuplicateEntries(); });
    // When the command names no comparison, -1 goes to the dialog as the preset.
    BindKeywordCommand(kCmdKwRemoveByLength, [this] { RemoveByWords(-1); });
    BindKeywordCommand(kCmdKwRemoveLessThan, [this] { RemoveByWords(int(WordCountComparison::LessThan)); });
    BindKeywordCommand(kCmdKwRemoveEqualTo, [this] { RemoveByWords(int(WordCountComparison::EqualTo)); });
    BindKeywordCommand(kCmdKwRemoveMoreThan, [this] { RemoveByWords(int(WordCountComparison::MoreThan)); });
    // As with the word count, -1 passes no position preset to the dialog.
    BindKeywordCommand(kCmdKwRemoveContaining, [this] { RemoveWithTerms(-1); });
    BindKeywordCommand(kCmdKwRemoveAtStart, [this] { RemoveWithTerms(int(TermPosition::AtStart)); });
    BindKeywordCommand(kCmdKwRemoveAtEnd, [this] { RemoveWithTerms(int(TermPosition::AtEnd)); });
    BindKeywordCommand(kCmdKwRemoveInMiddle, [this] { RemoveWithTerms(int(TermPosition::InMiddle)); });
    BindKeywordCommand(kCmdKwRemoveAnywhere, [this] { RemoveWithTerms(int(TermPosition::Anywhere)); });
    BindKeywordCommand(kCmdKwRemoveAtStartOrEnd,
                       [this] { RemoveWithTerms(int(TermPosition::AtStartOrEnd)); });
    BindKeywordCommand(kCmdKwCharacters, [this] { RemoveCharactersCommand(-1); });
    BindKeywordCommand(kCmdKwSubstrings, [this] { RemoveSubstringsCommand(-1); });
    BindKeywordCommand(kCmdKwRepeatedChars, [this] { CollapseRepeated(); });
    BindKeywordCommand(kCmdKwRepeatedSpaces, [this] {
        // No dialog: the spaces are collapsed at once through RunOnList.
        RunOnList([](CUndoStringArray& list, CKeywordProgress& progress) {
            return keywords::CollapseSpaces(list, progress);
        });
    });
    BindKeywordCommand(kCmdKwFindAndReplace, [this] { FindAndReplace(); });
    for (const int canonical : {kCmdKwLowercase, kCmdKwUppercase, kCmdKwFirstLetter}) {
        BindKeywordCommand(canonical, [this, canonical] {
            // One handler serves all three case commands; the id it was bound to picks the mode.
            const CaseMode mode = canonical == kCmdKwLowercase   ? CaseMode::Lower
                                  : canonical == kCmdKwUppercase ? CaseMode::Upper
                                                                 : CaseMode::FirstLetter;
            RunOnList([mode](CUndoStringArray& list, CKeywordProgress& progress) {
                return keywords::ChangeCase(list, mode, progress);
            });
        });
    }
    for (const int canonical : {kCmdKwPhraseMatch, kCmdKwExactMatch}) {
        BindKeywordCommand(canonical, [this, canonical] {
            // The bound id picks the wrapper: phrase match or exact match.
            const QString wrapper =
                canonical == kCmdKwPhraseMatch ? keywords::kPhraseWrapper : keywords::kExactWrapper;
            RunOnList([wrapper](CUndoStringArray& list, CKeywordProgress& progress) {
                return keywords::WrapEntries(list, wrapper, progress);
            });
        });
    }
    BindKeywordCommand(kCmdKwBroadMatch, [this] {
        RunOnList([](CUndoStringArray& list, CKeywordProgress& progress) {
            // Broad match removes the characters of kBroadMatchSet from the entries' ends.
            return keywords::TrimEntries(list, keywords::kBroadMatchSet, progress);
        });
    });
    BindKeywordCommand(kCmdKwMultiplyReplace, [this] { MultiplyReplace(); });
    BindKeywordCommand(kCmdKwMisspell, [this] { Misspell(); });
    for (const int canonical : {kCmdKwMultiplyPhrase, kCmdKwMultiplyExact, kCmdKwMultiplyBroad}) {
        BindKeywordCommand(canonical, [this, canonical] {
            const MatchNotation notation = canonical == kCmdKwMultiplyPhrase  ? MatchNotation::Phrase
                                           : canonical == kCmdKwMultiplyExact ? MatchNotation::Exact
                                                                              : MatchNotation::Broad;
            // The limit is read from the profile on each run, so a changed setting counts at once.
            const qint64 limit = MultiplyLimit();
            RunOnList([notation, limit](CUndoStringArray& list, CKeywordProgress& progress) {
                return keywords::AddMatchForms(list, notation, progress, limit);
            });
        });
    }
    // Multiply commands pass false and Modify commands pass true as replacePhrase; the preset
    // fixes where the words go.
    BindKeywordCommand(kCmdKwMultiplyAppend,
                       [this] { Append(CMultiRowEntrySettings::kStartOrEndFree, false); });
    BindKeywordCommand(kCmdKwMultiplyAppendAtStart,
                       [this] { Append(CMultiRowEntrySettings::kStartFixed, false); });
    BindKeywordCommand(kCmdKwMultiplyAppendAtEnd,
                       [this] { Append(CMultiRowEntrySettings::kEndFixed, false); });
    BindKeywordCommand(kCmdKwModifyAppend, [this] { Append(CMultiRowEntrySettings::kStartOrEndFree, true); });
    BindKeywordCommand(kCmdKwModifyAppendAtStart,
                       [this] { Append(CMultiRowEntrySettings::kStartFixed, true); });
    BindKeywordCommand(kCmdKwModifyAppendAtEnd, [this] { Append(CMultiRowEntrySettings::kEndFixed, true); });
    BindKeywordCommand(kCmdKwRecombine, [this] {
        const qint64 limit = MultiplyLimit();
        RunOnList([limit](CUndoStringArray& list, CKeywordProgress& progress) {
            return keywords::Recombine(list, progress, limit);
        });
    });
    // Filter is the word-count selection with no comparison preset.
    BindKeywordCommand(kCmdKwFilter, [this] { SelectByWords(-1); });
    BindKeywordCommand(kCmdKwSelectLessThan, [this] { SelectByWords(int(WordCountComparison::LessThan)); });
    BindKeywordCommand(kCmdKwSelectEqualTo, [this] { SelectByWords(int(WordCountComparison::EqualTo)); });
    BindKeywordCommand(kCmdKwSelectMoreThan, [this] { SelectByWords(int(WordCountComparison::MoreThan)); });
    BindKeywordCommand(kCmdKwSelectAll, [this] { SelectAllRows(); });
    BindKeywordCommand(kCmdKwInvertSelection, [this] { InvertSelection(); });
    // The sort commands go through RunOnList like any other edit and are committed the same way.
    BindKeywordCommand(kCmdKwSortAscending, [this] { Sort(int(SortKind::Text), true); });
    BindKeywordCommand(kCmdKwSortDescending, [this] { Sort(int(SortKind::Text), false); });
    BindKeywordCommand(kCmdKwLengthAscending, [this] { Sort(int(SortKind::Length), true); });
    BindKeywordCommand(kCmdKwLengthDescending, [this] { Sort(int(SortKind::Length), false); });
    BindKeywordCommand(kCmdKwWordCountAscending, [this] { Sort(int(SortKind::WordCount), true); });
    BindKeywordCommand(kCmdKwWordCountDescending, [this] { Sort(int(SortKind::WordCount), false); });
    BindKeywordCommand(kCmdKwExportAll, [this] { ExportAll(int(ExportFormat::Lines)); });
    BindKeywordCommand(kCmdKwExportAllCsv, [this] { ExportAll(int(ExportFormat::CommaSeparated)); });
    BindKeywordCommand(kCmdKwExportAllTab, [this] { ExportAll(int(ExportFormat::TabSeparated)); });
    BindKeywordCommand(kCmdKwExportSelected, [this] { ExportSelected(int(ExportFormat::Lines)); });
    BindKeywordCommand(kCmdKwExportSelectedCsv,
                       [this] { ExportSelected(int(ExportFormat::CommaSeparated)); });
    BindKeywordCommand(kCmdKwExportSelectedTab, [this] { ExportSelected(int(ExportFormat::TabSeparated)); });
    BindKeywordCommand(kCmdKwCopyAll, [this] { CopyColumn(false); });
    BindKeywordCommand(kCmdKwCopySelected, [this] { CopyColumn(true); });
    BindKeywordCommand(kCmdKwCopyAllCsv, [this] { CopyAllCsv(); });
    BindKeywordCommand(kCmdKwCopySelectedCsv, [this] {
        // GetList is non-null here because OnCommand checks it first. An empty result leaves the
        // clipboard as it was.
        const QString text = keywords::ExportSelectedText(GetList()->Entries(), SelectedIndices(),
                                                          ExportFormat::CommaSeparated);
        if (!text.isEmpty())
            m_ui.SetClipboardText(text);
    });
    // The argument chooses between copying every entry and copying the selected ones only.
    BindKeywordCommand(kCmdKwExportAllToList, [this] { CopyToAnotherList(false); });
    BindKeywordCommand(kCmdKwExportSelectedToList, [this] { CopyToAnotherList(true); });
    // The undo is bound like any other keyword command and goes through OnCommand.
    BindKeywordCommand(kCmdKwUndo, [this] { UndoChange(); });
}

void CStringListView::BindKeywordCommand(int canonical, std::function<void()> handler)
{
    // One handler per canonical id: the last binding wins.
    m_commands.insert(canonical, std::move(handler));
}

bool CStringListView::OnCommand(int command)
{
    // Other commands return false, so that other handlers can take them.
    if (!keywords::IsKeywordCommand(command))
        return false;
    // A keyword command with no list is still taken, but it does nothing and emits no state
    // change.
    if (!GetList())
        return true;
    // A copy: the handler may outlive a rebinding.
    const std::function<void()> handler = m_commands.value(keywords::CanonicalKeywordCommand(command));
    // An id with no bound handler still emits StateChanged below.
    if (handler)
        handler();
    Q_EMIT StateChanged();
    return true;
}

void CStringListView::AddTyped()
{
    CMultiRowEntryDlg dialog(m_profile, this);
    dialog.Settings().title = QStringLiteral("Add Keywords");
    dialog.Settings().prompt = QStringLiteral("Please type in the keywords to add (one entry per line)");
    // Adding keywords needs no word position, so the position label and box are hidden.
    dialog.Settings().hidePosition = true;
    // Cancel adds nothing.
    if (dialog.exec() == QDialog::Accepted)
        AddText(dialog.Text());
}

void CStringListView::AddText(const QString& text)
{
    RunOnList([text](CUndoStringArray& list, CKeywordProgress& progress) {
        // The text is captured by value, so the operation keeps its own copy while it runs.
        return keywords::AddEntriesFromText(list, text, progress);
    });
}

void CStringListView::Import()
{
    const QString path = app::ShowFileDialog(m_ui, m_profile, FileDialogs::ImportKeywords);
    if (path.isEmpty())
        return;
    // Read and split on the worker: a file of many megabytes takes a while.
    qsizetype longest = 0;
    RunOnList([path, &longest](CUndoStringArray& list, CKeywordProgress& progress) {
        QString text;
        // When ReadTextFile returns 0, the list stays as it is and the run counts as no change.
        if (text::ReadTextFile(path, text) == 0)
            return false;
        // Only the newly added entries count for the length check.
        const qsizetype first = list.GetSize();
        const bool changed = keywords::AddEntriesFromText(list, text, progress);
        // Runs inside the operation on the copy, writing through the captured reference to
        // longest.
        for (qsizetype i = first; i < list.GetSize(); ++i)
            longest = std::max(longest, list.Stored().LengthAt(i));
        return changed;
    });
    // Most likely not a list of keywords: said once, and the lines are kept as they are.
    const int limit = m_profile.Get(ProfileKeys::KwLengthWarning);
    // A limit of 0 or less turns the warning off. With a limit of 1000 and a line of 5000
    // characters, one message is shown.
    if (limit > 0 && longest > limit)
        m_ui.ShowMessage(
            QStringLiteral("The file holds a line of %1 characters, longer than %2 characters "
                           "(\"Keyword Length Warning\" in the settings). It was added as it is.")
                .arg(longest)
                .arg(limit));
}

void CStringListView::RemoveAll()
{
    // An empty list asks nothing, and any answer but Yes keeps the entries.
    if (GetList()->IsEmpty() || m_ui.Ask(QStringLiteral("Delete all entries?")) != IFrameUi::Answer::Yes)
        return;
    // Removed directly on the list, not through the runner, then committed without a further
    // snapshot.
    if (keywords::RemoveAllEntries(*GetList()))
        CommitChange(false);
}

void CStringListView::RemoveSelectedRows()
{
    // Taken before clearSelection, which would empty them.
    const QList<qsizetype> indices = SelectedIndices();
    clearSelection();
    RunOnList([indices](CUndoStringArray& list, CKeywordProgress&) {
        return keywords::RemoveSelected(list, indices);
    });
}

void CStringListView::RemoveDuplicateEntries()
{
    DuplicateRemoval removal;
    const bool committed = RunOnList([&removal](CUndoStringArray& list, CKeywordProgress& progress) {
        // The full result is copied out for the message after the run.
        removal = keywords::RemoveDuplicates(list, progress);
        return removal.committed;
    });
    // Trimming and sorting stay in the list even when nothing was removed: show them.
    if (!committed)
        Refresh();
    // A cancelled run shows no message; otherwise the count is reported, even when nothing was
    // removed.
    if (!removal.cancelled)
        m_ui.ShowMessage(keywords::DuplicateRemovalMessage(removal.removed));
}

void CStringListView::RemoveByWords(int comparisonPreset)
{
    CNumberSelectDlg dialog(m_profile, this);
    dialog.Settings().title = QStringLiteral("Delete keywords on word count");
    dialog.Settings().prompt = QStringLiteral("Delete keywords based on number of words");
    dialog.Settings().comparisonPreset = comparisonPreset;
    // Cancel leaves the list unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const WordCountComparison comparison = dialog.Comparison();
    const int number = dialog.Number();
    RunOnList([comparison, number](CUndoStringArray& list, CKeywordProgress& progress) {
        return keywords::RemoveByWordCount(list, comparison, number, progress);
    });
}

std::optional<CStringListView::TypedTerms>
CStringListView::AskTerms(const QString& title, const QString& prompt, int positionPreset)
{
    CMultiRowEntryDlg dialog(m_profile, this);
    dialog.Settings().title = title;
    // An empty prompt keeps the dialog's default prompt.
    if (!prompt.isEmpty())
        dialog.Settings().prompt = prompt;
    dialog.Settings().positionPreset = positionPreset;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text and position come from the settings that the dialog stored on OK.
    return TypedTerms{dialog.Text(), dialog.Position()};
}

std::optional<std::pair<QString, QString>> CStringListView::AskFindAndReplace()
{
    CFindAndReplaceDlg dialog(m_profile, this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The pair is the text to find and its replacement, in that order.
    return std::pair(dialog.Find(), dialog.Replacement());
}

void CStringListView::RemoveWithTerms(int positionPreset)
{
    const auto terms = AskTerms(QStringLiteral("Delete keywords containing..."), QString(), positionPreset);
    if (!terms)
        return;
    RunOnList([terms = *terms](CUndoStringArray& list, CKeywordProgress& progress) {
        return keywords::RemoveContaining(list, terms.text, terms.position, progress);
    });
}

void CStringListView::RemoveCharactersCommand(int positionPreset)
{
    CMultiCharEntryDlg dialog(m_profile, this);
    dialog.Settings().positionPreset = positionPreset;
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString characters = dialog.Result();
    const TermPosition position = dialog.Position();
    // A changed list is refreshed once more after RunOnList has committed it.
    if (RunOnList([characters, position](CUndoStringArray& list, CKeywordProgress& progress) {
            return keywords::RemoveCharacters(list, characters, position, progress);
        }))
        Refresh();
}

void CStringListView::RemoveSubstringsCommand(int positionPreset)
{
    const auto substrings = AskTerms(
        QStringLiteral("Remove substrings from keywords..."),
        QStringLiteral("Please type in the substrings to remove (one entry per line)"), positionPreset);
    if (!substrings)
        return;
    RunOnList([substrings = *substrings](CUndoStringArray& list, CKeywordProgress& progress) {
        return keywords::RemoveSubstrings(list, substrings.text, substrings.position, progress);
    });
}

void CStringListView::CollapseRepeated()
{
    // Only a Yes answer runs the collapse.
    if (m_ui.Ask(keywords::kCollapseRepeatedCharsQuestion) != IFrameUi::Answer::Yes)
        return;
    RunOnList([](CUndoStringArray& list, CKeywordProgress& progress) {
        return keywords::CollapseRepeatedChars(list, progress);
    });
}

void CStringListView::FindAndReplace()
{
    if (const auto texts = AskFindAndReplace()) {
        RunOnList([texts = *texts](CUndoStringArray& list, CKeywordProgress& progress) {
            return keywords::ReplaceInEntries(list, texts.first, texts.second, progress);
        });
    }
}

void CStringListView::MultiplyReplace()
{
    if (const auto texts = AskFindAndReplace()) {
        // Uses the same find-and-replace dialog as FindAndReplace, but multiplies entries instead
        // of editing them in place.
        RunOnList([texts = *texts](CUndoStringArray& list, CKeywordProgress& progress) {
            return keywords::MultiplyByReplace(list, texts.first, texts.second, progress);
        });
    }
}

void CStringListView::Misspell()
{
    CMisspellGenDlg dialog(m_profile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const MisspellSwitches switches = dialog.Switches();
    // The limit is read before the run and captured by value.
    const qint64 limit = MultiplyLimit();
    RunOnList([switches, limit](CUndoStringArray& list, CKeywordProgress& progress) {
        return keywords::AddMisspellings(list, switches, progress, limit);
    });
}

void CStringListView::Append(int positionPreset, bool replacePhrase)
{
    const auto words =
        AskTerms(QStringLiteral("Append the following to keywords..."),
                 QStringLiteral("Please type in the words to append (one entry per line)"), positionPreset);
    if (!words)
        return;
    const qint64 limit = MultiplyLimit();
    // The terms, the flag and the limit are captured by value for the run.
    RunOnList([words = *words, replacePhrase, limit](CUndoStringArray& list, CKeywordProgress& progress) {
        return keywords::AppendWords(list, words.text, words.position, replacePhrase, progress, limit);
    });
}

void CStringListView::SelectByWords(int comparisonPreset)
{
    CNumberSelectDlg dialog(m_profile, this);
    dialog.Settings().title = QStringLiteral("Select keywords on word count");
    dialog.Settings().prompt = QStringLiteral("Select keywords based on number of words");
    dialog.Settings().comparisonPreset = comparisonPreset;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The selection is computed on the GUI thread without the runner, so only a wait cursor shows
    // the work. The list itself is not changed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The selection functions return the matching row indices, which SelectIndices turns into
    // ranges.
    SelectIndices(keywords::SelectByWordCount(*GetList(), dialog.Comparison(), dialog.Number()));
    QApplication::restoreOverrideCursor();
}

void CStringListView::SelectWithTerms(TermPosition position)
{
    const auto terms =
        AskTerms(QStringLiteral("Select keywords containing..."),
                 QStringLiteral("Please type in the words to look for (one entry per line)"), int(position));
    if (!terms)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Relies on the list being non-null, which OnCommand checks before any handler runs.
    SelectIndices(keywords::SelectContaining(*GetList(), terms->text, terms->position));
    QApplication::restoreOverrideCursor();
}

void CStringListView::InvertSelection()
{
    const QList<qsizetype> selected = SelectedIndices();
    QList<qsizetype> inverted;
    qsizetype next = 0;
    // Walks all rows once while stepping through the sorted selection: 5 rows with 1 and 3
    // selected give 0, 2, 4.
    for (qsizetype row = 0; row < RowCount(); ++row) {
        if (next < selected.size() && selected.at(next) == row)
            ++next;
        else
            inverted.append(row);
    }
    SelectIndices(inverted);
}

void CStringListView::Sort(int kind, bool ascending)
{
    // The kind travels as an int and is cast back to SortKind for the operation.
    RunOnList([kind, ascending](CUndoStringArray& list, CKeywordProgress& progress) {
        return keywords::SortEntries(list, static_cast<SortKind>(kind), ascending, progress);
    });
}

void CStringListView::ExportAll(int format)
{
    // The entries are copied out before the runner starts, and the export reads that copy.
    const QStringList entries = GetList()->Entries();
    QString text;
    m_runner->Run([&](CKeywordProgress& progress) {
        text = keywords::ExportAllText(entries, static_cast<ExportFormat>(format), progress);
    });
    // An empty export, as from an empty list, opens no file dialog.
    WriteExport(text);
}

void CStringListView::ExportSelected(int format)
{
    // The selected export runs directly, without the runner.
    WriteExport(keywords::ExportSelectedText(GetList()->Entries(), SelectedIndices(),
                                             static_cast<ExportFormat>(format)));
}

// Writes a non-empty export to a file the user picks. For example, "a\r\nb" is first turned into
// "a\nb", so the writer produces "a\r\nb" and not "a\r\r\nb".
void CStringListView::WriteExport(const QString& text)
{
    // With nothing to write, no file dialog is shown.
    if (text.isEmpty())
        return;
    const QString path = app::ShowFileDialog(m_ui, m_profile, FileDialogs::SaveText);
    // The writer turns every LF into CR LF: each line must end in exactly one.
    if (!path.isEmpty())
        text::WriteUnicodeTextFile(path, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CStringListView::CopyAllCsv()
{
    const QStringList entries = GetList()->Entries();
    QString text;
    m_runner->Run([&](CKeywordProgress& progress) {
        text = keywords::ExportAllText(entries, ExportFormat::CommaSeparated, progress);
    });
    // An empty result leaves the clipboard as it was.
    if (!text.isEmpty())
        m_ui.SetClipboardText(text);
}

void CStringListView::CopyColumn(bool selectedOnly)
{
    // Both cases use the base view's copy of the keyword column.
    if (selectedOnly)
        CopySelectedRows(GetKeywordColumnName());
    else
        CopyAllRows(GetKeywordColumnName());
}

void CStringListView::CopyToAnotherList(bool selectedOnly)
{
    CMenuListDlg dialog(m_profile, keywords::KeywordListNames(), QStringLiteral("Export to another list"),
                        QStringLiteral("Please select the list to copy to."), 0, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The selection is an index into the list names, which GetListAt maps to a document list.
    CUndoStringArray* target = GetListAt(dialog.Selection());
    CUndoStringArray* source = GetList();
    // Nothing is copied when there is no target or no source, or when the target is this view's
    // own list.
    if (!target || !source || target == source)
        return;
    const bool copied = selectedOnly ? keywords::CopySelectedToList(*source, SelectedIndices(), *target)
                                     : keywords::CopyAllToList(*source, *target);
    if (copied) {
        // This view refreshes, and the target list is announced so that its own view follows.
        CommitChange(false);
        OtherListChanged(dialog.Selection());
    }
}

void CStringListView::UndoChange()
{
    // With nothing to undo, the view stays as it is. An undo is committed without a snapshot, so
    // it is not saved as a new undo point.
    if (GetList()->Undo())
        CommitChange(false);
}
