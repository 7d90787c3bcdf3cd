/*
 * Implements the "kw" command-line verb, which applies one named operation to a keyword list.
 * KwVerb reads the operation name, which is one word or "multiply" plus a second, and then works
 * on one of two sources: a list stored in a project, or a temporary list built from the lines on
 * stdin. Each operation receives a KwRun, checks its arguments and then does one of four things:
 * changes the list and sets committed, sets printed text, sets a refusal, or writes lines straight
 * to stdout. Run turns a false return into a usage error and a refusal into a failure. Afterwards
 * the project is saved when the list was committed, or the result is printed. Dedupe on stdin with
 * no arguments first tries a line-based path that never builds the list.
 */
#include "cli/CliProgress.h"
#include "cli/CliProject.h"
#include "cli/CliVerbs.h"
#include "core/app/ApplicationContext.h"
#include "core/keywords/CleanOperations.h"
#include "core/keywords/DuplicateLines.h"
#include "core/keywords/ListOperations.h"
#include "core/keywords/MultiplyOperations.h"
#include "core/keywords/SortAndExport.h"
#include "core/settings/Profile.h"
#include "core/settings/ProfileKeys.h"
#include "core/text/TextFiles.h"

#include <QFile>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace {

// This text is passed to the verb's registration as its detailed help. Its list of operations and
// their arguments has to match the keys of Operations() and the argument checks of each operation.
const char* const kDetails =
    "      With --project the operation changes that stored list and saves the project; without it\n"
    "      the entries come from stdin (one a line) and the result goes to stdout. OP is one of:\n"
    "      dedupe | remove-words less|equal|more N | remove-containing POSITION TERM...\n"
    "      select-words less|equal|more N | select-containing start|end|middle|anywhere TERM...\n"
    "      remove-chars POSITION CHARS | remove-substrings POSITION TEXT... | collapse-repeats\n"
    "      collapse-spaces | replace FIND WITH | case lower|upper|first | wrap phrase|exact|broad\n"
    "      multiply replace FIND WITH | multiply misspell [--no-duplicate] [--no-swapped]\n"
    "      [--no-missing] [--no-qwerty] | multiply match phrase|exact|broad\n"
    "      multiply append start|end WORD... | append start|end WORD... | recombine\n"
    "      sort text|length|words [--desc] | join SEPARATOR\n"
    "      POSITION is start|end|middle|anywhere|start-or-end";

// One run of an operation: the list it works on, its arguments and what it produced.
struct KwRun
{
    // The progress reporter is sized from the list's entry count at construction, so the list must
    // already be filled before a KwRun is made. The multiply limit is read from the profile once
    // and handed to every operation that multiplies entries.
    KwRun(CliContext& c, const QString& name, CUndoStringArray& l, QStringList a)
        : context(c), list(l), args(std::move(a)), printer(c.err, QStringLiteral("kw ") + name),
          progress(printer, l.GetSize()), multiplyLimit(c.profile.Get(ProfileKeys::KwMultiplyLimit))
    {
    }

    CliContext& context;
    CUndoStringArray& list;
    QStringList args;
    // The printer writes to the error stream under the label "kw NAME", and the keyword progress
    // reports through it.
    CCliProgress printer;
    CCliKeywordProgress progress;
    qint64 multiplyLimit;
    std::optional<QString> printed; // set by operations that print instead of changing the list
    std::optional<QString> refusal; // set by operations that refuse their arguments
    // RunOnProject saves the project only when this is true. Operations set it from the return
    // value of the keyword function they call.
    bool committed = false;
    // Only RecombineOp reads this flag. KwVerb sets it for the stdin path, where recombined lines
    // can be streamed out instead of stored.
    bool toStdout = false;            // the result goes to stdout, not back into a project
    // When this is set, PrintResult prints nothing and the summary line uses it as the output
    // count.
    std::optional<qsizetype> written; // lines an operation wrote to stdout itself
};

// Text already in UTF-8 goes to the stream's device unchanged.
void WriteUtf8(QTextStream& out, QByteArrayView bytes)
{
    // The stream is flushed first so that text it still buffers reaches the device before the raw
    // bytes, which keeps the output in order.
    out.flush();
    // A stream without a device, such as one over a string, gets the bytes decoded back to text
    // instead.
    if (QIODevice* device = out.device())
        device->write(bytes.data(), bytes.size());
    else
        out << QString::fromUtf8(bytes);
}

