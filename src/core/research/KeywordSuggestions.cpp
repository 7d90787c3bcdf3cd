#include "core/research/KeywordSuggestions.h"

#include "core/keywords/KeywordText.h"
#include "core/research/ReaderText.h"
#include "core/text/HtmlText.h"

#include <QSet>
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
    for (qsizetype i = 0; i < result.size(); ++i) {
        const bool wordStart = i == 0 || result.at(i - 1) == QLatin1Char(' ');
        result[i] = wordStart ? result.at(i).toUpper() : result.at(i).toLower();
    }
    return result;
}

namespace {

QString WithoutOuterApostrophes(const QString& word)
{
    qsizetype begin = 0;
    qsizetype end = word.size();
    while (begin < end && word.at(begin) == QLatin1Char('\''))
        ++begin;
    while (end > begin && word.at(end - 1) == QLatin1Char('\''))
        --end;
    return word.mid(begin, end - begin);
}

void CollectTextPhrases(PhraseLists& lists, const QString& text, bool isTitle)
{
    const QStringList words = keywords::SplitText(ToTitleCase(text), u" ,");
    for (qsizetype d = 0; d < words.size(); ++d) {
        const QString w = WithoutOuterApostrophes(words.at(d));
        if (!w.isEmpty())
            lists[0].append(w);
        if (d < 1)
            continue;
        const QString p2 = QString(words.at(d - 1) + QLatin1Char(' ') + w);
        if (!text::HasRepeatedWord(p2))
            lists[1].append(p2);
        if (d < 2)
            continue;
        const QString p3 = QString(words.at(d - 2) + QLatin1Char(' ') + p2);
        if (!text::HasRepeatedWord(p3))
            lists[2].append(p3);
        if (d < 3 || !isTitle)
            continue;
        const QString p4 = QString(words.at(d - 3) + QLatin1Char(' ') + p3);
        if (!text::HasRepeatedWord(p4))
            lists[3].append(p4);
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

bool IsRejectedPhrase(const QString& phrase, const QString& keyword)
{
    const QStringList words = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList keywordWords = keyword.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        const QString& word = words.at(i);
        const bool isKeywordWord =
            std::any_of(keywordWords.begin(), keywordWords.end(),
                        [&](const QString& k) { return k.compare(word, Qt::CaseInsensitive) == 0; });
        if (isKeywordWord)
            continue;
        if (word.size() == 1 || FoldedStopWords().contains(word.toCaseFolded()))
            return true;
    }
    return false;
}

QList<Suggestion> CountSuggestions(PhraseLists& lists, const QString& keyword)
{
    QList<Suggestion> suggestions;
    const int keywordWords = keywords::CountWords(keyword);
    for (int k = 0; k < int(lists.size()); ++k) {
        if (keywordWords > k + 1)
            continue; // phrases shorter than the keyword
        QStringList& list = lists[k];
        // Sorted and counted on case-folded copies, folded once per phrase.
        std::vector<std::pair<QString, qsizetype>> folded;
        folded.reserve(size_t(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i)
            folded.emplace_back(list.at(i).toCaseFolded(), i);
        std::stable_sort(folded.begin(), folded.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList sorted;
        sorted.reserve(list.size());
        for (const auto& entry : folded)
            sorted.append(list.at(entry.second));
        list = sorted;
        for (size_t start = 0; start < folded.size();) {
            size_t end = start + 1;
            while (end < folded.size() && folded[end].first == folded[start].first)
                ++end;
            const int count = int(end - start);
            const QString& phrase = list.at(qsizetype(start));
            if (count >= 2 && (k > 0 || count > 100) && !IsRejectedPhrase(phrase, keyword))
                suggestions.append({phrase, count});
            start = end;
        }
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
