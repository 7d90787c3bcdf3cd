#pragma once

#include <QTextBrowser>

// The help pane's page: the help style sheet and the body of the current topic, taken from the
// topics resource (loaded once).
class CPaneHelpView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit CPaneHelpView(QWidget* parent = nullptr);

    // Shows the topic's block, or the not-available text; true when the key was found.
    bool ShowTopic(const QString& key);
    void ShowBody(const QString& html);
    // The page's colours follow the theme: the boxes and headings of the style sheet get dark
    // backgrounds in a dark theme. The shown body is laid out again.
    void SetDarkTheme(bool dark);
    const QString& CurrentTopic() const { return m_topic; }
    const QString& CurrentBody() const { return m_body; }

private:
    QString m_topics;
    QString m_topic;
    QString m_body;
};
