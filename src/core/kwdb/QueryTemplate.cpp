/*
 * Expands the placeholders of a user's query text before it runs. ExpandQueryTemplate turns line
 * breaks and tabs into spaces and renames two bracketed column names. It then replaces the brace
 * fields marked "UITEXT:" with one answer from the UI, and finally "[TODAY]" and one relative
 * "[TODAY+n]" or "[TODAY-n]" token with dates. Prompts expand before dates, so an answer holding
 * "[TODAY]" becomes a date too. ExpandQueryTemplates wraps the UI in CAskOnce so one answer serves
 * every text of a query.
 */
#include "core/kwdb/QueryTemplate.h"
#include "core/text/AsciiText.h"

#include "core/kwdb/KwDbUi.h"
#include "core/text/Dates.h"

#include <QDate>

namespace {

QString DateText(const QDate& date)
{
    // Year, then month and day padded to two digits, joined by slashes.
    return QString::asprintf("%d/%02d/%02d", date.year(), date.month(), date.day());
}

// Returns false when the user cancelled.
bool ExpandPrompts(QString& text, IKwDbUi* ui)
{
    const QString kPrefix = QStringLiteral("UITEXT:");
    QString value;
    bool asked = false;
    qsizetype from = 0;
    while (true) {
        // The scan stops at the first brace pair that is not a UITEXT field, so fields after it
        // stay as written.
        const qsizetype open = text.indexOf(u'{', from);
        if (open < 0)
            return true;
        const qsizetype close = text.indexOf(u'}', open + 1);
        if (close < 0)
            return true;
        QString field = text.mid(open + 1, close - open - 1);
        // Stray braces at the field's edges are dropped, so "{{UITEXT:x}" still reads as a field.
        while (field.startsWith(u'{') || field.startsWith(u'}'))
            field.remove(0, 1);
        while (field.endsWith(u'{') || field.endsWith(u'}'))
            field.chop(1);
        if (!field.startsWith(kPrefix))
            return true;
        // Only the first field's title and prompt are shown; every later field takes the same
        // value unasked.
        if (!asked) {
            field.remove(kPrefix);
            QString title = QStringLiteral("SQL Query");
            QString prompt = field;
            const qsizetype bar = field.indexOf(u'|');
            if (bar >= 0) {
                title = field.left(bar);
                prompt = field.mid(bar + 1);
            }
            // With no UI the prompt counts as cancelled.
            const std::optional<QString> answer = ui ? ui->AskText(title, prompt) : std::nullopt;
            if (!answer)
                return false;
            value = *answer;
            asked = true;
        }
        text.replace(open, close - open + 1, value);
        // Go on after the value, so braces the user typed are never taken for a field.
        from = open + value.size();
    }
}

void ExpandRelativeDate(QString& text)
{
    const QString kToday = QStringLiteral("[TODAY");
    const qsizetype start = text.indexOf(kToday);
    if (start < 0)
        return;
    const qsizetype end = text.indexOf(u']', start);
    // Skips a token with nothing after "[TODAY", and "[TODAY]" itself, which the caller has
    // already replaced.
    if (end < 0 || end == start + kToday.size())
        return;
    const QChar direction = text[start + kToday.size()];
    if (direction != u'+' && direction != u'-')
        return;
    const QString token = text.mid(start, end - start + 1);
    // Wide enough to turn the smallest integer around.
    qint64 days = text::LeadingInteger(text.mid(start + kToday.size() + 1, end - start - kToday.size() - 1));
    bool forward = direction == u'+';
    // A negative count flips the direction, so both signs end up counting days forward or back.
    if (days < 0) {
        forward = !forward;
        days = -days;
    }
    // The cap of 1,000,000 days times 1440 gives 1,440,000,000 minutes, below the quint32 limit of
    // about 4,290,000,000.
    days = qMin<qint64>(days, 1000000); // keeps the minute count in range
    const quint32 minutes = quint32(days) * 1440u;
    const QDate date = (forward ? text::NowPlusMinutes(minutes) : text::NowMinusMinutes(minutes)).date();
    // Replaces every copy of this same token; a relative token with a different count stays
    // unexpanded.
    text.replace(token, DateText(date));
}

// Asks its user once; later prompts take the first answer.
class CAskOnce : public IKwDbUi
{
public:
    explicit CAskOnce(IKwDbUi* ui) : m_ui(ui) {}
    std::optional<QString> AskText(const QString& title, const QString& prompt) override
    {
        if (!m_asked) {
            // A cancelled answer is cached as well, so once the user cancels, every later text of
            // the query also cancels.
            m_answer = m_ui ? m_ui->AskText(title, prompt) : std::nullopt;
            m_asked = true;
        }
        return m_answer;
    }

private:
    IKwDbUi* m_ui;
    bool m_asked = false;
    std::optional<QString> m_answer;
};

} // namespace

namespace kwdb {

bool ExpandQueryTemplate(QString& text, IKwDbUi* ui)
{
    // An empty text is refused before any prompt is shown.
    if (text.isEmpty())
        return false;
    // CR LF is replaced first so the pair becomes one space, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    text.replace(u'\t', u' ');
    text.replace(QStringLiteral("[Expiry Date]"), QStringLiteral("[Registry Expiry]"));
    text.replace(QStringLiteral("[Last Checked At]"), QStringLiteral("[Lookedup]"));
    if (!ExpandPrompts(text, ui)) {
        text.clear();
        return false;
    }
    text.replace(QStringLiteral("[TODAY]"), DateText(QDate::currentDate()));
    ExpandRelativeDate(text);
    return !text.isEmpty();
}

} // namespace kwdb

namespace kwdb {

bool ExpandQueryTemplates(QStringList& texts, IKwDbUi* ui)
{
    CAskOnce once(ui);
    for (QString& text : texts) {
        // A text that is empty after expanding (a cancelled prompt) ends the query.
        if (!ExpandQueryTemplate(text, &once))
            return false;
    }
    return true;
}

} // namespace kwdb
