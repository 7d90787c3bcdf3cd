/*
 * Multiplies a keyword list: adds replaced forms, misspellings, match notations, entries with
 * words appended, and every word order of short entries. Most growing operations first measure the
 * list they would produce with KeptAndAdded, refuse through MultiplyRefusal and the progress when
 * it passes the limit, and only then build the new entries, often straight into a copy of the
 * compact stored form, before SetStored and CommitChange. WriteRecombinedLines shares the word
 * splitting and order walk of Recombine but streams the orders as UTF-8 lines instead of storing
 * them.
 */
#include "core/keywords/MultiplyOperations.h"

#include "core/keywords/CleanOperations.h"
#include "core/keywords/ListOperations.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <type_traits>
#include <vector>

namespace {

// Each row: the letter, then the keys around it on a QWERTY keyboard.
constexpr std::array<const char*, 26> kQwertyRows = {
    "aszqw",   "bvngh",   "cxvdf",   "dsferxc", "ewrsd34", "fdgrtcv", "gfhtyvb", "hgjyubn", "iuojk89",
    "jhkuinm", "kjliom",  "lkop",    "mnjk",    "nbmhj",   "oip90kl", "po0l",    "qw12a",   "ret45df",
    "sadwezx", "try56fg", "uyi78hj", "vcbfg",   "wqe23as", "xzcsd",   "ytu67gh", "zxas",
};

// A row starts with the letter itself, so neighbours are the row length less one: 'e' has
// "ewrsd34", 6 neighbours. Digits and other characters count 0, as QwertyNeighbours gives them
// none.
qsizetype QwertyNeighbourCount(QChar letter)
{
    const char16_t c = text::FoldAscii(letter.unicode());
    return c >= u'a' && c <= u'z' ? qsizetype(qstrlen(kQwertyRows[c - u'a'])) - 1 : 0;
}

bool IsRecombineSeparator(QChar c)
{
    return c == u' ' || c == u'.' || c == u':' || c == u';';
}

int CountRecombineWords(QStringView entry)
{
    // A word starts at each non-separator after a separator or the start: "a.b  c" counts 3.
    // Trimming keeps edge tabs or line feeds from counting, as in RecombineWords.
    const QStringView trimmed = entry.trimmed();
    int words = 0;
    bool inWord = false;
    for (const QChar c : trimmed) {
        const bool separator = IsRecombineSeparator(c);
        if (!separator && !inWord)
            ++words;
        inWord = !separator;
    }
    return words;
}

// Calls visit with each order of the positions 0..n-1 in lexicographic order: the same sequence as
// taking each word in turn and recursing on the others, without temporary lists.
template <typename Visit> void ForEachOrder(int n, Visit visit)
{
    // Starting sorted, next_permutation visits all n! orders: for 3, 012, 021, 102, 120, 201, 210.
    // With n = 0 the empty order is still visited once, so callers return before that.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    do {
        visit(order);
    } while (std::next_permutation(order.begin(), order.end()));
}

qsizetype Factorial(int n)
{
    qsizetype f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

// The size of a list that keeps its entries and gains one output of each.
MultiplyOutput KeptAndAdded(const QStringList& entries,
                            const std::function<MultiplyOutput(const QString&)>& added)
{
    MultiplyOutput output;
    for (const QString& entry : entries) {
        const MultiplyOutput more = added(entry);
        // Each entry counts itself plus its additions: two 5-character entries, each adding 3
        // forms of 30 characters in all, give 8 entries and 70 characters.
        output.entries += 1 + more.entries;
        output.characters += entry.size() + more.characters;
    }
    return output;
}

MultiplyOutput KeptAndAdded(const CKeywordEntries& entries,
                            const std::function<MultiplyOutput(const QString&)>& added)
{
    MultiplyOutput output;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString entry = entries.at(i);
        const MultiplyOutput more = added(entry);
        output.entries += 1 + more.entries;
        output.characters += entry.size() + more.characters;
    }
    return output;
}

