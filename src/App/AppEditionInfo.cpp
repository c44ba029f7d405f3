/*
 * Turns a bundle identifier into the facts start-up needs, by way of the edition Kit::Bundle finds
 * for it; each call builds a new value and caches nothing. The schemes stand in two places, the
 * switch and the search list, so a new edition has to enter both before URLs of its scheme are
 * recognised as its own.
 */
#include "App/AppEditionInfo.h"

AppEditionInfo AppEditionInfo::forIdentifier(const QString &bundleIdentifier)
{
    using Edition = Kit::Bundle::Edition;
    AppEditionInfo info;
    info.edition = Kit::Bundle::editionForIdentifier(bundleIdentifier);
    info.section = Kit::Bundle::sectionForEdition(info.edition);
    // isKnown() reads the edition, so this has to come after its assignment above.
    info.startsAnalytics = info.isKnown();
    switch (info.edition) {
    case Edition::Tovima:
        info.goodsLinkScheme = QStringLiteral("tvm://");
        info.startsSecondAnalytics = true;
        break;
    case Edition::Lunebra:
        info.goodsLinkScheme = QStringLiteral("lnb://");
        info.startsSecondAnalytics = true;
        break;
    case Edition::Q7R2:
        info.goodsLinkScheme = QStringLiteral("Q7R2://");
        info.startsSecondAnalytics = true;
        break;
    case Edition::Velhar:
        info.goodsLinkScheme = QStringLiteral("velharbaby://");
        break;
    case Edition::None:
        break;
    }
    return info;
}

AppEditionInfo AppEditionInfo::current()
{
    return forIdentifier(Kit::Bundle::bundleIdentifier());
}

const QStringList &AppEditionInfo::goodsLinkSearchOrder()
{
    static const QStringList order { QStringLiteral("tvm://"), QStringLiteral("lnb://"),
                                     QStringLiteral("velharbaby://"), QStringLiteral("Q7R2://") };
    return order;
}
