#pragma once

#include <QString>

// The running edition's logo picture: "LNB80", "Q7R280" or "velhar80"; Tovima's pages each name
// their own picture (`tovimaImage`); no edition, no picture.
QString editionLogo(const QString &tovimaImage);