// The orders recombining adds for one entry.
MultiplyOutput RecombinedOf(const QString& entry)
{
    const int words = CountRecombineWords(entry);
    // Entries over kMaxRecombinedWords add nothing; each order counts as long as the whole entry,
    // so 3 words in 10 characters add 6 orders and 60 characters.
    const qint64 orders = words <= keywords::kMaxRecombinedWords ? Factorial(words) : 0;
    return MultiplyOutput{orders, orders * entry.size()};
}

// True when the output fits; otherwise the progress hears why.
bool FitsLimit(const MultiplyOutput& output, qint64 maxEntries, CKeywordProgress& progress)
{
    const QString refusal = keywords::MultiplyRefusal(output, maxEntries);
    if (!refusal.isEmpty())
        progress.Refused(refusal);
    return refusal.isEmpty();
}

} // namespace

namespace keywords {

QString MultiplyRefusal(const MultiplyOutput& output, qint64 maxEntries)
{
    // Only the first limit passed is reported; the character limit is maxEntries ×
    // kLimitEntryLength.
    if (output.entries > maxEntries)
        return QStringLiteral(
                   "The list would grow to %L1 entries, more than the limit of %L2; nothing was changed.")
            .arg(output.entries)
            .arg(maxEntries);
    if (output.characters > maxEntries * kLimitEntryLength)
        return QStringLiteral(
                   "The list would grow to %L1 characters, more than the limit of %L2; nothing was "
                   "changed.")
            .arg(output.characters)
            .arg(maxEntries * kLimitEntryLength);
    return QString();
}

bool MultiplyByReplace(CUndoStringArray& list, const QString& find, const QString& replacement,
                       CKeywordProgress& progress)
{
    // Empty find or replacement, or an empty list, returns false; no output size is measured here.
    if (find.isEmpty() || replacement.isEmpty() || list.IsEmpty())
        return false;
    CKeywordEntries entries = list.Stored();
    {
        CProgressScope scope(progress, QStringLiteral("Search && Replace..."));
        const qsizetype count = entries.size();
        for (qsizetype i = 0; i < count; ++i) {
            QString entry = entries.at(i);
            // replace changes every occurrence in the copy; the original stays, and the list is
            // committed even when no entry contained find.
            if (entry.contains(find))
                entries.append(entry.replace(find, replacement));
            if (!progress.Step(PercentOf(i + 1, count)))
                break;
        }
    }
    list.SetStored(std::move(entries));
    CommitChange(list, true);
    return true;
}

QString QwertyNeighbours(QChar letter)
{
    const char16_t c = letter.unicode();
    const bool upper = c >= u'A' && c <= u'Z';
    if (!upper && !(c >= u'a' && c <= u'z'))
        return QString();
    // row + 1 skips the letter itself; for 'E' the row of 'e' gives "WRSD34", as toUpper leaves
    // digits.
    const char* row = kQwertyRows[text::FoldAscii(c) - u'a'];
    const QString neighbours = QString::fromLatin1(row + 1);
    return upper ? neighbours.toUpper() : neighbours;
}

namespace {

// Appends the misspellings of entry to output, each written into one reused buffer.
template <typename Output>
qsizetype MisspellInto(Output& output, QStringView e, const MisspellSwitches& switches)
{
    const qsizetype length = e.size();
    const qsizetype before = output.size();
    QString form;
    // The longest form, a doubled character, is one longer than the entry, so the buffer need not
    // grow.
    form.reserve(length + 1);
    const auto add = [&](QStringView head, QStringView middle, QStringView tail) {
        form.truncate(0);
        form.append(head).append(middle).append(tail);
        output.append(form);
    };
    // Only letters and digits are changed. For "ab" with every switch: position 0 gives "b", "ba",
    // "aab", "sb", "zb", "qb", "wb"; position 1 gives "a", "abb", "av", "an", "ag", "ah": 13
    // forms, as AddMisspellings counts.
    for (qsizetype i = 0; i < length; ++i) {
        const QChar x = e[i];
        if (!x.isLetter() && !x.isDigit())
            continue;
        if (switches.missing && length > 1)
            add(e.first(i), {}, e.mid(i + 1));
        if (switches.swapped && i + 1 < length) {
            const QChar swapped[2] = {e[i + 1], x};
            add(e.first(i), QStringView(swapped, 2), e.mid(i + 2));
        }
        if (switches.duplicate)
            add(e.first(i + 1), QStringView(&x, 1), e.mid(i + 1));
        if (switches.qwerty) {
            for (const QChar neighbour : QwertyNeighbours(x))
                add(e.first(i), QStringView(&neighbour, 1), e.mid(i + 1));
        }
    }
    return output.size() - before;
}

} // namespace

qsizetype MisspellEntry(QStringList& output, const QString& entry, const MisspellSwitches& switches)
{
    return MisspellInto(output, entry, switches);
}

qsizetype MisspellEntry(CKeywordEntries& output, QStringView entry, const MisspellSwitches& switches)
{
    return MisspellInto(output, entry, switches);
}

bool AddMisspellings(CUndoStringArray& list, const MisspellSwitches& switches, CKeywordProgress& progress,
                     qint64 maxEntries)
{
    if (list.IsEmpty())
        return false;
    // Counts the forms MisspellInto makes with the same tests and charges each length + 1
    // characters, the most a form can have.
    const MultiplyOutput output = KeptAndAdded(list.Stored(), [&switches](const QString& entry) {
        MultiplyOutput added;
        const qsizetype length = entry.size();
        for (qsizetype i = 0; i < length; ++i) {
            const QChar x = entry[i];
            if (!x.isLetter() && !x.isDigit())
                continue;
            added.entries += (switches.missing && length > 1) + (switches.swapped && i + 1 < length) +
                             switches.duplicate + (switches.qwerty ? QwertyNeighbourCount(x) : 0);
        }
        added.characters = added.entries * (length + 1);
        return added;
    });
    if (!FitsLimit(output, maxEntries, progress))
        return false;
    // The new entries go straight into a copy of the compact list, which shares its blocks.
    CKeywordEntries entries = list.Stored();
    // count is fixed before the walk so appended misspellings are not misspelled again; on cancel
    // the forms made so far stay and are committed.
    const qsizetype count = entries.size();
    {
        CProgressScope scope(progress, QStringLiteral("Creating Misspelled Words..."));
        for (qsizetype i = 0; i < count; ++i) {
            MisspellEntry(entries, entries.at(i), switches);
            if (!progress.Step(PercentOf(i, count)))
                break;
        }
    }
    list.SetStored(std::move(entries));
    CommitChange(list, true);
    return true;
}

bool AddMatchForms(CUndoStringArray& list, MatchNotation notation, CKeywordProgress& progress,
                   qint64 maxEntries)
{
    if (list.IsEmpty())
        return false;
    const MultiplyOutput output = KeptAndAdded(list.Entries(), [](const QString& entry) {
        return MultiplyOutput{1, entry.size() + 2};
    });
    if (!FitsLimit(output, maxEntries, progress))
        return false;
    QStringList forms = list.Entries();
    // Forms are made on a copy: Broad trims the characters of kBroadMultiplySet, Phrase and Exact
    // wrap each entry.
    if (notation == MatchNotation::Broad)
        ApplyTrim(forms, kBroadMultiplySet, progress);
    else
        ApplyWrap(forms, notation == MatchNotation::Phrase ? kPhraseWrapper : kExactWrapper, progress);
    QStringList& entries = list.Entries();
    entries.append(forms);
    progress.BeginWait();
    // Drops forms equal, ignoring case, to an entry or another form, so the list ends sorted.
    SortAndRemoveCaseDuplicates(entries);
    progress.EndWait();
    CommitChange(list, true);
    return true;
}

bool AppendWords(CUndoStringArray& list, QStringView wordText, TermPosition position, bool replacePhrase,
                 CKeywordProgress& progress, qint64 maxEntries)
{
    QStringList words = SplitText(wordText, kTermDelimiters);
    if (words.isEmpty() || list.IsEmpty())
        return false;
    qint64 wordCharacters = 0;
    for (QString& word : words) {
        word.truncate(kMaxAppendedWordLength);
        wordCharacters += word.size();
    }
    // Counted before the replaced phrases go: they are there while the words are appended.
    const MultiplyOutput output = KeptAndAdded(list.Entries(), [&](const QString& entry) {
        // Two words of 3 and 4 characters on a 10-character entry add 2 entries and 2 × 10 + 7 =
        // 27 characters.
        return MultiplyOutput{words.size(), words.size() * entry.size() + wordCharacters};
    });
    if (!FitsLimit(output, maxEntries, progress))
        return false;
    const bool atEnd = position == TermPosition::AtEnd;
    QStringList& entries = list.Entries();
    const qsizetype count = entries.size();
    entries.reserve(count + count * words.size());
    std::vector<bool> replaced(count, false);
    {
        CProgressScope scope(progress, QStringLiteral("Appending Words..."));
        // Each entry's forms follow in word order: entries a, b with words x, y at the end give
        // bx, by, ax, ay. Only AtEnd appends; any other position prepends.
        for (qsizetype i = count - 1; i >= 0; --i) {
            // The forms carry the whole entry, also past its 256th character.
            const QString entry = entries.at(i);
            for (const QString& word : words)
                entries.append(atEnd ? QString(entry + word) : QString(word + entry));
            // An entry is marked only once its forms are in, so after a cancel unreached entries
            // are kept; the appended slots are unmarked by the resize below.
            replaced[i] = replacePhrase;
            if (!progress.Step(PercentOf(count - i, count)))
                break;
        }
    }
    if (replacePhrase) {
        replaced.resize(entries.size(), false);
        RemoveMarkedEntries(entries, replaced);
    }
    CommitChange(list, true);
    return true;
}

QStringList RecombineWords(const QString& entry)
{
    QStringList words;
    const QStringView trimmed = QStringView(entry).trimmed();
    qsizetype start = -1;
    // "red:big car" gives red, big and car, which Permutations joins with spaces only.
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        const bool separator = i == trimmed.size() || IsRecombineSeparator(trimmed[i]);
        if (!separator && start < 0)
            start = i;
        if (separator && start >= 0) {
            words.append(trimmed.mid(start, i - start).toString());
            start = -1;
        }
    }
    return words;
}

