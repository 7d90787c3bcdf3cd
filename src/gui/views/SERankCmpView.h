#pragma once

#include <QWidget>
#include <array>

class CKelpieDoc;
class CLookupQueue;
class CProfile;
class CProjectHistory;
class CResearchFailures;
class CSERankListCtrl;
class IFrameUi;
class CEngineCaption;
class CFeatureStrip;

// The Google, Yahoo and Bing results of the current keyword side by side, each under a caption.
// Rows whose host is in another engine's list are drawn in the special colours; the host selected
// in one list is found, marked and scrolled to the top in the other two, whose captions then
// show whether they hold it. A caption also tells when its engine's look-up waits, failed or was
// blocked. Each list shows its sites' positions in the history's latest 30 look-ups of the keyword.
class CSERankCmpView : public QWidget
{
    Q_OBJECT
public:
    CSERankCmpView(CProfile& profile, CKelpieDoc& document, const CResearchFailures* failures = nullptr,
                   QWidget* parent = nullptr);

    CSERankListCtrl* List(int engine) const { return m_lists.at(engine); }
    CEngineCaption* Caption(int engine) const { return m_captions.at(engine); }
    // The page features of the engine's page, above its list.
    CFeatureStrip* Features(int engine) const { return m_strips.at(engine); }
    // Whether caption i shows "found" (1), "not found" (0) or no icon (-1).
    int CaptionMark(int engine) const { return m_marks.at(engine); }
    // The queue whose entries for the current keyword the captions tell ("queued").
    void SetQueue(const CLookupQueue* queue);
    // The history whose latest snapshots of the current keyword the lists' trends show; read
    // again when the lists load and when a look-up of the keyword was kept.
    void SetHistory(CProjectHistory* history);
    // Clipboard, messages and browser of the three lists.
    void SetFrameUi(IFrameUi* ui);
    // The three lists again from the current keyword's results.
    void Reload();
    // One engine's list again (its caption keeps the engine name).
    void ReloadList(int engine);
    // The list that has the keyboard focus, or null.
    CSERankListCtrl* FocusedList() const;

private:
    void Synchronise(int engine);
    void SetCaption(int engine, int mark);
    void RefreshCaptions();
    void UpdateColours();
    void ReloadTrends();
    // After lists loaded: no host marked, plain captions, colours and trends of the rows now.
    void Loaded();
    // The strip above an engine's list shows the features of its page.
    void ShowFeatures(int engine);

    CKelpieDoc& m_document;
    const CResearchFailures* m_failures;
    const CLookupQueue* m_queue = nullptr;
    CProjectHistory* m_history = nullptr;
    std::array<CSERankListCtrl*, 3> m_lists{};
    std::array<CEngineCaption*, 3> m_captions{};
    std::array<CFeatureStrip*, 3> m_strips{};
    CProfile& m_profile;
    std::array<int, 3> m_marks{-1, -1, -1};
};
