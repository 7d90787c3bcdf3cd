/*
 * Implements CReplaceRules as a chain of streaming matchers, one per rule. Run splits the text
 * into runs of one character and hands each to Runner::Feed at rule 0; while every rule is idle,
 * characters no rule can start are copied straight out. Feed visits busy rules and rules the
 * character may start, in index order, and the first replacement rule it reaches takes the
 * character into its State. Whatever rule k emits or gives up goes on through Feed(k + 1, ...), so
 * rule k's output is rule k+1's input. Finish flushes the pending prefixes in rule order and
 * reports per-rule counts.
 */
#include "core/text/ReplaceRules.h"

#include <algorithm>
#include <bit>

// The state of one pass: per rule the characters that may still become a match (always a proper
// prefix of the rule's pattern), or for a collapse whether the last character was the collapsed
// one. Only rules that are busy or that c may start are visited for a character c.
class CReplaceRules::Runner
{
public:
    // With inPlace, the output overwrites the text being read; that is safe only when no rule
    // makes the text longer, as then the output never runs ahead of the input.
    Runner(const CReplaceRules& rules, QString* inPlace, qsizetype sizeHint)
        : m_owner(rules), m_states(rules.m_rules.size()), m_inPlace(inPlace)
    {
        // In place, output starts at the buffer's beginning and m_written stays behind the read
        // position: ApplyInPlace takes this path only when no replacement is longer than its
        // pattern, and pending characters only delay output.
        if (m_inPlace)
            m_data = m_inPlace->data();
        else
            m_out.reserve(sizeHint);
    }

    bool Idle() const { return m_busy == 0; }
    void AppendDirect(QStringView run)
    {
        if (!m_inPlace) {
            m_out += run;
            return;
        }
        // Move rather than copy, because in place the source and destination lie in the same
        // buffer and may overlap.
        std::char_traits<char16_t>::move(reinterpret_cast<char16_t*>(m_data + m_written), run.utf16(),
                                         run.size());
        m_written += run.size();
    }

    // Passes count copies of c on to the rules from index on.
    void Feed(size_t index, char16_t c, qsizetype count)
    {
        const std::vector<Rule>& rules = m_owner.m_rules;
        // Busy rules plus rules c may start, restricted to index and above; the guard covers index
        // 64, where a shift by 64 bits would be undefined. For example, index 2 clears bits 0 and
        // 1.
        std::uint64_t visit =
            index < kMaxRules ? (m_busy | m_owner.StartMask(c)) & (~std::uint64_t(0) << index) : 0;
        while (visit != 0) {
            const size_t k = static_cast<size_t>(std::countr_zero(visit));
            visit &= visit - 1;
            const Rule& rule = rules[k];
            State& state = m_states[k];
            if (rule.collapse) {
                // A collapse never holds characters: a repeat of its character while busy is
                // dropped, otherwise one copy passes on, so a run of three 'a' leaves one 'a'.
                const bool same = c == rule.pattern.front();
                if (same && IsBusy(k))
                    return;
                // The busy bit also keeps Run off its direct path, so the next character still
                // reaches this rule and clears the bit.
                SetBusy(k, same);
                if (same)
                    count = 1;
                continue;
            }
            if (state.length == 0 && c != rule.pattern.front())
                continue;
            // The first replacement rule that takes c owns it; later rules see c only through what
            // this rule passes on.
            PushRun(k, c, count);
            return;
        }
        if (m_inPlace) {
            std::fill(m_data + m_written, m_data + m_written + count, QChar(c));
            m_written += count;
            return;
        }
        if (count == 1) {
            m_out += QChar(c);
            return;
        }
        const qsizetype used = m_out.size();
        m_out.resize(used + count);
        std::fill(m_out.begin() + used, m_out.end(), QChar(c));
    }

