/*
 * Parses a SearXNG JSON answer in one forward pass, keeping only the results, their count, the
 * answers, infoboxes, suggestions and unresponsive engines. CJsonScan is a cursor over the text;
 * each reader function expects the cursor at the start of its value, consumes exactly that value
 * and returns false on malformed text. Read walks the top object key by key, hands each known
 * key's value to its reader and skips the rest. Any failure anywhere makes Read return an empty
 * SearxAnswer whose isAnswer is false, so callers never see a half-read answer.
 */
#include "core/research/SearxAnswer.h"

namespace {

// A reader of JSON text that keeps nothing it is not asked for. Every value is read once, so it is
// linear in the text; nesting deeper than kDeepest is refused rather than followed down the stack.
class CJsonScan
{
public:
    explicit CJsonScan(QStringView text) : m_text(text) {}

    // Whitespace is skipped first, so text followed only by spaces or newlines still counts as
    // ended.
    bool AtEnd()
    {
        SkipSpace();
        return m_at == m_text.size();
    }

    // Take and Peek skip whitespace before comparing, so no caller skips it itself; Take consumes
    // the character only on a match.
    bool Take(char16_t c)
    {
        SkipSpace();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool Peek(char16_t c)
    {
        SkipSpace();
        return m_at < m_text.size() && m_text[m_at] == c;
    }

    // A string; its text into out when out is given.
    bool String(QString* out)
    {
        if (!Take(u'"'))
            return false;
        for (;;) {
            const qsizetype from = m_at;
            // Plain characters are copied in runs between escapes; a raw control character below
            // 0x20, which JSON forbids inside strings, or the end of the text stops the run and
            // fails.
            while (m_at < m_text.size() && m_text[m_at] != u'"' && m_text[m_at] != u'\\' &&
                   m_text[m_at].unicode() >= 0x20)
                ++m_at;
            if (out)
                out->append(m_text.mid(from, m_at - from));
            if (m_at >= m_text.size() || m_text[m_at].unicode() < 0x20)
                return false;
            // The character that stopped the run is either the closing quote or a backslash, and
            // it is consumed here either way.
            if (m_text[m_at++] == u'"')
                return true;
            if (!Escape(out))
                return false;
        }
    }

    // A number; its value into out when out is given.
    bool Number(double* out)
    {
        SkipSpace();
        const qsizetype from = m_at;
        while (m_at < m_text.size() && QStringView(u"+-0123456789.eE").contains(m_text[m_at]))
            ++m_at;
        bool ok = false;
        const double value = m_text.mid(from, m_at - from).toDouble(&ok);
        if (ok && out)
            *out = value;
        return ok;
    }

    // Any value, kept nowhere.
    bool SkipValue(int depth = 0)
    {
        // The depth bound stops recursion on nested arrays and objects; callers pass the depth of
        // the value they skip.
        if (depth > kDeepest)
            return false;
        SkipSpace();
        if (m_at >= m_text.size())
            return false;
        const QChar c = m_text[m_at];
        if (c == u'"')
            return String(nullptr);
        if (c == u'{') {
            // After "{" each member is a string key, a colon and a value; a trailing comma fails
            // because String then finds no quote.
            ++m_at;
            if (Take(u'}'))
                return true;
            do {
                if (!String(nullptr) || !Take(u':') || !SkipValue(depth + 1))
                    return false;
            } while (Take(u','));
            return Take(u'}');
        }
        if (c == u'[') {
            ++m_at;
            if (Take(u']'))
                return true;
            do {
                if (!SkipValue(depth + 1))
                    return false;
            } while (Take(u','));
            return Take(u']');
        }
        // The literals match by prefix: "nullx" consumes "null" and leaves "x" for the caller's
        // next Take to fail on.
        for (const QStringView word : {QStringView(u"true"), QStringView(u"false"), QStringView(u"null")}) {
            if (m_text.mid(m_at).startsWith(word)) {
                m_at += word.size();
                return true;
            }
        }
        return Number(nullptr);
    }

private:
    static constexpr int kDeepest = 512;

    void SkipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == u' ' || m_text[m_at] == u'\n' ||
                                        m_text[m_at] == u'\r' || m_text[m_at] == u'\t'))
            ++m_at;
    }

    bool Escape(QString* out)
    {
        if (m_at >= m_text.size())
            return false;
        const char16_t c = m_text[m_at++].unicode();
        // The two tables are parallel: the escape letter at index i gives the character at the
        // same index, so "n" gives a newline. The terminating zero ends the loop.
        static constexpr char16_t kFrom[] = u"\"\\/bfnrt";
        static constexpr char16_t kTo[] = u"\"\\/\b\f\n\r\t";
        for (size_t i = 0; kFrom[i]; ++i) {
            if (c == kFrom[i]) {
                if (out)
                    out->append(QChar(kTo[i]));
                return true;
            }
        }
        if (c != u'u' || m_at + 4 > m_text.size())
            return false;
        bool ok = false;
        const ushort unit = m_text.mid(m_at, 4).toUShort(&ok, 16);
        if (!ok)
            return false;
        m_at += 4;
        if (out)
            out->append(QChar(unit));
        return true;
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

// The names of an object's strings that go into an entry's url, title and content.
struct EntryKeys
{
    // The default names fit result objects; Read passes other names for answers, infoboxes and
    // suggestions, and a name left empty can only match an empty key.
    QLatin1StringView url = QLatin1StringView("url");
    QLatin1StringView title = QLatin1StringView("title");
    QLatin1StringView content = QLatin1StringView("content");
};

// One result object: its "url", "title" and "content" strings (other values passed over).
bool ReadEntry(CJsonScan& scan, SearxAnswer::Entry* entry, const EntryKeys& keys = EntryKeys())
{
    // Without an entry every member is only checked and skipped. A repeated wanted key keeps its
    // last string, because the target is cleared first; a non-string value leaves the field as it
    // was.
    if (!scan.Take(u'{'))
        return false;
    if (scan.Take(u'}'))
        return true;
    do {
        QString key;
        if (!scan.String(&key) || !scan.Take(u':'))
            return false;
        QString* target = nullptr;
        if (entry && key == keys.url)
            target = &entry->url;
        else if (entry && key == keys.title)
            target = &entry->title;
        else if (entry && key == keys.content)
            target = &entry->content;
        if (target && scan.Peek(u'"')) {
            target->clear();
            if (!scan.String(target))
                return false;
        } else if (!scan.SkipValue(1)) {
            return false;
        }
    } while (scan.Take(u','));
    return scan.Take(u'}');
}

bool ReadResults(CJsonScan& scan, bool withEntries, QList<SearxAnswer::Entry>& entries)
{
    entries.clear();
    if (!scan.Take(u'['))
        return false;
    if (scan.Take(u']'))
        return true;
    do {
        // Items of the results array that are not objects are skipped and add no entry.
        if (!scan.Peek(u'{')) {
            if (!scan.SkipValue(1))
                return false;
            continue;
        }
        SearxAnswer::Entry entry;
        // Without entries the objects are still checked for syntax but nothing is kept, so the
        // list stays empty.
        if (!ReadEntry(scan, withEntries ? &entry : nullptr))
            return false;
        if (withEntries)
            entries.append(std::move(entry));
    } while (scan.Take(u','));
    return scan.Take(u']');
}

// An array of strings or objects: a string is an entry's title, an object is read by the keys.
bool ReadFeatureEntries(CJsonScan& scan, const EntryKeys& keys, QList<SearxAnswer::Entry>& entries)
{
    entries.clear();
    // A value that is not an array is skipped whole and leaves no entries without failing the
    // answer; the same holds for the unresponsive engines below.
    if (!scan.Take(u'['))
        return scan.SkipValue(1);
    if (scan.Take(u']'))
        return true;
    do {
        SearxAnswer::Entry entry;
        if (scan.Peek(u'"')) {
            if (!scan.String(&entry.title))
                return false;
        } else if (scan.Peek(u'{')) {
            if (!ReadEntry(scan, &entry, keys))
                return false;
        } else if (!scan.SkipValue(1)) {
            return false;
        }
        // Items with a blank title are dropped: an empty string, or an object lacking the title
        // key.
        if (!entry.title.trimmed().isEmpty())
            entries.append(std::move(entry));
    } while (scan.Take(u','));
    return scan.Take(u']');
}

// [["google", "Suspended: CAPTCHA"], ...]: the strings of each inner array, other values passed over.
bool ReadUnresponsive(CJsonScan& scan, QList<std::pair<QString, QString>>& engines)
{
    engines.clear();
    if (!scan.Take(u'['))
        return scan.SkipValue(1);
    if (scan.Take(u']'))
        return true;
    do {
        // Items that are not arrays are skipped. Inside an inner array a non-string value counts
        // as empty text, so ["google", 3] gives ("google", ""), and a lone name gets an empty
        // reason from value(1).
        if (!scan.Take(u'[')) {
            if (!scan.SkipValue(1))
                return false;
            continue;
        }
        QStringList texts;
        if (!scan.Take(u']')) {
            do {
                QString text;
                if (scan.Peek(u'"') ? !scan.String(&text) : !scan.SkipValue(2))
                    return false;
                texts.append(text);
            } while (scan.Take(u','));
            if (!scan.Take(u']'))
                return false;
        }
        if (!texts.isEmpty())
            engines.append({texts.value(0), texts.value(1)});
    } while (scan.Take(u','));
    return scan.Take(u']');
}

} // namespace

