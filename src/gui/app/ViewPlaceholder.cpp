/*
 * Builds a framed panel with a base-colour background, a large bold caption, a wrapped note and a
 * row of buttons, centred vertically by stretches. After construction only the note text can
 * change. AddButton slots each new button between the two stretches of the button row.
 */
#include "gui/app/ViewPlaceholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CViewPlaceholder::CViewPlaceholder(const QString& caption, const QString& note, QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    // One part of stretch above and two below places the content somewhat above the vertical
    // centre.
    layout->addStretch(1);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("viewCaption"));
    QFont font = title->font();
    // The caption is 1.8 times the label's default size, so a 9-point font becomes 16.2 points.
    font.setPointSizeF(font.pointSizeF() * 1.8);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    m_note = new QLabel(note, this);
    m_note->setObjectName(QStringLiteral("viewNote"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    m_buttons = new QHBoxLayout;
    // Two stretches with nothing between them yet; AddButton inserts buttons between them so the
    // row stays centred.
    m_buttons->addStretch(1);
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);
    layout->addStretch(2);
}

void CViewPlaceholder::SetNote(const QString& note)
{
    m_note->setText(note);
}

QPushButton* CViewPlaceholder::AddButton(const QString& text)
{
    auto* button = new QPushButton(text, this);
    // Inserting before the last item, the trailing stretch, keeps buttons in the order they were
    // added. The first button goes at index 1 of 2 items, and the next at index 2 of 3.
    m_buttons->insertWidget(m_buttons->count() - 1, button);
    return button;
}
