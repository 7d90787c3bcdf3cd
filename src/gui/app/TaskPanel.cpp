/*
 * Builds the task panel as three stacked groups: a list of view entries, a base keyword combo box
 * with an Analyze button, and a list view over a CBaseKeywordModel fed by the competition table.
 * User actions become the panel's own signals. Choosing an entry emits EntryChosen with its text,
 * the button or Return in the keyword box emits AnalyzeRequested, and selection changes or model
 * resets emit SelectionChanged. Callers read and set the base keyword selection through
 * SelectedRow, SelectedRows and SelectRow, while MarkEntry moves the entry highlight without
 * emitting EntryChosen. The list's colours and font come from the kBaseListSection profile
 * section, and ToggleTheme switches the entry list between a vertical list and a wrapping icon
 * grid.
 */
#include "gui/app/TaskPanel.h"

#include "core/app/WorkViews.h"
#include "gui/app/BaseKeywordModel.h"
#include "gui/lists/ListFonts.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/PersistentComboBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Three named entries get their own letters and colours; every other entry, whatever its text,
// falls through to the same "C" badge.
QIcon EntryIcon(const QString& entry)
{
    if (entry == app::kTaskKwManager)
        return BadgeIcon(QStringLiteral("K"), QColor(0xd4801c));
    if (entry == app::kTaskKwDatabase)
        return BadgeIcon(QStringLiteral("DB"), QColor(0x1f8a8a));
    if (entry == app::kTaskSitePop)
        return BadgeIcon(QStringLiteral("S"), QColor(0x6a4fb3));
    return BadgeIcon(QStringLiteral("C"), QColor(0x2e6db4));
}

} // namespace

CTaskPanel::CTaskPanel(CProfile& profile, const CSearchResultTableData& competition, QWidget* parent)
    : QWidget(parent), m_profile(profile)
{
    setObjectName(QStringLiteral("taskPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* views = new QGroupBox(QStringLiteral("Views"), this);
    auto* viewsLayout = new QVBoxLayout(views);
    m_entries = new QListWidget(views);
    m_entries->setObjectName(QStringLiteral("taskEntries"));
    m_entries->setIconSize(QSize(24, 24));
    // One row per entry from app::TaskPanelEntries, in that order; the item text is the exact
    // string later emitted by EntryChosen and matched by MarkEntry.
    for (const QString& entry : app::TaskPanelEntries())
        new QListWidgetItem(EntryIcon(entry), entry, m_entries);
    // Fits all rows without scrolling: row height times row count, plus the frame on both sides
    // and a small margin. With 24-pixel rows, five entries and a 1-pixel frame this is 24*5+2+4 =
    // 126. This assumes every row is as tall as row 0.
    m_entries->setFixedHeight(m_entries->sizeHintForRow(0) * m_entries->count() +
                              2 * m_entries->frameWidth() + 4);
    viewsLayout->addWidget(m_entries);
    layout->addWidget(views);

    auto* base = new QGroupBox(QStringLiteral("Base Keyword"), this);
    base->setObjectName(QStringLiteral("baseKeywordDialog"));
    auto* baseLayout = new QVBoxLayout(base);
    baseLayout->addWidget(new QLabel(QStringLiteral("Type in a base keyword phrase below"), base));
    m_keywordBox = new CPersistentComboBox(profile, QStringLiteral("Base Keyword List"), 100, true, base);
    m_keywordBox->setObjectName(QStringLiteral("baseKeywordBox"));
    m_keywordBox->lineEdit()->setPlaceholderText(QStringLiteral("keyword phrase"));
    baseLayout->addWidget(m_keywordBox);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("and click here..."), base), 1);
    m_analyze = new QPushButton(QStringLiteral("Analyze"), base);
    m_analyze->setObjectName(QStringLiteral("analyzeButton"));
    m_analyze->setDefault(true);
    row->addWidget(m_analyze);
    baseLayout->addLayout(row);
    layout->addWidget(base);

    auto* listBox = new QGroupBox(QStringLiteral("Base Keywords"), this);
    auto* listLayout = new QVBoxLayout(listBox);
    // The model is parented to the panel, not to the list view, and reads the competition table
    // passed to the constructor.
    m_model = new CBaseKeywordModel(competition, this);
    m_baseList = new QListView(listBox);
    m_baseList->setObjectName(QStringLiteral("baseKeywordList"));
    m_baseList->setModel(m_model);
    // Extended selection allows several base keywords at once; SelectedRows returns them all, and
    // SelectedRow picks one of them.
    m_baseList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_baseList->setUniformItemSizes(true); // long lists stay quick
    listLayout->addWidget(m_baseList);
    // Stretch factor 1 gives this group all the spare height, so the entries and keyword groups
    // keep their size.
    layout->addWidget(listBox, 1);
    // Runs only after both the model and the view exist, because it sets colours on the one and
    // the font on the other.
    LoadListLook();

    // Clicks and arrow keys alike: the highlighted entry is always the view shown.
    connect(m_entries, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // currentItemChanged passes nullptr when the current item is cleared; no view is chosen
        // then.
        if (item)
            Q_EMIT EntryChosen(item->text());
    });
    // Activation (double-click or Enter) emits again for the entry that is already current, so
    // re-choosing the shown view still reaches listeners.
    connect(m_entries, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Q_EMIT EntryChosen(item->text()); });
    connect(m_analyze, &QPushButton::clicked, this, &CTaskPanel::AnalyzeRequested);
    // Return in the keyword edit acts like clicking Analyze.
    connect(m_keywordBox->lineEdit(), &QLineEdit::returnPressed, this, &CTaskPanel::AnalyzeRequested);
    connect(m_baseList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CTaskPanel::SelectionChanged);
    // A model reset is forwarded as a selection change too, so listeners re-read the selection
    // after the list is rebuilt.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CTaskPanel::SelectionChanged);
}

