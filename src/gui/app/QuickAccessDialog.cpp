/*
 * A dialog that lists the candidate actions as checkable rows the user can drag to reorder. The
 * constructor puts the shown commands first, in their order, and ticks only those. ChosenCommands
 * reads back the ticked rows from top to bottom, which is the new order of the bar.
 */
#include "gui/app/QuickAccessDialog.h"

#include "gui/app/CommandBar.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Holds each row's command number, which ChosenCommands reads back.
constexpr int kCommandRole = Qt::UserRole + 1;
}

CQuickAccessDialog::CQuickAccessDialog(const QList<QAction*>& candidates, const QList<int>& shown,
                                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("quickAccessDialog"));
    setWindowTitle(QStringLiteral("Customize Quick Access Toolbar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tick the commands the quick access bar shows:"), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("quickAccessList"));
    // Dragging rows within the list sets the order that ChosenCommands returns.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    // The shown commands first, in their order, then the others.
    QList<QAction*> ordered;
    // A shown command with no candidate action adds no row, and every action carrying that command
    // is placed here.
    for (int command : shown) {
        for (QAction* action : candidates) {
            if (CommandOfAction(action) == command)
                ordered.append(action);
        }
    }
    for (QAction* action : candidates) {
        if (!ordered.contains(action))
            ordered.append(action);
    }
    for (QAction* action : std::as_const(ordered)) {
        // The mnemonic markers are stripped from the caption, so "&Save" shows as "Save".
        auto* item = new QListWidgetItem(action->icon(), QString(action->text()).remove(u'&'), m_list);
        item->setData(kCommandRole, CommandOfAction(action));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Only commands in shown start ticked, so the unticked candidates follow after the ticked
        // ones.
        item->setCheckState(shown.contains(CommandOfAction(action)) ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(m_list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(340, 420);
}

QList<int> CQuickAccessDialog::ChosenCommands() const
{
    QList<int> commands;
    // Unticked rows are skipped, so a list with nothing ticked gives an empty result.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            commands.append(m_list->item(row)->data(kCommandRole).toInt());
    }
    return commands;
}