// An operation returns false when its arguments do not fit.
using KwOperation = std::function<bool(KwRun&)>;

// Maps a position word to a TermPosition. Unknown words give nothing. When withStartOrEnd is
// false, "start-or-end" is rejected too, which leaves only start, end, middle and anywhere.
std::optional<TermPosition> ParsePosition(const QString& name, bool withStartOrEnd = true)
{
    static const std::map<QString, TermPosition> positions{
        {QStringLiteral("start"), TermPosition::AtStart},
        {QStringLiteral("end"), TermPosition::AtEnd},
        {QStringLiteral("middle"), TermPosition::InMiddle},
        {QStringLiteral("anywhere"), TermPosition::Anywhere},
        {QStringLiteral("start-or-end"), TermPosition::AtStartOrEnd},
    };
    const auto found = positions.find(name);
    if (found == positions.end() || (!withStartOrEnd && found->second == TermPosition::AtStartOrEnd))
        return std::nullopt;
    return found->second;
}

std::optional<WordCountComparison> ParseComparison(const QString& name)
{
    if (name == QStringLiteral("less"))
        return WordCountComparison::LessThan;
    if (name == QStringLiteral("equal"))
        return WordCountComparison::EqualTo;
    if (name == QStringLiteral("more"))
        return WordCountComparison::MoreThan;
    return std::nullopt;
}

// The words of a word count operation: COMPARISON N.
bool ParseWordCount(const QStringList& args, WordCountComparison& comparison, int& number)
{
    // For example, "less 3" gives LessThan and 3, while "less x" fails because toInt clears ok.
    // The number is written even when the parse fails, so callers must only use it after a true
    // return.
    if (args.size() != 2)
        return false;
    const auto parsed = ParseComparison(args.at(0));
    bool ok = false;
    number = args.at(1).toInt(&ok);
    if (!parsed || !ok)
        return false;
    comparison = *parsed;
    return true;
}

// Several terms on the command line become the lines a user would type in the dialog.
QString AsTypedLines(const QStringList& args, qsizetype from)
{
    // For example, args ["end", "foo", "bar"] with from = 1 give "foo\nbar", one term per line.
    return args.mid(from).join(u'\n');
}