int CTaskPanel::SelectedRow() const
{
    const QModelIndexList rows = m_baseList->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // Prefers the current index when it is selected, so the row the user last clicked wins. For
    // example, with rows 2 and 5 selected and 5 current, the result is 5. Otherwise it falls back
    // to the first row in the selection model's order.
    const QModelIndex current = m_baseList->currentIndex();
    return current.isValid() && m_baseList->selectionModel()->isSelected(current) ? current.row()
                                                                                  : rows.first().row();
}

QList<int> CTaskPanel::SelectedRows() const
{
    QList<int> rows;
    // Rows come in the selection model's order, which is not necessarily sorted.
    for (const QModelIndex& index : m_baseList->selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

void CTaskPanel::SelectRow(int row)
{
    // Any out-of-range row, including -1, gives an invalid index, and the selection is cleared
    // instead.
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid()) {
        m_baseList->clearSelection();
        return;
    }
    // Making the row current first means SelectedRow returns it; ClearAndSelect then drops any
    // other rows left selected.
    m_baseList->setCurrentIndex(index);
    m_baseList->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_baseList->scrollTo(index);
}

void CTaskPanel::MarkEntry(const QString& entry)
{
    const QList<QListWidgetItem*> found = m_entries->findItems(entry, Qt::MatchExactly);
    // Blocking signals stops currentItemChanged, and so EntryChosen, from firing. An entry with no
    // match clears the highlight.
    const QSignalBlocker quiet(m_entries);
    m_entries->setCurrentItem(found.isEmpty() ? nullptr : found.first());
}

void CTaskPanel::LoadListLook()
{
    m_model->SetColors(lists::ReadListColors(m_profile, kBaseListSection));
    m_baseList->setFont(lists::FontFromRecord(settings::ReadFontRecord(m_profile, kBaseListSection)));
}

void CTaskPanel::ToggleTheme()
{
    // The alternate look is a wrapping left-to-right icon grid of fixed 150-pixel height. The
    // normal look recomputes the height to fit the rows, with a flat 8-pixel allowance.
    m_alternate = !m_alternate;
    m_entries->setViewMode(m_alternate ? QListView::IconMode : QListView::ListMode);
    m_entries->setIconSize(m_alternate ? QSize(32, 32) : QSize(24, 24));
    m_entries->setFlow(m_alternate ? QListView::LeftToRight : QListView::TopToBottom);
    m_entries->setWrapping(m_alternate);
    m_entries->setFixedHeight(m_alternate ? 150 : m_entries->sizeHintForRow(0) * m_entries->count() + 8);
}
