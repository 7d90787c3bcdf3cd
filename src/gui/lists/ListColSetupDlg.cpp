/*
 * Lets the user choose, order and size a list's columns. A CColumnSetup built from the current and
 * available specs holds the lines and the selected line, and the dialog mirrors it in a checkable
 * list, a width edit and a freeze box. User edits are written into the setup, while Fill and
 * ShowValues copy the setup back into the widgets with m_filling set, so the widgets' own change
 * signals are ignored. OK turns the setup into the result spec, and the dialog's placement is
 * restored from and saved to the profile.
 */
#include "gui/lists/ListColSetupDlg.h"

#include "core/settings/Profile.h"
#include "gui/widgets/DialogPlacement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kPlacementSection = QStringLiteral("ListColumnSetupDlg");

} // namespace

// The result starts as the current spec, so Result() after Cancel returns it unchanged.
CListColSetupDlg::CListColSetupDlg(CProfile& profile, const Options& options, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_setup(options.currentSpec, options.availableSpec),
      m_result(options.currentSpec)
{
    setObjectName(QStringLiteral("listColumnSetupDialog"));
    QString title = options.title.isEmpty() ? QStringLiteral("Setup Columns") : options.title;
    // The section is appended in brackets, e.g. "Setup Columns [Keywords]".
    if (!options.section.isEmpty())
        title += QStringLiteral(" [") + options.section + u']';
    setWindowTitle(title);

    auto* prompt =
        new QLabel(options.prompt.isEmpty() ? QStringLiteral("Please select the columns you want to display.")
                                            : options.prompt,
                   this);
    prompt->setObjectName(QStringLiteral("prompt"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("columns"));
    m_up = new QPushButton(QStringLiteral("Move &Up"), this);
    m_down = new QPushButton(QStringLiteral("Move &Dn"), this);
    auto* widthLabel = new QLabel(QStringLiteral("Width in Pixels"), this);
    m_width = new QLineEdit(this);
    m_width->setObjectName(QStringLiteral("width"));
    m_freeze = new QCheckBox(QStringLiteral("Freeze Width"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(prompt, 0, 0, 1, 2);
    grid->addWidget(m_list, 1, 0, 6, 1);
    grid->addWidget(m_up, 1, 1);
    grid->addWidget(m_down, 2, 1);
    grid->addWidget(widthLabel, 3, 1);
    grid->addWidget(m_width, 4, 1);
    grid->addWidget(m_freeze, 5, 1);
    grid->addWidget(buttons, 7, 1, Qt::AlignBottom | Qt::AlignRight);
    // The empty stretch row 6 keeps the side controls at the top and OK and Cancel at the bottom.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(0, 1);
    // Choice mode only picks columns, so the width and freeze controls are hidden.
    if (options.choiceMode) {
        widthLabel->hide();
        m_width->hide();
        m_freeze->hide();
    }

    connect(m_list, &QListWidget::currentRowChanged, this, &CListColSetupDlg::OnCurrentRowChanged);
    connect(m_list, &QListWidget::itemChanged, this, &CListColSetupDlg::OnItemChanged);
    connect(m_up, &QPushButton::clicked, this, [this] { Move(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(false); });
    connect(m_width, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Updates made by ShowValues must not be written back into the setup.
        if (!m_filling)
            m_setup.SetWidthText(text);
    });
    connect(m_freeze, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            m_setup.SetFrozen(on);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CListColSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CListColSetupDlg::reject);

    Fill();
    ShowValues();
    resize(420, 340);
    // The fixed size is only a default that a stored placement overrides.
    RestoreDialogPlacement(this, m_profile, kPlacementSection);
}

CListColSetupDlg::~CListColSetupDlg()
{
    // Size and position are saved whether the dialog was accepted or cancelled.
    SaveDialogPlacement(this, m_profile, kPlacementSection);
}

void CListColSetupDlg::Fill()
{
    m_filling = true;
    m_list->clear();
    for (const ColumnSetupLine& line : m_setup.Lines()) {
        auto* item = new QListWidgetItem(line.name, m_list);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // Lines that are not enabled get no checkbox flag and grey text, but they stay selectable.
        if (line.enabled)
            flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
        if (!line.enabled)
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    // Signals are still ignored at this point, so callers follow Fill with ShowValues.
    m_list->setCurrentRow(m_setup.Selected());
    m_filling = false;
}

void CListColSetupDlg::ShowValues()
{
    m_filling = true;
    m_width->setText(m_setup.WidthText());
    m_freeze->setChecked(m_setup.Frozen());
    m_filling = false;
}

void CListColSetupDlg::OnCurrentRowChanged(int row)
{
    if (m_filling)
        return;
    m_setup.Select(row);
    ShowValues();
}

void CListColSetupDlg::OnItemChanged(QListWidgetItem* item)
{
    if (m_filling)
        return;
    const int row = m_list->row(item);
    // The setup may refuse a tick; the box is then reset to the setup's state while signals are
    // ignored.
    if (!m_setup.SetTicked(row, item->checkState() == Qt::Checked)) {
        m_filling = true;
        item->setCheckState(m_setup.Lines().value(row).ticked ? Qt::Checked : Qt::Unchecked);
        m_filling = false;
        return;
    }
    // Ticking a line makes it the selected one, as a click on its box does, and shows its values.
    if (m_list->currentRow() != row) {
        // setCurrentRow emits currentRowChanged, and its handler selects the row and shows its
        // values.
        m_list->setCurrentRow(row);
        return;
    }
    m_setup.Select(row);
    ShowValues();
}

void CListColSetupDlg::Move(bool up)
{
    // If the setup refuses the move, the widgets stay as they are.
    if (!(up ? m_setup.MoveUp() : m_setup.MoveDown()))
        return;
    // The list is rebuilt from the setup so the order and the selection follow the move.
    Fill();
    ShowValues();
}

void CListColSetupDlg::accept()
{
    // The spec is read from the setup only when OK is pressed.
    m_result = m_setup.Finish();
    QDialog::accept();
}
