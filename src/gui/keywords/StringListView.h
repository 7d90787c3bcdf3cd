#pragma once

#include "core/keywords/KeywordCommands.h"
#include "core/keywords/KeywordText.h"
#include "gui/lists/XTListViewEx.h"

#include <QHash>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

class CKeywordProgress;
class CKeywordTaskRunner;
class CProfile;
class CUndoStringArray;
class IFrameUi;
class QMenu;

// The keyword manager view: one keyword list shown as owner-data rows ("#" and the keyword
// column), and every keyword manager command on it. Long operations run on a worker thread with
// the progress window; the list is changed only when they have ended.
class CStringListView : public CXTListViewEx
{
    Q_OBJECT
public:
    CStringListView(CProfile& profile, IFrameUi& ui, QWidget* parent = nullptr);

    virtual CUndoStringArray* GetListAt(int index);
    CUndoStringArray* GetList() { return GetListAt(-1); }
    // The document side of a change: modified mark, views, and the snapshot when asked.
    virtual void CommitChange(bool takeSnapshot);
    // Another list (by its index for GetListAt) was changed from this view.
    virtual void OtherListChanged(int) {}
    virtual QString GetKeywordColumnName() const { return QStringLiteral("Keyword"); }

    // Runs a keyword command; false for numbers that are not keyword commands.
    bool OnCommand(int command);
    KeywordViewState State() const;

    // Indices of the selected rows, ascending.
    QList<qsizetype> SelectedIndices() const;
    void SelectIndices(const QList<qsizetype>& indices);
    // Follows the list after a change made elsewhere: another count resets the rows, the same
    // count repaints them.
    void Refresh();
    // The items of the list's context menu.
    void SetContextMenu(QMenu* menu);

    CKeywordTaskRunner* TaskRunner() const { return m_runner; }

    // The cells: the row number under "#", the entry under the keyword column.
    int GetRowCount() const override;
    QString GetCellText(int row, int column, const QString& columnName) const override;
    QString GetShownText(int row, int column, const QString& columnName) const override;
    // A heading click: "#" sorts by word count, the keyword column by text.
    void SortByColumn(int column, bool ascending) override;

Q_SIGNALS:
    // Selection or list changed: the commands' enabled states may follow.
    void StateChanged();

protected:
    // Shows the list's rows; called once the subclass can answer GetListAt.
    void BindList();

    CProfile& m_profile;
    IFrameUi& m_ui;

private:
    // The keyword commands' handlers by the number that carries the operation.
    void BindKeywordCommands();
    void BindKeywordCommand(int canonical, std::function<void()> handler);
    QHash<int, std::function<void()>> m_commands;
    using ListOperation = std::function<bool(CUndoStringArray&, CKeywordProgress&)>;
    // Runs an operation on a copy of the list on the worker thread and puts the result in place;
    // true when the operation changed (and committed) the list.
    bool RunOnList(const ListOperation& operation);
    qint64 MultiplyLimit() const;

    // The lines typed in the multi-row entry dialog and where they apply; none when cancelled.
    // An empty prompt keeps the dialog's own.
    struct TypedTerms
    {
        QString text;
        TermPosition position;
    };
    std::optional<TypedTerms> AskTerms(const QString& title, const QString& prompt, int positionPreset);
    // The texts of the search and replace dialog; none when cancelled.
    std::optional<std::pair<QString, QString>> AskFindAndReplace();

    void AddTyped();
    void AddText(const QString& text);
    void Import();
    void RemoveAll();
    void RemoveSelectedRows();
    void RemoveDuplicateEntries();
    void RemoveByWords(int comparisonPreset);
    void RemoveWithTerms(int positionPreset);
    void RemoveCharactersCommand(int positionPreset);
    void RemoveSubstringsCommand(int positionPreset);
    void CollapseRepeated();
    void FindAndReplace();
    void MultiplyReplace();
    void Misspell();
    void Append(int positionPreset, bool replacePhrase);
    void SelectByWords(int comparisonPreset);
    void SelectWithTerms(TermPosition position);
    void InvertSelection();
    void Sort(int kind, bool ascending);
    void ExportAll(int format);
    void ExportSelected(int format);
    void WriteExport(const QString& text);
    void CopyAllCsv();
    void CopyColumn(bool selectedOnly);
    void CopyToAnotherList(bool selectedOnly);
    void UndoChange();

    CKeywordTaskRunner* m_runner;
};
