/*
 * Holds the invitation page's decisions as functions without state: which share records of a reply
 * are usable, how a link is rewritten, what a tap on the share button leads to, and how high the
 * poster gets.
 */
#include "Promotion/QDDRules.h"

#include "Kit/RecordMapper.h"

#include <QSizeF>

namespace QDDRules {

Offers offersFrom(const QVariant &shareInfos)
{
    Offers offers;
    // Anything but a list, a missing value included, gives two empty lists.
    if (shareInfos.typeId() != QMetaType::QVariantList)
        return offers;
    for (const QVariant &element : shareInfos.toList()) {
        const QVariantMap map = element.toMap();
        const QVariant share = map.value(QStringLiteral("shareInfo"));
        const QVariant show = map.value(QStringLiteral("showInfo"));
        if (share.typeId() != QMetaType::QVariantMap || show.typeId() != QMetaType::QVariantMap)
            continue;
        auto shareRecord = Kit::mapRecord<ShareQddModel>(share);
        auto showRecord = Kit::mapRecord<QddShowModel>(show);
        // Both records are mapped before either is added; adding one alone would shift all later
        // pairs.
        if (!shareRecord || !showRecord)
            continue;
        offers.shares << shareRecord;
        offers.rows << showRecord;
    }
    return offers;
}

QString shareLink(const QString &url)
{
    QString link = url;
    return link.replace(QLatin1Char('#'), QLatin1Char('&'));
}

ShareStep stepFor(qsizetype records)
{
    if (records <= 0)
        return ShareStep::Nothing;
    return records == 1 ? ShareStep::ShareAtOnce : ShareStep::Choose;
}

double posterHeight(double screenWidth, const QSizeF &imageSize)
{
    if (imageSize.width() <= 0)
        return 0;
    // Keeps the proportions: an image of 750 by 1500 on a screen 375 wide becomes 375 / 750 * 1500
    // = 750 high.
    return screenWidth / imageSize.width() * imageSize.height();
}

} // namespace QDDRules
