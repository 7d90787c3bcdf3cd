#pragma once

#include <QString>

// What a long keyword operation reports while it walks a list: a text, a percentage after each
// entry and the user's cancel request. The GUI shows a progress window with a Cancel button (and
// keeps its own pace of repainting, since it is told about every entry); the command line and the
// tests use their own. Steps without progress (the duplicate sort) ask for a wait cursor instead.
class CKeywordProgress
{
public:
    virtual ~CKeywordProgress() = default;

    virtual void Begin(const QString& text) = 0;
    virtual void SetPercent(int percent) = 0;
    virtual bool IsCancelled() const = 0;
    virtual void End() = 0;
    virtual void BeginWait() {}
    virtual void EndWait() {}
    // An operation refused to start, and says why (the list is unchanged).
    virtual void Refused(const QString& reason) { Q_UNUSED(reason); }

    // After an entry: shows the percentage and tells whether to go on.
    bool Step(int percent)
    {
        SetPercent(percent);
        return !IsCancelled();
    }
};

// Progress that nobody watches and nobody cancels.
class CNoProgress : public CKeywordProgress
{
public:
    void Begin(const QString&) override {}
    void SetPercent(int) override {}
    bool IsCancelled() const override { return false; }
    void End() override {}
};

// Begin and End of one walk, also on early return.
class CProgressScope
{
public:
    CProgressScope(CKeywordProgress& progress, const QString& text) : m_progress(progress)
    {
        m_progress.Begin(text);
    }
    ~CProgressScope() { m_progress.End(); }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;

private:
    CKeywordProgress& m_progress;
};

namespace keywords {

// Percentage of done out of total, 0 for an empty total; 64-bit so that large texts do not overflow.
inline int PercentOf(qint64 done, qint64 total)
{
    return total > 0 ? static_cast<int>(done * 100 / total) : 0;
}

} // namespace keywords
