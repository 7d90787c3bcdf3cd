#include "cli/CliReporter.h"
#include "cli/CliVerbs.h"
#include "core/app/KelpieDoc.h"
#include "core/app/SitePopLookups.h"
#include "core/app/SitePopStores.h"
#include "core/sitepop/SitePopKinds.h"
#include "core/sitepop/SitePopReaders.h"
#include "core/sitepop/SitePopRefresh.h"
#include "core/text/Dates.h"
#include "core/text/HtmlText.h"
#include "core/text/UrlText.h"
#include "core/web/LookupQueue.h"

#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QTimer>

namespace {

// Reads the one FILE argument of a "parse" verb; false (with a message) when it cannot.
bool ReadAnswerFile(CliContext& c, const char* usage, QString& text)
{
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli " << usage << "\n";
        return false;
    }
    QFile file(c.args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        c.err << "Cannot read " << c.args.first() << ": " << file.errorString() << "\n";
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

int PrintCount(CliContext& c, const char* usage, qint64 (*reader)(const QString&))
{
    QString text;
    if (!ReadAnswerFile(c, usage, text))
        return 2;
    c.out << reader(text) << "\n";
    return 0;
}

int ParsePageRankVerb(CliContext& c)
{
    return PrintCount(c, "parse pagerank FILE",
                      [](const QString& text) { return qint64(ParsePageRank(text)); });
}

int ParseBlekkoVerb(CliContext& c)
{
    return PrintCount(c, "parse blekko-links FILE", &ParseBlekkoLinkCount);
}

int ParseAltaVistaVerb(CliContext& c)
{
    return PrintCount(c, "parse altavista-links FILE", &ParseAltaVistaLinkCount);
}

int ParseAlexaVerb(CliContext& c)
{
    QString text;
    if (!ReadAnswerFile(c, "parse alexa FILE", text))
        return 2;
    qint64 links = 0;
    int rank = 0;
    if (!ParseAlexaData(text, links, rank)) {
        c.err << "No Alexa data found\n";
        return 1;
    }
    c.out << links << "\t" << rank << "\n";
    return 0;
}

const CliVerbRegistration parsePageRank("parse pagerank",
                                        "  parse pagerank FILE             PR value of a PR service answer",
                                        ParsePageRankVerb);
const CliVerbRegistration
    parseAlexa("parse alexa", "  parse alexa FILE                inbound links and rank of an Alexa answer",
               ParseAlexaVerb);
const CliVerbRegistration parseBlekko("parse blekko-links",
                                      "  parse blekko-links FILE         link count of a Blekko page",
                                      ParseBlekkoVerb);
const CliVerbRegistration parseAltaVista("parse altavista-links",
                                         "  parse altavista-links FILE      link count of an AltaVista page",
                                         ParseAltaVistaVerb);

// The page columns are too large for a terminal line.
const QStringList kPageColumns{QStringLiteral("HTML"), QStringLiteral("Header"), QStringLiteral("Keywords"),
                               QStringLiteral("Text")};

// One cell on one line: tabs and line breaks as escapes; dates in ISO form.
QString CellText(const CGenericData& value)
{
    if (value.GetKind() == CGenericData::Date)
        return FromOleDate(value.GetReal()).toString(Qt::ISODate);
    QString text = value.ToText();
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    return text;
}

// The site popularity table (all rows, or those of the given sites) as TSV with a heading line.
void PrintSites(QTextStream& out, const CSitePopData& table, const QStringList& sites = QStringList())
{
    QStringList columns;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const QString name = table.GetColumnName(column);
        if (FindNoCase(kPageColumns, name) < 0)
            columns << name;
    }
    out << columns.join(u'\t') << "\n";
    const QSet<QString> wanted(sites.begin(), sites.end());
    for (int row = 0; row < table.GetRowCount(); ++row) {
        if (!wanted.isEmpty() && !wanted.contains(table.GetText(row, QStringLiteral("URL"))))
            continue;
        QStringList cells;
        for (const QString& column : columns)
            cells << CellText(table.GetValue(row, column));
        out << cells.join(u'\t') << "\n";
    }
}

// A project opened for the command line with its own lookup queue. The CLI ticks faster than
// the window does: it runs one short batch, and the per-host waits still keep hosts apart.
class SitePopSession
{
public:
    SitePopSession(CliContext& c, const QString& dataDirectory)
        : m_context(c), m_reporter(c.err),
          m_document(c.profile, m_reporter, CKelpieDoc::Lifecycle::Manual, dataDirectory),
          m_queue(c.profile, CliTiming()), m_lookups(c.profile, m_queue, &m_document)
    {
    }

    // False (with a message) when the project cannot be opened.
    bool Open(const QString& project)
    {
        if (project.isEmpty()) {
            m_context.err << "Missing --project NAME\n";
            return false;
        }
        return m_document.OpenProject(project);
    }

    // Starts the queue and returns once nothing is queued, fetched or converted any more.
    void RunToEnd()
    {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [this, &loop] {
            if (m_queue.Queue().isEmpty() && !m_queue.IsLookupBusy() && m_queue.ConversionCount() == 0)
                loop.quit();
        });
        check.start(20);
        m_queue.StartTimer();
        loop.exec();
        m_queue.StopTimer();
    }

    bool Save() { return m_document.DoFileSave() == CBrickyardDoc::PlainSave::Saved; }

    CKelpieDoc& Document() { return m_document; }
    CSitePopLookups& Lookups() { return m_lookups; }

private:
    static LookupTiming CliTiming()
    {
        LookupTiming timing = LookupTiming::Product();
        timing.tickMs = 200;
        return timing;
    }

