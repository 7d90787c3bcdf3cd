#pragma once

#include "core/keywords/KeywordProgress.h"
#include "core/keywords/UndoStringArray.h"

#include <QList>
#include <QString>
#include <QStringList>

// Records what an operation reports and presses Cancel after a given number of steps.
class ScriptedProgress : public CKeywordProgress
{
public:
    explicit ScriptedProgress(int cancelAfterSteps = -1) : m_cancelAfter(cancelAfterSteps) {}

    void Begin(const QString& text) override { texts.append(text); }
    void SetPercent(int percent) override { percents.append(percent); }
    bool IsCancelled() const override { return m_cancelAfter >= 0 && percents.size() >= m_cancelAfter; }
    void End() override { ++ended; }
    void BeginWait() override { ++waits; }
    void Refused(const QString& reason) override { refusals.append(reason); }

    QStringList texts;
    QList<int> percents;
    QStringList refusals;
    int ended = 0;
    int waits = 0;

private:
    int m_cancelAfter;
};

inline QStringList Lines(const char* text)
{
    return QString::fromUtf8(text).split(u'|');
}

// A list holding the entries with one snapshot of them, as a loaded project's list is.
inline CUndoStringArray LoadedList(const QStringList& entries)
{
    CUndoStringArray list;
    list.SetEntries(entries);
    list.SaveSnapshot();
    return list;
}
