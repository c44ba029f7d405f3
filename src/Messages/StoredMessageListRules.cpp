/*
 * Adds up an order card's height itself, 66 + 120 = 186, and leaves other cards to
 * MessageCardRules.
 */
#include "Messages/StoredMessageListRules.h"

#include "Messages/MessageCardRules.h"

double StoredMessageListRules::rowHeight(Card card, const OrderMessageFromPush &record, double screenWidth,
                                         double fitted)
{
    if (card == Card::Order)
        return 66 + fitted;
    return MessageCardRules::cardHeight(record, screenWidth, fitted);
}
