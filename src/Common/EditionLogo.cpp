/*
 * Chooses by the bundle's edition: only Tovima returns the caller's picture name, the other
 * editions ignore it, and None falls through to a null string.
 */
#include "Common/EditionLogo.h"

#include "Kit/Bundle.h"

QString editionLogo(const QString &tovimaImage)
{
    switch (Kit::Bundle::edition()) {
    case Kit::Bundle::Edition::Tovima:
        return tovimaImage;
    case Kit::Bundle::Edition::Lunebra:
        return QStringLiteral("LNB80");
    case Kit::Bundle::Edition::Q7R2:
        return QStringLiteral("Q7R280");
    case Kit::Bundle::Edition::Velhar:
        return QStringLiteral("velhar80");
    case Kit::Bundle::Edition::None:
        break;
    }
    return QString();
}
