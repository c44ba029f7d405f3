/*
 * Decides from raw counts and server replies whether a badge or dot appears and which text it
 * carries. An empty optional means hidden, so callers set visibility and text from one result.
 * Number parsing is left to MineAmountText::whole, which makes unreadable counts 0.
 */
#include "Account/MineBadgeRules.h"

#include "Account/MineAmountText.h"
#include "Common/Community/ShareMethod.h"

#include <algorithm>

std::optional<QString> MineBadgeRules::unreadBadge(int pushMessages, int chatMessages,
                                                   qint64 offlineMessages)
{
    // Widening before the addition keeps two large int counts from overflowing.
    const qint64 local = qint64(pushMessages) + chatMessages;
    if (local <= 0 && offlineMessages <= 0)
        return std::nullopt;
    return QString::number(local + offlineMessages);
}

std::optional<QString> MineBadgeRules::orderBadge(const QVariant &count)
{
    // "0.5" truncates to 0 and hides the badge.
    if (MineAmountText::whole(count) <= 0)
        return std::nullopt;
    return count.toString();
}

bool MineBadgeRules::showsPocketMoneyDot(const QVariant &virtualPoint)
{
    return MineAmountText::whole(virtualPoint) == 1;
}

int MineBadgeRules::cartQuantity(const QVariantMap &reply)
{
    const QVariant data = reply.value(QStringLiteral("Data"));
    if (reply.value(QStringLiteral("Message")).toString() != u"成功" || ShareMethod::isEmpty(data)
        || data.typeId() != QMetaType::QVariantList)
        return 0;
    qint64 sum = 0;
    for (const QVariant &group : data.toList()) {
        if (group.typeId() != QMetaType::QVariantList)
            continue;
        for (const QVariant &line : group.toList()) {
            // Bounded so that a hostile reply cannot overflow the sum.
            const qint64 number
                = MineAmountText::whole(line.toMap().value(QStringLiteral("number")));
            const qint64 bounded = std::clamp<qint64>(number, -1000000, 1000000);
            // Clamping after each line also keeps the total inside int range for the final cast.
            sum = std::clamp<qint64>(sum + bounded, -1000000000, 1000000000);
        }
    }
    return sum > 0 ? int(sum) : 0;
}
