/*
 * Wraps a QSettings INI file as a profile of sections and keys with typed values. Names are
 * escaped so that slashes stay within one level, and they are looked up without regard to case so
 * that existing spellings are reused. Each value carries a prefix that tells integers from text.
 * The file comes from a "--profile" argument, else an environment variable, else the per-user
 * location. Every accessor resolves its key through StoredKey before it touches QSettings.
 */
#include "core/settings/Profile.h"

#include <QProcessEnvironment>

namespace {

// QSettings stores every INI value as text, so the kind is kept in the value itself, in the
// spirit of a registry export: "dword:0000002a" is an integer; a text that could be mistaken
// for one is stored behind "sz:".
const QString kIntPrefix = QStringLiteral("dword:");
const QString kTextPrefix = QStringLiteral("sz:");

// "/" and "\" would open subgroups in QSettings; section and key names keep them literally.
QString EscapeName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        // '%' is escaped as well, so a name that already holds "%2F" is not turned into a slash
        // later: "a%2F" is stored as "a%252F".
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

QString UnescapeName(const QString& name)
{
    QString out = name;
    out.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    out.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
    // "%25" goes last: if it were replaced first, "a%252F" would become "a%2F" and then "a/".
    out.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return out;
}

QString FindNoCase(const QStringList& names, const QString& wanted)
{
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

} // namespace

CProfile::CProfile()
{
    // An empty argument list leaves only the environment variable; without it the per-user INI
    // location is used.
    const QString path = PathFromArguments({});
    if (!path.isEmpty())
        m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    else
        m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                 QStringLiteral("Fernbrook"), QStringLiteral("Fernbrook v3"));
}

CProfile::CProfile(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

CProfile::~CProfile()
{
    // Syncing on destruction writes any changes QSettings still holds to the file.
    m_settings->sync();
}

QString CProfile::PathFromArguments(const QStringList& arguments)
{
    // A "--profile" followed by a path wins over the environment variable; a "--profile" at the
    // end with no value falls back to the variable.
    const qsizetype at = arguments.indexOf(QStringLiteral("--profile"));
    if (at >= 0 && at + 1 < arguments.size())
        return arguments.at(at + 1);
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("FERNBROOK_PROFILE"));
}

std::unique_ptr<CProfile> CProfile::FromArguments(QStringList& arguments)
{
    const QString path = PathFromArguments(arguments);
    const qsizetype at = arguments.indexOf(QStringLiteral("--profile"));
    // The option and its value are taken out of the arguments (only the option when it comes
    // last), so later argument handling does not see them.
    if (at >= 0)
        arguments.remove(at, qMin<qsizetype>(2, arguments.size() - at));
    return path.isEmpty() ? std::make_unique<CProfile>() : std::make_unique<CProfile>(path);
}

QString CProfile::StoredSection(const QString& section) const
{
    const QString escaped = EscapeName(section);
    // An exact match is tried first, then a match ignoring case, and otherwise the escaped name is
    // used as a new group: asking for "Settings" when the file has "settings" resolves to
    // "settings".
    const QStringList groups = m_settings->childGroups();
    if (groups.contains(escaped))
        return escaped;
    const QString found = FindNoCase(groups, escaped);
    return found.isEmpty() ? escaped : found;
}

QString CProfile::StoredKey(const QString& section, const QString& key) const
{
    const QString group = StoredSection(section);
    const QString escaped = EscapeName(key);
    m_settings->beginGroup(group);
    QString name = escaped;
    // The key is looked up inside the resolved group in the same way, and the result is the full
    // path "group/key".
    if (!m_settings->contains(escaped)) {
        const QString found = FindNoCase(m_settings->childKeys(), escaped);
        if (!found.isEmpty())
            name = found;
    }
    m_settings->endGroup();
    return group + u'/' + name;
}

int CProfile::GetProfileInt(const QString& section, const QString& key, int defaultValue) const
{
    const QVariant stored = m_settings->value(StoredKey(section, key));
    const QString text = stored.toString();
    if (!stored.isValid() || !text.startsWith(kIntPrefix))
        return defaultValue;
    bool ok = false;
    // The digits are hexadecimal: "dword:0000002a" gives 42, and "dword:ffffffff" gives
    // 4294967295, which the cast turns into -1. A value without the prefix gives the default.
    const uint bits = text.mid(kIntPrefix.size()).toUInt(&ok, 16);
    return ok ? static_cast<int>(bits) : defaultValue;
}

QString CProfile::GetProfileString(const QString& section, const QString& key,
                                   const QString& defaultValue) const
{
    const QVariant stored = m_settings->value(StoredKey(section, key));
    if (!stored.isValid())
        return defaultValue;
    const QString text = stored.toString();
    // A stored integer read as text gives the default, not its hex form.
    if (text.startsWith(kIntPrefix))
        return defaultValue;
    if (text.startsWith(kTextPrefix))
        return text.mid(kTextPrefix.size());
    return text;
}

void CProfile::WriteProfileInt(const QString& section, const QString& key, int value)
{
    // Negative values are written as their 32-bit pattern padded to eight hex digits: -1 becomes
    // "dword:ffffffff".
    const QString text = kIntPrefix + QStringLiteral("%1").arg(static_cast<uint>(value), 8, 16, QChar(u'0'));
    m_settings->setValue(StoredKey(section, key), text);
}

void CProfile::WriteProfileString(const QString& section, const QString& key, const QString& text)
{
    // Only a null string deletes the key; an empty, non-null string is stored as an empty value.
    if (text.isNull()) {
        DeleteValue(section, key);
        return;
    }
    // "sz:" is added only when the text itself starts with a prefix: "sz:x" is stored as
    // "sz:sz:x", and reading strips one prefix to give back "sz:x".
    const bool ambiguous = text.startsWith(kIntPrefix) || text.startsWith(kTextPrefix);
    m_settings->setValue(StoredKey(section, key), ambiguous ? QString(kTextPrefix + text) : text);
}

void CProfile::DeleteValue(const QString& section, const QString& key)
{
    m_settings->remove(StoredKey(section, key));
}

bool CProfile::HasValue(const QString& section, const QString& key) const
{
    return m_settings->contains(StoredKey(section, key));
}

QStringList CProfile::Sections() const
{
    QStringList out;
    // Section names are unescaped, so callers get them back as they were written.
    for (const QString& group : m_settings->childGroups())
        out << UnescapeName(group);
    return out;
}

QStringList CProfile::Keys(const QString& section) const
{
    m_settings->beginGroup(StoredSection(section));
    QStringList out;
    for (const QString& key : m_settings->childKeys())
        out << UnescapeName(key);
    m_settings->endGroup();
    return out;
}

QString CProfile::FilePath() const
{
    return m_settings->fileName();
}

void CProfile::Sync()
{
    m_settings->sync();
}
