#include "core/kwdb/PlannerImport.h"
#include "core/text/AsciiText.h"

#include "core/kwdb/DelimitedText.h"
#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbUi.h"
#include "core/settings/Profile.h"
#include "core/text/Charset.h"
#include "core/text/Dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariant>
#include <cmath>

namespace {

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

QVariant NumberOf(const QString& text)
{
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = text.toDouble(&ok);
    return ok && std::isfinite(real) ? QVariant(real) : QVariant();
}

// Today's exports give volumes as "1K – 10K" or "10K": the lower bound, in units. Invalid for
// anything else, which keeps its older reading.
QVariant RangedVolume(const QString& text)
{
    static const QRegularExpression kRange(
        QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)\\s*([KkMmBb]?)\\s*(?:[\u2013\u2014-]\\s*[0-9]+(?:\\.[0-9]+)?"
                       "\\s*[KkMmBb]?)?$"));
    const QRegularExpressionMatch match = kRange.match(text.trimmed());
    if (!match.hasMatch() ||
        (match.captured(2).isEmpty() && match.capturedLength(0) == match.capturedLength(1)))
        return QVariant();
    const QChar unit = match.captured(2).isEmpty() ? QChar() : match.captured(2)[0].toUpper();
    const double scale = unit == u'K' ? 1e3 : unit == u'M' ? 1e6 : unit == u'B' ? 1e9 : 1.0;
    return qlonglong(std::llround(match.captured(1).toDouble() * scale));
}

// "Searches: Mar 2024" names its month and year; the month becomes its canonical name.
QString DatedMonthColumn(const QString& heading)
{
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
    const qsizetype at = colon < 0 ? wide : wide < 0 ? colon : qMin(colon, wide);
    QString month = at < 0 ? QString() : heading.mid(at + 1).trimmed();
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
    if (!column.startsWith(kNovember) || db.ColumnNames().contains(column, Qt::CaseInsensitive))
        return column;
    const QString old = QStringLiteral("Novemeber ") + column.mid(kNovember.size());
    return db.ColumnNames().contains(old, Qt::CaseInsensitive) ? old : column;
}

