#pragma once

#include "core/lists/ListCopy.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// The progress window of long copies and exports: a title, a bar and Cancel.
class CListProgressDlg : public IListProgress
{
public:
    explicit CListProgressDlg(QWidget* parent) : m_parent(parent) {}
    ~CListProgressDlg() override;

    void Begin(const QString& title) override;
    bool Step(int percent) override;
    void End() override;

private:
    QWidget* m_parent;
    QPointer<QProgressDialog> m_dialog;
};