namespace {

// Appends every order of the words to output, each phrase written into one reused buffer.
template <typename Output> qsizetype PermutationsInto(const QStringList& words, Output& output)
{
    const int n = static_cast<int>(words.size());
    if (n == 0)
        return 0;
    // n - 1 spaces plus the words: every order has this length, so one buffer is overwritten for
    // each.
    qsizetype length = n - 1;
    for (const QString& word : words)
        length += word.size();
    qsizetype added = 0;
    QString phrase(length, Qt::Uninitialized);
    ForEachOrder(n, [&](const std::vector<int>& order) {
        QChar* out = phrase.data();
        for (int k = 0; k < n; ++k) {
            if (k > 0)
                *out++ = u' ';
            const QString& word = words.at(order[k]);
            out = std::copy(word.cbegin(), word.cend(), out);
        }
        // A string list keeps a copy of its own; the compact entries copy the characters.
        if constexpr (std::is_same_v<Output, QStringList>)
            output.append(QString(phrase.constData(), phrase.size()));
        else
            output.append(phrase);
        ++added;
    });
    return added;
}

} // namespace

qsizetype Permutations(const QStringList& words, QStringList& output)
{
    return PermutationsInto(words, output);
}

qsizetype Permutations(const QStringList& words, CKeywordEntries& output)
{
    return PermutationsInto(words, output);
}