    // The end of the text: what waits in each rule cannot match any more and moves on.
    QString Finish(std::vector<qsizetype>* counts)
    {
        // Flushing in index order lets what rule i gives up still pass through rules i+1 onward,
        // which are flushed after it; a pending prefix can no longer complete at the text's end.
        for (size_t i = 0; i < m_states.size(); ++i) {
            State& state = m_states[i];
            const auto pending = state.pending;
            const size_t length = std::exchange(state.length, 0);
            SetBusy(i, false);
            for (size_t k = 0; k < length; ++k)
                Feed(i + 1, pending[k], 1);
        }
        if (counts) {
            counts->clear();
            for (const State& state : m_states)
                counts->push_back(state.count);
        }
        if (m_inPlace) {
            // Replacements may shorten the text, so only the written part stays.
            m_inPlace->truncate(m_written);
            return QString();
        }
        return std::move(m_out);
    }

private:
    struct State
    {
        // Holds a proper prefix of the pattern, because a full match empties it at once.
        std::array<char16_t, kMaxPattern> pending{};
        size_t length = 0;
        qsizetype count = 0;
    };

    bool IsBusy(size_t k) const { return (m_busy >> k) & 1; }
    void SetBusy(size_t k, bool busy)
    {
        const std::uint64_t bit = std::uint64_t(1) << k;
        m_busy = busy ? (m_busy | bit) : (m_busy & ~bit);
    }

    // A run of one character into replacement rule k. Runs of the character a pattern starts with
    // (and does not continue with) pass as runs, so megabytes of one character stay cheap.
    void PushRun(size_t k, char16_t c, qsizetype count)
    {
        const Rule& rule = m_owner.m_rules[k];
        State& state = m_states[k];
        if (count > 1 && c == rule.pattern.front()) {
            // A one-character pattern with a replacement of at most one character handles the
            // whole run at once: "a" to "b" over 1000 'a' adds 1000 to count and feeds 1000 'b'.
            if (rule.pattern.size() == 1 && rule.replacement.size() <= 1) {
                state.count += count;
                if (!rule.replacement.empty())
                    Feed(k + 1, rule.replacement.front(), count);
                return;
            }
            // When the pattern's second character differs, only the last character of a run can
            // start a match. For pattern "ab" and four 'a' with nothing pending, three 'a' pass on
            // and one stays; with one 'a' already pending, that one and three new ones pass.
            if (rule.pattern.size() > 1 && rule.pattern[1] != c && state.length <= 1) {
                const qsizetype passed = state.length == 0 ? count - 1 : count;
                state.length = 1;
                state.pending[0] = c;
                SetBusy(k, true);
                Feed(k + 1, c, passed);
                return;
            }
        }
        for (qsizetype i = 0; i < count; ++i)
            Push(k, c);
    }

    void Push(size_t k, char16_t c)
    {
        const Rule& rule = m_owner.m_rules[k];
        State& state = m_states[k];
        const char16_t* pattern = rule.pattern.data();
        state.pending[state.length++] = c;
        // Drops characters from the front until pending is again a prefix of the pattern, passing
        // each dropped one on: with pattern "aab", pending "aa" plus 'a' gives "aaa", so one 'a'
        // passes and "aa" stays.
        while (state.length > 0) {
            const bool prefix =
                std::char_traits<char16_t>::compare(state.pending.data(), pattern, state.length) == 0;
            if (prefix && state.length == rule.pattern.size()) {
                // Pending is emptied before the replacement goes on, and the replacement goes only
                // to later rules, so this rule never searches it again.
                state.length = 0;
                ++state.count;
                SetBusy(k, false);
                for (const char16_t r : rule.replacement)
                    Feed(k + 1, r, 1);
                return;
            }
            if (prefix)
                break;
            const char16_t first = state.pending[0];
            std::char_traits<char16_t>::move(state.pending.data(), state.pending.data() + 1, --state.length);
            Feed(k + 1, first, 1);
        }
        SetBusy(k, state.length > 0);
    }

