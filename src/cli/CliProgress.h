#pragma once

#include "core/keywords/KeywordProgress.h"

#include <QElapsedTimer>
#include <QTextStream>

// Progress of long work on stderr: "LABEL: done/total (pp%)" rewritten in place, at most a few
// times a second, and only when stderr is a terminal (a log or a pipe gets no progress lines).
// Finish ends with the one-line summary, which is always written.
class CCliProgress
{
public:
    CCliProgress(QTextStream& err, const QString& label);
    ~CCliProgress();
    CCliProgress(const CCliProgress&) = delete;
    CCliProgress& operator=(const CCliProgress&) = delete;

    bool IsTerminal() const { return m_terminal; }
    void Update(qint64 done, qint64 total);
    // For work that tells only a percentage; the note says what it is at ("file.csv").
    void UpdatePercent(int percent, const QString& note = QString());
    void Finish(const QString& summary);

private:
    // Shows the line unless one was shown a moment ago (the last one is always shown).
    void Show(const QString& line, bool last);
    void Clear();

    QTextStream& m_err;
    QString m_label;
    bool m_terminal;
    QElapsedTimer m_sinceShown;
    qsizetype m_shownWidth = 0;
};

// The keyword operations report percentages; over a list of known size they become entries,
// otherwise they stay percentages.
class CCliKeywordProgress final : public CKeywordProgress
{
public:
    CCliKeywordProgress(CCliProgress& progress, qint64 entries) : m_progress(progress), m_entries(entries) {}
    void Begin(const QString&) override {}
    void SetPercent(int percent) override
    {
        if (m_entries > 0)
            m_progress.Update(m_entries * percent / 100, m_entries);
        else
            m_progress.UpdatePercent(percent);
    }
    bool IsCancelled() const override { return false; }
    void End() override {}
    // Why the operation refused to start; empty when it ran.
    void Refused(const QString& reason) override { m_refusal = reason; }
    const QString& Refusal() const { return m_refusal; }

private:
    CCliProgress& m_progress;
    qint64 m_entries;
    QString m_refusal;
};
