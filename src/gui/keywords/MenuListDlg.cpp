/*
 * A modal pick-one list. The caller fills the public fields, and Prepare copies them into the
 * widgets (at the latest when the dialog is first shown). accept writes the chosen row back to
 * m_selection. The window geometry is read from and written to the profile as a Base64 string.
 */
#include "gui/keywords/MenuListDlg.h"

#include "core/settings/Profile.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPlacementSection = QStringLiteral("Menu List Dialog");
const QString kPlacementKey = QStringLiteral("Window Placement");

} // namespace

CMenuListDlg::CMenuListDlg(CProfile* profile, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_label(new QLabel(this)), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Copy to another list"));
    m_label->setText(QStringLiteral("Please select the list to copy to."));
    m_label->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("menuList"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Double-clicking an entry works like OK, but only when a row is current.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_list->currentRow() >= 0)
            accept();
    });
    resize(300, 260);
    if (m_profile) {
        const QString placement = m_profile->GetProfileString(kPlacementSection, kPlacementKey);
        // With no stored placement, the 300 by 260 default size stays.
        if (!placement.isEmpty())
            restoreGeometry(QByteArray::fromBase64(placement.toLatin1()));
    }
}

CMenuListDlg::~CMenuListDlg()
{
    // Saved every time the dialog is destroyed, whether it was accepted or cancelled.
    if (m_profile)
        m_profile->WriteProfileString(kPlacementSection, kPlacementKey,
                                      QString::fromLatin1(saveGeometry().toBase64()));
}

void CMenuListDlg::Prepare()
{
    m_prepared = true;
    // An empty title or prompt keeps the text set in the constructor.
    if (!m_title.isEmpty())
        setWindowTitle(m_title);
    if (!m_prompt.isEmpty())
        m_label->setText(m_prompt);
    m_list->clear();
    m_list->addItems(m_entries);
    // A selection out of range leaves no row current, so OK does nothing until the user picks one.
    if (m_selection >= 0 && m_selection < m_list->count())
        m_list->setCurrentRow(m_selection);
}

void CMenuListDlg::showEvent(QShowEvent* event)
{
    // Once Prepare has run, a later show does not refill the list; fields changed after that need
    // another Prepare call.
    if (!m_prepared)
        Prepare();
    QDialog::showEvent(event);
}

void CMenuListDlg::accept()
{
    // Without a current row the dialog stays open and m_selection keeps its value.
    if (m_list->currentRow() < 0)
        return;
    m_selection = m_list->currentRow();
    QDialog::accept();
}
