#include "core/sitepop/PageKeywords.h"

#include "core/keywords/KeywordText.h"
#include "core/research/KeywordSuggestions.h"
#include "core/text/HtmlText.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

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
    // Equal phrases (case ignored) are counted in a hash and only the distinct forms are sorted,
    // since a page repeats its phrases. Each line names the last form met, as a stable sort of all
    // phrases would leave it.
    struct Group
    {
        qsizetype last;
        qsizetype count;
    };
    std::vector<Group> groups;
    QHash<QString, qsizetype> groupOf;
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        const QString folded = phrases.at(i).toCaseFolded();
        const auto found = groupOf.constFind(folded);
        if (found == groupOf.constEnd()) {
            groupOf.insert(folded, qsizetype(groups.size()));
            groups.push_back({i, 1});
        } else {
            Group& group = groups[size_t(*found)];
            group.last = i;
            ++group.count;
        }
    }
    std::sort(groups.begin(), groups.end(), [&phrases](const Group& a, const Group& b) {
        return phrases.at(a.last).compare(phrases.at(b.last), Qt::CaseInsensitive) < 0;
    });

    QString lines;
    for (const Group& group : groups)
        lines +=
            QStringLiteral("%1*%2\n").arg(group.count, 3, 10, QLatin1Char('0')).arg(phrases.at(group.last));
    return lines;
}

QString ExtractPageKeywords(const QString& page)
{
    QString text = page;
    text::HtmlToText(text);
    return QString(PagePhraseLines(text) + QStringLiteral("->") + text);
}

} // namespace sitepop
