/*
 * Builds a two-column grid from a parsed settings description. Categories become bold rows, and
 * each setting becomes a row below its category showing its profile value as a checkbox, editable
 * text or spin box. Edits are recorded only after building is done, and accept writes back just
 * the changed rows; cancel writes nothing. The dialog's placement is restored from the profile and
 * saved to it under its own section.
 */
#include "gui/app/SettingsDialog.h"

#include "core/settings/Profile.h"
#include "gui/widgets/DialogPlacement.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The profile section that holds this dialog's placement.
const QString kPlacementSection = QStringLiteral("Generic Setup Dialog");
constexpr int kItemRole = Qt::UserRole + 1; // index into the description
} // namespace

CAppGenericSetupDlg::CAppGenericSetupDlg(CProfile& profile, const QStringList& description, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_items(app::ParseSettingsDescription(description))
{
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(QStringLiteral("App Settings"));
    auto* layout = new QVBoxLayout(this);
    m_grid = new QTreeWidget(this);
    m_grid->setObjectName(QStringLiteral("settingsGrid"));
    m_grid->setColumnCount(2);
    m_grid->setHeaderHidden(true);
    m_grid->setAlternatingRowColors(true);
    layout->addWidget(m_grid, 1);
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("settingsDescription"));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_description->setFixedHeight(90);
    m_description->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_description);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The grid is filled before the itemChanged handler is connected, so loaded values are not
    // recorded as edits.
    Build();
    // The number boxes sit in the grid's rows, made after the buttons: Tab visits them first.
    QWidget* previous = m_grid;
    for (QSpinBox* spin : m_grid->findChildren<QSpinBox*>()) {
        setTabOrder(previous, spin);
        previous = spin;
    }
    setTabOrder(previous, buttons);
    // Each edited row is kept once, in first-edit order, for accept to write. Spin box edits
    // arrive here through the column 1 text they set.
    connect(m_grid, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_building && !m_changed.contains(item))
            m_changed.append(item);
    });
    // Shows the HTML-escaped key and description of the row's setting; a null item or an
    // out-of-range index clears the label.
    connect(m_grid, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int index = item ? item->data(0, kItemRole).toInt() : -1;
        m_description->setText(index >= 0 && index < m_items.size()
                                   ? QStringLiteral("<b>%1</b><br>%2")
                                         .arg(m_items.at(index).key.toHtmlEscaped(),
                                              m_items.at(index).description.toHtmlEscaped())
                                   : QString());
    });
    // The first setting starts selected, so that its description shows.
    QTreeWidgetItem* first = m_grid->topLevelItem(0);
    // When the first row is a category that holds settings, its first setting is selected instead.
    if (first && first->childCount() > 0)
        first = first->child(0);
    m_grid->setCurrentItem(first);
    resize(460, 340);
    RestoreDialogPlacement(this, m_profile, kPlacementSection);
    // Uses the width after placement is restored; at the default 460 pixels, the first column gets
    // 460*7/10 = 322.
    m_grid->header()->resizeSection(0, width() * 7 / 10);
}

CAppGenericSetupDlg::~CAppGenericSetupDlg()
{
    // Placement is saved whether the dialog was accepted or cancelled.
    SaveDialogPlacement(this, m_profile, kPlacementSection);
}

void CAppGenericSetupDlg::Build()
{
    // Makes the itemChanged handler ignore the values loaded from the profile.
    m_building = true;
    QTreeWidgetItem* category = nullptr;
    // Each row stores its index i, which lets Write and the description label find its setting.
    for (int i = 0; i < m_items.size(); ++i) {
        const SettingItem& setting = m_items.at(i);
        // A category becomes the parent of the settings that follow it, up to the next category.
        if (setting.kind == SettingItem::Kind::Category) {
            category = new QTreeWidgetItem(m_grid, {setting.caption});
            category->setData(0, kItemRole, i);
            QFont bold = category->font(0);
            bold.setBold(true);
            category->setFont(0, bold);
            category->setFirstColumnSpanned(true);
            category->setExpanded(true);
            continue;
        }
        // Unknown kinds get no row.
        if (setting.kind == SettingItem::Kind::Unknown)
            continue;
        // Settings that come before any category sit at the top level.
        auto* item = category ? new QTreeWidgetItem(category, {setting.caption})
                              : new QTreeWidgetItem(m_grid, {setting.caption});
        item->setData(0, kItemRole, i);
        switch (setting.kind) {
        case SettingItem::Kind::Bool:
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Any nonzero stored value counts as ticked.
            item->setCheckState(
                1, m_profile.GetProfileInt(setting.section, setting.key, setting.defaultValue) != 0
                       ? Qt::Checked
                       : Qt::Unchecked);
            break;
        case SettingItem::Kind::Text:
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            item->setText(1, m_profile.GetProfileString(setting.section, setting.key, setting.defaultText));
            break;
        case SettingItem::Kind::Number: {
            auto* spin = new QSpinBox(m_grid);
            spin->setObjectName(setting.key);
            // Minimum and maximum both zero means no limits were given, so the range becomes 0 to
            // 999999999. Otherwise, for example, 5 and 60 bound the box to 5..60.
            const bool limited = setting.minimum != 0 || setting.maximum != 0;
            spin->setRange(limited ? setting.minimum : 0, limited ? setting.maximum : 999999999);
            spin->setValue(m_profile.GetProfileInt(setting.section, setting.key, setting.defaultValue));
            // Column 1 mirrors the value as text for Write to read. setValue has already clamped a
            // stored value that lies outside the range.
            item->setText(1, QString::number(spin->value()));
            m_grid->setItemWidget(item, 1, spin);
            // Setting the text fires itemChanged, which records the row for accept.
            connect(spin, &QSpinBox::valueChanged, this,
                    [item](int value) { item->setText(1, QString::number(value)); });
            break;
        }
        default:
            break;
        }
    }
    m_grid->expandAll();
    m_building = false;
}

QTreeWidgetItem* CAppGenericSetupDlg::ItemOf(const QString& caption) const
{
    // Matches the caption in column 0 case-insensitively at every level and returns the first
    // match, or null.
    const QList<QTreeWidgetItem*> found =
        m_grid->findItems(caption, Qt::MatchFixedString | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

void CAppGenericSetupDlg::accept()
{
    // Only the recorded rows are written, and clearing the list means a second accept writes
    // nothing.
    for (QTreeWidgetItem* item : std::as_const(m_changed))
        Write(item);
    m_changed.clear();
    QDialog::accept();
}

void CAppGenericSetupDlg::Write(QTreeWidgetItem* item)
{
    // Category rows carry an index too, but they fall to the default case and write nothing.
    const int index = item->data(0, kItemRole).toInt();
    if (index < 0 || index >= m_items.size())
        return;
    const SettingItem& setting = m_items.at(index);
    switch (setting.kind) {
    case SettingItem::Kind::Bool:
        m_profile.WriteProfileInt(setting.section, setting.key, item->checkState(1) == Qt::Checked ? 1 : 0);
        break;
    case SettingItem::Kind::Number:
        // Reads the mirrored column 1 text, not the spin box.
        m_profile.WriteProfileInt(setting.section, setting.key, item->text(1).toInt());
        break;
    case SettingItem::Kind::Text:
        m_profile.WriteProfileString(setting.section, setting.key, item->text(1));
        break;
    default:
        break;
    }
}

// The generic grid, built over the application's own settings description.
CSettingsDlg::CSettingsDlg(CProfile& profile, QWidget* parent)
    : CAppGenericSetupDlg(profile, app::AppSettingsDescription(), parent)
{
}
