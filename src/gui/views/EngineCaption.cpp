#include "gui/views/EngineCaption.h"

#include <QTextDocumentFragment>

CEngineCaption::CEngineCaption(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void CEngineCaption::SetParts(const QString& leadHtml, const QString& tail, const QString& tailColour)
{
    m_lead = leadHtml;
    m_leadPlain = QTextDocumentFragment::fromHtml(leadHtml).toPlainText();
    // One line: breaks in an error text would be lost to the eliding anyway.
    m_tail = QString(tail).replace(u'\n', u' ');
    m_tailColour = tailColour;
    Fit();
}

QSize CEngineCaption::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QSize CEngineCaption::sizeHint() const
{
    return {0, QLabel::sizeHint().height()};
}

void CEngineCaption::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void CEngineCaption::Fit()
{
    if (m_tail.isEmpty()) {
        setText(m_lead);
        return;
    }
    // The lead is measured in the caption's (bold) font, so the tail never runs past the edge.
    const QFontMetrics metrics(font());
    const int room = contentsRect().width() - metrics.horizontalAdvance(m_leadPlain + u' ') - 4;
    const QString tail = metrics.elidedText(m_tail, Qt::ElideRight, qMax(0, room));
    setText(m_lead +
            QStringLiteral(" <span style='color:%1'>%2</span>").arg(m_tailColour, tail.toHtmlEscaped()));
}
