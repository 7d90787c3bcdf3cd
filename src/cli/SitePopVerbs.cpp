#include "CliVerbs.h"
#include "sitepop/SitePopReaders.h"

#include <QFile>

namespace {

// Reads the one FILE argument of a "parse" verb; false (with a message) when it cannot.
bool ReadAnswerFile(CliContext& c, const char* usage, QString& text)
{
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli " << usage << "\n";
        return false;
    }
    QFile file(c.args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        c.err << "Cannot read " << c.args.first() << ": " << file.errorString() << "\n";
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

int PrintCount(CliContext& c, const char* usage, int (*reader)(const QString&))
{
    QString text;
    if (!ReadAnswerFile(c, usage, text))
        return 2;
    c.out << reader(text) << "\n";
    return 0;
}

int ParsePageRankVerb(CliContext& c)
{
    return PrintCount(c, "parse pagerank FILE", &ParsePageRank);
}

int ParseBlekkoVerb(CliContext& c)
{
    return PrintCount(c, "parse blekko-links FILE", &ParseBlekkoLinkCount);
}

int ParseAltaVistaVerb(CliContext& c)
{
    return PrintCount(c, "parse altavista-links FILE", &ParseAltaVistaLinkCount);
}

int ParseAlexaVerb(CliContext& c)
{
    QString text;
    if (!ReadAnswerFile(c, "parse alexa FILE", text))
        return 2;
    int links = 0;
    int rank = 0;
    if (!ParseAlexaData(text, links, rank)) {
        c.err << "No Alexa data found\n";
        return 1;
    }
    c.out << links << "\t" << rank << "\n";
    return 0;
}

const CliVerbRegistration parsePageRank("parse pagerank",
                                        "  parse pagerank FILE             PR value of a PR service answer",
                                        ParsePageRankVerb);
const CliVerbRegistration
    parseAlexa("parse alexa", "  parse alexa FILE                inbound links and rank of an Alexa answer",
               ParseAlexaVerb);
const CliVerbRegistration parseBlekko("parse blekko-links",
                                      "  parse blekko-links FILE         link count of a Blekko page",
                                      ParseBlekkoVerb);
const CliVerbRegistration parseAltaVista("parse altavista-links",
                                         "  parse altavista-links FILE      link count of an AltaVista page",
                                         ParseAltaVistaVerb);

} // namespace
