#pragma once

#include <QLabel>

// The caption above one engine's list: a rich-text lead (marks, engine name, state) and a plain
// tail (an error text). Once shown, the whole caption is elided to its width, in its own colours;
// the tooltip carries the whole text. The caption never asks for more width than it has, so a long
// message cannot widen the window.
class CEngineCaption : public QLabel
{
    Q_OBJECT
public:
    explicit CEngineCaption(QWidget* parent = nullptr);

    // The lead is HTML; the tail is plain text shown in the colour given. The detail follows the
    // whole caption text in the tooltip.
    void SetParts(const QString& leadHtml, const QString& tail = QString(),
                  const QString& tailColour = QString(), const QString& detail = QString());
    const QString& Tail() const { return m_tail; }
    // The whole caption as plain text, however much of it is shown.
    const QString& WholeText() const { return m_plain; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Fit();

    QString m_html;
    QString m_plain;
    QString m_tail;
};
