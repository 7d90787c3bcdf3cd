#include "cli/CliVerbs.h"
#include "core/text/Charset.h"
#include "core/text/HtmlText.h"
#include "core/text/Links.h"
#include "core/text/UrlText.h"

#include <QFile>

namespace {

bool ReadBytes(CliContext& c, const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        c.err << "Cannot read " << path << "\n";
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool ReadPage(CliContext& c, const QString& path, QString& page)
{
    QByteArray bytes;
    return ReadBytes(c, path, bytes) && DecodePage(bytes, page);
}

QString OneLine(QString field)
{
    for (QChar& ch : field) {
        if (ch == u'\t' || ch == u'\r' || ch == u'\n')
            ch = u' ';
    }
    return field;
}

int Html2TextVerb(CliContext& c)
{
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli text html2text FILE\n";
        return 2;
    }
    QString page;
    if (!ReadPage(c, c.args[0], page))
        return 1;
    HtmlToText(page);
    page.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.out << page << "\n";
    return 0;
}

int LinksVerb(CliContext& c)
{
    const bool hasBase = c.args.contains(QStringLiteral("--base"));
    const QString base = c.TakeOption(QStringLiteral("--base"));
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli text links FILE [--base URL]\n";
        return 2;
    }
    QString page;
    if (!ReadPage(c, c.args[0], page))
        return 1;
    QStringList texts;
    QStringList targets;
    ExtractLinks(page, texts, targets);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        c.out << OneLine(targets[i]);
        if (i < texts.size()) {
            c.out << "\t" << OneLine(texts[i]);
            if (hasBase) {
                QString resolved = base;
                c.out << "\t" << (MakeAbsoluteUrl(targets[i], resolved) ? OneLine(resolved) : QString());
            }
        }
        c.out << "\n";
    }
    return 0;
}

int DecodeVerb(CliContext& c)
{
    if (c.args.size() != 2) {
        c.err << "Usage: fernbrook-cli text decode CODEPAGE|NAME FILE\n";
        return 2;
    }
    bool isNumber = false;
    int codePage = c.args[0].toInt(&isNumber);
    if (!isNumber && (codePage = CodePageOfCharsetName(c.args[0])) == 0) {
        c.err << "Unknown charset: " << c.args[0] << "\n";
        return 2;
    }
    QByteArray bytes;
    if (!ReadBytes(c, c.args[1], bytes))
        return 1;
    QString text;
    if (!DecodeBytes(codePage, bytes, text)) {
        c.err << "Cannot decode " << c.args[1] << "\n";
        return 1;
    }
    c.out << text;
    return 0;
}

int CodePageVerb(CliContext& c)
{
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli text codepage FILE\n";
        return 2;
    }
    QByteArray bytes;
    if (!ReadBytes(c, c.args[0], bytes))
        return 1;
    c.out << DeclaredCodePage(bytes) << "\n";
    return 0;
}

int UrlVerb(CliContext& c)
{
    const QString action = c.args.value(0);
    const qsizetype wanted = action == QStringLiteral("absolute") ? 3 : 2;
    if (c.args.size() != wanted) {
        c.err << "Usage: fernbrook-cli text url encode|host|normalise|cut-host|cut-last TEXT\n"
                 "       fernbrook-cli text url absolute LINK BASE\n";
        return 2;
    }
    QString text = c.args[1];
    bool ok = true;
    if (action == QStringLiteral("encode")) {
        text = UrlEncode(text);
    } else if (action == QStringLiteral("host")) {
        HostOf(text);
    } else if (action == QStringLiteral("normalise")) {
        NormaliseSiteUrl(text);
    } else if (action == QStringLiteral("cut-host")) {
        ok = CutToSchemeAndHost(text);
    } else if (action == QStringLiteral("cut-last")) {
        ok = CutLastSegment(text);
    } else if (action == QStringLiteral("absolute")) {
        QString base = c.args[2];
        ok = MakeAbsoluteUrl(text, base);
        text = base;
    } else {
        c.err << "Unknown url action: " << action << "\n";
        return 2;
    }
    if (!ok)
        return 1;
    c.out << text << "\n";
    return 0;
}

const CliVerbRegistration html2text("text html2text",
                                    "  text html2text FILE              a page as plain text", Html2TextVerb);
const CliVerbRegistration
    links("text links", "  text links FILE [--base URL]     the links of a page: target, text, address",
          LinksVerb);
const CliVerbRegistration
    decode("text decode",
           "  text decode CODEPAGE|NAME FILE   a file decoded from a code page or charset name", DecodeVerb);
const CliVerbRegistration
    codepage("text codepage", "  text codepage FILE               the charset a file declares", CodePageVerb);
const CliVerbRegistration
    url("text url", "  text url encode|host|normalise|cut-host|cut-last TEXT | absolute LINK BASE", UrlVerb);

} // namespace
