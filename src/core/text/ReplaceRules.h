#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A fixed sequence of text rewrites applied in one pass. Each rule behaves exactly as if it ran
// over the whole output of the rule before it: a replacement replaces every non-overlapping
// occurrence from left to right (case-sensitive) and is never searched again by its own rule; a
// collapse turns every run of a character into one. The text streams through small buffers, so
// the cost is linear in the text however many rules there are.
class CReplaceRules
{
public:
    // At most kMaxRules rules, patterns at most kMaxPattern characters long.
    static constexpr size_t kMaxRules = 64;
    static constexpr qsizetype kMaxPattern = 16;

    CReplaceRules& Replace(QStringView pattern, QStringView replacement);
    CReplaceRules& Collapse(QChar c);

    qsizetype RuleCount() const { return static_cast<qsizetype>(m_rules.size()); }

    // The rewritten text; counts, when given, receives the number of replacements of each rule.
    QString Apply(QStringView text, std::vector<qsizetype>* counts = nullptr) const;
    // The same, reusing the text's memory when no rule makes the text longer.
    void ApplyInPlace(QString& text, std::vector<qsizetype>* counts = nullptr) const;

private:
    struct Rule
    {
        std::u16string pattern;
        std::u16string replacement;
        bool collapse = false;
    };
    class Runner;

    void AddRule(Rule rule);
    void Run(Runner& runner, QStringView text) const;
    // True when some character of the text may start work for a rule.
    bool Touches(QStringView text) const;
    // The rules for which c may start work (bit i for rule i).
    std::uint64_t StartMask(char16_t c) const;

    std::vector<Rule> m_rules;
    bool m_grows = false;
    std::array<std::uint64_t, 256> m_latinMasks{};
    std::vector<std::pair<char16_t, std::uint64_t>> m_otherMasks;
};
