#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class CLookupQueue;
struct LookupResult;

// The engine look-ups of keywords that failed, kept per keyword until the engine answers: the
// windows show them on the keyword's row instead of a silently empty list.
class CResearchFailures : public QObject
{
    Q_OBJECT
public:
    explicit CResearchFailures(CLookupQueue& queue, QObject* parent = nullptr);

    // The error of the engine's last look-up of the keyword (case ignored); empty when it did not fail.
    QString Failure(const QString& keyword, const QString& engine) const;
    // "Google: error" lines of the keyword's failed engines, in engine order; empty when none failed.
    QString FailureText(const QString& keyword) const;
    bool HasFailure(const QString& keyword) const;

Q_SIGNALS:
    void Changed(const QString& keyword);

private:
    void OnRouted(const LookupResult& result);

    QHash<QString, QHash<int, QString>> m_failures; // case-folded keyword -> engine -> error
};
