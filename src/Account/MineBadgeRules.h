#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// When the personal centre's badges and dots show, and what they say.
class MineBadgeRules
{
public:
    // The unread-message badge: push messages, chat records and offline service messages;
    // shown with their sum when the first two add up to more than 0 or the third is more
    // than 0, hidden (nothing) otherwise.
    static std::optional<QString> unreadBadge(int pushMessages, int chatMessages, qint64 offlineMessages);
    // An order-count badge: hidden (nothing) for a whole value of 0 or less (or no number),
    // otherwise the server's own text of the value.
    static std::optional<QString> orderBadge(const QVariant &count);
    // The pocket-money dot shows exactly when "virtual_point" is 1.
    static bool showsPocketMoneyDot(const QVariant &virtualPoint);
    // The total quantity of the server cart reply ({"Message","Data"}): the sum of "number"
    // over every line of every shop group when the reply succeeded ("成功") with data, else 0;
    // never below 0.
    static int cartQuantity(const QVariantMap &reply);
};
