#pragma once

#include <QString>

// A queue entry is URL "::" term "::" type. It is split at the first "::" and then at the first
// "::" of the rest, so the type may hold "::" but the URL and the term may not.
struct LookupEntry
{
    QString url;
    QString term;
    QString type;
};

QString MakeLookupEntry(const QString& type, const QString& term, const QString& url);
LookupEntry SplitLookupEntry(const QString& entry);

// The job key a fetch carries: term "::::" type, or the non-empty one alone.
QString MakeJobKey(const QString& term, const QString& type);
// Term and type of a key split at its first "::::"; both empty when the key has none.
void SplitJobKey(const QString& key, QString& term, QString& type);