SearxAnswer SearxAnswer::Read(QStringView text, bool withEntries)
{
    SearxAnswer answer;
    // Only text whose very first character is "{" is read; leading whitespace already gives an
    // empty answer.
    if (!text.startsWith(u'{'))
        return answer;
    CJsonScan scan(text);
    scan.Take(u'{');
    bool hasResults = false;
    if (!scan.Take(u'}')) {
        do {
            QString key;
            if (!scan.String(&key) || !scan.Take(u':'))
                return {};
            if (key == QLatin1StringView("results")) {
                // The page counts as an answer only when some "results" key holds an array; a
                // later "results" with another value sets this back to false.
                hasResults = scan.Peek(u'[');
                if (hasResults ? !ReadResults(scan, withEntries, answer.entries) : !scan.SkipValue(1))
                    return {};
            } else if (key == QLatin1StringView("number_of_results")) {
                // The count is reset first, so a string, object, array or literal in its place
                // leaves 0, which ReadSearxResultCount turns into -1.
                answer.numberOfResults = 0.0;
                if (scan.Peek(u'"') || scan.Peek(u'{') || scan.Peek(u'[') || scan.Peek(u't') ||
                    scan.Peek(u'f') || scan.Peek(u'n')) {
                    if (!scan.SkipValue(1))
                        return {};
                } else if (!scan.Number(&answer.numberOfResults)) {
                    return {};
                }
            } else if (withEntries && key == QLatin1StringView("answers")) {
                // Answers take their title from "answer"; infoboxes below map "id" to the url and
                // "infobox" to the title. These three keys are read only with entries; otherwise
                // the final branch skips them.
                if (!ReadFeatureEntries(scan, {QLatin1StringView("url"), QLatin1StringView("answer"), {}},
                                        answer.answers))
                    return {};
            } else if (withEntries && key == QLatin1StringView("infoboxes")) {
                if (!ReadFeatureEntries(
                        scan,
                        {QLatin1StringView("id"), QLatin1StringView("infobox"), QLatin1StringView("content")},
                        answer.infoboxes))
                    return {};
            } else if (withEntries && key == QLatin1StringView("suggestions")) {
                QList<Entry> suggestions;
                if (!ReadFeatureEntries(scan, {{}, QLatin1StringView("title"), {}}, suggestions))
                    return {};
                // Only the trimmed titles are kept; blank suggestions were already dropped by
                // ReadFeatureEntries.
                answer.suggestions.clear();
                for (const Entry& suggestion : suggestions)
                    answer.suggestions.append(suggestion.title.trimmed());
            } else if (key == QLatin1StringView("unresponsive_engines")) {
                if (!ReadUnresponsive(scan, answer.unresponsive))
                    return {};
            } else if (!scan.SkipValue(1)) {
                return {};
            }
        } while (scan.Take(u','));
        if (!scan.Take(u'}'))
            return {};
    }
    // Text after the closing brace, or an object without a results array, gives an empty answer.
    if (!scan.AtEnd() || !hasResults)
        return {};
    answer.isAnswer = true;
    if (!withEntries)
        answer.entries.clear();
    return answer;
}