ColumnPlan PlanColumn(CKwDatabase& db, const QString& rawHeading, const QString& year)
{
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
        plan.kind = ColumnPlan::Ignore;
    } else if (heading.compare(QStringLiteral("Competition (indexed value)"), Qt::CaseInsensitive) == 0) {
        plan.kind = ColumnPlan::CompetitionIndex;
    } else {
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

// The cell's stored value, or an invalid variant when the cell stores nothing.
QVariant CellValue(const ColumnPlan& plan, const QString& value)
{
    switch (plan.kind) {
    case ColumnPlan::AvgVolume: {
        const QVariant ranged = RangedVolume(value);
        return ranged.isValid() ? ranged : NumberOf(value);
    }
    case ColumnPlan::Competition:
        return NumberOf(value); // a Low/Medium/High label is no number
    case ColumnPlan::CompetitionIndex: {
        const QVariant index = NumberOf(value);
        return index.isValid() ? QVariant(index.toDouble() / 100.0) : QVariant();
    }
    case ColumnPlan::Month: {
        const QVariant ranged = RangedVolume(value);
        return ranged.isValid() ? ranged : QVariant(text::LeadingInteger(value));
    }
    case ColumnPlan::DatedMonth: {
        // An empty month cell of today's exports means no figure, not zero.
        const QVariant ranged = RangedVolume(value);
        const QVariant number = ranged.isValid() ? ranged : NumberOf(value);
        return number.isValid() ? QVariant(qlonglong(std::llround(number.toDouble()))) : QVariant();
    }
    default:
        return QVariant();
    }
}

QString CleanKeyword(QString value)
{
    value.replace(QStringLiteral("\"["), QStringLiteral("["));
    value.replace(QStringLiteral("]\""), QStringLiteral("]"));
    value.remove(QStringLiteral("\"\""));
    return value;
}

// Columns before the keyword column store nothing; each keyword column starts a new keyword.
// Returns the number of keyword rows added or changed.
int ImportWithPlan(CKwDatabase& db, const std::vector<ColumnPlan>& plans, const QStringList& values)
{
    if (!db.IsConnected() || size_t(values.size()) != plans.size())
        return 0;
    int stored = 0;
    QString keyword;
    std::vector<std::pair<QString, QVariant>> pending;
    const auto flush = [&]() {
        if (!keyword.isEmpty() && db.StoreKeywordRow(keyword, pending))
            ++stored;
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
        if (keyword.isEmpty() || plan.kind == ColumnPlan::Ignore)
            continue;
        const QVariant cell = CellValue(plan, value);
        if (!cell.isValid())
            continue;
        const QString column =
            plan.kind == ColumnPlan::AvgVolume ? QStringLiteral("Avg Search Volume")
            : plan.kind == ColumnPlan::Competition || plan.kind == ColumnPlan::CompetitionIndex ? kCompetition
                                                                                                : plan.column;
        auto same = std::find_if(pending.begin(), pending.end(), [&](const auto& p) {
            return p.first.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (same != pending.end())
            same->second = cell;
        else
            pending.emplace_back(column, cell);
    }
    flush();
    return stored;
}

QDateTime CreationTime(const QFileInfo& info)
{
    // Copies and downloads often keep the modification time but get a new birth time.
    const QDateTime born = info.birthTime();
    const QDateTime modified = info.lastModified();
    if (born.isValid() && modified.isValid())
        return qMin(born, modified);
    return born.isValid() ? born : modified;
}

bool IsKeywordHeadingRow(CKwDatabase& db, const QStringList& fields)
{
    for (const QString& field : fields) {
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
    while (begin < end && blank(rawLine[begin]))
        ++begin;
    while (end > begin && blank(rawLine[end - 1]))
        --end;
    const QString line = rawLine.mid(begin, end - begin);
    QStringList fields;
    if (line.isEmpty())
        return fields;
    if (line.indexOf(u'\t', 1) > 0) {
        fields = line.split(u'\t');
        for (QString& field : fields) {
            field.replace(u',', u'.');
            qsizetype b = 0;
            qsizetype e = field.size();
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
    return ImportWithPlan(db, PlanColumns(db, headings, year), values) > 0;
}

int ImportYearFor(const QDateTime& created, const QDate& today)
{
    if (created.isValid()) {
        const QDate date = created.toLocalTime().date();
        if (date.year() >= 2008 && date.year() <= 2019)
            return date.month() == 1 ? date.year() - 1 : date.year();
    }
    return today.year();
}

ImportCounts ImportCsvFile(CKwDatabase& db, const QString& path, QString& errors, QString& year)
{
    ImportCounts counts;
    const int limit = db.Profile().Get(ProfileKeys::KeywordImportLimit);
    if (db.KeywordCount() > limit)
        return counts;
    errors.clear();
    const QFileInfo info(path);
    if (year.isEmpty())
        year = QString::number(ImportYearFor(CreationTime(info), QDate::currentDate()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors = QStringLiteral("%1: Unable To Open File.").arg(info.fileName());
        return counts;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // UTF-8 unless a byte-order mark says otherwise (today's exports are UTF-16LE).
    const QString text = text::DecodeUtf8OrMarked(bytes);

    std::vector<QStringList> rows;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        QStringList fields = SplitImportLine(line.toString());
        if (!fields.isEmpty())
            rows.push_back(std::move(fields));
    }
    if (rows.empty())
        return counts;
    // Preamble lines (title, date range) come before the heading row of today's exports; older
    // layouts start with it, and a file without any keyword heading keeps its first line.
    constexpr size_t kPreambleLines = 10;
    size_t headingRow = 0;
    for (size_t i = 0; i < rows.size() && i < kPreambleLines; ++i) {
        if (IsKeywordHeadingRow(db, rows[i])) {
            headingRow = i;
            break;
        }
    }
    const QStringList& headings = rows[headingRow];
    if (headings.size() == 1)
        errors = QStringLiteral("%1: Contains only one column.").arg(info.fileName());
    const std::vector<ColumnPlan> plans = PlanColumns(db, headings, year);
    // Added keywords are told from updated ones by the keyword count before and after.
    const int before = db.CountKeywords();
    int stored = 0;
    db.BeginBatch();
    for (size_t i = headingRow + 1; i < rows.size(); ++i) {
        ++counts.read;
        if (rows[i].size() == headings.size())
            stored += ImportWithPlan(db, plans, rows[i]);
    }
    if (!db.CommitBatch() && stored > 0) {
        // Nothing of the file was kept: no count may say otherwise.
        errors = QStringLiteral("%1: Unable To Save The Keywords.").arg(info.fileName());
        db.RefreshQuery();
        return counts;
    }
    if (stored > 0) {
        counts.added = db.CountKeywords() - before;
        counts.updated = stored - counts.added;
        db.RefreshQuery();
    }
    return counts;
}

FolderImport ImportCsvFiles(CKwDatabase& db, const QStringList& paths, bool showErrors)
{
    FolderImport result;
    IKwDbUi* ui = db.Ui();
    if (ui)
        ui->BeginProgress(QString());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString name = QFileInfo(paths[i]).fileName();
        // Told before the file is read, so that the display shows what is being done.
        if (ui) {
            ui->SetProgressTitle(name);
            if (!ui->SetProgress(int((i * 100) / paths.size())))
                break;
        }
        QString errors;
        QString year;
        const ImportCounts counts = ImportCsvFile(db, paths[i], errors, year);
        result.total += counts;
        result.files.emplace_back(name, counts);
        if (!errors.isEmpty())
            result.errors += errors + u'\n';
    }
    if (ui) {
        ui->SetProgress(100);
        ui->EndProgress();
        if (showErrors && !result.errors.isEmpty())
            ui->ShowErrorList(kImportFailedPrompt, ImportErrorListText(result.errors));
    }
    return result;
}

QString ImportErrorListText(const QString& errors)
{
    QString text = errors;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

QStringList CsvFilesOfFolder(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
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
    if (!db.EnsureOpen()) {
        if (ui)
            ui->ShowMessage(QStringLiteral("Error: The database is not open!"));
        return false;
    }
    if (db.KeywordCount() > db.Profile().Get(ProfileKeys::KeywordImportLimit)) {
        if (ui)
            ui->ShowMessage(QStringLiteral("Keyword Size Limit Reached."));
        return false;
    }
    return true;
}

int ImportCsvCommand(CKwDatabase& db, const QString& path, QString* errors, ImportCounts* counts)
{
    if (!ImportAllowed(db))
        return -1;
    QString text;
    QString year;
    const ImportCounts done = ImportCsvFile(db, path, text, year);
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
    if (!ImportAllowed(db))
        return -1;
    FolderImport import = ImportCsvFolder(db, folder);
    const int total = import.total.Stored();
    if (result)
        *result = std::move(import);
    return total;
}

} // namespace kwdb
