#include "gui/app/HelpPane.h"

#include "core/app/HelpTopics.h"
#include "core/app/WebLinks.h"

#include <QUrl>

CPaneHelpView::CPaneHelpView(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("helpView"));
    setOpenLinks(false); // anchors inside the page only; nothing is fetched
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.hasFragment())
            scrollToAnchor(url.fragment());
    });
    // The help is a page of its own: dark text on white in every theme.
    QPalette page = palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    page.setColor(QPalette::Link, QColor(0x1a, 0x4f, 0xa0));
    setPalette(page);
    document()->setDefaultStyleSheet(app::LoadHelpResource(app::kHelpStyleResource));
    ShowBody(QStringLiteral("<h4>%1 Quick Help</h4>").arg(app::kProductName));
}

bool CPaneHelpView::ShowTopic(const QString& key)
{
    if (m_topics.isEmpty())
        m_topics = app::LoadHelpResource(app::kHelpTopicsResource);
    m_topic = key;
    bool found = false;
    ShowBody(app::HelpTopicBody(m_topics, key, &found));
    return found;
}

void CPaneHelpView::ShowBody(const QString& html)
{
    m_body = html;
    setHtml(QStringLiteral("<html><head><title>Help</title></head><body>") + html +
            QStringLiteral("</body></html>"));
}
