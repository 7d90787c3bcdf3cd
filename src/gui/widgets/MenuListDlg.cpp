/*
 * Builds the list choice dialog: a prompt, the entries and OK/Cancel, sized 320 by 260 unless a
 * kept placement restores its geometry, which the destructor saves again. The chosen row is copied
 * into the selection only on accept, so a cancelled dialog keeps the index it was built with.
 */
#include "gui/widgets/MenuListDlg.h"

#include "core/keywords/KeywordDialogSettings.h"
#include "gui/widgets/DialogPlacement.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
const QString kPlacementName = QStringLiteral("Menu List Dialog");
}

CMenuListDlg::CMenuListDlg(CProfile& profile, const QStringList& entries, const QString& title,
                           const QString& prompt, int selection, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_selection(selection)
{
    setObjectName(QStringLiteral("menuListDlg"));
    setWindowTitle(title.isEmpty() ? keywords::MenuListDefaultTitle() : title);
    setSizeGripEnabled(true);
    auto* label =
        new QLabel(prompt.isEmpty() ? QStringLiteral("Please select the list to copy to.") : prompt, this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("entries"));
    m_list->addItems(entries);
    // An out-of-range selection, such as -1 or an index past the end, leaves no row chosen at
    // first.
    if (selection >= 0 && selection < entries.size())
        m_list->setCurrentRow(selection);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // Accepts only when a row is current, so a double click never stores -1 this way.
        if (m_list->currentRow() >= 0)
            accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    // The default size only; a kept placement restored next overrides it.
    resize(320, 260);
    RestoreDialogPlacement(this, profile, kPlacementName);
}

CMenuListDlg::~CMenuListDlg()
{
    SaveDialogPlacement(this, m_profile, kPlacementName);
}

void CMenuListDlg::accept()
{
    m_selection = m_list->currentRow();
    QDialog::accept();
}
