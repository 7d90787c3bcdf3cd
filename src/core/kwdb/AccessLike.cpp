/*
 * Provides a case-insensitive LIKE where "%" matches any run, "_" matches one character, and
 * "[...]" is a class with ranges and "!" negation, and registers it as SQLite's two-argument
 * like(). Patterns and texts are turned into case-folded code points. Compile turns a pattern into
 * Tokens, and Match walks the text, going back to the last "%" on a mismatch. LikeFunction keeps
 * the compiled pattern with the SQLite statement. AccessLikeMatch and FoldCase offer the same
 * folding and matching for QString callers.
 */
#include "core/kwdb/AccessLike.h"
#include "core/text/AsciiText.h"

#include <QChar>
#include <QList>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

struct ClassRange
{
    // Both ends are inclusive; a single character is stored with low equal to high.
    char32_t low;
    char32_t high;
};

// One pattern element: a literal, "_", "%" or a bracket class.
struct Token
{
    enum Kind
    {
        Literal,
        AnyOne,
        AnyRun,
        Class
    };
    explicit Token(Kind k) : kind(k) {}
    Kind kind;
    // Only a Literal uses ch, and only a Class uses negated and ranges.
    char32_t ch = 0;
    bool negated = false;
    std::vector<ClassRange> ranges;
};

char32_t Fold(char32_t c)
{
    // Each code point is folded on its own, ASCII through FoldAscii and the rest through
    // QChar::toCaseFolded.
    if (c < 0x80)
        return text::FoldAscii(char16_t(c));
    return QChar::toCaseFolded(c);
}

// Decodes UTF-8 (SQLite's text form) into folded code points; a bad byte stands for itself.
void DecodeFolded(const unsigned char* s, int length, std::vector<char32_t>& out)
{
    out.clear();
    int i = 0;
    while (i < length) {
        const unsigned char b = s[i];
        // The lead byte gives the number of continuation bytes; stray continuation bytes and bytes
        // from 0xF8 up count as single characters. For example, C3 A9 gives extra 1 and c = 0x03,
        // and then (0x03 << 6) | 0x29 = 0xE9.
        int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC0 && b < 0xE0 ? 1 : 0;
        char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= length || (s[i + k] & 0xC0) != 0x80) {
                // On a truncated or broken sequence only the lead byte is used, and the bytes
                // after it are decoded afresh.
                c = b;
                extra = 0;
                break;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        out.push_back(Fold(c));
        i += 1 + extra;
    }
}

void ToFolded(const QString& text, std::vector<char32_t>& out)
{
    out.clear();
    for (const char32_t c : text.toUcs4())
        out.push_back(Fold(c));
}

// Compiles a folded pattern; false for an unclosed bracket.
bool Compile(const std::vector<char32_t>& p, std::vector<Token>& tokens)
{
    tokens.clear();
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == '%') {
            // Runs of "%" become one AnyRun, so "%%a" compiles like "%a".
            if (tokens.empty() || tokens.back().kind != Token::AnyRun)
                tokens.push_back(Token(Token::AnyRun));
        } else if (c == '_') {
            tokens.push_back(Token(Token::AnyOne));
        } else if (c == '[') {
            Token token(Token::Class);
            size_t j = i + 1;
            // "!" negates only when it comes right after "[".
            if (j < p.size() && p[j] == '!') {
                token.negated = true;
                ++j;
            }
            // The first character of a class is literal, so "[]]" and "[[]" name brackets.
            bool first = true;
            for (; j < p.size() && (first || p[j] != ']'); ++j) {
                first = false;
                // For example, "[a-c]" gives the range a..c. In "[a-]" the "-" is followed by "]",
                // so both "a" and "-" are taken as literals.
                if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
                    token.ranges.push_back({p[j], p[j + 2]});
                    j += 2;
                } else {
                    token.ranges.push_back({p[j], p[j]});
                }
            }
            // An unclosed "[", such as in "[ab", makes the whole pattern invalid.
            if (j >= p.size())
                return false;
            // i now points at the closing "]", which the loop's ++i steps past.
            i = j;
            tokens.push_back(std::move(token));
        } else {
            Token token(Token::Literal);
            token.ch = c;
            tokens.push_back(std::move(token));
        }
    }
    return true;
}

bool MatchOne(const Token& token, char32_t c)
{
    switch (token.kind) {
    case Token::Literal:
        return token.ch == c;
    case Token::AnyOne:
        return true;
    case Token::Class: {
        bool in = false;
        for (const ClassRange& r : token.ranges) {
            if (c >= r.low && c <= r.high) {
                in = true;
                break;
            }
        }
        // A negated class matches the characters that are in none of its ranges.
        return in != token.negated;
    }
    case Token::AnyRun:
        break;
    }
    return false;
}

