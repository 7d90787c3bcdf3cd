/*
 * Asks for several lines of text and where the words go. The caller fills Settings() before exec,
 * and the first show copies them into the widgets, including a read-only mode for just showing
 * text. OK passes the edited text and the position index back to the settings. The window
 * placement is restored on construction and saved on destruction under one name.
 */
#include "gui/keywords/MultiRowEntryDlg.h"

#include "gui/widgets/DialogPlacement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kPlacementName = QStringLiteral("Multi Row Entry Dlg");
}

CMultiRowEntryDlg::CMultiRowEntryDlg(CProfile& profile, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_settings(profile)
{
    setObjectName(QStringLiteral("multiRowEntryDlg"));
    setWindowTitle(CMultiRowEntrySettings::DefaultTitle());
    setSizeGripEnabled(true);
    m_prompt = new QLabel(CMultiRowEntrySettings::DefaultPrompt(), this);
    m_prompt->setWordWrap(true);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("text"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // One keyword a line: Tab moves on to the buttons instead of typing a tab.
    m_edit->setTabChangesFocus(true);
    m_positionLabel = new QLabel(QStringLiteral("Please specify the word location"), this);
    m_position = new QComboBox(this);
    m_position->setObjectName(QStringLiteral("position"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_positionLabel);
    layout->addWidget(m_position);
    layout->addWidget(buttons);
    resize(460, 360);
    // Comes after resize, so a stored placement overrides the default size.
    RestoreDialogPlacement(this, profile, kPlacementName);
}

CMultiRowEntryDlg::~CMultiRowEntryDlg()
{
    // A dialog that was never shown does not overwrite the stored placement.
    if (m_prepared)
        SaveDialogPlacement(this, m_profile, kPlacementName);
}

void CMultiRowEntryDlg::showEvent(QShowEvent* event)
{
    if (!m_prepared)
        Prepare();
    QDialog::showEvent(event);
}

void CMultiRowEntryDlg::Prepare()
{
    m_prepared = true;
    // Large pastes are welcome, but not without bound.
    m_edit->setPlainText(m_settings.text.left(CMultiRowEntrySettings::kMaxTextLength));
    const ChoiceList choices = m_settings.PositionChoices();
    m_position->clear();
    m_position->addItems(choices.items);
    m_position->setCurrentIndex(choices.selected);
    m_position->setEnabled(choices.enabled);
    if (!m_settings.title.isEmpty())
        setWindowTitle(m_settings.title);
    if (!m_settings.prompt.isEmpty())
        m_prompt->setText(m_settings.prompt);
    // hidePosition hides both the label and the box, as when plain keywords are added.
    m_positionLabel->setVisible(!m_settings.hidePosition);
    m_position->setVisible(!m_settings.hidePosition);
    if (m_settings.readOnly) {
        // Read-only mode leaves one button, Close, which rejects the dialog, so the settings are
        // not updated.
        m_ok->setVisible(false);
        m_cancel->setText(QStringLiteral("Close"));
        m_edit->setReadOnly(true); // still selectable and scrollable
    }
    // The caret starts after any preset text, ready for more lines.
    m_edit->moveCursor(QTextCursor::End);
    m_edit->setFocus();
}

void CMultiRowEntryDlg::accept()
{
    // The text is cut to the same limit as on display. An empty position box gives index -1, which
    // is passed on as 0.
    m_settings.Accept(m_edit->toPlainText().left(CMultiRowEntrySettings::kMaxTextLength),
                      qMax(0, m_position->currentIndex()));
    QDialog::accept();
}