MultiplyOutput RecombinedSize(const QStringList& entries)
{
    return KeptAndAdded(entries, RecombinedOf);
}

MultiplyOutput RecombinedSize(const CKeywordEntries& entries)
{
    return KeptAndAdded(entries, RecombinedOf);
}

qsizetype WriteRecombinedLines(const QStringList& entries, CKeywordProgress& progress,
                               const std::function<void(QByteArrayView)>& sink)
{
    // Lines gather in 1 MiB blocks, passed on once full and the rest at the end; sink must finish
    // with the view before returning, as the block is then cleared and rewritten.
    constexpr qsizetype kBlockSize = 1 << 20;
    QByteArray block;
    block.reserve(kBlockSize);
    const auto passBlockWhenFull = [&] {
        if (block.size() >= kBlockSize) {
            sink(block);
            block.truncate(0);
        }
    };
    qsizetype lines = 0;
    for (const QString& entry : entries) {
        // Entries with too many words to recombine go first, unchanged, as Recombine keeps them
        // first.
        if (CountRecombineWords(entry) > kMaxRecombinedWords) {
            block += entry.toUtf8();
            block += '\n';
            ++lines;
            passBlockWhenFull();
        }
    }
    CProgressScope scope(progress, QStringLiteral("Combining Words..."));
    const qsizetype count = entries.size();
    std::vector<QByteArray> words;
    for (qsizetype i = count - 1; i >= 0; --i) {
        const QStringList texts = RecombineWords(entries.at(i));
        const int n = int(texts.size());
        if (n > 0 && n <= kMaxRecombinedWords) {
            words.clear();
            qsizetype length = n; // the spaces between the words and the line feed
            for (const QString& text : texts) {
                words.push_back(text.toUtf8());
                length += words.back().size();
            }
            // "red car" (length 2 + 6 = 8) writes "red car\n" then "car red\n".
            ForEachOrder(n, [&](const std::vector<int>& order) {
                const qsizetype at = block.size();
                block.resize(at + length);
                char* out = block.data() + at;
                for (int k = 0; k < n; ++k) {
                    const QByteArray& word = words[size_t(order[k])];
                    out = std::copy(word.cbegin(), word.cend(), out);
                    *out++ = k + 1 < n ? ' ' : '\n';
                }
                ++lines;
                passBlockWhenFull();
            });
        }
        progress.Step(PercentOf(count - i, count));
    }
    if (!block.isEmpty())
        sink(block);
    return lines;
}

