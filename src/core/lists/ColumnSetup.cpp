/*
 * Holds the column setup dialog's state. This is the check list lines, the selected line's width
 * text and freeze flag, and the resulting specification as a list of "name:wNf" tokens. Current
 * columns give ticked lines, and available names not yet listed give unticked ones. A current
 * column that is not available gets a disabled line. Select, Move and Finish call KeepInStep,
 * which writes the shown line's edited width and freeze flag into the result before Show loads the
 * next line's values.
 */
#include "core/lists/ColumnSetup.h"

#include "core/text/AsciiText.h"

namespace {

// The name is the text before the first ":", or the whole token when there is none.
QString NameOf(const QString& token)
{
    const qsizetype colon = token.indexOf(u':');
    return colon < 0 ? token : token.left(colon);
}

// Empty pieces are dropped, so ",a,,b," gives a and b.
QStringList TokensOf(const QString& spec)
{
    QStringList tokens;
    for (const QString& piece : spec.split(u',')) {
        if (!piece.isEmpty())
            tokens.append(piece);
    }
    return tokens;
}

bool ContainsName(const QList<ColumnSetupLine>& lines, const QString& name)
{
    return std::any_of(lines.begin(), lines.end(), [&name](const ColumnSetupLine& line) {
        return line.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

namespace lists {

int SetupWidthOf(const QString& token, bool* frozen, bool forDisplay)
{
    if (frozen)
        *frozen = false;
    const qsizetype colon = token.indexOf(u':');
    // The "w" is searched from the colon onward, so "Size:w120f" gives 120 and frozen.
    const qsizetype w = colon < 0 ? -1 : token.indexOf(u'w', colon);
    // A token without a ":" or a "w" returns 0 even with forDisplay; the fallback to 50 applies
    // only once a "w" is found.
    if (w < 0)
        return 0;
    QStringView number = QStringView(token).mid(w + 1);
    const qsizetype f = number.indexOf(u'f');
    if (f >= 0) {
        number = number.left(f);
        if (frozen)
            *frozen = true;
    }
    const int width = text::LeadingInteger(number);
    if (forDisplay && (width <= 0 || width > 16000))
        return 50;
    return width;
}

} // namespace lists

CColumnSetup::CColumnSetup(const QString& currentSpec, const QString& availableSpec)
    : m_result(TokensOf(currentSpec)), m_available(TokensOf(availableSpec))
{
    QStringList availableNames;
    for (const QString& token : std::as_const(m_available))
        availableNames.append(NameOf(token));
    for (const QString& token : std::as_const(m_result)) {
        const QString name = NameOf(token);
        // A current column stays enabled only if the available specification names it; otherwise
        // SetTicked refuses to change it.
        m_lines.append({name, true, availableNames.contains(name, Qt::CaseInsensitive)});
    }
    for (const QString& name : std::as_const(availableNames)) {
        // A name already listed is skipped, so duplicates give one line.
        if (!ContainsName(m_lines, name))
            m_lines.append({name, false, true});
    }
    if (!m_lines.isEmpty()) {
        m_selected = 0;
        // Show is called without KeepInStep because no line has been shown yet.
        Show(0);
    }
}

bool CColumnSetup::SetTicked(int line, bool ticked)
{
    if (line < 0 || line >= m_lines.size() || !m_lines[line].enabled)
        return false;
    m_lines[line].ticked = ticked;
    return true;
}

int CColumnSetup::ResultIndexOf(const QString& name) const
{
    for (int i = 0; i < m_result.size(); ++i) {
        if (NameOf(m_result[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString CColumnSetup::AvailableTokenOf(const QString& name) const
{
    for (const QString& token : m_available) {
        if (NameOf(token).compare(name, Qt::CaseInsensitive) == 0)
            return token;
    }
    return QString();
}

void CColumnSetup::KeepInStep()
{
    // With no shown line the result stays as it is.
    if (m_shown.isEmpty())
        return;
    int line = -1;
    int tickedAbove = 0;
    // tickedAbove counts the ticked lines above the shown one, which gives its token's place in
    // the result. With A ticked, B unticked and C ticked and shown, C goes at index 1.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].name.compare(m_shown, Qt::CaseInsensitive) == 0) {
            line = i;
            break;
        }
        if (m_lines[i].ticked)
            ++tickedAbove;
    }
    if (line < 0)
        return;
    // An empty width text takes the available token's width without the display fallback, so a
    // bare available name gives ":w0".
    const int width = m_widthText.isEmpty() ? lists::SetupWidthOf(AvailableTokenOf(m_shown), nullptr, false)
                                            : text::LeadingInteger(m_widthText);
    const QString token = m_shown + QStringLiteral(":w") + QString::number(width) +
                          (m_frozen ? QStringLiteral("f") : QString());
    const int index = ResultIndexOf(m_shown);
    if (m_lines[line].ticked) {
        if (index >= 0)
            m_result.removeAt(index);
        // The result may hold fewer tokens than there are ticked lines above, so the position is
        // clamped to its end.
        m_result.insert(qMin(tickedAbove, int(m_result.size())), token);
    } else if (index >= 0) {
        // An unticked line's token leaves the result.
        m_result.removeAt(index);
    }
}

void CColumnSetup::Show(int line)
{
    // Cleared first, so that an out-of-range line leaves nothing shown and KeepInStep does
    // nothing.
    m_shown.clear();
    m_widthText.clear();
    m_frozen = false;
    if (line < 0 || line >= m_lines.size())
        return;
    m_shown = m_lines[line].name;
    const int index = ResultIndexOf(m_shown);
    QString token;
    // The token comes from the result, or else from the available specification for a line ticked
    // since. An unticked line that is not in the result leaves the width text empty.
    if (index >= 0)
        token = m_result[index];
    else if (m_lines[line].ticked)
        token = AvailableTokenOf(m_shown);
    if (token.isEmpty() && index < 0)
        return;
    // The display reading turns an out-of-range width into 50.
    m_widthText = QString::number(lists::SetupWidthOf(token, &m_frozen, true));
}

void CColumnSetup::Select(int line)
{
    KeepInStep();
    m_selected = (line >= 0 && line < m_lines.size()) ? line : -1;
    Show(m_selected);
}

bool CColumnSetup::Move(int offset)
{
    // After the move the selected line is still the shown one, because m_shown is found by name,
    // so KeepInStep moves its token to the new place.
    const int target = m_selected + offset;
    if (m_selected < 0 || target < 0 || target >= m_lines.size())
        return false;
    m_lines.move(m_selected, target);
    m_selected = target;
    KeepInStep();
    return true;
}

bool CColumnSetup::MoveUp()
{
    return Move(-1);
}

bool CColumnSetup::MoveDown()
{
    return Move(1);
}

QString CColumnSetup::Finish()
{
    KeepInStep();
    return Result();
}

QString CColumnSetup::Result() const
{
    QString result = m_result.join(u',');
    while (result.endsWith(u','))
        result.chop(1);
    return result;
}
