/*
 * Computes the date text and the heights of a message card from plain values, keeping no state;
 * cardHeight() builds on pictureHeight(), so both give a picture the same space.
 */
#include "Messages/MessageCardRules.h"

#include "Common/Community/ShareMethod.h"
#include "Messages/OrderMessageFromPush.h"

QString MessageCardRules::dateText(const QString &timestamp)
{
    if (ShareMethod::isEmpty(timestamp))
        return timestamp;
    const QDateTime date = ShareMethod::ConvertToDate(timestamp);
    if (!date.isValid())
        return timestamp;
    return QStringLiteral("%1月%2日").arg(date.date().month()).arg(date.date().day());
}

double MessageCardRules::pictureHeight(double screenWidth)
{
    return (screenWidth - 10) * 0.5;
}

double MessageCardRules::cardHeight(const OrderMessageFromPush &card, double screenWidth, double contentHeight)
{
    // At width 390 a picture takes (390 - 10) * 0.5 = 190, so a card with a picture and content 40
    // high comes to 66 + 190 + 40 = 296.
    double height = 66;
    if (!ShareMethod::isEmpty(card.imgurl))
        height += pictureHeight(screenWidth);
    if (!ShareMethod::isEmpty(card.content))
        height += contentHeight;
    return height;
}
