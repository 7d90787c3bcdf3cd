/*
 * Lays out an application-modal progress window in a grid: the text across two columns, the bar
 * beside the percentage label, and Cancel right-aligned below. Updates that would not change the
 * shown text or value are skipped. Busy mode gives the bar a 0..0 range for Qt's sweeping
 * indicator and hides the percentage, and percent updates are dropped while it lasts. Cancel and
 * Escape both go through reject, which disables the button and emits a request instead of closing.
 */
#include "gui/widgets/ProgressDlg.h"

#include "core/app/WebLinks.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

CProgressDlg::CProgressDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("progressDlg"));
    setWindowTitle(app::kProductName);
    setWindowModality(Qt::ApplicationModal);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("progressText"));
    m_text->setMinimumWidth(320);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_percent = new QLabel(QStringLiteral("0%"), this);
    m_percent->setObjectName(QStringLiteral("progressPercent"));
    m_percent->setMinimumWidth(40);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("progressCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &CProgressDlg::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_text, 0, 0, 1, 2);
    layout->addWidget(m_bar, 1, 0);
    layout->addWidget(m_percent, 1, 1);
    layout->addWidget(m_cancel, 2, 0, 1, 2, Qt::AlignRight);
}

void CProgressDlg::SetText(const QString& text)
{
    // "&&" in the operations' texts is a literal ampersand.
    const QString shown = QString(text).replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (m_text->text() != shown)
        m_text->setText(shown);
}

void CProgressDlg::SetPercent(int percent)
{
    // Values are clamped first, so 130 shows as 100% and -5 as 0%.
    percent = qBound(0, percent, 100);
    // While busy the call is dropped, not stored for later.
    if (!m_busy && m_bar->value() != percent) {
        m_bar->setValue(percent);
        m_percent->setText(QStringLiteral("%1%").arg(percent));
    }
}

void CProgressDlg::SetBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    // A 0..0 range is Qt's busy indicator; going back to 0..100 restores a measured bar.
    m_bar->setRange(0, busy ? 0 : 100);
    m_percent->setVisible(!busy);
}

void CProgressDlg::reject()
{
    // QDialog::reject is not called, so the window stays open until the operation closes it.
    m_cancel->setEnabled(false);
    Q_EMIT CancelRequested();
}
