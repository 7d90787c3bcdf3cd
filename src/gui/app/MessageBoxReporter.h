#pragma once

#include "core/tables/ArchiveReporter.h"

class QWidget;

// Tells the user about a broken file in a message box, once per distinct text in a row, so a
// large damaged file does not open hundreds of boxes.
class CMessageBoxReporter : public IArchiveReporter
{
public:
    void SetParent(QWidget* parent) { m_parent = parent; }
    void Report(const QString& text) override;

private:
    QWidget* m_parent = nullptr;
    QString m_lastText;
};
