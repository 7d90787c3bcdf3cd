/*
 * Builds the objects of one run: the document and project history at once, the lookup queue with
 * its search routes, site readers and session together on first use, and the keyword database when
 * it is first asked for.
 */
#include "core/app/ApplicationContext.h"

#include "core/app/LookupSession.h"
#include "core/app/ProjectHistory.h"
#include "core/app/SitePopLookups.h"
#include "core/kwdb/KwDatabase.h"
#include "core/research/SearchRoutes.h"
#include "core/text/StoredClock.h"

CApplicationContext::CApplicationContext(CProfile& profile, IArchiveReporter& reporter,
                                         ApplicationOptions options)
    : m_profile(profile), m_reporter(reporter), m_options(std::move(options)),
      m_document(profile, reporter, m_options.lifecycle, m_options.dataDirectory),
      m_history(std::make_unique<CProjectHistory>(m_document, &text::StoredNow))
{
    // The search results and the history take their times from the same clock, text::StoredNow.
    m_document.m_searchResults.SetClock(&text::StoredNow);
    // A project read without a history starts one from its pages before any look-up adds to it.
    QObject::connect(&m_document, &CBrickyardDoc::ProjectRead, [this] { m_history->StartFromPages(); });
}

CApplicationContext::~CApplicationContext()
{
    // The database closes before anything else goes; the session and the readers leave the
    // queue before it collects its last fetches.
    m_database.reset();
    m_session.reset();
    m_sitePopLookups.reset();
    m_queue.reset();
}

void CApplicationContext::SetLookupTiming(const LookupTiming& timing)
{
    if (!m_queue)
        m_options.timing = timing;
}

CLookupQueue& CApplicationContext::Queue()
{
    MakeLookups();
    return *m_queue;
}

CSitePopLookups& CApplicationContext::SitePopLookups()
{
    MakeLookups();
    return *m_sitePopLookups;
}

CLookupSession& CApplicationContext::Session()
{
    MakeLookups();
    return *m_session;
}

void CApplicationContext::MakeLookups()
{
    // m_queue alone guards the step: all three look-up objects are made together, so any one
    // accessor makes them all.
    if (m_queue)
        return;
    m_queue = std::make_unique<CLookupQueue>(m_profile, m_options.timing);
    // The search routes are registered on the new queue; each change to the results signals
    // ResultsChanged and each outcome is appended to the history.
    research::RegisterSearchRoutes(
        *m_queue, m_document.m_searchResults, [this] { Q_EMIT m_document.ResultsChanged(); }, &m_profile,
        [this](const research::SearchOutcome& outcome) { m_history->Append(outcome); });
    m_sitePopLookups = std::make_unique<CSitePopLookups>(m_profile, *m_queue, &m_document);
    m_session = std::make_unique<CLookupSession>(*m_queue);
}

CKwDatabase& CApplicationContext::KeywordDatabase()
{
    if (!m_database) {
        m_database = std::make_unique<CKwDatabase>(m_profile, m_options.databaseUi);
        // The chosen data directory is handed on before any open, so the default database is
        // looked for there.
        m_database->SetDataDirectory(m_options.dataDirectory);
    }
    return *m_database;
}

bool CApplicationContext::OpenKeywordDatabase()
{
    CKwDatabase& database = KeywordDatabase();
    // A database already connected is kept rather than opened again.
    if (database.IsConnected())
        return true;
    if (!m_options.databasePath.isEmpty())
        return database.OpenDatabase(m_options.databasePath);
    // With no chosen path, EnsureOpen picks the database.
    return database.EnsureOpen();
}
