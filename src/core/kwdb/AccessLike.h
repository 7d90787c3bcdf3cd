#pragma once

#include <QString>

struct sqlite3;

// LIKE as the keyword database has always meant it: "%" any run, "_" one character, "[abc]",
// "[!abc]" and "[a-z]" classes ("[[]" and "[]]" are literal brackets), letters compared without
// regard to case. An unclosed "[" makes the pattern invalid.
enum class LikeResult
{
    NoMatch,
    Match,
    BadPattern
};

namespace kwdb {

LikeResult AccessLikeMatch(const QString& pattern, const QString& text);

// The text as this LIKE compares it: every character case-folded, in all scripts.
QString FoldCase(const QString& text);

// Makes this LIKE the connection's LIKE operator, so filters and a user's own conditions match
// the same way. Returns false when SQLite refuses the function.
bool RegisterAccessLike(sqlite3* handle);

} // namespace kwdb
