#pragma once

#include <QDialog>

class QListWidget;

// Chooses which commands the quick access bar holds, and in which order (the order of the list).
class CQuickAccessDialog : public QDialog
{
    Q_OBJECT
public:
    CQuickAccessDialog(const QList<QAction*>& candidates, const QList<int>& shown, QWidget* parent = nullptr);
    QList<int> ChosenCommands() const;
    QListWidget* List() const { return m_list; }

private:
    QListWidget* m_list;
};
