#pragma once

#include <QPlainTextEdit>

// A text pane the user can read, select and copy but not change.
class CReadOnlyEditView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CReadOnlyEditView(QWidget* parent = nullptr);
};
