#pragma once

#include "core/web/LookupRequest.h"

#include <QString>

namespace web {

// The text form of a look-up, kept for files and routes: URL "::" term "::" type. It is split at
// the first "::" and then at the first "::" of the rest, so the type may hold "::" but the URL and
// the term may not. The flags of a split entry come from its type (LookupRequest::ForType).
QString MakeLookupEntry(const QString& type, const QString& term, const QString& url);
QString MakeLookupEntry(const LookupRequest& request);
LookupRequest SplitLookupEntry(const QString& entry);

// The job key a fetch carries: term "::::" type, or the non-empty one alone.
QString MakeJobKey(const QString& term, const QString& type);
// Term and type of a key split at its first "::::"; both empty when the key has none.
void SplitJobKey(const QString& key, QString& term, QString& type);

} // namespace web