QString EntriesOf(const QStringList& entries, const QList<qsizetype>& indices)
{
    // The selected entries are exported as lines, and CRLF endings are turned into LF for stdout.
    return keywords::ExportSelectedText(entries, indices, ExportFormat::Lines)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

bool Dedupe(KwRun& run)
{
    if (!run.args.isEmpty())
        return false;
    const DuplicateRemoval result = keywords::RemoveDuplicates(run.list, run.progress);
    run.committed = result.committed;
    // No message is printed when the removal was cancelled.
    if (!result.cancelled)
        run.context.err << keywords::DuplicateRemovalMessage(result.removed) << "\n";
    return true;
}

bool RemoveWords(KwRun& run)
{
    WordCountComparison comparison;
    int number = 0;
    if (!ParseWordCount(run.args, comparison, number))
        return false;
    run.committed = keywords::RemoveByWordCount(run.list, comparison, number, run.progress);
    return true;
}

bool SelectWords(KwRun& run)
{
    WordCountComparison comparison;
    int number = 0;
    if (!ParseWordCount(run.args, comparison, number))
        return false;
    // The list is left as it is. Only the selected entries are kept as printed text, so
    // RunOnProject prints them and does not save.
    run.printed = EntriesOf(run.list.Entries(), keywords::SelectByWordCount(run.list, comparison, number));
    return true;
}

// The arguments POSITION TEXT... ; nothing when they do not fit.
std::optional<TermPosition> PositionBeforeTexts(const KwRun& run, bool withStartOrEnd = true)
{
    // At least one text must follow the position, so a lone POSITION is a usage error.
    if (run.args.size() < 2)
        return std::nullopt;
    return ParsePosition(run.args.at(0), withStartOrEnd);
}

bool RemoveContainingOp(KwRun& run)
{
    const auto position = PositionBeforeTexts(run);
    if (!position)
        return false;
    run.committed = keywords::RemoveContaining(run.list, AsTypedLines(run.args, 1), *position, run.progress);
    return true;
}

bool SelectContainingOp(KwRun& run)
{
    // Selecting offers only start, end, middle and anywhere.
    const auto position = PositionBeforeTexts(run, false);
    if (!position)
        return false;
    run.printed = EntriesOf(run.list.Entries(),
                            keywords::SelectContaining(run.list, AsTypedLines(run.args, 1), *position));
    return true;
}

bool RemoveSubstringsOp(KwRun& run)
{
    const auto position = PositionBeforeTexts(run);
    if (!position)
        return false;
    run.committed = keywords::RemoveSubstrings(run.list, AsTypedLines(run.args, 1), *position, run.progress);
    return true;
}

bool RemoveCharsOp(KwRun& run)
{
    // This needs exactly POSITION and CHARS.
    const auto position = run.args.size() == 2 ? ParsePosition(run.args.at(0)) : std::nullopt;
    if (!position)
        return false;
    // An empty CHARS still returns true, so Run reports it as a refusal failure rather than a
    // usage error.
    if (run.args.at(1).isEmpty()) {
        run.refusal = QStringLiteral("Refused: no characters to remove");
        return true;
    }
    run.committed = keywords::RemoveCharacters(run.list, run.args.at(1), *position, run.progress);
    return true;
}

// An operation without arguments.
template <typename Apply> KwOperation Plain(Apply apply)
{
    // The wrapped function takes the list and the progress reporter and returns whether it
    // committed a change.
    return [apply](KwRun& run) {
        if (!run.args.isEmpty())
            return false;
        run.committed = apply(run.list, run.progress);
        return true;
    };
}

// An operation of the form FIND WITH.
template <typename Apply> KwOperation FindAndReplace(Apply apply)
{
    return [apply](KwRun& run) {
        if (run.args.size() != 2)
            return false;
        // An empty find text or an empty replacement is refused, not treated as wrong usage.
        if (run.args.at(0).isEmpty() || run.args.at(1).isEmpty()) {
            run.refusal = QStringLiteral("Refused: the text to find and its replacement must not be empty");
            return true;
        }
        run.committed = apply(run.list, run.args.at(0), run.args.at(1), run.progress);
        return true;
    };
}

// An operation of the form start|end WORD... .
KwOperation Append(bool replacePhrase)
{
    // replacePhrase is true for "append" and false for "multiply append". Only start or end is
    // accepted, so middle or anywhere is a usage error, and at least one WORD must follow.
    return [replacePhrase](KwRun& run) {
        const auto position = run.args.isEmpty() ? std::nullopt : ParsePosition(run.args.at(0));
        if (run.args.size() < 2 || !position ||
            (*position != TermPosition::AtStart && *position != TermPosition::AtEnd))
            return false;
        run.committed = keywords::AppendWords(run.list, AsTypedLines(run.args, 1), *position, replacePhrase,
                                              run.progress, run.multiplyLimit);
        return true;
    };
}

bool Case(KwRun& run)
{
    static const std::map<QString, CaseMode> modes{{QStringLiteral("lower"), CaseMode::Lower},
                                                   {QStringLiteral("upper"), CaseMode::Upper},
                                                   {QStringLiteral("first"), CaseMode::FirstLetter}};
    // This needs exactly one argument, and it must be one of the three mode names.
    const auto mode = run.args.size() == 1 ? modes.find(run.args.at(0)) : modes.end();
    if (mode == modes.end())
        return false;
    run.committed = keywords::ChangeCase(run.list, mode->second, run.progress);
    return true;
}

std::optional<MatchNotation> ParseNotation(const QStringList& args)
{
    if (args.size() != 1)
        return std::nullopt;
    if (args.at(0) == QStringLiteral("phrase"))
        return MatchNotation::Phrase;
    if (args.at(0) == QStringLiteral("exact"))
        return MatchNotation::Exact;
    if (args.at(0) == QStringLiteral("broad"))
        return MatchNotation::Broad;
    return std::nullopt;
}

bool Wrap(KwRun& run)
{
    const auto notation = ParseNotation(run.args);
    if (!notation)
        return false;
    // Broad is not a wrapper: it trims the characters of kBroadMatchSet from each entry. Phrase
    // and exact wrap each entry with their own wrapper.
    if (*notation == MatchNotation::Broad)
        run.committed = keywords::TrimEntries(run.list, keywords::kBroadMatchSet, run.progress);
    else
        run.committed = keywords::WrapEntries(
            run.list, *notation == MatchNotation::Phrase ? keywords::kPhraseWrapper : keywords::kExactWrapper,
            run.progress);
    return true;
}

bool MultiplyMatch(KwRun& run)
{
    const auto notation = ParseNotation(run.args);
    if (!notation)
        return false;
    run.committed = keywords::AddMatchForms(run.list, *notation, run.progress, run.multiplyLimit);
    return true;
}

bool MultiplyMisspell(KwRun& run)
{
    MisspellSwitches switches;
    // removeAll returns how many copies it took out, so each switch is off when its flag appears
    // at least once, and repeating a flag does no harm. Any argument left over afterwards is a
    // usage error.
    switches.duplicate = !run.args.removeAll(QStringLiteral("--no-duplicate"));
    switches.swapped = !run.args.removeAll(QStringLiteral("--no-swapped"));
    switches.missing = !run.args.removeAll(QStringLiteral("--no-missing"));
    switches.qwerty = !run.args.removeAll(QStringLiteral("--no-qwerty"));
    if (!run.args.isEmpty())
        return false;
    run.committed = keywords::AddMisspellings(run.list, switches, run.progress, run.multiplyLimit);
    return true;
}

bool RecombineOp(KwRun& run)
{
    if (!run.args.isEmpty())
        return false;
    // In a project the recombined orders replace the stored list, subject to the multiply limit.
    if (!run.toStdout) {
        run.committed = keywords::Recombine(run.list, run.progress, run.multiplyLimit);
        return true;
    }
    // Millions of orders go to stdout as they are made instead of into a list first.
    const QString refusal =
        keywords::MultiplyRefusal(keywords::RecombinedSize(run.list.Entries()), run.multiplyLimit);
    // For stdout the predicted size is checked against the limit before any line is written. A
    // non-empty message becomes the refusal.
    if (!refusal.isEmpty()) {
        run.refusal = refusal;
        return true;
    }
    // The count of lines written is kept so that PrintResult skips printing and the summary
    // reports it.
    run.written =
        keywords::WriteRecombinedLines(run.list.Entries(), run.progress,
                                       [&run](QByteArrayView bytes) { WriteUtf8(run.context.out, bytes); });
    return true;
}

bool Sort(KwRun& run)
{
    // --desc may appear anywhere among the arguments. It is removed before the single sort kind is
    // looked up.
    const bool descending = run.args.removeAll(QStringLiteral("--desc")) > 0;
    static const std::map<QString, SortKind> kinds{{QStringLiteral("text"), SortKind::Text},
                                                   {QStringLiteral("length"), SortKind::Length},
                                                   {QStringLiteral("words"), SortKind::WordCount}};
    const auto kind = run.args.size() == 1 ? kinds.find(run.args.at(0)) : kinds.end();
    if (kind == kinds.end())
        return false;
    run.committed = keywords::SortEntries(run.list, kind->second, !descending, run.progress);
    return true;
}

bool Join(KwRun& run)
{
    if (run.args.size() != 1)
        return false;
    // The joined text is printed and the list stays unchanged.
    run.printed = keywords::JoinEntries(run.list.Entries(), run.args.at(0), run.progress);
    return true;
}

const std::map<QString, KwOperation>& Operations()
{
    // The map is built once and shared by every call. Because std::map keeps its keys ordered,
    // OperationNames lists the names alphabetically, including the two-word "multiply" ones.
    static const std::map<QString, KwOperation> operations{
        {QStringLiteral("dedupe"), Dedupe},
        {QStringLiteral("remove-words"), RemoveWords},
        {QStringLiteral("remove-containing"), RemoveContainingOp},
        {QStringLiteral("select-words"), SelectWords},
        {QStringLiteral("select-containing"), SelectContainingOp},
        {QStringLiteral("remove-chars"), RemoveCharsOp},
        {QStringLiteral("remove-substrings"), RemoveSubstringsOp},
        {QStringLiteral("collapse-repeats"), Plain(keywords::CollapseRepeatedChars)},
        {QStringLiteral("collapse-spaces"), Plain(keywords::CollapseSpaces)},
        {QStringLiteral("replace"), FindAndReplace(keywords::ReplaceInEntries)},
        {QStringLiteral("case"), Case},
        {QStringLiteral("wrap"), Wrap},
        {QStringLiteral("multiply replace"), FindAndReplace(keywords::MultiplyByReplace)},
        {QStringLiteral("multiply misspell"), MultiplyMisspell},
        {QStringLiteral("multiply match"), MultiplyMatch},
        {QStringLiteral("multiply append"), Append(false)},
        {QStringLiteral("append"), Append(true)},
        {QStringLiteral("recombine"), RecombineOp},
        {QStringLiteral("sort"), Sort},
        {QStringLiteral("join"), Join},
    };
    return operations;
}

// The names of the operations, for a missing or unknown one.
QString OperationNames()
{
    QStringList names;
    for (const auto& [name, operation] : Operations())
        names.append(name);
    return names.join(QStringLiteral(", "));
}

// Takes the operation's name (one word, or "multiply" and a second) off the arguments.
const KwOperation* TakeOperation(QStringList& args)
{
    if (args.isEmpty())
        return nullptr;
    // For example, ["multiply", "match", "phrase"] gives the name "multiply match" and leaves
    // ["phrase"]. A lone "multiply" looks up "multiply", which has no entry, so the result is
    // null.
    QString name = args.takeFirst();
    if (name == QStringLiteral("multiply") && !args.isEmpty())
        name += QString(u' ' + args.takeFirst());
    const auto found = Operations().find(name);
    // The pointer refers into the static map, so it stays valid after the call returns.
    return found == Operations().end() ? nullptr : &found->second;
}

// Runs the operation; on a terminal its progress ends with a one-line summary (a pipe gets only
// the operation's own messages). The exit status when it could not run (wrong arguments, a
// refusal); none when it ran.
std::optional<int> Run(KwRun& run, const QString& name, const KwOperation& operation)
{
    // The entry count is taken before the operation runs, for the summary's "in" figure.
    const qsizetype before = run.list.GetSize();
    // The checks come in this order: arguments, then the operation's own refusal, then a refusal
    // raised through the progress reporter. Any of them ends the run before anything is printed or
    // saved.
    if (!operation(run))
        return run.context.UsageError();
    if (run.refusal)
        return run.context.Fail(*run.refusal);
    if (!run.progress.Refusal().isEmpty())
        return run.context.Fail(run.progress.Refusal());
    // The output count is the number of lines written, if any. An operation that printed left the
    // list unchanged, so its count is the starting count. Otherwise the count is the current list
    // size; for example, a dedupe from 10 entries to 7 prints "10 entries in, 7 out".
    if (run.printer.IsTerminal())
        run.printer.Finish(QStringLiteral("kw %1: %2 entries in, %3 out")
                               .arg(name)
                               .arg(before)
                               .arg(run.written   ? *run.written
                                    : run.printed ? before
                                                  : run.list.GetSize()));
    return std::nullopt;
}

// Prints what the operation printed, or the list it changed.
void PrintResult(CliContext& c, const KwRun& run)
{
    if (run.written)
        return;
    if (run.printed) {
        c.out << *run.printed;
        return;
    }
    // Lines go to the stream in blocks: its work per call outweighs a short line's.
    constexpr qsizetype kBlockSize = 1 << 16;
    QString block;
    block.reserve(kBlockSize + 256);
    const CKeywordEntries& entries = run.list.Stored();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        entries.AppendTo(block, i);
        block += u'\n';
        if (block.size() >= kBlockSize) {
            c.out << block;
            block.truncate(0);
        }
    }
    // This writes the last partial block, which may be empty.
    c.out << block;
}

