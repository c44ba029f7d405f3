#pragma once

class OrderMessageFromPush;

// Row heights of the stored-message lists.
class StoredMessageListRules
{
public:
    // The content card shows a picture and a web view only when the message has them; the
    // order card always has its web view (an empty page is fitted too) and no picture.
    enum class Card { Content, Order };

    // 66, plus the picture's height and the card's fitted content height where the card has
    // them; `fitted` is 0 while the card does not exist.
    static double rowHeight(Card card, const OrderMessageFromPush &record, double screenWidth, double fitted);
};
