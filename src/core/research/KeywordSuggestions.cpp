#include "core/research/KeywordSuggestions.h"

#include "core/keywords/KeywordText.h"
#include "core/research/ReaderText.h"
#include "core/text/AsciiText.h"
#include "core/text/HtmlText.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <vector>

namespace research {

const QString kSuggestionStopWords = QStringLiteral(
    " while more said similar cached per _ co inc edu including I'm than says reported based com net org 000 "
    "why llc us into let's 's s' 't 00 don't their his them they have ltd doesn't does its too im en und la "
    "de at "
    "where how can from so will was any did be has that this my you with our your get want we up if all not "
    "as "
    "also do no me only in an is for are the but i or to and of it he she her his on \u2022 by 0 1 2 3 4 5 6 "
    "7 8 9 "
    "a b c d e f g h i j k l m n o p q r s t u v w x y z $ #183 nbsp ,");

QString ToTitleCase(const QString& text)
{
    QString result = text;
    QChar* const data = result.data(); // one copy, then written in place
    for (qsizetype i = 0; i < result.size(); ++i) {
        const bool wordStart = i == 0 || data[i - 1] == QLatin1Char(' ');
        const char16_t c = data[i].unicode();
        if (c < 0x80) // ASCII, nearly every character of a result page, without the tables
            data[i] = QChar(wordStart ? (c >= u'a' && c <= u'z' ? c - 32 : c) : text::FoldAscii(c));
        else
            data[i] = wordStart ? data[i].toUpper() : data[i].toLower();
    }
    return result;
}

namespace {

QStringView WithoutOuterApostrophes(QStringView word)
{
    qsizetype begin = 0;
    qsizetype end = word.size();
    while (begin < end && word.at(begin) == QLatin1Char('\''))
        ++begin;
    while (end > begin && word.at(end - 1) == QLatin1Char('\''))
        --end;
    return word.sliced(begin, end - begin);
}

void CollectTextPhrases(PhraseLists& lists, const QString& text, bool isTitle)
{
    const QString titled = ToTitleCase(text);
    // The words are views of the title-cased text: only the phrases kept are allocated.
    QVarLengthArray<QStringView, 64> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= titled.size(); ++i) {
        const bool cut = i == titled.size() || titled[i] == QLatin1Char(' ') || titled[i] == QLatin1Char(',');
        if (!cut) {
            if (start < 0)
                start = i;
        } else if (start >= 0) {
            words.append(QStringView(titled).sliced(start, i - start));
            start = -1;
        }
    }
    // The longest phrase that ends at a word, written once; the shorter ones are its tails.
    QString phrase;
    for (qsizetype d = 0; d < words.size(); ++d) {
        const QStringView w = WithoutOuterApostrophes(words[d]);
        if (!w.isEmpty())
            lists[0].append(w);
        if (d < 1)
            continue;
        const qsizetype longest = qMin(d + 1, qsizetype(isTitle ? 4 : 3));
        phrase.resize(0);
        for (qsizetype k = longest - 1; k >= 1; --k) {
            phrase += words[d - k];
            phrase += QLatin1Char(' ');
        }
        phrase += w;
        // Words cut at space and comma only: each phrase repeats a word when the shorter one did
        // or its first word is among the others. Other separators leave it to HasRepeatedWord.
        const bool plainWords = !std::any_of(phrase.cbegin(), phrase.cend(), [](QChar c) {
            return c == u';' || c == u'\r' || c == u'\n' || c == u'\t';
        });
        bool repeated = false;
        qsizetype length = w.size();
        for (qsizetype k = 1; k < longest; ++k) {
            const QStringView first = words[d - k];
            length += first.size() + 1;
            const QStringView tail = QStringView(phrase).last(length);
            if (plainWords) {
                for (qsizetype j = k - 1; j >= 1 && !repeated; --j)
                    repeated = text::EqualsAsciiNoCase(first, words[d - j]);
                repeated = repeated || (!w.isEmpty() && text::EqualsAsciiNoCase(first, w));
            } else {
                repeated = text::HasRepeatedWord(tail);
            }
            if (!repeated)
                lists[size_t(k)].append(tail);
        }
    }
}

} // namespace

void CollectPhrases(PhraseLists& lists, const QString& title, const QString& snippet)
{
    CollectTextPhrases(lists, title, true);
    CollectTextPhrases(lists, snippet, false);
}

namespace {

// The stop words, case-folded: a word is one when its folded form is in the set.
const QSet<QString>& FoldedStopWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> folded;
        for (const QString& word : kSuggestionStopWords.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            folded.insert(word.toCaseFolded());
        return folded;
    }();
    return words;
}

} // namespace

