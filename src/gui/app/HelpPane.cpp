/*
 * Shows help topics as local HTML pages. The topics resource is loaded on the first topic request
 * and kept. Each body is stored unwrapped, so that a theme change can lay it out again under the
 * new default style sheet.
 */
#include "gui/app/HelpPane.h"

#include "core/app/HelpTopics.h"
#include "core/app/WebLinks.h"

#include <QUrl>

CPaneHelpView::CPaneHelpView(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("helpView"));
    // With automatic opening off, clicks arrive only through anchorClicked; the handler scrolls to
    // fragments and ignores links without one.
    setOpenLinks(false); // anchors inside the page only; nothing is fetched
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.hasFragment())
            scrollToAnchor(url.fragment());
    });
    // The style sheet must be set before the first body, since setDefaultStyleSheet only affects
    // HTML laid out afterwards.
    SetDarkTheme(false);
    ShowBody(QStringLiteral("<h4>%1 Quick Help</h4>").arg(app::kProductName));
}

bool CPaneHelpView::ShowTopic(const QString& key)
{
    // An empty resource is requested again on every call, because emptiness is the only sign of
    // "not loaded".
    if (m_topics.isEmpty())
        m_topics = app::LoadHelpResource(app::kHelpTopicsResource);
    m_topic = key;
    bool found = false;
    ShowBody(app::HelpTopicBody(m_topics, key, &found));
    return found;
}

void CPaneHelpView::SetDarkTheme(bool dark)
{
    // The text and page colours come from the window's palette; only the boxes' own backgrounds
    // of the style sheet are exchanged.
    const QString darkBoxes = QStringLiteral(
        "div.simplebox { background-color: #252526; border-color: #4a4a4a; }"
        "div.accentbox { background-color: #1f3148; border-color: #4a4a4a; }"
        "div.simplebox h1, div.accentbox h1 { background-color: #2b3a5c; border-bottom-color: #4a5a7c; }"
        "div.simplebox h2, div.accentbox h2, div.simplebox h4, div.accentbox h4 "
        "{ background-color: #3a3a3d; border-bottom-color: #555555; }");
    document()->setDefaultStyleSheet(app::LoadHelpResource(app::kHelpStyleResource) +
                                     (dark ? darkBoxes : QString()));
    // Re-setting the stored body applies the new style sheet; before any body exists there is
    // nothing to lay out.
    if (!m_body.isEmpty())
        ShowBody(m_body);
}

void CPaneHelpView::ShowBody(const QString& html)
{
    // Only the inner HTML is kept, so CurrentBody and the re-layout in SetDarkTheme never nest a
    // second html wrapper.
    m_body = html;
    setHtml(QStringLiteral("<html><head><title>Help</title></head><body>") + html +
            QStringLiteral("</body></html>"));
}
