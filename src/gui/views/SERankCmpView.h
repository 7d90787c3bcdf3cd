#pragma once

#include <QWidget>
#include <array>

class CKelpieDoc;
class CLookupQueue;
class CProfile;
class CResearchFailures;
class CSERankListCtrl;
class QLabel;

// The Google, Yahoo and Bing results of the current keyword side by side, each under a caption.
// Rows whose host is in another engine's list are drawn in the special colours; the host selected
// in one list is found, marked and scrolled to the top in the other two, whose captions then
// show whether they hold it.
class CSERankCmpView : public QWidget
{
    Q_OBJECT
public:
    CSERankCmpView(CProfile& profile, CKelpieDoc& document, const CResearchFailures* failures = nullptr,
                   QWidget* parent = nullptr);

    CSERankListCtrl* List(int engine) const { return m_lists.at(engine); }
    QLabel* Caption(int engine) const { return m_captions.at(engine); }
    // Whether caption i shows "found" (1), "not found" (0) or no icon (-1).
    int CaptionMark(int engine) const { return m_marks.at(engine); }
    // The queue whose entries for the current keyword the captions tell ("queued").
    void SetQueue(const CLookupQueue* queue);
    // The three lists again from the current keyword's results.
    void Reload();
    // The list that has the keyboard focus, or null.
    CSERankListCtrl* FocusedList() const;

Q_SIGNALS:
    void CopyText(const QString& text);
    void OpenUrlRequested(const QString& url);

private:
    void Synchronise(int engine, int row);
    void SetCaption(int engine, int mark);
    void UpdateColours();

    CKelpieDoc& m_document;
    const CResearchFailures* m_failures;
    const CLookupQueue* m_queue = nullptr;
    std::array<CSERankListCtrl*, 3> m_lists{};
    std::array<QLabel*, 3> m_captions{};
    std::array<int, 3> m_marks{-1, -1, -1};
};