namespace {

QList<QStringView> WordsOf(QStringView text)
{
    QList<QStringView> words;
    for (const QStringView word : text.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(word);
    return words;
}

// The test of IsRejectedPhrase with the keyword split once; folded is room for a folded word.
bool IsRejected(QStringView phrase, const QList<QStringView>& keywordWords, QString& folded)
{
    for (const QStringView word : phrase.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool isKeywordWord = std::any_of(keywordWords.begin(), keywordWords.end(), [&](QStringView k) {
            return k.compare(word, Qt::CaseInsensitive) == 0;
        });
        if (isKeywordWord)
            continue;
        if (word.size() == 1)
            return true;
        folded.resize(0);
        if (std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            for (const QChar c : word)
                folded += QChar(text::FoldAscii(c.unicode()));
        } else {
            folded = word.toString().toCaseFolded();
        }
        if (FoldedStopWords().contains(folded))
            return true;
    }
    return false;
}

} // namespace

bool IsRejectedPhrase(const QString& phrase, const QString& keyword)
{
    QString folded;
    return IsRejected(phrase, WordsOf(keyword), folded);
}

namespace {

// Appends the case-folded text; ASCII, the common case, without a temporary string.
void AppendFolded(QString& folded, QStringView text)
{
    const qsizetype at = folded.size();
    folded.resize(at + text.size());
    char16_t seen = 0;
    QChar* out = folded.data() + at;
    for (const QChar c : text) {
        seen |= c.unicode();
        *out++ = QChar(text::FoldAscii(c.unicode()));
    }
    if (seen >= 0x80) {
        folded.resize(at);
        folded += text.toString().toCaseFolded();
    }
}

// A case-folded form and the phrases of a list that have it, in the order found.
struct FoldedGroup
{
    QStringView form;
    qsizetype first;
    qsizetype last;
    int count;
};

} // namespace

QList<Suggestion> CountSuggestions(PhraseLists& lists, const QString& keyword)
{
    QList<Suggestion> suggestions;
    const int keywordWords = keywords::CountWords(keyword);
    const QList<QStringView> keywordParts = WordsOf(keyword);
    QString foldedWord;
    QString folded; // the room of the longest list serves the others
    for (int k = 0; k < int(lists.size()); ++k) {
        if (keywordWords > k + 1)
            continue; // phrases shorter than the keyword
        CPhraseList& list = lists[k];
        const qsizetype n = list.size();
        // Every phrase folded once into one buffer; its views stay valid once it is full.
        folded.resize(0);
        std::vector<qsizetype> ends(static_cast<size_t>(n), 0);
        for (qsizetype i = 0; i < n; ++i) {
            AppendFolded(folded, list.at(i));
            ends[size_t(i)] = folded.size();
        }
        // Equal forms are grouped by a hash and only the distinct forms are sorted: phrases recur
        // on a result page. The sorted list is then what a stable sort on the forms gives.
        std::vector<FoldedGroup> groups;
        std::vector<qsizetype> next(size_t(n), -1); // the next phrase of the same group
        QHash<QStringView, qsizetype> groupOf;
        groupOf.reserve(n);
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype begin = i == 0 ? 0 : ends[size_t(i - 1)];
            const QStringView form = QStringView(folded).sliced(begin, ends[size_t(i)] - begin);
            const auto found = groupOf.constFind(form);
            if (found == groupOf.constEnd()) {
                groupOf.insert(form, qsizetype(groups.size()));
                groups.push_back({form, i, i, 1});
                continue;
            }
            FoldedGroup& group = groups[size_t(*found)];
            next[size_t(group.last)] = i;
            group.last = i;
            ++group.count;
        }
        std::sort(groups.begin(), groups.end(),
                  [](const FoldedGroup& a, const FoldedGroup& b) { return a.form < b.form; });
        std::vector<qsizetype> sorted;
        sorted.reserve(size_t(n));
        for (const FoldedGroup& group : groups) {
            const QStringView phrase = list.at(group.first);
            if (group.count >= 2 && (k > 0 || group.count > 100) &&
                !IsRejected(phrase, keywordParts, foldedWord))
                suggestions.append({phrase.toString(), group.count});
            for (qsizetype i = group.first; i >= 0; i = next[size_t(i)])
                sorted.push_back(i);
        }
        list.reorder(sorted);
    }
    return suggestions;
}

QString FormatStoredSuggestions(const QList<Suggestion>& suggestions)
{
    QString stored;
    for (const Suggestion& s : suggestions)
        stored += QString(s.phrase + QLatin1Char('|') + QString::number(s.frequency) + QLatin1Char('*'));
    return stored;
}

QList<Suggestion> ParseStoredSuggestions(const QString& stored)
{
    QList<Suggestion> suggestions;
    for (const QString& piece : stored.split(QLatin1Char('*'))) {
        const qsizetype bar = piece.indexOf(QLatin1Char('|'));
        if (bar >= 1)
            suggestions.append({piece.left(bar), text::LeadingInteger(piece.mid(bar + 1))});
    }
    return suggestions;
}

} // namespace research
