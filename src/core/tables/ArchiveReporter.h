#pragma once

#include <QString>
#include <QStringList>

// Where the failures met while reading a file are told to the user: a message box in the GUI,
// standard error in the command line, a list in tests.
class IArchiveReporter
{
public:
    virtual ~IArchiveReporter() = default;
    virtual void Report(const QString& text) = 0;
};

// Keeps the texts in order, for tests and for callers that show them later.
class CArchiveReportList : public IArchiveReporter
{
public:
    void Report(const QString& text) override { m_texts.append(text); }
    const QStringList& Texts() const { return m_texts; }
    void ClearTexts() { m_texts.clear(); }

private:
    QStringList m_texts;
};
