#include "gui/views/EngineCaption.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// The first `keep` characters of the one-line HTML, each fragment in its own colour and weight,
// followed by an ellipsis.
QString CutHtml(const QTextDocument& document, qsizetype keep)
{
    QString html;
    QString style;
    for (auto it = document.begin().begin(); !it.atEnd() && keep > 0; ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        style.clear();
        if (format.hasProperty(QTextFormat::FontWeight))
            style = QStringLiteral("font-weight:%1;").arg(format.fontWeight());
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            style += QStringLiteral("color:") + format.foreground().color().name();
        const QString text = fragment.text().left(keep);
        keep -= text.size();
        html += QStringLiteral("<span style='%1'>%2</span>").arg(style, text.toHtmlEscaped());
    }
    return html + QStringLiteral("<span style='%1'>&#8230;</span>").arg(style);
}

} // namespace

CEngineCaption::CEngineCaption(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void CEngineCaption::SetParts(const QString& leadHtml, const QString& tail, const QString& tailColour,
                              const QString& detail)
{
    // One line: breaks in an error text would be lost to the eliding anyway.
    m_tail = QString(tail).replace(u'\n', u' ');
    m_html = leadHtml;
    if (!m_tail.isEmpty())
        m_html += QStringLiteral(" <span style='color:%1'>%2</span>").arg(tailColour, m_tail.toHtmlEscaped());
    QTextDocument document;
    document.setHtml(m_html);
    m_plain = document.toPlainText();
    setToolTip(detail.isEmpty() ? m_plain : m_plain + u'\n' + detail);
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

void CEngineCaption::showEvent(QShowEvent* event)
{
    Fit();
    QLabel::showEvent(event);
}

void CEngineCaption::Fit()
{
    // Before it is laid out the caption has no width of its own: it holds the whole text.
    const int room = contentsRect().width() - 4;
    const QFontMetrics metrics(font());
    if (!isVisible() || metrics.horizontalAdvance(m_plain) <= room) {
        setText(m_html);
        return;
    }
    // Measured in the caption's (bold) font, which is never narrower than its normal-weight parts.
    const QString shown = metrics.elidedText(m_plain, Qt::ElideRight, qMax(0, room));
    QTextDocument document;
    document.setHtml(m_html);
    setText(CutHtml(document, qMax<qsizetype>(0, shown.size() - 1)));
}
