#pragma once

#include "core/app/KelpieDoc.h"
#include "core/web/LookupQueue.h"

#include <QString>
#include <memory>

class CKwDatabase;
class CLookupSession;
class CProjectHistory;
class CProfile;
class CSitePopLookups;
class IArchiveReporter;
class IKwDbUi;

// What main() chooses before the objects are built.
struct ApplicationOptions
{
    CKelpieDoc::Lifecycle lifecycle = CKelpieDoc::Lifecycle::Automatic;
    QString dataDirectory; // stands in for the profile's data directory when given
    QString databasePath;  // the keyword database to open instead of the remembered one
    IKwDbUi* databaseUi = nullptr;
    LookupTiming timing = LookupTiming::Product();
};

// The objects of one run of the program, built once in main() and handed down by reference:
// the profile, the research document, the lookup queue with the readers of the search and site
// types, the session that drives the queue, and the keyword database. The look-up objects are
// made on first use (so that a command may still choose the queue's timing), the database is
// opened when first needed.
class CApplicationContext
{
public:
    CApplicationContext(CProfile& profile, IArchiveReporter& reporter,
                        ApplicationOptions options = ApplicationOptions());
    ~CApplicationContext();
    CApplicationContext(const CApplicationContext&) = delete;
    CApplicationContext& operator=(const CApplicationContext&) = delete;

    CProfile& Profile() { return m_profile; }
    IArchiveReporter& Reporter() { return m_reporter; }
    const ApplicationOptions& Options() const { return m_options; }
    CKelpieDoc& Document() { return m_document; }

    // Only before the queue is first used; later calls change nothing.
    void SetLookupTiming(const LookupTiming& timing);
    CLookupQueue& Queue();
    CSitePopLookups& SitePopLookups();
    CLookupSession& Session();
    // The history of the open project, to which every finished look-up adds its snapshot.
    CProjectHistory& History() { return *m_history; }

    // The database object, not yet opened.
    CKwDatabase& KeywordDatabase();
    // Opens the chosen file, else the default database of the chosen data directory, else the
    // remembered or the default database of the profile; true when connected.
    bool OpenKeywordDatabase();

private:
    void MakeLookups();

    CProfile& m_profile;
    IArchiveReporter& m_reporter;
    ApplicationOptions m_options;
    CKelpieDoc m_document;
    std::unique_ptr<CProjectHistory> m_history;
    // Declared after the document: the readers go before the document they store into.
    std::unique_ptr<CLookupQueue> m_queue;
    std::unique_ptr<CSitePopLookups> m_sitePopLookups;
    std::unique_ptr<CLookupSession> m_session;
    std::unique_ptr<CKwDatabase> m_database;
};