// Works on a stored list; a change is committed as the command does and the project saved.
int RunOnProject(CliContext& c, const QString& name, const KwOperation& operation, const QStringList& args,
                 const QString& project, int listIndex)
{
    // The project is opened for writing before the list is taken from the document. listIndex has
    // already been checked to be non-negative by KwVerb.
    if (!OpenCliProject(c, project, ProjectUse::Write))
        return kExitFailed;
    KwRun run(c, name, c.app.Document().m_keywordLists[size_t(listIndex)], args);
    if (const auto status = Run(run, name, operation))
        return *status;
    // Select and join operations print their result and never save, even on a project.
    if (run.printed) {
        PrintResult(c, run);
        return kExitOk;
    }
    // An unchanged list is not saved. A failed save exits with kExitFailed.
    if (run.committed && !SaveCliProject(c))
        return kExitFailed;
    return kExitOk;
}

// Duplicates of a list on stdin are removed on its UTF-8 lines, without making the list, which
// would take several times the text's size. Nothing when the text needs the list's way.
std::optional<int> DedupeLines(CliContext& c, QByteArray& bytes)
{
    CCliProgress printer(c.err, QStringLiteral("kw dedupe"));
    // The total is 0 because the number of entries is not known before the bytes are scanned.
    CCliKeywordProgress progress(printer, 0);
    const auto result = keywords::WriteWithoutDuplicates(
        bytes, progress, [&c](QByteArrayView lines) { WriteUtf8(c.out, lines); });
    // Nothing returned means this path does not apply to the text. KwVerb then falls through and
    // builds the list from bytes.
    if (!result)
        return std::nullopt;
    if (!result->cancelled)
        c.err << keywords::DuplicateRemovalMessage(result->removed) << "\n";
    if (printer.IsTerminal())
        printer.Finish(QStringLiteral("kw dedupe: %1 entries in, %2 out")
                           .arg(result->entries)
                           .arg(result->entries - result->removed));
    return kExitOk;
}

