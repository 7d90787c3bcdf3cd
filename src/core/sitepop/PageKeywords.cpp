#include "core/sitepop/PageKeywords.h"

#include "core/keywords/KeywordText.h"
#include "core/research/KeywordSuggestions.h"
#include "core/text/HtmlText.h"

#include <QStringList>
#include <algorithm>

namespace {

QString CleanWord(const QString& word)
{
    QString w = word;
    text::PunctuationToSpaces(w);
    w = w.trimmed();
    qsizetype begin = 0;
    qsizetype end = w.size();
    while (begin < end && w.at(begin) == u'\'')
        ++begin;
    while (end > begin && w.at(end - 1) == u'\'')
        --end;
    return w.mid(begin, end - begin);
}

// Adds the words of one line and the phrases of two to four words that end at each of them.
void CollectLinePhrases(const QString& line, QStringList& phrases)
{
    const QString noKeyword;
    QStringList words;
    for (const QString& word : keywords::SplitText(research::ToTitleCase(line), u" ")) {
        const QString w = CleanWord(word);
        if (w.isEmpty())
            continue;
        if (!research::IsRejectedPhrase(w, noKeyword))
            phrases.append(w);
        // Rejected shorter phrases still make up the longer ones.
        QString phrase = w;
        for (qsizetype back = 1; back <= 3 && back <= words.size(); ++back) {
            phrase = QString(words.at(words.size() - back) + u' ' + phrase);
            if (!text::HasRepeatedWord(phrase) && !research::IsRejectedPhrase(phrase, noKeyword))
                phrases.append(phrase);
        }
        words.append(w);
    }
}

} // namespace

namespace sitepop {

QString PagePhraseLines(const QString& plainText)
{
    QStringList phrases;
    for (const QString& line : keywords::SplitText(plainText, u"\r\n"))
        CollectLinePhrases(line, phrases);
    std::stable_sort(phrases.begin(), phrases.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });

    QString lines;
    for (qsizetype start = 0; start < phrases.size();) {
        qsizetype end = start + 1;
        while (end < phrases.size() && phrases.at(end).compare(phrases.at(start), Qt::CaseInsensitive) == 0)
            ++end;
        lines += QStringLiteral("%1*%2\n").arg(end - start, 3, 10, QLatin1Char('0')).arg(phrases.at(end - 1));
        start = end;
    }
    return lines;
}

QString ExtractPageKeywords(const QString& page)
{
    QString text = page;
    text::HtmlToText(text);
    return QString(PagePhraseLines(text) + QStringLiteral("->") + text);
}

} // namespace sitepop
