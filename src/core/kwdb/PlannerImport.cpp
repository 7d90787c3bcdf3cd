/*
 * Imports keyword planner CSV exports into the keyword database. CImportLines reads a file line by
 * line; the heading row is looked for among the first lines, and each heading is turned into a
 * ColumnPlan (keyword, volume, competition, month column or ignored) through a table of translated
 * names. CheckRow checks a whole row first, then ImportWithPlan stores it keyword by keyword, all
 * inside one import batch per file that is committed or rolled back. ImportCsvFiles loops over
 * files with progress and cancellation through the database's IKwDbUi; the command entry points
 * first check that the database is open and under its keyword limit.
 */
#include "core/kwdb/PlannerImport.h"
#include "core/text/AsciiText.h"

#include "core/kwdb/DelimitedText.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbUi.h"
#include "core/kwdb/PlannerNumbers.h"
#include "core/settings/Profile.h"
#include "core/text/Dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QVariant>
#include <cmath>

namespace {

// The canonical names that headings are matched against; the first four equal canonical entries of
// SynonymTable.
const QString kKeywords = QStringLiteral("Keywords");
const QString kAvgVolume = QStringLiteral("Approx Avg Search Volume");
const QString kMonthVolume = QStringLiteral("Approx Search Volume:");
const QString kCompetition = QStringLiteral("Advertiser Competition");
const QString kCpc = QStringLiteral("Estimated Avg. CPC");

struct Synonyms
{
    const char16_t* canonical;
    std::vector<const char16_t*> names;
};

const std::vector<Synonyms>& SynonymTable()
{
    // CanonicalHeading walks this table in order and compares ignoring case, so a name listed
    // under two entries maps to the earlier entry.
    static const std::vector<Synonyms> table = {
        {u"Keywords",
         {u"Keyword", u"Keywords", u"Mot clé", u"Parola chiave", u"Palabra clave", u"Avainsana", u"Zoekwoord",
          u"Λέξη-κλειδί", u"Sökord", u"Leitarorð", u"Søkeord"}},
        {u"Approx Avg Search Volume",
         {u"Global Monthly Searches", u"Avg Search Volume", u"Avg. Monthly Searches (exact match only)",
          u"Monatliche globale Suchanfragen", u"Recherches mensuelles globales", u"Ricerche mensili globali",
          u"Búsquedas globales mensuales", u"Maailmanlaajuiset kuukausittaiset haut",
          u"Wereldwijde maandelijkse zoekopdrachten", u"Συνολικές μηνιαίες αναζητήσεις",
          u"Sökningar per månad globalt", u"Antall globale søk per måned", u"Avg. monthly searches"}},
        {u"Advertiser Competition",
         {u"Competition", u"Wettbewerb", u"Concurrence", u"Concorrenza", u"Competencia", u"Kilpailu",
          u"Concurrentie", u"Ανταγωνισμός", u"Konkurrens", u"Konkurranse"}},
        {u"Estimated Avg. CPC",
         {u"Estimated Avg. CPC", u"Suggested bid", u"Schätzung zum durchschn. CPC", u"CPC moyen estimé",
          u"CPC medio stimato", u"CPC medio estimado", u"Arvioitu keskim. CPC", u"Geschatte gemiddelde CPC",
          u"Εκτιμώμενο μέσο CPC", u"Beräknad genomsnittlig CPC", u"Áætlaður meðalkostnaður á smell",
          u"Prisanslag:", u"Avg CPC"}},
    };
    return table;
}

// What one column of a file does with its cells.
struct ColumnPlan
{
    enum Kind
    {
        // Month takes its year from the file; DatedMonth names its own year in the heading.
        Ignore,
        Keyword,
        AvgVolume,
        Competition,
        CompetitionIndex,
        Month,
        DatedMonth
    } kind = Ignore;
    QString column; // the database column of month kinds
};

// "Searches: Mar 2024" names its month and year; the month becomes its canonical name.
QString DatedMonthColumn(const QString& heading)
{
    // Matches "Searches:" followed by one word and four digits, in any case; the word is the month
    // and the digits the year.
    static const QRegularExpression kDated(QStringLiteral("^Searches:\\s*(\\S+)\\s+([0-9]{4})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kDated.match(heading);
    if (!match.hasMatch())
        return QString();
    static const QStringList kShort = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                       QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                       QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                       QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    QString month = match.captured(1);
    // A word of at most four letters whose first three are a known abbreviation becomes the full
    // month name, e.g. "Sept" gives month 9; longer words go to NormaliseMonthName as they are.
    const qsizetype number = kShort.indexOf(month.left(3).toLower());
    if (month.size() <= 4 && number >= 0)
        month = text::MonthName(int(number) + 1);
    if (!text::NormaliseMonthName(month))
        return QString();
    return month + u' ' + match.captured(2);
}

QString MonthColumn(const QString& heading, const QString& year)
{
    const qsizetype colon = heading.indexOf(u':');
    const qsizetype wide = heading.indexOf(QChar(0xFF1A));
    // The month follows the first colon, ASCII or full-width (U+FF1A), whichever comes first; with
    // neither, the month text is empty.
    const qsizetype at = colon < 0 ? wide : wide < 0 ? colon : qMin(colon, wide);
    QString month = at < 0 ? QString() : heading.mid(at + 1).trimmed();
    // A month given as a number 1 to 12, e.g. "Approx Search Volume: 3" with year "2011", is
    // turned into its name before the year is joined.
    if (text::IsAllDigits(month) && month.toInt() >= 1 && month.toInt() <= 12)
        month = text::MonthName(month.toInt());
    if (!text::NormaliseMonthName(month))
        return QString();
    return month + u' ' + year;
}

// A database written before November was spelled right keeps its "Novemeber YYYY" columns;
// new figures of those months go there instead of into a second column of the same month.
QString ExistingMonthColumn(const CKwDatabase& db, const QString& column)
{
    static const QString kNovember = QStringLiteral("November ");
    // Only "November " columns are redirected, and only when the database lacks that column but
    // holds the misspelt one; both tests ignore case.
    if (!column.startsWith(kNovember) || db.ColumnNames().contains(column, Qt::CaseInsensitive))
        return column;
    const QString old = QStringLiteral("Novemeber ") + column.mid(kNovember.size());
    return db.ColumnNames().contains(old, Qt::CaseInsensitive) ? old : column;
}

ColumnPlan PlanColumn(CKwDatabase& db, const QString& rawHeading, const QString& year)
{
    // The tests run in this order, so a heading that matches several canonical names takes the
    // kind of the first.
    const QString heading = kwdb::CanonicalHeading(rawHeading).trimmed();
    ColumnPlan plan;
    if (kwdb::ColumnMatches(db, heading, kKeywords)) {
        plan.kind = ColumnPlan::Keyword;
    } else if (kwdb::ColumnMatches(db, heading, kAvgVolume)) {
        plan.kind = ColumnPlan::AvgVolume;
    } else if (kwdb::ColumnMatches(db, heading, kMonthVolume)) {
        plan.column = ExistingMonthColumn(db, MonthColumn(heading, year));
        plan.kind = plan.column.isEmpty() ? ColumnPlan::Ignore : ColumnPlan::Month;
    } else if (kwdb::ColumnMatches(db, heading, kCompetition)) {
        plan.kind = ColumnPlan::Competition;
    } else if (kwdb::ColumnMatches(db, heading, kCpc)) {
        // The CPC column is recognised so that it is never read as a month, but its cells are not
        // stored.
        plan.kind = ColumnPlan::Ignore;
    } else if (heading.compare(QStringLiteral("Competition (indexed value)"), Qt::CaseInsensitive) == 0) {
        plan.kind = ColumnPlan::CompetitionIndex;
    } else {
        // Any other heading is tried as a dated month and is ignored when it is none.
        plan.column = ExistingMonthColumn(db, DatedMonthColumn(heading));
        plan.kind = plan.column.isEmpty() ? ColumnPlan::Ignore : ColumnPlan::DatedMonth;
    }
    return plan;
}

std::vector<ColumnPlan> PlanColumns(CKwDatabase& db, const QStringList& headings, const QString& year)
{
    std::vector<ColumnPlan> plans;
    plans.reserve(size_t(headings.size()));
    for (const QString& heading : headings)
        plans.push_back(PlanColumn(db, heading, year));
    return plans;
}

// The cell as a planner figure. Month cells of the old layouts store 0 when they hold none.
kwdb::PlannerNumber CellNumber(const ColumnPlan& plan, const QString& value)
{
    switch (plan.kind) {
    case ColumnPlan::AvgVolume:
    case ColumnPlan::DatedMonth:
        return kwdb::ReadPlannerVolume(value);
    // Only this kind turns a missing figure into 0; AvgVolume and DatedMonth keep it missing, and
    // ImportWithPlan then stores nothing for that cell.
    case ColumnPlan::Month: {
        const kwdb::PlannerNumber number = kwdb::ReadPlannerVolume(value);
        return number.kind == kwdb::PlannerNumber::Kind::None
                   ? kwdb::PlannerNumber{kwdb::PlannerNumber::Kind::Number, qlonglong(0)}
                   : number;
    }
    case ColumnPlan::Competition:
        return kwdb::ReadPlannerCompetition(value); // a Low/Medium/High label is no figure
    case ColumnPlan::CompetitionIndex:
        return kwdb::ReadPlannerCompetitionIndex(value);
    default:
        return {};
    }
}

QString CleanKeyword(QString value)
{
    // Undoes the quoting a spreadsheet adds, e.g. "[red shoes]" wrapped in quotes becomes [red
    // shoes] and doubled quotes vanish.
    value.replace(QStringLiteral("\"["), QStringLiteral("["));
    value.replace(QStringLiteral("]\""), QStringLiteral("]"));
    value.remove(QStringLiteral("\"\""));
    return value;
}

// The keyword column's limit (its CHECK constraint).
constexpr qsizetype kMaxKeywordLength = 255;

QString KeywordRefusal(const QString& keyword)
{
    // The length counts UTF-16 code units, as QString::size does.
    if (keyword.size() > kMaxKeywordLength)
        return QStringLiteral("a keyword of %1 characters (at most %2)")
            .arg(keyword.size())
            .arg(kMaxKeywordLength);
    if (std::any_of(keyword.begin(), keyword.end(),
                    [](QChar c) { return c.unicode() < 0x20 || c == u'\x7F'; }))
        return QStringLiteral("a keyword holding a control character");
    return QString();
}

// A cell as a message shows it: a long one cut.
QString Quoted(const QString& value)
{
    constexpr qsizetype kShown = 40;
    // A value longer than 40 characters shows its first 40 followed by "...".
    return u'"' + (value.size() > kShown ? value.left(kShown) + QStringLiteral("...") : value) + u'"';
}

// A row's cells read as figures of their columns, with the reason the row cannot be stored (a
// keyword or a figure that no planner writes), empty when it can. Cells before the keyword column
// are not stored and not checked.
struct CheckedRow
{
    std::vector<kwdb::PlannerNumber> cells;
    QString refusal;
};

CheckedRow CheckRow(const std::vector<ColumnPlan>& plans, const QStringList& headings,
                    const QStringList& values)
{
    CheckedRow row;
    // One default-constructed cell per plan, left so for keyword, ignored and unread columns.
    row.cells.resize(plans.size());
    bool keyword = false;
    // Stops at the shorter of plans and values.
    for (size_t i = 0; i < plans.size() && i < size_t(values.size()); ++i) {
        const ColumnPlan& plan = plans[i];
        const QString value = values[qsizetype(i)].trimmed();
        if (plan.kind == ColumnPlan::Keyword) {
            // The keyword is checked as it will be stored, after CleanKeyword. An empty keyword is
            // not refused, but the cells after it are not checked until the next keyword column.
            row.refusal = KeywordRefusal(CleanKeyword(value));
            if (!row.refusal.isEmpty())
                return row;
            keyword = !value.isEmpty();
            continue;
        }
        if (!keyword || plan.kind == ColumnPlan::Ignore)
            continue;
        row.cells[i] = CellNumber(plan, value);
        // The refusal names the value and its heading, each shortened by Quoted.
        if (row.cells[i].kind == kwdb::PlannerNumber::Kind::Impossible) {
            row.refusal =
                Quoted(value) + QStringLiteral(" in ") + Quoted(headings.value(qsizetype(i)).trimmed());
            return row;
        }
    }
    return row;
}

// What the stores of one row did.
struct RowStores
{
    int added = 0;
    int updated = 0;
    bool failed = false; // a statement failed (the database's LastWriteError says why)
};

// Stores a checked row. Columns before the keyword column store nothing; each keyword column
// starts a new keyword.
RowStores ImportWithPlan(CKwDatabase& db, const std::vector<ColumnPlan>& plans, const QStringList& values,
                         const CheckedRow& checked)
{
    RowStores stores;
    // A disconnected database or a row whose width differs from the plans stores nothing and
    // reports zero counts, not a failure.
    if (!db.IsConnected() || size_t(values.size()) != plans.size())
        return stores;
    QString keyword;
    std::vector<std::pair<QString, QVariant>> pending;
    // Stores the current keyword with the values gathered since its column, then clears them; a
    // row with two keyword columns therefore stores two keywords.
    const auto flush = [&]() {
        if (!keyword.isEmpty()) {
            switch (db.StoreKeywordValues(keyword, pending)) {
            case CKwDatabase::StoreResult::Added:
                ++stores.added;
                break;
            case CKwDatabase::StoreResult::Updated:
                ++stores.updated;
                break;
            case CKwDatabase::StoreResult::Unchanged:
                break;
            case CKwDatabase::StoreResult::Failed:
                stores.failed = true;
                break;
            }
        }
        pending.clear();
    };
    for (size_t i = 0; i < plans.size(); ++i) {
        const ColumnPlan& plan = plans[i];
        const QString value = values[qsizetype(i)].trimmed();
        if (plan.kind == ColumnPlan::Keyword) {
            flush();
            keyword = CleanKeyword(value);
            continue;
        }
        // Cells after an empty keyword are skipped until the next keyword column.
        if (keyword.isEmpty() || plan.kind == ColumnPlan::Ignore)
            continue;
        const kwdb::PlannerNumber& cell = checked.cells[i];
        // Only real figures are passed to StoreKeywordValues; missing and other kinds are left
        // out.
        if (cell.kind != kwdb::PlannerNumber::Kind::Number)
            continue;
        // Both competition kinds store into "Advertiser Competition", the average volume into "Avg
        // Search Volume", months into their planned column.
        const QString column =
            plan.kind == ColumnPlan::AvgVolume ? QStringLiteral("Avg Search Volume")
            : plan.kind == ColumnPlan::Competition || plan.kind == ColumnPlan::CompetitionIndex ? kCompetition
                                                                                                : plan.column;
        // A second cell for the same column, compared ignoring case, replaces the first, so the
        // later column of the file wins.
        auto same = std::find_if(pending.begin(), pending.end(), [&](const auto& p) {
            return p.first.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (same != pending.end())
            same->second = cell.value;
        else
            pending.emplace_back(column, cell.value);
    }
    // The last keyword of the row is stored here, since no keyword column follows it.
    flush();
    return stores;
}

// More month columns than this in one file is no planner export (years of months are a few
// dozen); refused before a column is added.
constexpr qsizetype kMaxMonthColumns = 300;

qsizetype MonthColumnCount(const std::vector<ColumnPlan>& plans)
{
    // Columns are counted lower-cased and once each, so two headings of the same month count as
    // one.
    QSet<QString> columns;
    for (const ColumnPlan& plan : plans) {
        if (plan.kind == ColumnPlan::Month || plan.kind == ColumnPlan::DatedMonth)
            columns.insert(plan.column.toLower());
    }
    return columns.size();
}

// The lines of an export, read from its file in blocks and decoded as they come (UTF-8 unless a
// byte-order mark names another Unicode encoding), cut at CR LF, LF or CR (exports of every
// system), with their numbers; lines without fields are passed over. Holds a block and the line
// being read, never the whole file.
class CImportLines
{
public:
    explicit CImportLines(QIODevice& file) : m_file(file) {}

    bool Next(QStringList& fields, qsizetype& number)
    {
        for (;;) {
            while (m_scan < m_text.size() && m_text[m_scan] != u'\n' && m_text[m_scan] != u'\r')
                ++m_scan;
            // A CR at the end of what was read may be the first half of a CR LF.
            const bool cut =
                m_scan < m_text.size() && (m_scan + 1 < m_text.size() || m_text[m_scan] == u'\n' || m_end);
            if (!cut && !m_end) {
                // m_scan is kept across Fill, so the search for the line end resumes where it
                // stopped.
                Fill();
                continue;
            }
            // At the end of the file with nothing after the last line start there is no further
            // line; a last line without a line end is still returned.
            if (m_position >= m_text.size())
                return false;
            fields = kwdb::SplitImportLine(m_text.mid(m_position, m_scan - m_position));
            // Counted before blank lines are skipped, so numbers in messages match the file's own
            // line numbers.
            number = ++m_line;
            if (m_scan < m_text.size()) {
                const bool cr = m_text[m_scan] == u'\r';
                ++m_scan;
                // A CR LF pair is consumed as one line end.
                if (cr && m_scan < m_text.size() && m_text[m_scan] == u'\n')
                    ++m_scan;
            }
            m_position = m_scan;
            if (!fields.isEmpty())
                return true;
        }
    }

private:
    void Fill()
    {
        constexpr qint64 kBlockSize = 1 << 20;
        // Drops the lines already returned, keeping only the partial line, and moves m_scan back
        // by the same amount.
        m_text.remove(0, m_position); // only the line being read stays
        m_scan -= m_position;
        m_position = 0;
        const QByteArray block = m_file.read(kBlockSize);
        if (block.isEmpty()) {
            m_end = true;
            return;
        }
        // The encoding is chosen from the first block only; the decoder keeps its state, so a
        // character split between blocks still decodes whole.
        if (!m_decoder.isValid())
            m_decoder =
                QStringDecoder(QStringConverter::encodingForData(block).value_or(QStringConverter::Utf8));
        m_text += m_decoder.decode(block);
    }

    QIODevice& m_file;
    QStringDecoder m_decoder;
    QString m_text;           // decoded and not yet cut into lines
    qsizetype m_position = 0; // where the next line starts
    qsizetype m_scan = 0;     // how far its end was looked for
    qsizetype m_line = 0;
    bool m_end = false;
};

QDateTime CreationTime(const QFileInfo& info)
{
    // Copies and downloads often keep the modification time but get a new birth time.
    const QDateTime born = info.birthTime();
    const QDateTime modified = info.lastModified();
    // With both times known the earlier one is taken.
    if (born.isValid() && modified.isValid())
        return qMin(born, modified);
    return born.isValid() ? born : modified;
}

bool IsKeywordHeadingRow(CKwDatabase& db, const QStringList& fields)
{
    for (const QString& field : fields) {
        // Any field of the line that names the keyword column makes it the heading row.
        if (kwdb::ColumnMatches(db, kwdb::CanonicalHeading(field).trimmed(), kKeywords))
            return true;
    }
    return false;
}

} // namespace

namespace kwdb {

QString CanonicalHeading(const QString& heading)
{
    for (const Synonyms& entry : SynonymTable()) {
        for (const char16_t* name : entry.names) {
            if (QStringView(name).compare(heading, Qt::CaseInsensitive) == 0)
                return QString::fromUtf16(entry.canonical);
        }
    }
    // An unknown heading comes back unchanged.
    return heading;
}

bool ColumnMatches(CKwDatabase& db, const QString& heading, const QString& canonical)
{
    return db.CsvColumnNames().Matches(heading, canonical);
}

QStringList SplitImportLine(const QString& rawLine)
{
    // Cut once: removing the characters one by one would cost the square of a long run.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\n' || c == u'\r'; };
    qsizetype begin = 0;
    qsizetype end = rawLine.size();
    // Only spaces, CR and LF are trimmed, not tabs, so a tab-separated line keeps its empty
    // leading and trailing fields.
    while (begin < end && blank(rawLine[begin]))
        ++begin;
    while (end > begin && blank(rawLine[end - 1]))
        --end;
    const QString line = rawLine.mid(begin, end - begin);
    QStringList fields;
    if (line.isEmpty())
        return fields;
    // A tab at position 1 or later makes the line tab-separated; otherwise it is split at commas
    // with double quotes quoting.
    if (line.indexOf(u'\t', 1) > 0) {
        fields = line.split(u'\t');
        for (QString& field : fields) {
            // Commas become decimal points, so "1,5" reads as 1.5; commas inside a keyword turn
            // into points as well.
            field.replace(u',', u'.');
            qsizetype b = 0;
            qsizetype e = field.size();
            // Quotes and spaces are stripped from both ends of each tab-separated field.
            while (b < e && (field[b] == u'"' || field[b] == u' '))
                ++b;
            while (e > b && (field[e - 1] == u'"' || field[e - 1] == u' '))
                --e;
            field = field.mid(b, e - b);
        }
        return fields;
    }
    SplitDelimited(fields, line, u',', u'"');
    for (QString& field : fields)
        field.replace(u',', u'.');
    return fields;
}

bool ImportCsvRow(CKwDatabase& db, const QStringList& headings, const QStringList& values,
                  const QString& year)
{
    if (headings.size() != values.size())
        return false;
    // Plans are built again for this one row, since no file context holds them.
    const std::vector<ColumnPlan> plans = PlanColumns(db, headings, year);
    const CheckedRow checked = CheckRow(plans, headings, values);
    if (!checked.refusal.isEmpty())
        return false;
    const RowStores stores = ImportWithPlan(db, plans, values, checked);
    // A row whose store left the keyword unchanged returns false as well as a refused one.
    return stores.added + stores.updated > 0;
}

int ImportYearFor(const QDateTime& created, const QDate& today)
{
    if (created.isValid()) {
        const QDate date = created.toLocalTime().date();
        // A file created in 2008 to 2019 takes its creation year, except in January, which takes
        // the year before: January of year Y gives Y-1. Any other or invalid time gives today's
        // year.
        if (date.year() >= 2008 && date.year() <= 2019)
            return date.month() == 1 ? date.year() - 1 : date.year();
    }
    return today.year();
}

QString ImportLimitMessage(int keywords, int limit)
{
    return QStringLiteral("Keyword Size Limit Reached: the database holds %L1 keywords, more than the "
                          "Keyword Import Limit of %L2. The limit is the setting \"Keyword Import Limit\" "
                          "in the Settings dialog (section \"Settings\").")
        .arg(keywords)
        .arg(limit);
}

ImportCounts ImportCsvFile(CKwDatabase& db, const QString& path, QString& errors, QString& year)
{
    ImportCounts counts;
    errors.clear();
    const QFileInfo info(path);
    const QString name = info.fileName();
    const auto fail = [&](const QString& text) { errors = name + QStringLiteral(": ") + text; };
    const int limit = db.Profile().Get(ProfileKeys::KeywordImportLimit);
    // The limit is tested before the file is read, against the keywords already stored; a database
    // at exactly the limit may still import.
    if (db.KeywordCount() > limit) {
        fail(QStringLiteral("Not imported. ") + ImportLimitMessage(db.KeywordCount(), limit));
        return counts;
    }
    // year is in and out: an empty one is derived from the file's times and handed back to the
    // caller.
    if (year.isEmpty())
        year = QString::number(ImportYearFor(CreationTime(info), QDate::currentDate()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Unable To Open File."));
        return counts;
    }
    if (file.size() == 0) {
        fail(QStringLiteral("Not imported: the file is empty."));
        return counts;
    }
    // Preamble lines (title, date range) come before the heading row of today's exports; older
    // layouts start with it.
    constexpr int kPreambleLines = 10;
    CImportLines lines(file);
    QStringList headings;
    qsizetype number = 0;
    bool found = false;
    // Up to ten non-blank lines are tried as the heading row, and the loop stops at the first that
    // names a keyword column.
    for (int i = 0; i < kPreambleLines && lines.Next(headings, number); ++i) {
        if ((found = IsKeywordHeadingRow(db, headings)))
            break;
    }
    if (!found) {
        fail(QStringLiteral("Not imported: no keyword planner export (no heading row with a keyword "
                            "column at its start)."));
        return counts;
    }
    QStringList problems;
    // A single column is reported but the import goes on.
    if (headings.size() == 1)
        problems.append(QStringLiteral("Contains only one column."));
    // Built once per file and used for every row.
    const std::vector<ColumnPlan> plans = PlanColumns(db, headings, year);
    // Checked before the batch begins, so such a file adds no columns.
    if (const qsizetype months = MonthColumnCount(plans); months > kMaxMonthColumns) {
        fail(QStringLiteral("Not imported: %1 month columns, more than a keyword planner export holds "
                            "(at most %2).")
                 .arg(months)
                 .arg(kMaxMonthColumns));
        return counts;
    }
    if (!db.BeginImportBatch()) {
        fail(QStringLiteral("Unable To Save The Keywords: ") + db.LastWriteError());
        return counts;
    }
    QStringList refusals; // the first few, with their line numbers
    constexpr qsizetype kRefusalsShown = 3;
    QStringList row;
    while (lines.Next(row, number)) {
        // Every data line is counted as read, also those of the wrong width that the next line
        // skips without a message.
        ++counts.read;
        if (row.size() != headings.size())
            continue;
        const CheckedRow checked = CheckRow(plans, headings, row);
        if (!checked.refusal.isEmpty()) {
            ++counts.refused;
            if (refusals.size() < kRefusalsShown)
                refusals.append(QStringLiteral("line %1: %2").arg(number).arg(checked.refusal));
            continue;
        }
        const RowStores stores = ImportWithPlan(db, plans, row, checked);
        counts.added += stores.added;
        counts.updated += stores.updated;
        // The first failed store ends the file; the rows after it are not read.
        if (stores.failed)
            break; // the database refuses writes (read-only, full, at its column cap)
    }
    // The write error is taken before CommitBatch, and the batch is rolled back only when a store
    // failed; a failed commit is reported with the error it left.
    const QString failure = db.LastWriteError();
    if (!failure.isEmpty() || !db.CommitBatch()) {
        // Nothing of the file was kept: no count may say otherwise.
        if (!failure.isEmpty())
            db.RollbackBatch();
        fail(QStringLiteral("Unable To Save The Keywords: ") + db.LastWriteError());
        counts.added = 0;
        counts.updated = 0;
        // The keyword count and the current query are re-read so that they show the database as it
        // stands after the failure.
        db.CountKeywords();
        db.RefreshQuery();
        return counts;
    }
    // A server's import is counted by its one upsert.
    const CKwDatabase::StagedCounts staged = db.TakeStagedCounts();
    counts.added += staged.added;
    counts.updated += staged.updated;
    // Shows at most three refusals; e.g. 5 refused rows list 3 and end with "; ...).".
    if (counts.refused > 0)
        // Joined, not filled in with arg(): the cells quoted may hold "%1" themselves.
        problems.append(
            QString::number(counts.refused) +
            (counts.refused == 1 ? QStringLiteral(" row") : QStringLiteral(" rows")) +
            QStringLiteral(" refused, with values a keyword planner cannot write (") +
            refusals.join(QStringLiteral("; ")) +
            (counts.refused > refusals.size() ? QStringLiteral("; ...).") : QStringLiteral(").")));
    // Each problem line starts with the file name, as the message of fail does.
    for (const QString& problem : std::as_const(problems))
        errors +=
            (errors.isEmpty() ? QString() : QStringLiteral("\n")) + name + QStringLiteral(": ") + problem;
    // Without a stored row the count and query are left as they were.
    if (counts.Stored() > 0) {
        db.CountKeywords();
        db.RefreshQuery();
    }
    return counts;
}

FolderImport ImportCsvFiles(CKwDatabase& db, const QStringList& paths, bool showErrors)
{
    FolderImport result;
    IKwDbUi* ui = db.Ui();
    // With no ui there is no progress display and no way to cancel.
    if (ui)
        ui->BeginProgress(QString());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString name = QFileInfo(paths[i]).fileName();
        // Told before the file is read, so that the display shows what is being done.
        if (ui) {
            ui->SetProgressTitle(name);
            // The percentage is set before each file: with 4 files it reads 0, 25, 50 and 75; a
            // false return stops before that file is read.
            if (!ui->SetProgress(int((i * 100) / paths.size())))
                break;
        }
        QString errors;
        QString year;
        const ImportCounts counts = ImportCsvFile(db, paths[i], errors, year);
        // Totals add up across files, and each file's errors end in a newline.
        result.total += counts;
        result.files.emplace_back(name, counts);
        if (!errors.isEmpty())
            result.errors += errors + u'\n';
    }
    if (ui) {
        ui->SetProgress(100);
        ui->EndProgress();
        // The error list is shown only when showErrors asks for it; the errors are in the result
        // either way.
        if (showErrors && !result.errors.isEmpty())
            ui->ShowErrorList(kImportFailedPrompt, ImportErrorListText(result.errors));
    }
    return result;
}

QString ImportErrorListText(const QString& errors)
{
    QString text = errors;
    // Lines of the list are joined with CR LF for display.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

QStringList CsvFilesOfFolder(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
    // Hidden files are included and the list is sorted by name.
    for (const QString& name :
         dir.entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Hidden, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

FolderImport ImportCsvFolder(CKwDatabase& db, const QString& folder)
{
    return ImportCsvFiles(db, CsvFilesOfFolder(folder));
}

bool ImportAllowed(CKwDatabase& db)
{
    IKwDbUi* ui = db.Ui();
    // EnsureOpen is asked first, so neither command reads a file without an open database.
    if (!db.EnsureOpen()) {
        if (ui)
            ui->ShowMessage(QStringLiteral("Error: The database is not open!"));
        return false;
    }
    const int limit = db.Profile().Get(ProfileKeys::KeywordImportLimit);
    // The same limit test as ImportCsvFile, but here the refusal is shown and the command stops
    // before any file is read.
    if (db.KeywordCount() > limit) {
        if (ui)
            ui->ShowMessage(ImportLimitMessage(db.KeywordCount(), limit));
        return false;
    }
    return true;
}

int ImportCsvCommand(CKwDatabase& db, const QString& path, QString* errors, ImportCounts* counts)
{
    // Returns -1 when the import is refused, else the number of rows stored.
    if (!ImportAllowed(db))
        return -1;
    QString text;
    QString year;
    const ImportCounts done = ImportCsvFile(db, path, text, year);
    // Any error text is shown and also handed to the caller.
    if (!text.isEmpty() && db.Ui())
        db.Ui()->ShowMessage(text);
    if (errors)
        *errors = text;
    if (counts)
        *counts = done;
    return done.Stored();
}

int ImportFolderCommand(CKwDatabase& db, const QString& folder, FolderImport* result)
{
    // Returns -1 when the import is refused, else the stored total of all files.
    if (!ImportAllowed(db))
        return -1;
    FolderImport import = ImportCsvFolder(db, folder);
    const int total = import.total.Stored();
    if (result)
        *result = std::move(import);
    return total;
}

} // namespace kwdb
