#pragma once

#include <QString>

namespace sitepop {

// Readers of the site visibility answers. Each takes the answer text (or the error text of a
// failed fetch, which holds none of the markers) and returns what it found.

// The PR value of a PR service answer ("Rank_1:1:5" gives 5), or -1.
int ParsePageRank(const QString& text);

// Inbound links and traffic rank of an Alexa data answer. Both start at 0; true when the links,
// the rank or a creation date was found.
bool ParseAlexaData(const QString& text, qint64& links, int& rank);

// The linking page count of a Blekko result page ("12K" counts as 12000), or -1.
qint64 ParseBlekkoLinkCount(const QString& text);

// The linking page count of an AltaVista result page, 0 when it found no document, or -1.
qint64 ParseAltaVistaLinkCount(const QString& text);

} // namespace sitepop
