/*
 * Registers the "text" verbs, each a thin command-line wrapper over one helper from core/text: a
 * page as plain text, a page's links, bytes decoded by code page or charset name, the code page a
 * file declares, and the URL helpers. Files are read whole through ReadBytes, which reports an
 * unreadable path on the error stream, and the page verbs then decode the bytes with
 * text::DecodePage. Each verb takes its options out first and then checks the count of the
 * remaining arguments, returning the usage error on a mismatch.
 */
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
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
    // The && stops at a read failure, so DecodePage only sees bytes that were read; either failure
    // makes the calling verb exit with 1.
    return ReadBytes(c, path, bytes) && text::DecodePage(bytes, page);
}

int Html2TextVerb(CliContext& c)
{
    if (c.args.size() != 1)
        return c.UsageError();
    QString page;
    if (!ReadPage(c, c.args[0], page))
        return 1;
    text::HtmlToText(page);
    // Line ends are made "\n" after the conversion, so the printed text has one kind of line end.
    page.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.out << page << "\n";
    return 0;
}

int LinksVerb(CliContext& c)
{
    // Whether --base was written is read from args before TakeOption runs, and the Address column
    // follows from that, not from base being non-empty.
    const bool hasBase = c.args.contains(QStringLiteral("--base"));
    const QString base = c.TakeOption(QStringLiteral("--base"));
    if (c.args.size() != 1)
        return c.UsageError();
    QString page;
    if (!ReadPage(c, c.args[0], page))
        return 1;
    QStringList texts;
    QStringList targets;
    text::ExtractLinks(page, texts, targets);
    QStringList headings{QStringLiteral("Target"), QStringLiteral("Text")};
    if (hasBase)
        headings.append(QStringLiteral("Address"));
    CTsvTable table(c.out, headings);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        // texts.value(i) gives an empty cell when there are fewer texts than targets.
        QStringList cells{targets[i], texts.value(i)};
        if (hasBase) {
            // MakeAbsoluteUrl leaves its result in its second argument, so each target gets a
            // fresh copy of base; a target that cannot be resolved gets an empty cell.
            QString resolved = base;
            cells.append(text::MakeAbsoluteUrl(targets[i], resolved) ? resolved : QString());
        }
        table.AddRow(cells);
    }
    return kExitOk;
}

int DecodeVerb(CliContext& c)
{
    if (c.args.size() != 2)
        return c.UsageError();
    bool isNumber = false;
    int codePage = c.args[0].toInt(&isNumber);
    // A numeric argument is used as the code page itself; any other is looked up as a charset
    // name, and 0 from that lookup means no match.
    if (!isNumber && (codePage = text::CodePageOfCharsetName(c.args[0])) == 0) {
        c.err << "Unknown charset: " << c.args[0] << "\n";
        return kExitUsage;
    }
    QByteArray bytes;
    if (!ReadBytes(c, c.args[1], bytes))
        return 1;
    QString text;
    if (!text::DecodeBytes(codePage, bytes, text)) {
        c.err << "Cannot decode " << c.args[1] << "\n";
        return 1;
    }
    c.out << text;
    return 0;
}

int CodePageVerb(CliContext& c)
{
    if (c.args.size() != 1)
        return c.UsageError();
    QByteArray bytes;
    if (!ReadBytes(c, c.args[0], bytes))
        return 1;
    c.out << text::DeclaredCodePage(bytes) << "\n";
    return 0;
}

int UrlVerb(CliContext& c)
{
    const QString action = c.args.value(0);
    // "absolute" takes LINK and BASE and every other action one TEXT, so with the action counted
    // the sizes are 3 and 2; with no arguments action is empty and the size check fails first.
    const qsizetype wanted = action == QStringLiteral("absolute") ? 3 : 2;
    if (c.args.size() != wanted)
        return c.UsageError();
    QString text = c.args[1];
    bool ok = true;
    if (action == QStringLiteral("encode")) {
        text = text::UrlEncode(text);
    } else if (action == QStringLiteral("host")) {
        text::HostOf(text);
    } else if (action == QStringLiteral("normalise")) {
        text::NormaliseSiteUrl(text);
    } else if (action == QStringLiteral("cut-host")) {
        ok = text::CutToSchemeAndHost(text);
    } else if (action == QStringLiteral("cut-last")) {
        ok = text::CutLastSegment(text);
    } else if (action == QStringLiteral("absolute")) {
        QString base = c.args[2];
        ok = text::MakeAbsoluteUrl(text, base);
        // The resolved address is left in base, which is why it becomes the printed text.
        text = base;
    } else {
        c.err << "text url: expected absolute, cut-host, cut-last, encode, host or normalise\n";
        return kExitUsage;
    }
    if (!ok)
        return c.Fail(QStringLiteral("text url %1: \"%2\" has no part to work on").arg(action, c.args[1]));
    c.out << text << "\n";
    return kExitOk;
}

const CliVerbRegistration html2text("text html2text", "FILE", "a page as plain text", Html2TextVerb);
const CliVerbRegistration links("text links", "FILE [--base URL]",
                                "the links of a page: target, text, address", LinksVerb);
const CliVerbRegistration decode("text decode", "CODEPAGE|NAME FILE",
                                 "a file decoded from a code page or charset name", DecodeVerb);
const CliVerbRegistration codepage("text codepage", "FILE", "the code page a file declares", CodePageVerb);
const CliVerbRegistration url("text url", "encode|host|normalise|cut-host|cut-last TEXT | absolute LINK BASE",
                              "the address helpers", UrlVerb);

} // namespace