int KwVerb(CliContext& c)
{
    // The project and --list options are read first, and the remaining c.args are copied as the
    // operation and its arguments.
    const QString project = TakeProjectName(c, false);
    const QString listName = c.TakeOption(QStringLiteral("--list"));
    QStringList args = c.args;
    // The name is built from the first one or two arguments so that error messages and summaries
    // show it. For example, "multiply misspell --no-qwerty" gives "multiply misspell".
    const QString name = args.mid(0, args.value(0) == QStringLiteral("multiply") ? 2 : 1).join(u' ');
    const KwOperation* operation = TakeOperation(args);
    if (!operation) {
        c.err << "kw: "
              << (name.isEmpty() ? QStringLiteral("missing operation")
                                 : QStringLiteral("unknown operation \"%1\"").arg(name))
              << "; expected " << OperationNames() << "\n";
        return kExitUsage;
    }
    // Either option on its own is a usage error. A project needs both options, and the list name
    // must resolve to an index of zero or more.
    if (!project.isEmpty() || !listName.isEmpty()) {
        const int listIndex = KeywordListIndex(listName);
        if (project.isEmpty() || listIndex < 0)
            return c.UsageError();
        return RunOnProject(c, name, *operation, args, project, listIndex);
    }

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return c.Fail(QStringLiteral("Cannot read the standard input"));
    QByteArray bytes = input.readAll();
    // Only a dedupe with no further arguments tries the line-based path.
    if (name == QStringLiteral("dedupe") && args.isEmpty()) {
        if (const auto status = DedupeLines(c, bytes))
            return *status;
    }
    CUndoStringArray list;
    CNoProgress quiet;
    // std::exchange moves the raw bytes out and leaves the variable empty, so the bytes are freed
    // once decoded and do not stay alive beside the list.
    keywords::AddEntriesReferringTo(list, text::DecodeKeywordText(std::exchange(bytes, QByteArray())), quiet);
    KwRun run(c, name, list, args);
    // This lets recombine stream its lines instead of growing the list.
    run.toStdout = true;
    if (const auto status = Run(run, name, *operation))
        return *status;
    PrintResult(c, run);
    return kExitOk;
}

// This registers "kw" with its usage line, summary and the detailed help text above.
const CliVerbRegistration reg("kw", "OP [ARGS] [--project NAME --list A..E]", "keyword list operations",
                              KwVerb, kDetails);

} // namespace