    const CReplaceRules& m_owner;
    std::vector<State> m_states;
    std::uint64_t m_busy = 0;
    QString m_out;
    QString* m_inPlace = nullptr;
    QChar* m_data = nullptr;
    qsizetype m_written = 0;
};

CReplaceRules& CReplaceRules::Replace(QStringView pattern, QStringView replacement)
{
    Q_ASSERT(pattern.size() <= kMaxPattern);
    if (pattern.isEmpty() || pattern.size() > kMaxPattern)
        return *this;
    AddRule(Rule{std::u16string(pattern.utf16(), pattern.size()),
                 std::u16string(replacement.utf16(), replacement.size()), false});
    return *this;
}

CReplaceRules& CReplaceRules::Collapse(QChar c)
{
    AddRule(Rule{std::u16string(1, c.unicode()), std::u16string(), true});
    return *this;
}

void CReplaceRules::AddRule(Rule rule)
{
    Q_ASSERT(m_rules.size() < kMaxRules);
    // Start and busy masks are 64 bits wide, so no rule is added beyond kMaxRules.
    if (m_rules.size() >= kMaxRules)
        return;
    const std::uint64_t bit = std::uint64_t(1) << m_rules.size();
    const char16_t first = rule.pattern.front();
    // Characters below 256 index a table; each other first character gets one list entry whose
    // bits are merged.
    if (first < 256) {
        m_latinMasks[first] |= bit;
    } else {
        auto known = std::find_if(m_otherMasks.begin(), m_otherMasks.end(),
                                  [first](const auto& entry) { return entry.first == first; });
        if (known == m_otherMasks.end())
            m_otherMasks.emplace_back(first, bit);
        else
            known->second |= bit;
    }
    // Set once any replacement is longer than its pattern; ApplyInPlace then copies instead.
    if (rule.replacement.size() > rule.pattern.size())
        m_grows = true;
    m_rules.push_back(std::move(rule));
}

std::uint64_t CReplaceRules::StartMask(char16_t c) const
{
    if (c < 256)
        return m_latinMasks[c];
    for (const auto& [character, mask] : m_otherMasks) {
        if (character == c)
            return mask;
    }
    return 0;
}

void CReplaceRules::Run(Runner& runner, QStringView text) const
{
    const QChar* data = text.data();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (runner.Idle()) {
            // With every rule idle, a stretch of characters no rule can start is copied in one
            // append.
            qsizetype end = i;
            while (end < size && StartMask(data[end].unicode()) == 0)
                ++end;
            runner.AppendDirect(text.mid(i, end - i));
            i = end;
            if (i == size)
                break;
        }
        const QChar c = data[i];
        // Identical characters go as one run, so a long run costs one Feed call and PushRun can
        // often handle it at once.
        qsizetype end = i + 1;
        while (end < size && data[end] == c)
            ++end;
        runner.Feed(0, c.unicode(), end - i);
        i = end;
    }
}

bool CReplaceRules::Touches(QStringView text) const
{
    return std::any_of(text.begin(), text.end(), [this](QChar c) { return StartMask(c.unicode()) != 0; });
}

QString CReplaceRules::Apply(QStringView text, std::vector<qsizetype>* counts) const
{
    // No character starts any rule, so the text stays as it is and every count is zero.
    if (!Touches(text)) {
        if (counts)
            counts->assign(m_rules.size(), 0);
        return text.toString();
    }
    Runner runner(*this, nullptr, text.size());
    Run(runner, text);
    return runner.Finish(counts);
}

void CReplaceRules::ApplyInPlace(QString& text, std::vector<qsizetype>* counts) const
{
    if (!Touches(text)) {
        if (counts)
            counts->assign(m_rules.size(), 0);
        return;
    }
    if (m_grows) {
        text = Apply(text, counts);
        return;
    }
    // Built before Run takes its view of text: data() in the constructor detaches a shared string,
    // so the view and the writes then address the same buffer.
    Runner runner(*this, &text, text.size());
    Run(runner, text);
    runner.Finish(counts);
}
