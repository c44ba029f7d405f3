#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class Money;

// The order-message list and the order summary card, without widgets.
class OrderMessageListRules
{
public:
    // The look-up of a message's order (request 0): none without a seller or an order number,
    // so that a message without a number never fetches the seller's orders and opens another.
    static std::optional<QVariantMap> orderQuery(const QVariant &sellerId, const QString &orderNo);
    // The day of a server date "/Date(ms)/" as "yyyy.MM.dd" in the device's zone; "" without one.
    static QString dayOfServerDate(const QString &createTime);
    // An order amount with six decimals ("12.500000"), read exactly through its decimal text.
    static QString amountText(double orderAmount);
    // "人民币 12.50元" of the order-news rows.
    static QString yuanText(const Money &amount);
};
