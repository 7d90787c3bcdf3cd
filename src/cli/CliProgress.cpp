/*
 * Draws a one-line progress indicator on stderr using carriage returns. The line is rewritten at
 * most every 250 ms unless it is the final line, and it is erased on Finish or on destruction. The
 * widest line shown so far is remembered, so that shorter lines and Clear can blank what it leaves
 * behind.
 */
#include "cli/CliProgress.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kMinimumPauseMs = 250;

} // namespace

CCliProgress::CCliProgress(QTextStream& err, const QString& label)
    : m_err(err), m_label(label), m_terminal(isatty(fileno(stderr)) != 0)
{
}

CCliProgress::~CCliProgress()
{
    Clear();
}

void CCliProgress::Update(qint64 done, qint64 total)
{
    // Nothing is drawn for a total of 0, which would give no percentage.
    if (m_terminal && total > 0)
        Show(QStringLiteral("%1: %2/%3 (%4%)")
                 .arg(m_label)
                 .arg(done)
                 .arg(total)
                 .arg(keywords::PercentOf(done, total)),
             done >= total);
}

void CCliProgress::UpdatePercent(int percent, const QString& note)
{
    if (!m_terminal)
        return;
    QString line = QStringLiteral("%1: %2%").arg(m_label).arg(percent);
    if (!note.isEmpty())
        line += QStringLiteral(" (") + note + u')';
    Show(line, percent >= 100);
}

void CCliProgress::Show(const QString& line, bool last)
{
    // The timer starts invalid, so the first line is always shown.
    if (m_sinceShown.isValid() && m_sinceShown.elapsed() < kMinimumPauseMs && !last)
        return;
    m_sinceShown.start();
    // Spaces cover what a longer line before left over.
    m_err << '\r' << line << QString(qMax<qsizetype>(0, m_shownWidth - line.size()), u' ') << Qt::flush;
    m_shownWidth = qMax(m_shownWidth, line.size());
}

void CCliProgress::Finish(const QString& summary)
{
    Clear();
    m_err << summary << '\n' << Qt::flush;
}

void CCliProgress::Clear()
{
    if (m_shownWidth == 0)
        return;
    // This blanks the widest line and returns to the start, so the summary begins on a clean line.
    m_err << '\r' << QString(m_shownWidth, u' ') << '\r' << Qt::flush;
    m_shownWidth = 0;
}