bool Recombine(CUndoStringArray& list, CKeywordProgress& progress, qint64 maxEntries)
{
    if (list.IsEmpty())
        return false;
    const CKeywordEntries& entries = list.Stored();
    const MultiplyOutput output = RecombinedSize(entries);
    if (!FitsLimit(output, maxEntries, progress))
        return false;
    const qsizetype count = entries.size();
    // The entries a full run keeps (more words than recombined) come first, then the orders are
    // written straight after them, the last phrase first.
    std::vector<bool> replaced(count, false);
    // result first holds, in list order, the entries kept for having too many words; keptBefore
    // marks where the orders begin.
    CKeywordEntries result;
    for (qsizetype i = 0; i < count; ++i) {
        if (CountRecombineWords(entries.at(i)) > kMaxRecombinedWords)
            result.append(entries.at(i));
    }
    const qsizetype keptBefore = result.size();
    bool cancelled = false;
    {
        CProgressScope scope(progress, QStringLiteral("Combining Words..."));
        for (qsizetype i = count - 1; i >= 0 && !cancelled; --i) {
            const QStringList words = RecombineWords(entries.at(i));
            // An entry with no words is also marked and yields no order, so it leaves the list.
            if (words.size() <= kMaxRecombinedWords) {
                Permutations(words, result);
                replaced[i] = true;
            }
            cancelled = !progress.Step(PercentOf(count - i, count));
        }
    }
    // On cancel: entries not replaced in their order, then orders made so far. For A (many words),
    // B, C cancelled after C: A, B, then the orders of C; keptFirst skips the copy of A already in
    // kept.
    if (cancelled) {
        // The phrases not reached stay too, in their places among the kept entries.
        CKeywordEntries kept = entries.WithoutMarked(replaced);
        std::vector<bool> keptFirst(size_t(keptBefore), true);
        kept.append(result.WithoutMarked(keptFirst));
        result = std::move(kept);
    }
    list.SetStored(std::move(result));
    CommitChange(list, true);
    return true;
}

} // namespace keywords