    CliContext& m_context;
    CliReporter m_reporter;
    CKelpieDoc m_document;
    CLookupQueue m_queue;
    CSitePopLookups m_lookups;
};

QStringList NormalisedSites(const QStringList& args)
{
    QStringList sites;
    QSet<QString> seen;
    for (QString site : args) {
        NormaliseSiteUrl(site);
        if (site.size() >= 8 && !seen.contains(site)) {
            seen.insert(site);
            sites << site;
        }
    }
    return sites;
}

int SitePopAdd(CliContext& c)
{
    const QString project = c.TakeOption(QStringLiteral("--project"));
    const QString dataDirectory = c.TakeOption(QStringLiteral("--data-dir"));
    if (c.args.isEmpty()) {
        c.err << "Usage: fernbrook-cli sitepop add --project NAME [--data-dir DIR] URL...\n";
        return 2;
    }
    SitePopSession session(c, dataDirectory);
    if (!session.Open(project))
        return 2;
    for (const QString& site : c.args)
        session.Lookups().RequestSitePopLookups(site);
    session.RunToEnd();
    PrintSites(c.out, session.Document().m_sitePopData, NormalisedSites(c.args));
    return session.Save() ? 0 : 1;
}

int SitePopLookup(CliContext& c)
{
    const QString project = c.TakeOption(QStringLiteral("--project"));
    const QString dataDirectory = c.TakeOption(QStringLiteral("--data-dir"));
    const QString kindList = c.TakeOption(QStringLiteral("--kinds"));
    if (c.args.isEmpty()) {
        c.err << "Usage: fernbrook-cli sitepop lookup --project NAME [--kinds alexa,pr,google,blekko,bing,"
                 "altavista,html] URL...\n";
        return 2;
    }
    QStringList kinds = kindList.isEmpty() ? FullSitePopKindSet() : kindList.split(u',', Qt::SkipEmptyParts);
    for (const QString& kind : kinds) {
        if (!FindSitePopKind(NormaliseSitePopKind(kind))) {
            c.err << "Unknown kind: " << kind << "\n";
            return 2;
        }
    }
    const QStringList sites = NormalisedSites(c.args);
    if (sites.isEmpty()) {
        c.err << "No usable site address\n";
        return 2;
    }
    SitePopSession session(c, dataDirectory);
    if (!session.Open(project))
        return 2;
    int queued = 0;
    for (const QString& site : sites) {
        for (const QString& kind : kinds)
            queued += session.Lookups().RequestSitePopLookup(site, kind) ? 1 : 0;
    }
    session.RunToEnd();
    c.err << queued << " look-ups queued\n";
    PrintSites(c.out, session.Document().m_sitePopData, sites);
    return session.Save() ? 0 : 1;
}

int SitePopShow(CliContext& c)
{
    const QString project = c.TakeOption(QStringLiteral("--project"));
    const QString dataDirectory = c.TakeOption(QStringLiteral("--data-dir"));
    SitePopSession session(c, dataDirectory);
    if (!session.Open(project))
        return 2;
    PrintSites(c.out, session.Document().m_sitePopData);
    return 0;
}

int SitePopVerb(CliContext& c)
{
    c.err << "Usage: fernbrook-cli sitepop add|lookup|show --project NAME ...\n";
    return 2;
}

int PageAnalyse(CliContext& c)
{
    const QString project = c.TakeOption(QStringLiteral("--project"));
    const QString dataDirectory = c.TakeOption(QStringLiteral("--data-dir"));
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli page analyse --project NAME URL\n";
        return 2;
    }
    QString page = c.args.first();
    NormaliseSiteUrl(page);
    SitePopSession session(c, dataDirectory);
    if (!session.Open(project))
        return 2;
    session.Lookups().RequestSitePopLookup(page, QStringLiteral("html"));
    session.RunToEnd();
    CKelpieDoc& document = session.Document();
    const int row = document.m_sitePopData.FindRow(QStringLiteral("URL"), page);
    // A page that could not be fetched is stored as a failure; it has no phrases or links.
    const QString error = document.m_sitePopData.GetText(row, QStringLiteral("Error"));
    if (!error.isEmpty()) {
        c.err << "Cannot fetch " << page << ": " << error << "\n";
        session.Save();
        return 1;
    }
    c.out << document.m_sitePopData.GetText(row, QStringLiteral("Keywords"));
    AnalysePageLinks(document, page);
    const CSimplePivotedTableData& links = document.m_pageLinks;
    const QStringList columns{QStringLiteral("Anchor"), QStringLiteral("URL"), QStringLiteral("Full URL"),
                              QStringLiteral("Checked?")};
    c.out << columns.join(u'\t') << "\n";
    for (int link = 0; link < links.GetRowCount(); ++link) {
        QStringList cells;
        for (const QString& column : columns)
            cells << CellText(links.GetValue(link, column));
        c.out << cells.join(u'\t') << "\n";
    }
    return session.Save() ? 0 : 1;
}

const CliVerbRegistration
    sitepop("sitepop", "  sitepop add|lookup|show --project NAME ...   site visibility figures", SitePopVerb);
const CliVerbRegistration
    sitepopAdd("sitepop add",
               "  sitepop add --project NAME URL...           add sites and look up their figures",
               SitePopAdd);
const CliVerbRegistration sitepopLookup(
    "sitepop lookup",
    "  sitepop lookup --project NAME [--kinds alexa,pr,google,blekko,bing,altavista,html] URL...",
    SitePopLookup);
const CliVerbRegistration sitepopShow("sitepop show",
                                      "  sitepop show --project NAME                 the site table as TSV",
                                      SitePopShow);
const CliVerbRegistration
    pageAnalyse("page analyse",
                "  page analyse --project NAME URL             phrases and links of a site's page",
                PageAnalyse);

} // namespace
