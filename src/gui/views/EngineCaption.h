#pragma once

#include <QLabel>

// The caption above one engine's list: a rich-text lead (marks, engine name, state) and a plain
// tail (an error text) that is elided to the caption's width. The caption never asks for more
// width than it has, so a long message cannot widen the window; the tooltip carries the whole text.
class CEngineCaption : public QLabel
{
    Q_OBJECT
public:
    explicit CEngineCaption(QWidget* parent = nullptr);

    // The lead is HTML; the tail is plain text shown in the colour given.
    void SetParts(const QString& leadHtml, const QString& tail = QString(),
                  const QString& tailColour = QString());
    const QString& Tail() const { return m_tail; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QString m_lead;
    QString m_leadPlain;
    QString m_tail;
    QString m_tailColour;
};