// Moves s to the next character that can start the literal after a "%": most candidate
// positions of a "%word%" scan end here without entering the general walk.
template <typename Char>
size_t SkipTo(const std::vector<Token>& tokens, size_t t, const Char* text, size_t s, size_t length)
{
    // Only a literal after the "%" allows skipping ahead; otherwise s is returned unchanged.
    if (t >= tokens.size() || tokens[t].kind != Token::Literal)
        return s;
    const char32_t ch = tokens[t].ch;
    while (s < length && Fold(text[s]) != ch)
        ++s;
    return s;
}

// Every token but "%" takes exactly one character, so the classic walk that returns to the last
// "%" is enough. Text is read through Fold, so ASCII bytes can be matched without decoding.
template <typename Char> bool Match(const std::vector<Token>& tokens, const Char* text, size_t length)
{
    size_t t = 0;
    size_t s = 0;
    size_t starToken = SIZE_MAX;
    size_t starText = 0;
    // Take "%ab" on "aab". The "%" skips to s = 0, "a" matches, then "b" fails against "a". The
    // walk goes back to the token after "%" and skips from position 1. It then matches "a" and "b"
    // at positions 1 and 2, so the result is true.
    while (s < length) {
        if (t < tokens.size() && tokens[t].kind == Token::AnyRun) {
            starToken = t++;
            s = SkipTo(tokens, t, text, s, length);
            starText = s;
        } else if (t < tokens.size() && MatchOne(tokens[t], Fold(text[s]))) {
            ++t;
            ++s;
        } else if (starToken != SIZE_MAX) {
            t = starToken + 1;
            s = SkipTo(tokens, t, text, starText + 1, length);
            starText = s;
        } else {
            return false;
        }
    }
    // Trailing "%" tokens match an empty rest. Any other token left over means no match.
    while (t < tokens.size() && tokens[t].kind == Token::AnyRun)
        ++t;
    return t == tokens.size();
}

bool IsAscii(const unsigned char* s, int length)
{
    for (int i = 0; i < length; ++i) {
        if (s[i] >= 0x80)
            return false;
    }
    return true;
}

struct CompiledPattern
{
    bool valid = false;
    std::vector<Token> tokens;
};

void DeletePattern(void* p)
{
    delete static_cast<CompiledPattern*>(p);
}

// like(pattern, text): SQLite passes the pattern first. The compiled pattern is kept with the
// statement, so a scan compiles it once.
void LikeFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // NULL, as for any comparison with NULL
    // The cache is slot 0, tied to the pattern argument. When the pattern changes, SQLite discards
    // the cache and the pattern is compiled again.
    auto* pattern = static_cast<CompiledPattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<CompiledPattern> fresh;
    if (!pattern) {
        fresh = std::make_unique<CompiledPattern>();
        std::vector<char32_t> folded;
        DecodeFolded(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), folded);
        fresh->valid = Compile(folded, fresh->tokens);
        pattern = fresh.get();
    }
    if (!pattern->valid) {
        // An invalid pattern is cached too, so each later row reports the error without compiling
        // again.
        sqlite3_result_error(context, "Invalid pattern string", -1);
    } else {
        const unsigned char* bytes = sqlite3_value_text(argv[1]);
        const int length = sqlite3_value_bytes(argv[1]);
        bool matched;
        // For ASCII text the bytes are matched directly, with no decoding.
        if (IsAscii(bytes, length)) {
            matched = Match(pattern->tokens, bytes, size_t(length));
        } else {
            // The decode buffer is reused across rows on each thread.
            thread_local std::vector<char32_t> text;
            DecodeFolded(bytes, length, text);
            matched = Match(pattern->tokens, text.data(), text.size());
        }
        sqlite3_result_int(context, matched ? 1 : 0);
    }
    if (fresh)
        sqlite3_set_auxdata(context, 0, fresh.release(), DeletePattern);
}

} // namespace

namespace kwdb {

LikeResult AccessLikeMatch(const QString& pattern, const QString& text)
{
    std::vector<char32_t> p;
    std::vector<char32_t> t;
    std::vector<Token> tokens;
    ToFolded(pattern, p);
    if (!Compile(p, tokens))
        return LikeResult::BadPattern;
    ToFolded(text, t);
    return Match(tokens, t.data(), t.size()) ? LikeResult::Match : LikeResult::NoMatch;
}

QString FoldCase(const QString& text)
{
    std::vector<char32_t> folded;
    ToFolded(text, folded);
    // This gives the same folding the matcher uses, as a QString.
    return QString::fromUcs4(folded.data(), qsizetype(folded.size()));
}

bool RegisterAccessLike(sqlite3* handle)
{
    if (!handle)
        return false;
    // SQL's "x LIKE y" calls like(y, x) with two arguments, so this replaces LIKE on this
    // connection. LIKE with ESCAPE calls the three-argument like(), which is left unchanged.
    return sqlite3_create_function(handle, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   LikeFunction, nullptr, nullptr) == SQLITE_OK;
}

} // namespace kwdb
