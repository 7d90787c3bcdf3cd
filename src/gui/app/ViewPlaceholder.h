#pragma once

#include <QFrame>

class QLabel;

// Stands in the work area for a view that a later part of the program brings: its caption and
// what it will show.
class CViewPlaceholder : public QFrame
{
    Q_OBJECT
public:
    CViewPlaceholder(const QString& caption, const QString& note, QWidget* parent = nullptr);
    void SetNote(const QString& note);

private:
    QLabel* m_note;
};
