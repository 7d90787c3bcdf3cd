#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QHBoxLayout;

// A work view that holds no list of its own: its caption, what it is for, and buttons for the
// first steps.
class CViewPlaceholder : public QFrame
{
    Q_OBJECT
public:
    CViewPlaceholder(const QString& caption, const QString& note, QWidget* parent = nullptr);
    void SetNote(const QString& note);
    // A button under the note; the caller connects it.
    QPushButton* AddButton(const QString& text);

private:
    QLabel* m_note;
    QHBoxLayout* m_buttons;
};
