#pragma once

#include "cli/CliProgress.h"
#include "core/kwdb/KwDbUi.h"

#include <QTextStream>
#include <cstdio>
#include <memory>

// The keyword database's questions on stderr, answered from stdin; messages go to stderr, and so
// does the progress of its long loops (on a terminal), under the verb's name.
class CliKwDbUi : public IKwDbUi
{
public:
    CliKwDbUi(QTextStream& err, const QString& verb) : m_err(err), m_verb(verb) {}
    std::optional<QString> AskText(const QString& title, const QString& prompt) override
    {
        m_err << title << ": " << prompt << " " << Qt::flush;
        QTextStream in(stdin);
        const QString line = in.readLine();
        if (line.isNull())
            return std::nullopt;
        return line;
    }
    void ShowMessage(const QString& text) override
    {
        m_progress.reset();
        m_err << text << "\n";
        m_told = true;
    }
    // True once the core has told the user something (a failure's reason, say).
    bool Told() const { return m_told; }

    void BeginProgress(const QString& title) override
    {
        m_progress = std::make_unique<CCliProgress>(m_err, m_verb);
        m_note = title;
    }
    void SetProgressTitle(const QString& title) override { m_note = title; }
    bool SetProgress(int percent) override
    {
        if (m_progress)
            m_progress->UpdatePercent(percent, m_note);
        return true;
    }
    void EndProgress() override { m_progress.reset(); }

private:
    QTextStream& m_err;
    QString m_verb;
    QString m_note;
    std::unique_ptr<CCliProgress> m_progress;
    bool m_told = false;
};
